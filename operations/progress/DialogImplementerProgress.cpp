#include "base/core/Platform.h"

#include "operations/progress/DialogImplementerProgress.h"

#include "base/core/Result.h"
#include "operations/implementers/ImplementerBase.h"
#include "operations/progress/ImplementerProgressObserver.h"

#include <commctrl.h>

CDialogImplementerProgress::CDialogImplementerProgress(HWND parent, int flags)
    : CDialog(nullptr, kTemplateId, parent, (flags & kFlagWithoutParent) != 0), m_flags(flags)
{}

// The operation forgets the dialog as its cancel source when the window
// goes (PostNcDestroy) or the modal run ends, never here: the operation
// may be gone by now.
CDialogImplementerProgress::~CDialogImplementerProgress() = default;

bool CDialogImplementerProgress::BuildTemplate(CDlgTemplate& dialogTemplate) const
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // A modeless dialog is shown by CreateModeless, after it is made.
    const DWORD visible = m_modeless ? 0 : WS_VISIBLE;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | visible, 0, 0,
                             0, 296, 79);
    dialogTemplate.SetTitle(m_caption);
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    return dialogTemplate.AddItem(7, 7, 282, 18, kStatusId, kChild | SS_LEFT | SS_NOPREFIX, WORD(0x82),
                                  L"") &&
           dialogTemplate.AddItem(7, 28, 282, 10, kProgressId, kChild | WS_BORDER, PROGRESS_CLASSW, L"") &&
           dialogTemplate.AddItem(7, 42, 282, 10, kSecondTextId,
                                  kChild | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, WORD(0x82), L"") &&
           dialogTemplate.AddItem(239, 58, 50, 14, IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, WORD(0x80),
                                  L"Cancel");
}

int CDialogImplementerProgress::DoModal()
{
    m_modeless = false;
    CDlgTemplate dialogTemplate;
    const DLGTEMPLATE* built = BuildTemplate(dialogTemplate) ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return -1;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    if (m_implementer != nullptr) {
        // Ended without the operation's end (the window could not be made,
        // nothing could be armed): it must still stop before its owner goes.
        if (m_started && !m_implementer->IsFinished())
            m_implementer->Cancel();
        m_implementer->Join();
        if (m_implementer->GetController() == this)
            m_implementer->SetController(nullptr);
    }
    return result;
}

bool CDialogImplementerProgress::CreateModeless()
{
    m_modeless = true;
    CDlgTemplate dialogTemplate;
    const DLGTEMPLATE* built = BuildTemplate(dialogTemplate) ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return false;
    const bool made = CreateIndirect(built);
    dialogTemplate.Release();
    if (!made || m_window == nullptr)
        return false;
    ::ShowWindow(m_window, SW_SHOW);
    return true;
}

int CDialogImplementerProgress::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    if (m_implementer == nullptr) {
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        return TRUE;
    }
    m_implementer->SetController(this);
    m_implementer->SetOwnerWindow(m_window);
    SetDlgItemText(kStatusId, CString());
    SendDlgItemMessageW(m_window, kProgressId, PBM_SETRANGE32, 0, 100);
    SendDlgItemMessageW(m_window, kProgressId, PBM_SETPOS, 0, 0);
    UpdateCancelButton();
    // The worker starts from the loop, once the window is up and can take
    // its messages.
    if (SetTimer(m_window, kStartTimerId, kStartDelayMs, nullptr) == 0)
        PostMessageW(m_window, WM_CLOSE, 0, 0);
    return TRUE;
}

void CDialogImplementerProgress::OnStartTick()
{
    KillTimer(m_window, kStartTimerId);
    if (m_started || m_implementer == nullptr)
        return;
    m_started = true;
    if (m_implementer->Start(m_window) != kResultOk)
        OnFinished(kResultFail);
}

