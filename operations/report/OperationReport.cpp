#include "base/core/Platform.h"

#include "operations/report/OperationReport.h"

#include "window/dialogs/Dialog.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/MessageBoxEx.h"

namespace {

constexpr int kListId = 1001;
constexpr int kTextId = 1002;
constexpr const wchar_t* kProductName = L"Pixavon";

// The list dialog of a long report: the text over a list of the errors.
class CReportListDialog : public CDialog
{
public:
    CReportListDialog(const CString& caption, const CString& text, const COperationErrorList& errors)
        : CDialog(nullptr, 0, GetActiveWindow(), false), m_caption(caption), m_text(text), m_errors(errors)
    {}

    int DoModal() override
    {
        constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
        CDlgTemplate dialogTemplate;
        dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 300,
                                 180);
        dialogTemplate.SetTitle(m_caption);
        dialogTemplate.SetFont(8, L"MS Shell Dlg");
        const bool items =
            dialogTemplate.AddItem(7, 7, 286, 20, kTextId, kChild | SS_LEFT, WORD(0x82), m_text.GetText()) &&
            dialogTemplate.AddItem(7, 30, 286, 122, kListId,
                                   kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT,
                                   WORD(0x83), L"") &&
            dialogTemplate.AddItem(243, 159, 50, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, WORD(0x80),
                                   L"OK");
        const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
        if (built == nullptr)
            return -1;
        const int result = DoModalIndirect(built);
        dialogTemplate.Release();
        return result;
    }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        CDialog::OnInitDialog(wParam, lParam);
        for (const COperationError& error : m_errors) {
            const CString line = FormatOperationError(error);
            SendDlgItemMessageW(m_window, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetText()));
        }
        return TRUE;
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(m_window, LOWORD(wParam));
            return 1;
        }
        return CDialog::HandleMessage(message, wParam, lParam);
    }

private:
    CString m_caption;
    CString m_text;
    const COperationErrorList& m_errors;
};

} // namespace

CString FormatOperationError(const COperationError& error)
{
    CString line = error.name;
    line += L": ";
    line += error.message;
    return line;
}

CString BuildOperationReportText(const CString& text, const COperationErrorList& errors)
{
    CString full = text;
    if (errors.empty())
        return full;
    full += L"\r\n";
    for (const COperationError& error : errors) {
        full += L"\r\n";
        full += FormatOperationError(error);
    }
    return full;
}

void ShowOperationReport(const wchar_t* caption, const CString& text, const COperationErrorList& errors)
{
    const CString title = caption != nullptr && *caption != L'\0' ? CString(caption) : CString(kProductName);
    if (errors.size() > kOperationReportMaxBoxErrors) {
        CReportListDialog dialog(title, text, errors);
        dialog.DoModal();
        return;
    }
    const CString full = BuildOperationReportText(text, errors);
    ShowMessageBoxEx(GetActiveWindow(), full, title, MB_OK | MB_ICONINFORMATION);
}
