#pragma once

#include "base/core/Platform.h"

#include "operations/async/AsyncOperationTask.h"

#include <memory>
#include <vector>

// The asynchronous operations of the program running under their modeless
// progress dialogs: it owns each task from its start until the task's dialog
// is gone (RemoveTask) or Shutdown, which closes the dialogs, cancels and
// joins what still runs and deletes the tasks. The main window asks
// IsRunning before it closes.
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
    // True while a task is held: its dialog is still up.
    bool IsRunning() const { return !m_tasks.empty(); }
    // Takes the task over, appends it and starts it modeless; a task that
    // does not start is removed again (and deleted) and the answer is false.
    bool StartTask(std::unique_ptr<CAsyncOperationTask> task);
    // Takes the task out and deletes it; an unknown task is ignored.
    void RemoveTask(CAsyncOperationTask* task);
    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }

private:
    std::vector<std::unique_ptr<CAsyncOperationTask>> m_tasks;
    bool m_initialized = false;
};

// The program's manager, kept by the application; null until it is set, and
// then no asynchronous operation starts.
void SetAsyncOperationMgr(CAsyncOperationMgr* manager);
CAsyncOperationMgr* GetAsyncOperationMgr();
