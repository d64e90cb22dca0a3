#include "base/core/Platform.h"

#include "window/dialogs/ColorDialog.h"

#include "window/dialogs/DlgTemplate.h"

namespace {

const wchar_t* OrDefault(const CString& text, const wchar_t* fallback)
{
    return text.IsEmpty() ? fallback : text.GetText();
}

} // namespace

CColorDialog::CColorDialog(CModule* module, HWND parent) : CDialog(module, 0, parent, false) {}

int CColorDialog::DoModal()
{
    constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 238, 227);
    dialogTemplate.SetTitle(OrDefault(m_title, L"Choose Color"));
    dialogTemplate.SetFont(m_fontSize != 0 ? m_fontSize : 8, OrDefault(m_fontFace, L"MS Sans Serif"));
    const bool items =
        dialogTemplate.AddItem(7, 7, 162, 213, kPlaceholderId, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME,
                               WORD(0x82), L"") &&
        dialogTemplate.AddItem(181, 7, 50, 14, IDOK, kButtonStyle, WORD(0x80), OrDefault(m_okText, L"OK")) &&
        dialogTemplate.AddItem(181, 26, 50, 14, IDCANCEL, kButtonStyle, WORD(0x80),
                               OrDefault(m_cancelText, L"Cancel"));
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result;
}

int CColorDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    HWND placeholder = GetDlgItem(m_window, kPlaceholderId);
    if (m_colorBox.Create(this) && placeholder != nullptr) {
        RECT rect;
        GetWindowRect(placeholder, &rect);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(m_colorBox.GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_NOZORDER);
        ::ShowWindow(placeholder, SW_HIDE);
    }
    return CDialog::OnInitDialog(wParam, lParam);
}

LRESULT CColorDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(m_window, LOWORD(wParam));
        return 1;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
