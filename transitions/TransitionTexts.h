#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The names transitions use in two forms: the fixed text names that profile
// texts store (case-sensitive, never translated) and the display names shown
// in dialogs, loaded from the program's string table in the current language
// with the English texts standing in for a missing entry.

// One enumerated value of a profile parameter.
struct CTransitionEnumName
{
    const wchar_t* text;
    UINT displayId;
};

// The value lists of the band parameters, in index order.
extern const CTransitionEnumName kTransitionOrigins[8];
extern const CTransitionEnumName kTransitionStyles[3];
extern const CTransitionEnumName kTransitionMotions[2];
extern const CTransitionEnumName kTransitionOrientations[3];

// Display label ids of the parameters.
constexpr UINT kDurationLabelId = 1471;
constexpr UINT kBandsLabelId = 1472;
constexpr UINT kOriginLabelId = 1473;
constexpr UINT kStyleLabelId = 1474;
constexpr UINT kMotionLabelId = 1475;
constexpr UINT kOrientationLabelId = 1476;

// The display text of a string id; empty when neither the language module nor
// the built-in texts have it.
CString LoadTransitionText(UINT id);

// The index of text among names (exact, same length); -1 when none matches.
template <size_t N> int FindTransitionName(const CTransitionEnumName (&names)[N], const wchar_t* text)
{
    for (size_t i = 0; i < N; ++i) {
        if (::lstrcmpW(names[i].text, text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// An enumerated value out of range stands for the first of its list: a value
// read from a control with nothing selected (-1) or from a damaged profile
// must still give frames.
template <size_t N> int NormalizeTransitionValue(const CTransitionEnumName (&)[N], int value)
{
    return value >= 0 && value < static_cast<int>(N) ? value : 0;
}
