#include "base/core/Platform.h"

#include "operations/async/AsyncOperationMgr.h"

#include <algorithm>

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
    // Taken out first: nothing done below can reach the list through a
    // task's end.
    std::vector<std::unique_ptr<CAsyncOperationTask>> tasks = std::move(m_tasks);
    m_tasks.clear();
    // The dialogs go before the joins: a worker asking a question then hears
    // cancel instead of waiting for an answer nobody gives.
    for (auto& task : tasks) {
        task->SetManager(nullptr);
        task->CloseDialog();
        task->Cancel();
    }
    for (auto& task : tasks)
        task->Join();
    tasks.clear();
    m_initialized = false;
}

bool CAsyncOperationMgr::StartTask(std::unique_ptr<CAsyncOperationTask> task)
{
    if (task == nullptr)
        return false;
    CAsyncOperationTask* started = task.get();
    started->SetManager(this);
    m_tasks.push_back(std::move(task));
    if (started->Start(true) == 0)
        return true;
    started->SetManager(nullptr);
    RemoveTask(started);
    return false;
}

void CAsyncOperationMgr::RemoveTask(CAsyncOperationTask* task)
{
    const auto found =
        std::find_if(m_tasks.begin(), m_tasks.end(), [task](const auto& held) { return held.get() == task; });
    if (found == m_tasks.end())
        return;
    // Out of the list before it goes, so its destructor finds a list
    // without it.
    std::unique_ptr<CAsyncOperationTask> removed = std::move(*found);
    m_tasks.erase(found);
}

void SetAsyncOperationMgr(CAsyncOperationMgr* manager)
{
    g_manager = manager;
}

CAsyncOperationMgr* GetAsyncOperationMgr()
{
    return g_manager;
}
