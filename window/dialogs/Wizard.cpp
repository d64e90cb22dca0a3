#include "base/core/Platform.h"

#include "window/dialogs/Wizard.h"

namespace {

constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;

} // namespace

LRESULT CWizard::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == kBackButton || LOWORD(wParam) == kNextButton)) {
        // The page changes first; the button update then reads the new page.
        const LRESULT result = CPropertySheet::HandleMessage(message, wParam, lParam);
        if (LOWORD(wParam) == kBackButton)
            OnBack();
        else
            OnNext();
        return result;
    }
    return CPropertySheet::HandleMessage(message, wParam, lParam);
}

int CWizard::DoModal()
{
    m_header.dwFlags |= PSH_WIZARD;
    return CPropertySheet::DoModal();
}

int CWizard::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    if (ShouldAutoCenter())
        CenterWindow();
    UpdateWizardButtons();
    return TRUE;
}

int CWizard::GetWizardButtons()
{
    const int count = GetPageCount();
    if (count == 0)
        return PSWIZB_FINISH;
    const int index = GetActiveIndex();
    int buttons = index > 0 ? PSWIZB_BACK : 0;
    buttons |= index < count - 1 ? PSWIZB_NEXT : PSWIZB_FINISH;
    return buttons;
}

void CWizard::OnBack()
{
    UpdateWizardButtons();
}

void CWizard::OnNext()
{
    UpdateWizardButtons();
}

BOOL CWizard::SetWizardButtons(DWORD flags)
{
    return PostMessageW(m_window, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

BOOL CWizard::UpdateWizardButtons()
{
    return SetWizardButtons(static_cast<DWORD>(GetWizardButtons()));
}
