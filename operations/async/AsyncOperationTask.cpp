#include "base/core/Platform.h"

#include "operations/async/AsyncOperationTask.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "base/system/FallbackText.h"
#include "operations/async/AsyncOperationMgr.h"
#include "operations/implementers/ImplementerBase.h"
#include "operations/progress/DialogImplementerProgress.h"

CString CAsyncOperationTask::MakeCaption(bool copy)
{
    static constexpr CTextEntry kProductName[] = {{1103, L"Pixavon"}};
    CString caption;
    LoadTextWithFallback(GetAppTextModule(), 1103, kProductName, caption);
    caption += copy ? L" Copy" : L" Move";
    return caption;
}

CAsyncOperationTask::~CAsyncOperationTask()
{
    CloseDialog();
}

HWND CAsyncOperationTask::FindTopLevelOwner(HWND window)
{
    while (window != nullptr) {
        const bool child = (::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0;
        HWND above = child ? ::GetParent(window) : ::GetWindow(window, GW_OWNER);
        if (above == nullptr)
            break;
        window = above;
    }
    return window;
}

int CAsyncOperationTask::StartOperation(CImplementerBase& operation, const wchar_t* caption, bool modeless)
{
    CloseDialog();
    if (!modeless) {
        m_dialog = std::make_unique<CDialogImplementerProgress>(FindTopLevelOwner(m_window));
        m_dialog->SetImplementer(&operation);
        m_dialog->SetCaption(caption);
        const int shown = m_dialog->DoModal();
        m_dialog.reset();
        if (shown != IDOK)
            return kResultCancelled;
        OnFinished(false);
        return kResultOk;
    }
    // No parent: the dialog outlives whatever window was active.
    m_dialog =
        std::make_unique<CDialogImplementerProgress>(nullptr, CDialogImplementerProgress::kFlagWithoutParent);
    m_dialog->SetImplementer(&operation);
    m_dialog->SetCaption(caption);
    // The closed observer is set once the window stands: a window refused
    // half-way must not delete this task inside Start.
    if (!OpenModeless(*m_dialog) || m_dialog->GetHandle() == nullptr) {
        m_dialog.reset();
        return kResultFail;
    }
    m_dialog->SetClosedObserver(this);
    return kResultOk;
}

bool CAsyncOperationTask::OpenModeless(CDialogImplementerProgress& dialog)
{
    return dialog.CreateModeless();
}

void CAsyncOperationTask::OnProgressDialogClosed()
{
    // Called from the dialog's last act: it may go now.
    m_dialog.reset();
    OnFinished(true);
    // Last: the manager deletes this task.
    if (m_manager != nullptr)
        m_manager->RemoveTask(this);
}

void CAsyncOperationTask::CloseDialog()
{
    if (m_dialog == nullptr)
        return;
    m_dialog->SetClosedObserver(nullptr);
    if (m_dialog->GetHandle() != nullptr)
        ::DestroyWindow(m_dialog->GetHandle());
    m_dialog.reset();
}

void CAsyncOperationTask::Cancel()
{
    GetOperationBase().Cancel();
}

void CAsyncOperationTask::Join()
{
    GetOperationBase().Join();
}

bool CAsyncOperationTask::IsFinished()
{
    return GetOperationBase().IsFinished();
}
