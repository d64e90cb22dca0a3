#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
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
// to the main thread with a sent message that the dialog answers.
//
// Threads: made, started, joined and destroyed on the main thread; Execute
// on the worker thread; Cancel, IsCancelled, SetProgress and Finish from any
// thread. The results are read after Join.
class CImplementerBase
{
public:
    // Window messages to the notification window (the dialog): progress and
    // end carry nothing, the state is read with TakeProgress and
    // GetFinishedResult; a question carries a CQuestion in lParam and is
    // sent, so the worker waits for the answer.
    static constexpr UINT kMessageProgress = WM_APP + 0x160;
    static constexpr UINT kMessageEnd = WM_APP + 0x161;
    static constexpr UINT kMessageQuestion = WM_APP + 0x162;

    // The replace question: the item's name, whether the to-all answers are
    // offered, and the answer (1 yes, 2 no, 4 yes to all, 5 no to all, 7
    // cancel).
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

    // Starts Execute on a new worker thread that notifies window; false when
    // already started or the thread cannot be made.
    bool Start(HWND window);
    // Waits for the worker thread to end; nothing when none runs.
    void Join();
    // Runs Execute on the calling thread; its result.
    int RunDirect();

    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }
    // Called once, on the cancelling thread, when Cancel is first called;
    // null removes it.
    void SetCancelCallback(CancelCallback callback, void* context);

    // Keeps the progress for the dialog and tells it: a non-empty text
    // replaces the status line, total above 0 sets the bar to
    // done * 100 / total percent.
    void SetProgress(int total, int done, const wchar_t* text);
    // The progress kept since the last call: false when nothing changed.
    // percent is -1 when only the text changed, text empty when only the
    // percent did.
    bool TakeProgress(CString& text, int& percent);
    // Ends the job with result: the first call counts, later ones change
    // nothing. Execute's answer is passed here when it returns.
    void Finish(int result);
    bool IsFinished() const { return m_finished.load(); }

    void SetQuestionHandler(QuestionHandler handler, void* context);
    // Main thread: answers a question that came with kMessageQuestion.
    void AnswerQuestion(HWND owner, CQuestion& question);

    // Results: the final code (-3 cancelled), the items handled, the items
    // that failed, their errors and the change records for the browser.
    int GetResult() const { return m_result; }
    int GetItemCount() const { return m_itemCount; }
    int GetFailedCount() const { return m_failedCount; }
    const COperationErrorList& GetErrors() const { return m_errors; }
    std::vector<CKnownPtr<IImageUpdate>>& GetUpdates() { return m_updates; }

protected:
    // The job; runs once.
    virtual int Execute() = 0;

    // Worker thread: asks the replace question through the dialog; 7
    // (cancel) when there is no dialog to ask through.
    int AskReplace(const wchar_t* name, bool offerToAll);
    void AddError(const CString& name, int result);
    // Takes the record over.
    void AddUpdate(IImageUpdate* update);
    void SetItemCount(int count) { m_itemCount = count; }
    void CountFailure() { ++m_failedCount; }

private:
    void Notify(UINT message);

    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};

    mutable std::mutex m_lock;
    CString m_progressText;
    bool m_textChanged = false;
    int m_percent = -1;
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelContext = nullptr;

    QuestionHandler m_questionHandler = nullptr;
    void* m_questionContext = nullptr;

    int m_result = 0;
    int m_itemCount = 0;
    int m_failedCount = 0;
    COperationErrorList m_errors;
    std::vector<CKnownPtr<IImageUpdate>> m_updates;
};
