#include "base/core/Platform.h"

#include "operations/progress/DialogImplementerProgress.h"

#include "operations/implementers/ImplementerBase.h"
#include "window/dialogs/DlgTemplate.h"

#include <commctrl.h>

CDialogImplementerProgress::CDialogImplementerProgress(HWND parent, int flags)
    : CDialog(nullptr, kTemplateId, parent, false), m_flags(flags)
{}

int CDialogImplementerProgress::DoModal()
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 240,
                             66);
    dialogTemplate.SetTitle(m_caption);
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const bool items =
        dialogTemplate.AddItem(7, 7, 226, 10, kStatusId, kChild | SS_LEFT | SS_PATHELLIPSIS, WORD(0x82),
                               L"") &&
        dialogTemplate.AddItem(7, 21, 226, 12, kProgressId, kChild | WS_BORDER, PROGRESS_CLASSW, L"") &&
        dialogTemplate.AddItem(183, 43, 50, 14, IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, WORD(0x80),
                               L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return -1;
    m_cancelled = false;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    if (m_implementer != nullptr) {
        // Ended without the operation's end (the window could not be made):
        // it must still stop before its owner goes.
        if (!m_implementer->IsFinished())
            m_implementer->Cancel();
        m_implementer->Join();
    }
    return result;
}

int CDialogImplementerProgress::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    SendDlgItemMessageW(m_window, kProgressId, PBM_SETRANGE32, 0, 100);
    ShowProgress();
    if (m_implementer == nullptr || !m_implementer->Start(m_window)) {
        m_cancelled = true;
        EndDialog(m_window, IDCANCEL);
    }
    return TRUE;
}

LRESULT CDialogImplementerProgress::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CImplementerBase::kMessageProgress:
        ShowProgress();
        return 0;
    case CImplementerBase::kMessageEnd:
        ShowProgress();
        EndDialog(m_window, m_cancelled ? IDCANCEL : IDOK);
        return 0;
    case CImplementerBase::kMessageQuestion: {
        auto* question = reinterpret_cast<CImplementerBase::CQuestion*>(lParam);
        if (question == nullptr || m_implementer == nullptr)
            return 0;
        m_implementer->AnswerQuestion(m_window, *question);
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            RequestCancel();
            return 1;
        }
        break;
    case WM_CLOSE:
        RequestCancel();
        return 0;
    default:
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogImplementerProgress::ShowProgress()
{
    if (m_implementer == nullptr)
        return;
    CString text;
    int percent = -1;
    if (!m_implementer->TakeProgress(text, percent))
        return;
    if (!text.IsEmpty())
        SetDlgItemText(kStatusId, text);
    if (percent >= 0)
        SendDlgItemMessageW(m_window, kProgressId, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void CDialogImplementerProgress::RequestCancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    ::EnableWindow(::GetDlgItem(m_window, IDCANCEL), FALSE);
    if (m_implementer != nullptr)
        m_implementer->Cancel();
    // The dialog closes on the operation's end, which a worker that polls
    // its cancel state posts soon.
}
