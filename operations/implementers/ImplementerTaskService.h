#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"

class IProgressTask;

// Runs a plug-in's task object on the worker thread: Execute calls the
// task's Execute (-1 without a task) and its answer ends the job, unless the
// task called Finish first. The task is lent and must outlive the run.
class CImplementerTaskService : public CImplementerBase
{
public:
    CImplementerTaskService() = default;
    ~CImplementerTaskService() override
    {
        Cancel();
        Join();
    }

    void SetTask(IProgressTask* task) { m_task = task; }
    IProgressTask* GetTask() const { return m_task; }
    // The task's title: false, with caption empty, without a task or a
    // title.
    bool GetCaption(CString& caption) const;

protected:
    int Execute() override;

private:
    IProgressTask* m_task = nullptr;
};
