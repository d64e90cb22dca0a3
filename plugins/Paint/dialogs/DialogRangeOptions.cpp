#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogRangeOptions.h"

#include "plugins/Paint/PaintDialogsResources.h"

#include <commctrl.h>

#include <cerrno>
#include <cwchar>

namespace paint {

CDialogRangeOptions::CDialogRangeOptions(HWND parent)
    : CDialogNumberOptions(parent, IDD_PAINT_RANGE_OPTIONS, ICC_UPDOWN_CLASS)
{}

int CDialogRangeOptions::ParseValue(const wchar_t* text) const
{
    long long value = 0;
    if (text != nullptr) {
        wchar_t* end = nullptr;
        errno = 0;
        value = std::wcstoll(text, &end, 10);
        while (end != nullptr && (*end == L' ' || *end == L'\t'))
            ++end;
        if (end == text || end == nullptr || *end != L'\0')
            value = 0;
        // wcstoll saturates on overflow; the clamp below takes it from there.
    }
    if (value < m_minimum)
        return m_minimum;
    if (value > m_maximum)
        return m_maximum;
    return static_cast<int>(value);
}

int CDialogRangeOptions::ReadValue() const
{
    CString text;
    GetDlgItemText(IDC_PAINT_RANGE_VALUE, text);
    return ParseValue(text.GetText());
}

int CDialogRangeOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogNumberOptions::OnInitDialog(wParam, lParam);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_RANGE_SPIN, UDM_SETRANGE32, static_cast<WPARAM>(m_minimum),
                          static_cast<LPARAM>(m_maximum));
    ::SendDlgItemMessageW(m_window, IDC_PAINT_RANGE_SPIN, UDM_SETPOS32, 0, static_cast<LPARAM>(m_value));
    ShowNumber(IDC_PAINT_RANGE_VALUE, m_value);
    return TRUE;
}

LRESULT CDialogRangeOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandleEndCommand(message, wParam))
        return 0;
    return CDialogNumberOptions::HandleMessage(message, wParam, lParam);
}

} // namespace paint
