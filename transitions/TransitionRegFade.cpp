#include "base/core/Platform.h"

#include "transitions/TransitionRegFade.h"

#include "transitions/TransitionFade.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionTexts.h"

namespace {

// One cached name for the one fade kind.
CString& FadeName()
{
    static CString name;
    return name;
}

} // namespace

CString CTransitionRegFade::GetName()
{
    CString& name = FadeName();
    if (name.IsEmpty())
        name = LoadTransitionText(kNameId);
    return name;
}

void CTransitionRegFade::ResetName()
{
    FadeName() = CString();
}

std::unique_ptr<CTransitionProfile> CTransitionRegFade::NewProfile() const
{
    return std::make_unique<CTransitionProfile>(m_index);
}

std::unique_ptr<CTransition> CTransitionRegFade::CreateTransition(const CTransitionProfile& profile) const
{
    auto fade = std::make_unique<CTransitionFade>();
    if (!fade->Initialize())
        return nullptr;
    fade->SetDuration(profile.GetDuration());
    return fade;
}
