#include "base/core/Platform.h"

#include "operations/report/DialogReportResult.h"

#include "window/controls/WindowDpi.h"
#include "window/dialogs/DlgTemplate.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kProductName = L"Pixavon";

} // namespace

CDialogReportResult::CDialogReportResult(const COperationErrorList& errors, HWND parent)
    : CDialog(nullptr, kTemplateId, parent, false), m_errors(errors)
{}

int CDialogReportResult::DoModal()
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE, 0,
                             0, 0, 256, 166);
    dialogTemplate.SetTitle(m_caption.IsEmpty() ? CString(kProductName) : m_caption);
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const bool items =
        dialogTemplate.AddItem(7, 7, 21, 20, 0xFFFF, kChild | SS_ICON, WORD(0x82), L"") &&
        dialogTemplate.AddItem(36, 7, 213, 26, kTextId, kChild | SS_LEFT | SS_NOPREFIX, WORD(0x82), L"") &&
        dialogTemplate.AddItem(199, 37, 50, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, WORD(0x80),
                               L"OK") &&
        dialogTemplate.AddItem(7, 40, 180, 10, kDetailsId, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, WORD(0x80),
                               L"&Show detailed error information") &&
        dialogTemplate.AddItem(7, 57, 242, 102, kListId,
                               kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                                   LVS_NOSORTHEADER,
                               WC_LISTVIEWW, L"");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return -1;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result;
}

int CDialogReportResult::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    SendDlgItemMessageW(m_window, 0xFFFF, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    SetDlgItemText(kTextId, m_text);
    HWND list = ::GetDlgItem(m_window, kListId);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const UINT percent = GetWindowDpiPercent(m_window);
    const wchar_t* titles[2] = {L"Address", L"Error"};
    const int widths[2] = {kAddressWidth, kErrorWidth};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = ScaleByPercent(percent, widths[i]);
        column.pszText = const_cast<wchar_t*>(titles[i]);
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    int row = 0;
    for (const COperationError& error : m_errors) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(error.name.IsEmpty() ? L"" : error.name.GetText());
        const int at =
            static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (at < 0)
            continue;
        LVITEMW second{};
        second.iSubItem = 1;
        second.pszText = const_cast<wchar_t*>(error.message.IsEmpty() ? L"" : error.message.GetText());
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&second));
        ++row;
    }
    RECT window{};
    RECT listRect{};
    ::GetWindowRect(m_window, &window);
    ::GetWindowRect(list, &listRect);
    m_detailHeight = window.bottom - listRect.top;
    m_expanded = true;
    CheckDlgButton(kDetailsId, 0);
    Expand(false);
    return TRUE;
}

void CDialogReportResult::Expand(bool expand)
{
    if (expand == m_expanded)
        return;
    m_expanded = expand;
    RECT window{};
    ::GetWindowRect(m_window, &window);
    const int height = window.bottom - window.top + (expand ? m_detailHeight : -m_detailHeight);
    ::SetWindowPos(m_window, nullptr, 0, 0, window.right - window.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::EnableWindow(::GetDlgItem(m_window, kListId), expand ? TRUE : FALSE);
}

LRESULT CDialogReportResult::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(m_window, LOWORD(wParam));
            return 1;
        case kDetailsId:
            if (HIWORD(wParam) == BN_CLICKED)
                Expand(IsDlgButtonChecked(kDetailsId));
            return 1;
        default:
            break;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
