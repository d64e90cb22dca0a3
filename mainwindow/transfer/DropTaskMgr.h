#pragma once

#include "base/core/Platform.h"

#include "mainwindow/transfer/DropTask.h"
#include "window/core/Window.h"

#include "base/core/HandleOwner.h"

#include <memory>
#include <vector>

// The drops and pastes running in the background: each task writes its files
// on a worker thread of its own while the main thread keeps pumping (virtual
// files are read through the data object marshalled to the worker, so the
// source's calls are served there). When a task ends, the main thread
// finishes it (the source told, the result reported) and deletes it.
// Shutdown cancels what runs and waits for it.
//
// Main thread only.
class CDropTaskMgr
{
public:
    CDropTaskMgr();
    ~CDropTaskMgr();

    CDropTaskMgr(const CDropTaskMgr&) = delete;
    CDropTaskMgr& operator=(const CDropTaskMgr&) = delete;

    // Makes the window the workers report to; false without it.
    bool Initialize();
    void Shutdown();

    // Takes the prepared task over and starts it; false, with the task
    // deleted untouched (its source not told), when it cannot start.
    bool StartTask(std::unique_ptr<CDropTask> task);
    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }
    bool IsRunning() const { return !m_tasks.empty(); }
    // Pumps messages until no task runs or timeout milliseconds have passed;
    // true when none runs.
    bool WaitForTasks(DWORD timeout);

private:
    struct SRunning
    {
        std::unique_ptr<CDropTask> task;
        CKernelHandle worker;
    };
    // What a worker starts with; the worker owns it.
    struct SStart
    {
        CDropTask* task;
        IStream* marshalled;
        HWND report;
    };
    class CReportWindow : public CWindow
    {
    public:
        explicit CReportWindow(CDropTaskMgr& owner) : m_owner(owner) {}
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CDropTaskMgr& m_owner;
    };

    static constexpr UINT kTaskEnded = WM_APP + 41;

    // Worker thread.
    static DWORD WINAPI RunTask(void* parameter);
    void OnTaskEnded(CDropTask* task);

    CReportWindow m_window{*this};
    std::vector<std::unique_ptr<SRunning>> m_tasks;
};

// The program's manager, kept by the application; null until it is set, and
// then drops run on the thread that takes them.
void SetDropTaskMgr(CDropTaskMgr* manager);
CDropTaskMgr* GetDropTaskMgr();

// Runs a prepared drop under a progress window of the layers above (the
// application sets it). In the background: true when it started, with the
// task taken; false when it did not start (the task may be gone; its source
// was not told). Otherwise it runs the drop to its end before it returns
// and answers whether every file arrived; the task is gone then. While one
// is set, every drop goes there instead of to the manager or running here.
using DropTaskStarter = bool (*)(std::unique_ptr<CDropTask>& task, bool background);
void SetDropTaskStarter(DropTaskStarter starter);
DropTaskStarter GetDropTaskStarter();
