#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionProfile.h"

// A profile of the kinds that animate the area in bands: adds their count,
// "Bands", 1 to 20. A count out of range is never refused: it becomes 1.
class CTransitionProfileBand : public CTransitionProfile
{
public:
    static constexpr int kMaxBands = 20;

    explicit CTransitionProfileBand(int kind, unsigned duration = kDefaultDuration, int bands = 1);

    bool Equals(const CTransitionProfile& other) const override;
    std::unique_ptr<CTransitionProfile> Clone() const override;
    CString Format() const override;
    CString Describe() const override;
    bool SetParameter(const CString& name, const CString& value) override;

    int GetBands() const { return m_bands; }
    // Outside 1..20 stores 1.
    void SetBands(int bands);

private:
    int m_bands = 1;
};
