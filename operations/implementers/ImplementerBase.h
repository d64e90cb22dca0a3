#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "operations/implementers/ImplementerController.h"
#include "operations/implementers/ImplementerObserver.h"
#include "operations/implementers/ImplementerProgressRecord.h"
#include "operations/implementers/ProgressObserver.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// One failed item of an operation: its name and the message of its result.
struct COperationError
{
    CString name;
    CString message;
};
using COperationErrorList = std::vector<COperationError>;

// The base of the operation workers. An operation runs its Execute once,
// either on a worker thread of its own under the progress dialog (Start,
// then Join) or directly on the calling thread (RunDirect). While it runs it
// posts its progress and its end to the dialog's window, and relays questions
// to the main thread with a sent message that the dialog answers. It keeps
// the counters, the error list and the change records the caller reads
// afterwards, and serves as the data and decode controller that the storage
// workers it calls are given.
//
// Threads: made, started, joined and destroyed on the main thread; Execute
// on the worker thread; Cancel, IsCancelled, the Report and Post functions,
// OnProgress and Finish from any thread. The results are read after Join.
class CImplementerBase : public ProgressObserver
{
public:
    // Window messages to the notification window (the dialog): progress and
    // end carry nothing, the state is read with TakeProgress and
    // GetResult; a question carries a CQuestion in lParam and is
    // sent, so the worker waits for the answer.
    static constexpr UINT kMessageProgress = WM_APP + 0x160;
    static constexpr UINT kMessageEnd = WM_APP + 0x161;
    static constexpr UINT kMessageQuestion = WM_APP + 0x162;

    // The replace question: the item's name, whether the to-all answers are
    // offered, and the answer (1 yes, 2 no, 3 new name, 4 yes to all, 5 no
    // to all, 6 new names for all, anything else cancel).
    struct CQuestion
    {
        const wchar_t* name = nullptr;
        bool offerToAll = false;
        int answer = 7;
    };
    // Asks the question on the main thread; set by the caller of the
    // operation. Without one, every question is answered with cancel.
    using QuestionHandler = int (*)(HWND owner, const wchar_t* name, bool offerToAll, void* context);

    CImplementerBase();
    virtual ~CImplementerBase();

    CImplementerBase(const CImplementerBase&) = delete;
    CImplementerBase& operator=(const CImplementerBase&) = delete;

    // Waits for the worker's start signal: the wait's answer (WAIT_OBJECT_0
    // when it came). Tests answer WAIT_TIMEOUT at once to take the time-out
    // path without waiting out the real limit.
    using StartWaiter = DWORD (*)(HANDLE started, DWORD milliseconds, void* context);
    static constexpr DWORD kStartWaitMs = 5000;

    // Starts Execute on a new worker thread that notifies window and waits
    // until the thread signals that it runs: 0, or -1 when already started,
    // when the thread or its signal cannot be made, or when the signal does
    // not come in time. After a time-out the worker is cancelled and joined
    // before the answer, so the caller may delete the operation at once; the
    // result is then -1 and the window hears nothing more.
    int Start(HWND window);
    // Null restores the real wait.
    void SetStartWaiter(StartWaiter waiter, void* context);
    // Waits for the worker thread to end: 0, or -1 when none was started or
    // it was already joined.
    int Join();
    // Runs Execute on the calling thread; its result.
    int RunDirect();

    void Cancel();
    // True once Cancel was called or the controller asks to stop.
    bool IsCancelled() const;
    // Called once, on the cancelling thread, when Cancel is first called;
    // null removes it.
    void SetCancelCallback(CancelCallback callback, void* context);
    // Lent, set on the main thread before Start; null: none.
    void SetController(CImplementerController* controller);
    CImplementerController* GetController() const;
    // The parent of any dialog a storage worker shows; the progress dialog
    // sets itself.
    void SetOwnerWindow(HWND owner) { m_owner.store(owner); }
    HWND GetOwnerWindow() const { return m_owner.load(); }
    // The operation as the storage and decode workers' controller; the parts
    // belong to the operation.
    IDataServiceController* GetDataController() { return &m_dataPart; }
    IDecodeServiceController* GetDecodeController() { return &m_decodePart; }

    // Keeps the progress for the dialog and tells it: a non-empty text
    // replaces the status line, total above 0 sets the bar to
    // done * 100 / total percent.
    void SetProgress(int total, int done, const wchar_t* text);
    // As SetProgress with the second line too (an empty one stays).
    void PostProgress(int total, int done, const wchar_t* first, const wchar_t* second);
    // The progress kept since the last call: false when nothing changed.
    // percent is -1 when only the text changed, text empty when only the
    // percent did.
    bool TakeProgress(CString& text, int& percent);
    // The same as a record: total 100 and done the percent when the bar
    // moved, total 0 when it did not; a text that did not change is empty.
    bool TakeProgress(CImplementerProgressRecord& progress);
    // Ends the job with result: the first call counts, later ones change
    // nothing. Execute's answer is passed here when it returns.
    void Finish(int result);
    bool IsFinished() const { return m_finished.load(); }

