#include "base/core/Platform.h"

#include "plugins/Quillset/explorer/DialogNewImageOption.h"

#include "plugins/Kit/Application.h"
#include "plugins/Quillset/QuillsetResources.h"

#include <cwchar>

namespace quillset {

namespace {

// The box's number, or 0 for an empty box or text that does not start with
// one. Five digits at most reach here, so the conversion cannot overflow.
int ReadNewBrushSide(HWND dialog, int id)
{
    wchar_t text[16] = {};
    ::GetDlgItemTextW(dialog, id, text, 16);
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void ShowNewBrushSide(HWND dialog, int id, int value)
{
    wchar_t text[16] = {};
    if (value != 0)
        std::swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

} // namespace

CDialogNewImageOption::CDialogNewImageOption(HWND parent)
    : CDialog(kit::GetApplication(), IDD_QUILLSET_NEW_BRUSH, parent, false)
{}

int CDialogNewImageOption::DoModal()
{
    const int result = CDialog::DoModal();
    // Closing by the system menu or Escape is a cancel too.
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogNewImageOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (int id : {IDC_QUILLSET_NEW_BRUSH_WIDTH, IDC_QUILLSET_NEW_BRUSH_HEIGHT})
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kMaxDigits, 0);
    ShowNewBrushSide(m_window, IDC_QUILLSET_NEW_BRUSH_WIDTH, m_width);
    ShowNewBrushSide(m_window, IDC_QUILLSET_NEW_BRUSH_HEIGHT, m_height);
    return TRUE;
}

LRESULT CDialogNewImageOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogNewImageOption::OnOk()
{
    const int width = ReadNewBrushSide(m_window, IDC_QUILLSET_NEW_BRUSH_WIDTH);
    const int height = ReadNewBrushSide(m_window, IDC_QUILLSET_NEW_BRUSH_HEIGHT);
    // Nothing to say: the boxes still show what was wrong.
    if (width < 1 || height < 1)
        return;
    m_width = width;
    m_height = height;
    ::EndDialog(m_window, IDOK);
}

} // namespace quillset
