#include "base/core/Platform.h"

#include "operations/report/OperationReport.h"

#include "operations/report/DialogReportResult.h"
#include "window/dialogs/MessageBoxEx.h"

namespace {

constexpr const wchar_t* kProductName = L"Pixavon";

} // namespace

CString FormatOperationError(const COperationError& error)
{
    CString line;
    line.Format(L"%s -> Reason: %s", error.name.IsEmpty() ? L"" : error.name.GetText(),
                error.message.IsEmpty() ? L"" : error.message.GetText());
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
        CDialogReportResult dialog(errors, GetActiveWindow());
        dialog.SetCaption(title);
        dialog.SetText(text);
        dialog.DoModal();
        return;
    }
    const CString full = BuildOperationReportText(text, errors);
    ShowMessageBoxEx(GetActiveWindow(), full, title, MB_OK | MB_ICONERROR);
}
