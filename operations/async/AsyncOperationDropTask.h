#pragma once

#include "base/core/Platform.h"

#include "mainwindow/transfer/DropTask.h"
#include "operations/async/AsyncOperationTask.h"
#include "operations/async/ImplementerDrop.h"

#include <memory>

// A drop or paste under its progress dialog ("Pixavon Copy" or "Pixavon
// Move"): the prepared drop task runs on the operation's worker; when the
// dialog is done the task finishes on the main thread (the effect written
// back to the source, an asynchronous source told, the files that did not
// arrive reported). A task deleted before it finished (the program closing)
// still tells its source, with every file not begun cancelled.
//
// Main thread only.
class CAsyncOperationDropTask : public CAsyncOperationTask
{
public:
    explicit CAsyncOperationDropTask(std::unique_ptr<CDropTask> task);
    ~CAsyncOperationDropTask() override;

    int Start(bool modeless) override;
    CDropTask& GetTask() { return *m_task; }

protected:
    void OnFinished(bool closed) override;
    CImplementerBase& GetOperationBase() override { return m_operation; }

private:
    std::unique_ptr<CDropTask> m_task;
    CImplementerDrop m_operation;
    bool m_started = false;
};

// The program's drop starter (SetDropTaskStarter). In the background the
// task goes to the program's asynchronous operations under a modeless
// dialog: false when it did not start (the task is gone then, its source
// not told). Otherwise it runs under a modal dialog owned by the top-level
// window above the task's owner: true when every file arrived.
bool StartDropTaskWithProgress(std::unique_ptr<CDropTask>& task, bool background);
