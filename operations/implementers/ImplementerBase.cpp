#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "operations/options/MoveOption.h"

CImplementerBase::CImplementerBase() = default;

CImplementerBase::~CImplementerBase()
{
    // A dialog that never ran its loop to the end still must not leave a
    // thread reading a destroyed object.
    Cancel();
    Join();
}

int CImplementerBase::Start(HWND window)
{
    if (m_thread.joinable() || m_finished.load())
        return kResultFail;
    // The event outlives the thread's use of it: on every path below the
    // thread has either signalled it or been joined before it closes.
    CKernelHandle started(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!started)
        return kResultFail;
    const HANDLE signal = started.Get();
    m_ended.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_ended)
        return kResultFail;
    const HANDLE ended = m_ended.Get();
    m_window.store(window);
    try {
        m_thread = std::thread([this, signal, ended] {
            SetEvent(signal);
            Finish(Execute());
            SetEvent(ended);
        });
    } catch (...) {
        m_window.store(nullptr);
        Finish(kResultFail);
        return kResultFail;
    }
    const DWORD waited = m_startWaiter != nullptr ? m_startWaiter(signal, kStartWaitMs, m_startContext)
                                                  : WaitForSingleObject(signal, kStartWaitMs);
    if (waited == WAIT_OBJECT_0)
        return kResultOk;
    // A worker that did not confirm its start must not outlive the answer:
    // the caller is free to delete the operation once it hears -1. The
    // window is forgotten first so the late worker posts nothing to it, and
    // the failed start is the result whatever Execute answers.
    m_window.store(nullptr);
    Finish(kResultFail);
    Cancel();
    JoinWorker();
    return kResultFail;
}

void CImplementerBase::SetStartWaiter(StartWaiter waiter, void* context)
{
    m_startWaiter = waiter;
    m_startContext = context;
}

int CImplementerBase::Join()
{
    if (!m_thread.joinable())
        return kResultFail;
    JoinWorker();
    m_window.store(nullptr);
    return kResultOk;
}

void CImplementerBase::JoinWorker()
{
    // A worker may be inside a sent question to a window of this thread:
    // sent messages are answered while waiting, or both would wait for
    // ever. Only sent messages: posted ones stay queued in order.
    const HANDLE ended = m_ended.Get();
    while (ended != nullptr) {
        const DWORD waited = MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_SENDMESSAGE);
        if (waited != WAIT_OBJECT_0 + 1)
            break;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    m_thread.join();
}

int CImplementerBase::RunDirect()
{
    m_window.store(nullptr);
    m_direct.store(true);
    Finish(Execute());
    m_direct.store(false);
    return m_result;
}

void CImplementerBase::Cancel()
{
    if (m_cancelled.exchange(true))
        return;
    CancelCallback callback = nullptr;
    void* context = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        callback = m_cancelCallback;
        context = m_cancelContext;
    }
    if (callback != nullptr)
        callback(context);
}

void CImplementerBase::SetCancelCallback(CancelCallback callback, void* context)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cancelCallback = callback;
    m_cancelContext = context;
}

bool CImplementerBase::IsCancelled() const
{
    if (m_cancelled.load())
        return true;
    std::lock_guard<std::mutex> guard(m_controllerLock);
    return m_controller != nullptr && m_controller->IsCancelRequested();
}

void CImplementerBase::SetController(CImplementerController* controller)
{
    std::lock_guard<std::mutex> guard(m_controllerLock);
    m_controller = controller;
}

CImplementerController* CImplementerBase::GetController() const
{
    std::lock_guard<std::mutex> guard(m_controllerLock);
    return m_controller;
}

void CImplementerBase::SetProgress(int total, int done, const wchar_t* text)
{
    PostProgress(total, done, text, nullptr);
}

void CImplementerBase::PostProgress(int total, int done, const wchar_t* first, const wchar_t* second)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (first != nullptr && *first != L'\0') {
            m_progressText = first;
            m_textChanged = true;
        }
        if (second != nullptr && *second != L'\0') {
            m_progressSecond = second;
            m_secondChanged = true;
        }
        if (total > 0)
            m_percent = MulDiv(done, 100, total);
    }
    Notify(kMessageProgress);
}

bool CImplementerBase::TakeProgress(CString& text, int& percent)
{
    CImplementerProgressRecord progress;
    const bool changed = TakeProgress(progress);
    text = progress.first;
    percent = progress.total > 0 ? progress.done : -1;
    return changed;
}

bool CImplementerBase::TakeProgress(CImplementerProgressRecord& progress)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const bool changed = m_textChanged || m_secondChanged || m_percent >= 0;
    progress.first = m_textChanged ? m_progressText : CString();
    progress.second = m_secondChanged ? m_progressSecond : CString();
    progress.total = m_percent >= 0 ? 100 : 0;
    progress.done = m_percent >= 0 ? m_percent : 0;
    m_textChanged = false;
    m_secondChanged = false;
    m_percent = -1;
    return changed;
}

