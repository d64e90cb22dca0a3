#include "base/core/Platform.h"

#include "transitions/TransitionRegBand.h"

#include "transitions/TransitionControls.h"
#include "transitions/TransitionProfileBand.h"

using namespace TransitionControls;

CString CTransitionRegBand::GetName()
{
    if (m_name.IsEmpty())
        m_name = LoadTransitionText(m_nameId);
    return m_name;
}

void CTransitionRegBand::ResetName()
{
    m_name = CString();
}

int CTransitionRegBand::CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                                         int offset)
{
    offset = CTransitionReg::CreateControlsEx(dialog, profile, placeholderId, offset);
    const auto* band = dynamic_cast<const CTransitionProfileBand*>(&profile);
    return CreateNumberRow(dialog, placeholderId, offset, kBandsId, LoadTransitionText(kBandsLabelId), 2,
                           kBandPresets, static_cast<int>(std::size(kBandPresets)),
                           static_cast<unsigned>(band != nullptr ? band->GetBands() : 1));
}

bool CTransitionRegBand::OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    return CTransitionReg::OnControlCommand(dialog, wParam, lParam) ||
           OnNumberCommand(dialog, kBandsId, wParam);
}

bool CTransitionRegBand::DestroyControls(HWND dialog)
{
    CTransitionReg::DestroyControls(dialog);
    DestroyRow(dialog, kBandsId);
    return true;
}

bool CTransitionRegBand::ReadControls(HWND dialog, CTransitionProfile& profile) const
{
    if (!CTransitionReg::ReadControls(dialog, profile))
        return false;
    long long bands = 0;
    if (!ReadNumber(dialog, kBandsId, bands))
        return false;
    if (auto* band = dynamic_cast<CTransitionProfileBand*>(&profile))
        band->SetBands(bands >= 1 && bands <= CTransitionProfileBand::kMaxBands ? static_cast<int>(bands)
                                                                                : 1);
    return true;
}
