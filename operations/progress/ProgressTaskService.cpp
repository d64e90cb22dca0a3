#include "base/core/Platform.h"

#include "operations/progress/ProgressTaskService.h"

#include "base/core/Result.h"
#include "operations/progress/DialogImplementerProgress.h"

#include <new>

int CProgressTaskService::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IProgressTaskService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IProgressTaskService*>(this);
    return 1;
}

int CProgressTaskService::SetCancelCallback(CancelCallback callback, void* context)
{
    m_implementer.SetCancelCallback(callback, context);
    return 1;
}

int CProgressTaskService::Run(IProgressTask* task)
{
    if (task == nullptr)
        return kResultFail;
    m_implementer.SetTask(task);
    CString caption;
    m_implementer.GetCaption(caption);
    CDialogImplementerProgress dialog(nullptr, 0);
    dialog.SetCaption(caption);
    dialog.SetImplementer(&m_implementer);
    const int ended = dialog.DoModal();
    // The dialog ends with 1 after any finished run; a task's caller hears
    // the user's cancel as the close it was.
    return ended == IDOK && dialog.WasCancelled() ? IDCANCEL : ended;
}

void CProgressTaskService::SetProgress(int total, int done, const wchar_t* text)
{
    m_implementer.SetProgress(total, done, text);
}

IProgressTaskService* CreateProgressTaskServiceObject()
{
    return new (std::nothrow) CProgressTaskService();
}
