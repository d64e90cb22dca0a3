#include "base/core/Platform.h"

#include "plugins/Paint/text/DialogTextAngle.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintTextFrameResources.h"

#include <commctrl.h>

#include <cwchar>
#include <iterator>

namespace paint {

namespace {

constexpr int kFullTurn = 360;

} // namespace

CDialogTextAngle::CDialogTextAngle(HWND parent, int lineAngle, int charAngle)
    : CDialog(kit::GetApplication(), IDD_TEXTFRAME_ANGLE, parent, false), m_lineAngle(lineAngle),
      m_charAngle(charAngle)
{}

int CDialogTextAngle::ParseAngle(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    // A field of three characters holds at most "-99" or "999", so the
    // number cannot overflow; a text without a leading number reads as 0.
    const long value = std::wcstol(text, nullptr, 10) % kFullTurn;
    // A negative angle turns the other way: the same direction as its
    // positive remainder.
    return static_cast<int>(value < 0 ? value + kFullTurn : value);
}

int CDialogTextAngle::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    const struct
    {
        int edit;
        int spin;
        int value;
    } fields[] = {{IDC_TEXTFRAME_LINE_ANGLE, IDC_TEXTFRAME_LINE_SPIN, m_lineAngle},
                  {IDC_TEXTFRAME_CHAR_ANGLE, IDC_TEXTFRAME_CHAR_SPIN, m_charAngle}};
    for (const auto& field : fields) {
        SendDlgItemMessageW(m_window, field.spin, UDM_SETRANGE32, 0, kFullTurn);
        SendDlgItemMessageW(m_window, field.spin, UDM_SETPOS32, 0, field.value);
        SendDlgItemMessageW(m_window, field.edit, EM_LIMITTEXT, kMaxChars, 0);
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"%d", field.value);
        SetDlgItemText(field.edit, CString(text));
    }
    return TRUE;
}

LRESULT CDialogTextAngle::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return 0;
        case IDCANCEL:
            // The system's dialog processing ends nothing by itself.
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogTextAngle::OnOK()
{
    CString text;
    GetDlgItemText(IDC_TEXTFRAME_LINE_ANGLE, text);
    m_lineAngle = ParseAngle(text);
    GetDlgItemText(IDC_TEXTFRAME_CHAR_ANGLE, text);
    m_charAngle = ParseAngle(text);
    ::EndDialog(m_window, IDOK);
}

} // namespace paint
