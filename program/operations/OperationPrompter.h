#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/implementers/ImplementerBase.h"

class CDialogImplementerProgress;

// What the item operations show and ask: error and information boxes, the
// operation report, the replace question and the modal progress dialog. The
// program's prompter shows the real boxes; tests put in one that records the
// texts and scripts the answers.
//
// Main thread only.
class COperationPrompter
{
public:
    virtual ~COperationPrompter() = default;

    virtual void ShowError(HWND owner, const CString& text);
    virtual void ShowInfo(HWND owner, const CString& text);
    // A null caption: the product name.
    virtual void ShowReport(const wchar_t* caption, const CString& text, const COperationErrorList& errors);
    // The answer of AskReplaceFile: 1 yes, 2 no, 4 yes to all, 5 no to all,
    // 7 cancel.
    virtual int AskReplace(HWND owner, const wchar_t* name, bool offerToAll);
    // The dialog's modal result.
    virtual int RunProgress(CDialogImplementerProgress& dialog);
};

// The prompter in use: the program's own unless a test set another.
COperationPrompter& GetOperationPrompter();
// Null puts the program's own back; answers the one replaced (null for the
// program's own).
COperationPrompter* SetOperationPrompter(COperationPrompter* prompter);

// Answers a worker's replace question through the prompter in use.
int AskReplaceThroughPrompter(HWND owner, const wchar_t* name, bool offerToAll, void* context);
