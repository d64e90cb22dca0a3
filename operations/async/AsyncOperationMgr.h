#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

#include "operations/async/AsyncOperationMoveTask.h"

// The running asynchronous operations of the program: it owns each task
// from its start until Shutdown, which cancels and joins those still
// running. The main window asks IsRunning before it closes.
//
// Main thread only.
class CAsyncOperationMgr
{
public:
    CAsyncOperationMgr() = default;
    ~CAsyncOperationMgr();

    CAsyncOperationMgr(const CAsyncOperationMgr&) = delete;
    CAsyncOperationMgr& operator=(const CAsyncOperationMgr&) = delete;

    bool Initialize();
    void Shutdown();
    // True while a task has not ended.
    bool IsRunning() const;
    // Takes the task over, appends it and starts it; a task that does not
    // start is removed again (and deleted) and the answer is false.
    bool StartTask(std::unique_ptr<CAsyncOperationMoveTask> task);
    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }

private:
    std::vector<std::unique_ptr<CAsyncOperationMoveTask>> m_tasks;
    bool m_initialized = false;
};

// The program's manager, kept by the application; null until it is set, and
// then no asynchronous operation starts.
void SetAsyncOperationMgr(CAsyncOperationMgr* manager);
CAsyncOperationMgr* GetAsyncOperationMgr();
