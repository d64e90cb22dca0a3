#include "base/core/Platform.h"

#include "services/bases/MainWindowHandover.h"

#include "services/model/ExplorerInterfaces.h"

const CWindowCloaking& CMainWindowHandover::GetCloaking() const
{
    return m_cloaking != nullptr ? *m_cloaking : GetWindowCloaking();
}

bool CMainWindowHandover::ReadPlacement(WINDOWPLACEMENT& placement) const
{
    placement = WINDOWPLACEMENT{};
    placement.length = sizeof(placement);
    if (m_controller == nullptr || !m_controller->GetPlacement(&placement) ||
        placement.length != sizeof(placement))
        return false;
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;
    return true;
}

void CMainWindowHandover::ShowAtMainPlacement(HWND window, HBRUSH clientBrush, CloakedPaintProc paint,
                                              void* data) const
{
    WINDOWPLACEMENT placement;
    if (ReadPlacement(placement))
        GetCloaking().SetPlacement(window, placement, clientBrush, paint, data);
    else
        GetCloaking().Show(window, SW_SHOWNORMAL, clientBrush, paint, data);
}

void CMainWindowHandover::HideMainWindow()
{
    if (m_controller == nullptr || m_hidden)
        return;
    m_controller->HideMainWindow();
    m_hidden = true;
}

void CMainWindowHandover::GiveBack(const WINDOWPLACEMENT* placement)
{
    if (!m_hidden || m_controller == nullptr)
        return;
    m_hidden = false;
    m_controller->ShowMainWindow(placement);
}

void CMainWindowHandover::GiveBackFrom(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GiveBack(window != nullptr && GetWindowPlacement(window, &placement) ? &placement : nullptr);
}
