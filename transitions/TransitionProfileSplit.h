#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionProfileBand.h"

// A profile of the split kinds: whether the bands open from their centre
// ("Motion": Inside, Outside), along which axes ("Orientation": Horizontal,
// Vertical, Both) and which picture moves ("Style": Hide, Reveal, Push).
// Values out of range, such as the -1 of a list with nothing selected, are
// kept as 0.
class CTransitionProfileSplit : public CTransitionProfileBand
{
public:
    explicit CTransitionProfileSplit(int kind, unsigned duration = kDefaultDuration, int bands = 1,
                                     int motion = 0, int orientation = 0, int style = 0);

    bool Equals(const CTransitionProfile& other) const override;
    std::unique_ptr<CTransitionProfile> Clone() const override;
    CString Format() const override;
    CString Describe() const override;
    bool SetParameter(const CString& name, const CString& value) override;

    int GetMotion() const { return m_motion; }
    int GetOrientation() const { return m_orientation; }
    int GetStyle() const { return m_style; }
    void SetMotion(int motion);
    void SetOrientation(int orientation);
    void SetStyle(int style);

private:
    int m_motion = 0;
    int m_orientation = 0;
    int m_style = 0;
};
