#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogSliderOptions.h"

#include "plugins/Paint/PaintDialogsResources.h"

#include <commctrl.h>

namespace paint {

CDialogSliderOptions::CDialogSliderOptions(HWND parent)
    : CDialogNumberOptions(parent, IDD_PAINT_SLIDER_OPTIONS, ICC_BAR_CLASSES)
{}

int CDialogSliderOptions::ReadValue() const
{
    return static_cast<int>(::SendDlgItemMessageW(m_window, IDC_PAINT_SLIDER, TBM_GETPOS, 0, 0));
}

int CDialogSliderOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogNumberOptions::OnInitDialog(wParam, lParam);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_SLIDER, TBM_SETRANGEMIN, FALSE, m_minimum);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_SLIDER, TBM_SETRANGEMAX, FALSE, m_maximum);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_SLIDER, TBM_SETPOS, TRUE, m_value);
    ShowNumber(IDC_PAINT_SLIDER_LEFT, m_minimum);
    ShowNumber(IDC_PAINT_SLIDER_RIGHT, m_maximum);
    ShowNumber(IDC_PAINT_SLIDER_VALUE, ReadValue());
    return TRUE;
}

LRESULT CDialogSliderOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_window, IDC_PAINT_SLIDER)) {
        ShowNumber(IDC_PAINT_SLIDER_VALUE, ReadValue());
        return 0;
    }
    if (HandleEndCommand(message, wParam))
        return 0;
    return CDialogNumberOptions::HandleMessage(message, wParam, lParam);
}

} // namespace paint
