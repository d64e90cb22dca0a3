#include "base/core/Platform.h"

#include "program/operations/OperationPrompter.h"

#include "program/operations/ReplacePrompt.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/report/OperationReport.h"
#include "window/dialogs/MessageBoxEx.h"

namespace {

constexpr const wchar_t* kProductName = L"Pixavon";

COperationPrompter g_programPrompter;
COperationPrompter* g_prompter = nullptr;

} // namespace

void COperationPrompter::ShowError(HWND owner, const CString& text)
{
    ShowMessageBoxEx(owner, text, kProductName, MB_OK | MB_ICONERROR);
}

void COperationPrompter::ShowInfo(HWND owner, const CString& text)
{
    ShowMessageBoxEx(owner, text, kProductName, MB_OK | MB_ICONINFORMATION);
}

void COperationPrompter::ShowReport(const wchar_t* caption, const CString& text,
                                    const COperationErrorList& errors)
{
    ShowOperationReport(caption, text, errors);
}

int COperationPrompter::AskReplace(HWND owner, const wchar_t* name, bool offerToAll)
{
    int answer = 7;
    AskReplaceFile(owner, name, offerToAll, answer);
    return answer;
}

int COperationPrompter::RunProgress(CDialogImplementerProgress& dialog)
{
    return dialog.DoModal();
}

COperationPrompter& GetOperationPrompter()
{
    return g_prompter != nullptr ? *g_prompter : g_programPrompter;
}

COperationPrompter* SetOperationPrompter(COperationPrompter* prompter)
{
    COperationPrompter* previous = g_prompter;
    g_prompter = prompter;
    return previous;
}

int AskReplaceThroughPrompter(HWND owner, const wchar_t* name, bool offerToAll, void*)
{
    return GetOperationPrompter().AskReplace(owner, name, offerToAll);
}
