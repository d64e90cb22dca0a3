#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/implementers/ImplementerController.h"
#include "operations/implementers/ImplementerObserver.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/DlgTemplate.h"

#include <atomic>
#include <mutex>

class CImplementerBase;
class CImplementerProgressObserver;

// The window every operation runs under: the operation's two text lines, a
// percentage bar and Cancel. It starts the operation's worker on its first
// timer tick after opening, relays the worker's replace questions to the
// operation on the main thread, and closes when the operation has finished:
// a modal dialog ends with 1 (IDOK) whatever the operation's result, so the
// caller applies the change records of a run cancelled part way; a modeless
// one destroys its window and then tells its closed observer. Cancel (the
// button, Escape or closing) asks the operation to stop and waits for its
// end; a Cancel while a question is open makes the answer cancel.
//
// Main thread only, except IsCancelRequested, which the worker calls.
class CDialogImplementerProgress : public CDialog, public CImplementerController, public CImplementerObserver
{
public:
    static constexpr UINT kTemplateId = 165;
    static constexpr int kStatusId = 1071;
    static constexpr int kProgressId = 1070;
    static constexpr int kSecondTextId = 1072;
    static constexpr UINT_PTR kStartTimerId = 1125;
    static constexpr UINT kStartDelayMs = 10;
    // Constructor flag: no parent at all, not even the active window (the
    // modeless tasks, which outlive whatever was active).
    static constexpr int kFlagWithoutParent = 1;

    // parent null without kFlagWithoutParent: the active window.
    explicit CDialogImplementerProgress(HWND parent = nullptr, int flags = 0);
    ~CDialogImplementerProgress() override;

    // Lent; must outlive the dialog's window.
    void SetImplementer(CImplementerBase* implementer) { m_implementer = implementer; }
    CImplementerBase* GetImplementer() const { return m_implementer; }
    void SetCaption(const wchar_t* caption) { m_caption = caption != nullptr ? caption : L""; }
    // The operation's result once it finished; -1 when it could not start.
    int GetResult() const { return m_result; }
    void SetResult(int result) { m_result = result; }
    // False keeps Cancel disabled.
    void SetCancelEnabled(bool enabled) { m_cancelEnabled = enabled; }
    bool IsCancelEnabled() const { return m_cancelEnabled; }
    // Lent; told after a modeless window is gone.
    void SetClosedObserver(CImplementerProgressObserver* observer) { m_closedObserver = observer; }

    // IDOK when the operation finished (or could not start); IDCANCEL when
    // there was nothing to run or the dialog could not arm its start; -1
    // when the dialog cannot be made. The worker is joined before it returns.
    int DoModal() override;
    // Creates and shows the modeless form: false when the window cannot be
    // made.
    bool CreateModeless();
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // True once the user asked to cancel.
    bool WasCancelled() const { return m_cancelRequested.load(); }

    bool IsCancelRequested() override { return m_cancelRequested.load(); }
    void RequestCancel() override;

    void OnProgress(const CImplementerProgressRecord& progress) override;
    int OnQuestion(const wchar_t* name, bool offerToAll) override;
    void OnFinished(int result) override;

protected:
    void PostNcDestroy() override;

private:
    bool BuildTemplate(CDlgTemplate& dialogTemplate) const;
    void OnStartTick();
    LRESULT OnQuestionMessage(LPARAM lParam);
    void UpdateCancelButton();
    void Close(int code);

    CImplementerBase* m_implementer = nullptr;
    CImplementerProgressObserver* m_closedObserver = nullptr;
    CString m_caption;
    int m_flags;
    int m_result = 0;
    bool m_cancelEnabled = true;
    bool m_modeless = false;
    bool m_started = false;
    std::mutex m_cancelLock;
    std::atomic<bool> m_cancelRequested{false};
    // A question is being answered: a Cancel meanwhile makes its answer
    // cancel, and a window destroyed meanwhile defers the closed observer
    // until the question's handling is over.
    int m_questionDepth = 0;
    bool m_cancelDuringQuestion = false;
    bool m_closePending = false;
};
