#include "base/core/Platform.h"

#include "plugins/Quillset/service/DialogQuillsetServiceSetting.h"

#include "plugins/Kit/Application.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "window/colors/ColorBox.h"

namespace quillset {

namespace {

constexpr int kQuillsetCustomColorCount = 16;
constexpr COLORREF kQuillsetWhite = 0x00FFFFFF;

} // namespace

CDialogQuillsetServiceSetting::CDialogQuillsetServiceSetting(HWND parent)
    : CDialog(kit::GetApplication(), IDD_QUILLSET_SETTINGS, parent, false)
{}

int CDialogQuillsetServiceSetting::DoModal()
{
    const int result = CDialog::DoModal();
    // Closing by the system menu or Escape is a cancel too.
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

LRESULT CDialogQuillsetServiceSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        case IDC_QUILLSET_BRUSH_COLOR:
            OnChooseColor();
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogQuillsetServiceSetting::OnChooseColor()
{
    // The colour dialog's custom colours are shared by the whole library; this
    // dialog offers them white every time rather than what another dialog
    // left there.
    COLORREF* custom = CColorBox::GetCustomColors();
    for (int i = 0; i < kQuillsetCustomColorCount; ++i)
        custom[i] = kQuillsetWhite;
    COLORREF color = m_color;
    if (CColorBox::ShowColorDialog(m_window, color) != 0)
        m_color = color;
}

} // namespace quillset
