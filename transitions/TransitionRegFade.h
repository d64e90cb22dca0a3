#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionReg.h"

// The kind "Fade": a cross-fade with only a duration.
class CTransitionRegFade : public CTransitionReg
{
public:
    static constexpr UINT kNameId = 1449;

    const wchar_t* GetKey() const override { return L"Fade"; }
    CString GetName() override;
    std::unique_ptr<CTransitionProfile> NewProfile() const override;
    std::unique_ptr<CTransition> CreateTransition(const CTransitionProfile& profile) const override;
    void ResetName() override;
};
