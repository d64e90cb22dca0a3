#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <commctrl.h>

#include <cmath>
#include <cstddef>

// One slider of an options dialog bound to a field of the dialog's record:
// its range, its end labels, the static that shows its value, and how the
// record's value and the slider's position turn into each other. A
// dialog's sliders are a constant table of these; the functions below fill,
// label, read and store the whole table, so each dialog says only what
// differs. Window thread only.
template <class TOption> struct CSliderBinding
{
    int sliderId;
    int minimum;
    int maximum;
    int minLabelId;
    const wchar_t* minLabel;
    int maxLabelId;
    const wchar_t* maxLabel;
    int valueTextId;
    // The position that shows the record's value.
    int (*toPosition)(const TOption& option);
    // Stores the position's value; true when that differs from the value
    // the record held.
    bool (*store)(TOption& option, int position);
    // The number the value text shows.
    int (*valueText)(const TOption& option);
};

// Stores value through the record's setter when it differs from what the
// getter answers; floats differ when they are not equal or are unordered (a
// NaN in the record is replaced).
template <class TOption, class T>
bool StoreValue(TOption& option, T (TOption::*get)() const, void (TOption::*set)(T), T value)
{
    if ((option.*get)() == value)
        return false;
    (option.*set)(value);
    return true;
}

// trunc(value) as a slider position: positions are whole, and a value that
// is no number shows as 0.
inline int TruncToPosition(float value)
{
    if (!(value == value))
        return 0;
    const float limit = 2147483520.0f;
    return static_cast<int>(std::fmax(std::fmin(std::trunc(value), limit), -limit));
}

inline int ReadSliderPosition(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}

template <class TOption>
void FillSliders(HWND dialog, const CSliderBinding<TOption>* sliders, std::size_t count,
                 const TOption& option)
{
    for (std::size_t index = 0; index < count; ++index) {
        const CSliderBinding<TOption>& slider = sliders[index];
        ::SendDlgItemMessageW(dialog, slider.sliderId, TBM_SETRANGEMIN, FALSE, slider.minimum);
        ::SendDlgItemMessageW(dialog, slider.sliderId, TBM_SETRANGEMAX, TRUE, slider.maximum);
        ::SendDlgItemMessageW(dialog, slider.sliderId, TBM_SETPOS, TRUE, slider.toPosition(option));
        ::SetDlgItemTextW(dialog, slider.minLabelId, slider.minLabel);
        ::SetDlgItemTextW(dialog, slider.maxLabelId, slider.maxLabel);
    }
}

template <class TOption>
void WriteSliderTexts(HWND dialog, const CSliderBinding<TOption>* sliders, std::size_t count,
                      const TOption& option)
{
    for (std::size_t index = 0; index < count; ++index) {
        const CSliderBinding<TOption>& slider = sliders[index];
        CString text;
        text.Format(L"%d", slider.valueText(option));
        ::SetDlgItemTextW(dialog, slider.valueTextId, text);
    }
}

// Every slider's value into the record; true when any of them changed it.
// A slider that still shows the record's value leaves that value alone: the
// conversions truncate, so storing it back would move the value a step each
// time the dialog is confirmed untouched (an angle of 135 degrees shows as
// 134 and would become 134).
template <class TOption>
bool StoreSliders(HWND dialog, const CSliderBinding<TOption>* sliders, std::size_t count, TOption& option)
{
    bool changed = false;
    for (std::size_t index = 0; index < count; ++index) {
        const CSliderBinding<TOption>& slider = sliders[index];
        const int position = ReadSliderPosition(dialog, slider.sliderId);
        if (position == slider.toPosition(option))
            continue;
        changed = slider.store(option, position) || changed;
    }
    return changed;
}

// The common conversions, for a field with a getter and a setter.
// Whole: position = trunc(value), value = position; the text is the
// position.
template <class TOption, class T, T (TOption::*Get)() const, void (TOption::*Set)(T)> struct CWholeSlider
{
    static int Position(const TOption& option)
    {
        return TruncToPosition(static_cast<float>((option.*Get)()));
    }
    static bool Store(TOption& option, int position)
    {
        return StoreValue(option, Get, Set, static_cast<T>(position));
    }
};

// Hundredths: position = trunc(value x 100), value = position / 100; the
// text is the position.
template <class TOption, float (TOption::*Get)() const, void (TOption::*Set)(float)> struct CHundredthsSlider
{
    static int Position(const TOption& option) { return TruncToPosition((option.*Get)() * 100.0f); }
    static bool Store(TOption& option, int position)
    {
        return StoreValue(option, Get, Set, static_cast<float>(position) / 100.0f);
    }
};
