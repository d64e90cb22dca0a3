#include "base/core/Platform.h"

#include "operations/async/AsyncOperationDropTask.h"

#include "base/core/Result.h"
#include "operations/async/AsyncOperationMgr.h"

CAsyncOperationDropTask::CAsyncOperationDropTask(std::unique_ptr<CDropTask> task)
    : CAsyncOperationTask(task->GetOwner()), m_task(std::move(task)), m_operation(*m_task)
{}

CAsyncOperationDropTask::~CAsyncOperationDropTask()
{
    // The dialog's window uses the operation until it is gone.
    CloseDialog();
    m_operation.Cancel();
    m_operation.Join();
    if (!m_started || m_task->IsFinished())
        return;
    // A source that heard of the start hears of the end; what never ran
    // counts as cancelled, and nothing is claimed as done.
    if (!m_operation.HasRun()) {
        m_task->Cancel();
        m_task->Run(nullptr);
    }
    m_task->Finish();
}

int CAsyncOperationDropTask::Start(bool modeless)
{
    if (!m_operation.Prepare())
        return kResultFail;
    // A modal run was preceded by the source's start whatever comes of it; a
    // modeless one that did not start was not.
    m_started = !modeless;
    const int result = StartOperation(m_operation, MakeCaption(!m_task->IsMove()), modeless);
    if (modeless)
        m_started = result == kResultOk;
    return result;
}

void CAsyncOperationDropTask::OnFinished(bool)
{
    m_task->Finish();
}

bool StartDropTaskWithProgress(std::unique_ptr<CDropTask>& task, bool background)
{
    if (task == nullptr)
        return false;
    if (!background) {
        CAsyncOperationDropTask drop(std::move(task));
        return drop.Start(false) == kResultOk && drop.GetTask().GetResult() == kResultOk;
    }
    CAsyncOperationMgr* manager = GetAsyncOperationMgr();
    if (manager == nullptr)
        return false;
    // A task that does not start goes with its drop, its source not told.
    return manager->StartTask(std::make_unique<CAsyncOperationDropTask>(std::move(task)));
}