    void SetQuestionHandler(QuestionHandler handler, void* context);
    // Main thread: answers a question that came with kMessageQuestion.
    void AnswerQuestion(HWND owner, CQuestion& question);
    // Main thread: hands one of the three messages to observer (progress
    // taken, question answered by observer, end with the result) and gives
    // the message's answer; false for any other message. A question without
    // an observer answers 0, which the worker reads as cancel.
    bool Deliver(CImplementerObserver* observer, UINT message, LPARAM lParam, LRESULT& result);

    // A step inside the current item reports its own progress: with n items
    // (at most 50, so that each has a share of more than one percent) the
    // bar moves inside the current item's share; the texts stay.
    void OnProgress(int total, int done) override;

    // Results: the final code (-3 cancelled), the items handled, the items
    // that failed, their errors and the change records for the browser.
    int GetResult() const { return m_result; }
    int GetItemCount() const { return m_itemCount; }
    int GetFailedCount() const { return m_failedCount; }
    int GetCurrentIndex() const { return m_currentIndex.load(); }
    const COperationErrorList& GetErrors() const { return m_errors; }
    std::vector<CKnownPtr<IImageUpdate>>& GetUpdates() { return m_updates; }

    // Keeps a conflict action for the items still to come (a to-all answer);
    // nothing here.
    virtual void RememberAnswer(int action);
    // True while the current item is not the last.
    virtual bool HasMoreItems() const;

protected:
    // The job; runs once.
    virtual int Execute() = 0;

    // Worker thread: asks the replace question through the dialog and gives
    // its answer; 7 (cancel) when there is no dialog to ask through.
    int Ask(const wchar_t* name, bool offerToAll);
    // Asks about name (the to-all answers offered while HasMoreItems) and
    // turns the answer into the conflict action and the item's result: 0
    // to go on with action, -4 when the existing file stays, -3 to cancel.
    // The to-all answers are remembered.
    int AskReplace(const wchar_t* name, int& action);

    // Progress texts of the per-item loop; total count, done index.
    void ReportProgress(int total, int done, const wchar_t* text);
    // "label i / n\nitem" with i the 1-based position.
    void ReportItemName(int count, int index, const wchar_t* label, const wchar_t* name);
    // "label i / n\nfrom -> to".
    void ReportTransfer(int count, int index, const wchar_t* label, const wchar_t* from, const wchar_t* to);

    void AddError(const CString& name, int result);
    // Takes the record over.
    void AddUpdate(IImageUpdate* update);
    void SetItemCount(int count) { m_itemCount = count; }
    void SetCurrentIndex(int index) { m_currentIndex.store(index); }
    void CountFailure() { ++m_failedCount; }

private:
    // The operation as a worker's controller: cancel from the operation,
    // never silent, the owner window for dialogs.
    class CDataPart : public IDataServiceController
    {
    public:
        explicit CDataPart(CImplementerBase& owner) : m_owner(owner) {}
        int QueryInterface(const GUID& iid, void** object) override;
        void Release() override {}
        int IsCancelled() override { return m_owner.IsCancelled() ? 1 : 0; }
        int SetCancelCallback(CancelCallback, void*) override { return 0; }
        int IsSilent() override { return 0; }
        HWND GetOwnerWindow() override { return m_owner.GetOwnerWindow(); }
        ~CDataPart() override = default;

    private:
        CImplementerBase& m_owner;
    };
    class CDecodePart : public IDecodeServiceController
    {
    public:
        explicit CDecodePart(CImplementerBase& owner) : m_owner(owner) {}
        int QueryInterface(const GUID& iid, void** object) override;
        void Release() override {}
        int IsCancelled() override { return m_owner.m_dataPart.IsCancelled(); }
        int SetCancelCallback(CancelCallback callback, void* context) override
        {
            return m_owner.m_dataPart.SetCancelCallback(callback, context);
        }
        int IsSilent() override { return m_owner.m_dataPart.IsSilent(); }
        HWND GetOwnerWindow() override { return m_owner.m_dataPart.GetOwnerWindow(); }
        ~CDecodePart() override = default;

    private:
        CImplementerBase& m_owner;
    };
    int AnswerPart(const GUID& iid, void** object);
    void JoinWorker();
    void Notify(UINT message);

    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    std::atomic<HWND> m_owner{nullptr};
    // Guarded: the dialog takes itself away while the worker may be asking.
    mutable std::mutex m_controllerLock;
    CImplementerController* m_controller = nullptr;
    // Set by the worker as its last act, so a join can answer the worker's
    // sent question meanwhile instead of blocking it.
    CKernelHandle m_ended;
    CDataPart m_dataPart{*this};
    CDecodePart m_decodePart{*this};
    // Set while Execute runs on the calling thread, where a question may be
    // asked in place; a worker without a window answers cancel instead.
    std::atomic<bool> m_direct{false};
    StartWaiter m_startWaiter = nullptr;
    void* m_startContext = nullptr;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};

    mutable std::mutex m_lock;
    CString m_progressText;
    CString m_progressSecond;
    bool m_textChanged = false;
    bool m_secondChanged = false;
    int m_percent = -1;
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelContext = nullptr;

    QuestionHandler m_questionHandler = nullptr;
    void* m_questionContext = nullptr;

    int m_result = 0;
    int m_itemCount = 0;
    int m_failedCount = 0;
    std::atomic<int> m_currentIndex{0};
    COperationErrorList m_errors;
    std::vector<CKnownPtr<IImageUpdate>> m_updates;
};
