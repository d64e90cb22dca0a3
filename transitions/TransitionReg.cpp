#include "base/core/Platform.h"

#include "transitions/TransitionReg.h"

#include "transitions/Transition.h"
#include "transitions/TransitionControls.h"
#include "transitions/TransitionProfile.h"

using namespace TransitionControls;

CTransitionReg::~CTransitionReg() = default;

bool CTransitionReg::CreateControls(HWND dialog, const CTransitionProfile& profile, int placeholderId)
{
    if (dialog == nullptr)
        return false;
    CreateControlsEx(dialog, profile, placeholderId, 0);
    return true;
}

int CTransitionReg::CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                                     int offset)
{
    CString label = LoadTransitionText(kDurationLabelId);
    label += L"(ms)";
    return CreateNumberRow(dialog, placeholderId, offset, kDurationId, label, 5, kDurationPresets,
                           static_cast<int>(std::size(kDurationPresets)), profile.GetDuration());
}

bool CTransitionReg::OnControlCommand(HWND dialog, WPARAM wParam, LPARAM)
{
    return OnNumberCommand(dialog, kDurationId, wParam);
}

bool CTransitionReg::DestroyControls(HWND dialog)
{
    DestroyRow(dialog, kDurationId);
    return true;
}

std::unique_ptr<CTransitionProfile> CTransitionReg::GetProfileCopy() const
{
    return m_lastProfile ? m_lastProfile->Clone() : NewProfile();
}

std::unique_ptr<CTransitionProfile> CTransitionReg::EditProfile(HWND dialog)
{
    std::unique_ptr<CTransitionProfile> profile = NewProfile();
    if (!profile || !ReadControls(dialog, *profile))
        return nullptr;
    m_lastProfile = profile->Clone();
    return profile;
}

bool CTransitionReg::ReadControls(HWND dialog, CTransitionProfile& profile) const
{
    long long duration = 0;
    if (!ReadNumber(dialog, kDurationId, duration))
        return false;
    // Above the limit (and anything a number field cannot hold) gives the
    // default, as a stored profile would.
    const bool fits = duration >= 0 && duration <= static_cast<long long>(CTransitionProfile::kMaxDuration);
    profile.SetDuration(fits ? static_cast<unsigned>(duration) : CTransitionProfile::kDefaultDuration);
    return true;
}
