#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"

CImplementerBase::CImplementerBase() = default;

CImplementerBase::~CImplementerBase()
{
    // A dialog that never ran its loop to the end still must not leave a
    // thread reading a destroyed object.
    Cancel();
    Join();
}

bool CImplementerBase::Start(HWND window)
{
    if (m_thread.joinable())
        return false;
    m_window.store(window);
    m_thread = std::thread([this] { Finish(Execute()); });
    return m_thread.joinable();
}

void CImplementerBase::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    m_window.store(nullptr);
}

int CImplementerBase::RunDirect()
{
    m_window.store(nullptr);
    Finish(Execute());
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

void CImplementerBase::SetProgress(int total, int done, const wchar_t* text)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (text != nullptr && *text != L'\0') {
            m_progressText = text;
            m_textChanged = true;
        }
        if (total > 0)
            m_percent = MulDiv(done, 100, total);
    }
    Notify(kMessageProgress);
}

bool CImplementerBase::TakeProgress(CString& text, int& percent)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const bool changed = m_textChanged || m_percent >= 0;
    text = m_textChanged ? m_progressText : CString();
    percent = m_percent;
    m_textChanged = false;
    m_percent = -1;
    return changed;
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

int CImplementerBase::AskReplace(const wchar_t* name, bool offerToAll)
{
    CQuestion question;
    question.name = name;
    question.offerToAll = offerToAll;
    const HWND window = m_window.load();
    if (window == nullptr) {
        // Run directly on the main thread: ask here.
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
