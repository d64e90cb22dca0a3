#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/progress/ImplementerProgressObserver.h"

#include <memory>

class CAsyncOperationMgr;
class CImplementerBase;

// An operation paired with its progress dialog. Modal, the task runs the
// operation under a dialog owned by the top-level window above the task's
// window and is done when Start returns. Modeless, the dialog has no parent,
// the user goes on working, and the task lives on in its manager until the
// dialog's window is gone: then the task hears OnFinished (closed) and the
// manager removes and deletes it.
//
// Main thread only. A derived task calls CloseDialog in its destructor,
// before its operation goes: the dialog's window still uses it.
class CAsyncOperationTask : public CImplementerProgressObserver
{
public:
    explicit CAsyncOperationTask(HWND window) : m_window(window) {}
    virtual ~CAsyncOperationTask();

    CAsyncOperationTask(const CAsyncOperationTask&) = delete;
    CAsyncOperationTask& operator=(const CAsyncOperationTask&) = delete;

    // Modeless: 0 once the dialog is up (the operation starts from it), -1
    // when it cannot be made. Modal: 0 after OnFinished, -3 when the dialog
    // did not run the operation to its end.
    virtual int Start(bool modeless) = 0;
    // The dialog's window is gone: the dialog goes, OnFinished(true), and
    // the manager deletes this task.
    void OnProgressDialogClosed() override;

    // Shutdown: the dialog goes without telling anyone (its window's end
    // cancels a running operation), then the operation is cancelled.
    void CloseDialog();
    void Cancel();
    void Join();
    bool IsFinished();

    void SetManager(CAsyncOperationMgr* manager) { m_manager = manager; }
    HWND GetWindow() const { return m_window; }
    CDialogImplementerProgress* GetDialog() const { return m_dialog.get(); }

    // The window above window that has neither a parent (child windows) nor
    // an owner (the others); null for null.
    static HWND FindTopLevelOwner(HWND window);
    // The program's name, a blank, then "Copy" or "Move".
    static CString MakeCaption(bool copy);

protected:
    // The shared body of Start: the dialog for the operation with caption.
    int StartOperation(CImplementerBase& operation, const wchar_t* caption, bool modeless);
    // closed: the modeless dialog's window is gone (0 after a modal run).
    virtual void OnFinished(bool closed) = 0;
    virtual CImplementerBase& GetOperationBase() = 0;
    // Makes and shows the modeless dialog's window; false when it cannot.
    virtual bool OpenModeless(CDialogImplementerProgress& dialog);

private:
    HWND m_window;
    std::unique_ptr<CDialogImplementerProgress> m_dialog;
    CAsyncOperationMgr* m_manager = nullptr;
};