LRESULT CDialogImplementerProgress::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CImplementerBase::kMessageQuestion:
        return OnQuestionMessage(lParam);
    case CImplementerBase::kMessageProgress:
    case CImplementerBase::kMessageEnd: {
        LRESULT result = 0;
        if (m_implementer != nullptr)
            m_implementer->Deliver(this, message, lParam, result);
        return result;
    }
    case WM_TIMER:
        if (wParam == kStartTimerId) {
            OnStartTick();
            return 0;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            RequestCancel();
            return 1;
        }
        // Enter must not end a running operation's dialog.
        if (LOWORD(wParam) == IDOK)
            return 1;
        break;
    case WM_CLOSE:
        // Nothing started: the dialog goes at once, not as after a run.
        if (!m_started) {
            KillTimer(m_window, kStartTimerId);
            Close(IDCANCEL);
            return 0;
        }
        RequestCancel();
        return 0;
    case WM_DESTROY:
        // A modeless window going before its operation ended: the worker
        // stops, and nobody is left to ask it anything.
        if (m_implementer != nullptr && m_started && !m_implementer->IsFinished())
            m_implementer->Cancel();
        break;
    default:
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

LRESULT CDialogImplementerProgress::OnQuestionMessage(LPARAM lParam)
{
    auto* question = reinterpret_cast<CImplementerBase::CQuestion*>(lParam);
    // Answered 0: the worker reads cancel.
    if (question == nullptr || m_implementer == nullptr)
        return 0;
    ++m_questionDepth;
    m_cancelDuringQuestion = false;
    question->answer = OnQuestion(question->name, question->offerToAll);
    --m_questionDepth;
    if (m_cancelDuringQuestion)
        question->answer = 7;
    if (m_closePending) {
        // The window went while the question was open: the worker hears
        // cancel, and the closed observer, which may delete this object,
        // is told last.
        m_closePending = false;
        question->answer = 7;
        CImplementerProgressObserver* observer = m_closedObserver;
        if (observer != nullptr)
            observer->OnProgressDialogClosed();
        return 0;
    }
    return m_window != nullptr ? 1 : 0;
}

int CDialogImplementerProgress::OnQuestion(const wchar_t* name, bool offerToAll)
{
    if (m_implementer == nullptr)
        return 7;
    CImplementerBase::CQuestion question;
    question.name = name;
    question.offerToAll = offerToAll;
    m_implementer->AnswerQuestion(m_window, question);
    return question.answer;
}

void CDialogImplementerProgress::OnProgress(const CImplementerProgressRecord& progress)
{
    if (!progress.first.IsEmpty())
        SetDlgItemText(kStatusId, progress.first);
    if (!progress.second.IsEmpty())
        SetDlgItemText(kSecondTextId, progress.second);
    if (progress.total > 0)
        SendDlgItemMessageW(m_window, kProgressId, PBM_SETPOS,
                            static_cast<WPARAM>(MulDiv(progress.done, 100, progress.total)), 0);
}

void CDialogImplementerProgress::OnFinished(int result)
{
    if (m_implementer != nullptr)
        m_implementer->Join();
    m_result = result;
    Close(IDOK);
}

void CDialogImplementerProgress::Close(int code)
{
    if (m_window == nullptr)
        return;
    if (m_modeless)
        ::DestroyWindow(m_window);
    else
        EndDialog(m_window, code);
}

void CDialogImplementerProgress::RequestCancel()
{
    {
        std::lock_guard<std::mutex> guard(m_cancelLock);
        if (m_cancelRequested.load())
            return;
        m_cancelRequested.store(true);
    }
    if (m_questionDepth > 0)
        m_cancelDuringQuestion = true;
    UpdateCancelButton();
    // The operation's own cancel also stops a long step through the cancel
    // callback its workers registered.
    if (m_implementer != nullptr)
        m_implementer->Cancel();
    // The dialog closes on the operation's end, which a worker that polls
    // its cancel state posts soon.
}

void CDialogImplementerProgress::UpdateCancelButton()
{
    if (m_window == nullptr)
        return;
    ::EnableWindow(::GetDlgItem(m_window, IDCANCEL),
                   m_cancelEnabled && !m_cancelRequested.load() ? TRUE : FALSE);
}

void CDialogImplementerProgress::PostNcDestroy()
{
    if (m_implementer != nullptr && m_implementer->GetController() == this)
        m_implementer->SetController(nullptr);
    if (!m_modeless)
        return;
    if (m_questionDepth > 0) {
        m_closePending = true;
        return;
    }
    // Last: the observer may delete this object.
    if (m_closedObserver != nullptr)
        m_closedObserver->OnProgressDialogClosed();
}
