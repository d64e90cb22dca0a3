#include "base/core/Platform.h"

#include "operations/async/AsyncOperationMgr.h"

#include "operations/async/AsyncOperationMoveTask.h"

namespace {

CAsyncOperationMgr* g_manager = nullptr;

} // namespace

CAsyncOperationMgr::~CAsyncOperationMgr()
{
    Shutdown();
}

bool CAsyncOperationMgr::Initialize()
{
    m_initialized = true;
    return true;
}

void CAsyncOperationMgr::Shutdown()
{
    for (auto& task : m_tasks)
        task->Cancel();
    for (auto& task : m_tasks)
        task->Join();
    m_tasks.clear();
    m_initialized = false;
}

bool CAsyncOperationMgr::IsRunning() const
{
    for (const auto& task : m_tasks) {
        if (!task->IsFinished())
            return true;
    }
    return false;
}

bool CAsyncOperationMgr::StartTask(std::unique_ptr<CAsyncOperationMoveTask> task)
{
    if (task == nullptr)
        return false;
    m_tasks.push_back(std::move(task));
    if (m_tasks.back()->Start())
        return true;
    m_tasks.pop_back();
    return false;
}

void SetAsyncOperationMgr(CAsyncOperationMgr* manager)
{
    g_manager = manager;
}

CAsyncOperationMgr* GetAsyncOperationMgr()
{
    return g_manager;
}
