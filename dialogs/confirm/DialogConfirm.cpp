#include "base/core/Platform.h"

#include "dialogs/confirm/DialogConfirm.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "window/dialogs/DlgTemplate.h"

namespace {

constexpr UINT kProductNameId = 1103;
constexpr CTextEntry kEnglishTexts[] = {
    {kProductNameId, L"Pixavon"},
};
constexpr const wchar_t kDontShowAgainText[] = L"&Don't show the warning in the future";

LPCWSTR SystemIconFor(UINT iconFlags)
{
    switch (iconFlags) {
    case MB_ICONERROR:
        return IDI_ERROR;
    case MB_ICONINFORMATION:
        return IDI_INFORMATION;
    default:
        return IDI_QUESTION;
    }
}

} // namespace

CDialogConfirm::CDialogConfirm(HWND parent, const wchar_t* message, UINT iconFlags, const wchar_t* caption)
    : CDialog(nullptr, kTemplateId, parent, false), m_message(message), m_caption(caption),
      m_iconFlags(iconFlags)
{
    if (m_caption.IsEmpty())
        LoadTextWithFallback(GetAppTextModule(), kProductNameId, kEnglishTexts, m_caption);
}

int CDialogConfirm::DoModal()
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 260,
                             92);
    dialogTemplate.SetTitle(m_caption.GetText());
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    // With one button, OK stands where Cancel would, at the right.
    const short okX = HasCancelButton() ? 146 : 203;
    bool items =
        dialogTemplate.AddItem(10, 10, 20, 20, kIconId, kChild | SS_ICON, WORD(0x82), L"") &&
        dialogTemplate.AddItem(40, 10, 210, 42, kMessageId, kChild | SS_LEFT, WORD(0x82),
                               m_message.GetText()) &&
        dialogTemplate.AddItem(40, 56, 210, 10, kDontShowAgainId, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                               WORD(0x80), kDontShowAgainText) &&
        dialogTemplate.AddItem(okX, 72, 50, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, WORD(0x80),
                               L"OK");
    if (items && HasCancelButton())
        items = dialogTemplate.AddItem(203, 72, 50, 14, IDCANCEL, kChild | WS_TABSTOP, WORD(0x80), L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogConfirm::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    // A shared system icon: not destroyed.
    ::SendDlgItemMessageW(m_window, kIconId, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconW(nullptr, SystemIconFor(m_iconFlags))), 0);
    CheckDlgButton(kDontShowAgainId, m_dontShowAgain ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogConfirm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Read on either button: the caller decides what a checked box means.
        m_dontShowAgain = IsDlgButtonChecked(kDontShowAgainId);
        ::EndDialog(m_window, LOWORD(wParam));
        return 1;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