void CImplementerBase::OnProgress(int total, int done)
{
    const int count = m_itemCount;
    if (count <= 0 || total == 0)
        return;
    const int share = 100 / count;
    // With more than 50 items a share is a single percent or less: the bar
    // could not move inside it.
    if (share <= 1)
        return;
    const unsigned inside = static_cast<unsigned>(share * done) / static_cast<unsigned>(total);
    PostProgress(100, static_cast<int>(inside) + m_currentIndex.load() * 100 / count, nullptr, nullptr);
}

void CImplementerBase::Finish(int result)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_finished.load())
            return;
        m_result = result;
        m_finished.store(true);
    }
    Notify(kMessageEnd);
}

void CImplementerBase::SetQuestionHandler(QuestionHandler handler, void* context)
{
    m_questionHandler = handler;
    m_questionContext = context;
}

void CImplementerBase::AnswerQuestion(HWND owner, CQuestion& question)
{
    question.answer = m_questionHandler != nullptr
                          ? m_questionHandler(owner, question.name, question.offerToAll, m_questionContext)
                          : 7;
}

int CImplementerBase::Ask(const wchar_t* name, bool offerToAll)
{
    CQuestion question;
    question.name = name;
    question.offerToAll = offerToAll;
    const HWND window = m_window.load();
    if (window == nullptr) {
        // Run directly on the main thread: ask here. A worker thread with no
        // window (its start was given up) has nobody to ask.
        if (!m_direct.load())
            return 7;
        AnswerQuestion(nullptr, question);
        return question.answer;
    }
    // Sent, not posted: the worker waits while the main thread, in the
    // dialog's loop, asks. A window that is gone answers 0 and the question
    // counts as cancelled.
    if (SendMessageW(window, kMessageQuestion, 0, reinterpret_cast<LPARAM>(&question)) == 0)
        return 7;
    return question.answer;
}

int CImplementerBase::AskReplace(const wchar_t* name, int& action)
{
    const int answer = Ask(name, HasMoreItems());
    const int result = ConflictActionFromAnswer(answer, action);
    // The to-all answers hold for the items still to come.
    if (answer >= 4 && answer <= 6)
        RememberAnswer(action);
    return result;
}

void CImplementerBase::RememberAnswer(int) {}

bool CImplementerBase::HasMoreItems() const
{
    return m_currentIndex.load() < m_itemCount - 1;
}

bool CImplementerBase::Deliver(CImplementerObserver* observer, UINT message, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case kMessageProgress: {
        CImplementerProgressRecord progress;
        if (TakeProgress(progress) && observer != nullptr)
            observer->OnProgress(progress);
        result = 0;
        return true;
    }
    case kMessageQuestion: {
        auto* question = reinterpret_cast<CQuestion*>(lParam);
        if (question == nullptr || observer == nullptr) {
            result = 0;
            return true;
        }
        question->answer = observer->OnQuestion(question->name, question->offerToAll);
        result = 1;
        return true;
    }
    case kMessageEnd: {
        // Progress kept after the last report is shown before the end.
        CImplementerProgressRecord progress;
        if (observer != nullptr) {
            if (TakeProgress(progress))
                observer->OnProgress(progress);
            observer->OnFinished(m_result);
        }
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

void CImplementerBase::ReportProgress(int total, int done, const wchar_t* text)
{
    PostProgress(total, done, text, nullptr);
}

void CImplementerBase::ReportItemName(int count, int index, const wchar_t* label, const wchar_t* name)
{
    CString text;
    text.Format(L"%s %d / %d\n%s", label != nullptr ? label : L"", index + 1, count,
                name != nullptr ? name : L"");
    PostProgress(count, index, text, nullptr);
}

void CImplementerBase::ReportTransfer(int count, int index, const wchar_t* label, const wchar_t* from,
                                      const wchar_t* to)
{
    CString text;
    text.Format(L"%s %d / %d\n%s -> %s", label != nullptr ? label : L"", index + 1, count,
                from != nullptr ? from : L"", to != nullptr ? to : L"");
    PostProgress(count, index, text, nullptr);
}

int CImplementerBase::AnswerPart(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) ||
        SameGuid(iid, IID_IInteractiveController) || SameGuid(iid, IID_IDataServiceController))
        part = static_cast<IDataServiceController*>(&m_dataPart);
    else if (SameGuid(iid, IID_IDecodeServiceController))
        part = static_cast<IDecodeServiceController*>(&m_decodePart);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CImplementerBase::CDataPart::QueryInterface(const GUID& iid, void** object)
{
    return m_owner.AnswerPart(iid, object);
}

int CImplementerBase::CDecodePart::QueryInterface(const GUID& iid, void** object)
{
    return m_owner.AnswerPart(iid, object);
}

void CImplementerBase::AddError(const CString& name, int result)
{
    m_errors.push_back({name, GetResultMessage(result)});
}

void CImplementerBase::AddUpdate(IImageUpdate* update)
{
    if (update != nullptr)
        m_updates.emplace_back(update);
}

void CImplementerBase::Notify(UINT message)
{
    const HWND window = m_window.load();
    if (window != nullptr)
        PostMessageW(window, message, 0, 0);
}
