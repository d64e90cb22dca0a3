#include "base/core/Platform.h"

#include "dialogs/information/DialogInformation.h"

#include "window/dialogs/DlgTemplate.h"

namespace {

// The text area in dialog units; the rich edit is made at run time, after
// its library is loaded, so the template holds only the button.
constexpr RECT kTextRect{7, 7, 313, 171};

} // namespace

CDialogInformation::CDialogInformation(const wchar_t* caption, const CString* text, Stream* rtf, HWND parent)
    : CDialog(nullptr, kTemplateId, parent, false), m_caption(caption), m_text(text), m_rtf(rtf)
{}

int CDialogInformation::DoModal()
{
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 320,
                             200);
    dialogTemplate.SetTitle(m_caption.GetText());
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const bool items =
        dialogTemplate.AddItem(263, 179, 50, 14, IDCANCEL,
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, WORD(0x80), L"Close");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogInformation::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    RECT rect = kTextRect;
    ::MapDialogRect(m_window, &rect);
    if (m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                          ES_READONLY | ES_AUTOVSCROLL,
                      rect, m_window, kTextId)) {
        if (m_rtf != nullptr)
            m_edit.StreamInRtf(m_rtf);
        else if (m_text != nullptr)
            ::SetWindowTextW(m_edit, m_text->GetText());
    }
    ::SetFocus(::GetDlgItem(m_window, IDCANCEL));
    // Focus set here: the system must not move it to the first control.
    return FALSE;
}

LRESULT CDialogInformation::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        ::EndDialog(m_window, LOWORD(wParam));
        return 1;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
