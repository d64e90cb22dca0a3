#include "base/core/Platform.h"

#include "window/dialogs/FormDialog.h"

#include "window/dialogs/DlgTemplate.h"

CFormDialog::CFormDialog(HWND parent, UINT templateId, const wchar_t* title, short width, short height,
                         bool hasCancel)
    : CDialog(nullptr, templateId, parent, false), m_title(title), m_width(width), m_height(height),
      m_hasCancel(hasCancel)
{}

int CFormDialog::DoModal()
{
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, m_width,
                             m_height);
    dialogTemplate.SetTitle(m_title.GetText());
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const short buttonY = static_cast<short>(m_height - 21);
    const short cancelX = static_cast<short>(m_width - 57);
    const short okX = m_hasCancel ? static_cast<short>(cancelX - 54) : cancelX;
    bool items = AddControls(dialogTemplate) &&
                 dialogTemplate.AddItem(okX, buttonY, 50, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                        kButton, L"OK");
    if (items && m_hasCancel)
        items = dialogTemplate.AddItem(cancelX, buttonY, 50, 14, IDCANCEL, kChild | WS_TABSTOP, kButton,
                                       L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

LRESULT CFormDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        if (Accept())
            ::EndDialog(m_window, IDOK);
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(m_window, IDCANCEL);
        return 1;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
