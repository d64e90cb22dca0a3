#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionProfileBand.h"

// A profile of the border kinds: where the boundary starts ("Origin": Left,
// Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight) and which
// picture moves ("Style": Hide, Reveal, Push). Values out of range, such as
// the -1 of a list with nothing selected, are kept as 0.
class CTransitionProfileBorder : public CTransitionProfileBand
{
public:
    explicit CTransitionProfileBorder(int kind, unsigned duration = kDefaultDuration, int bands = 1,
                                      int origin = 0, int style = 0);

    bool Equals(const CTransitionProfile& other) const override;
    std::unique_ptr<CTransitionProfile> Clone() const override;
    CString Format() const override;
    CString Describe() const override;
    bool SetParameter(const CString& name, const CString& value) override;

    int GetOrigin() const { return m_origin; }
    int GetStyle() const { return m_style; }
    void SetOrigin(int origin);
    void SetStyle(int style);

private:
    int m_origin = 0;
    int m_style = 0;
};
