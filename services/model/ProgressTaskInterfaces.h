#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceGuid.h"
#include "services/model/WorkerInterfaces.h"

// A long job of a service or plug-in that runs under the host's modal
// progress dialog. The task has no identity and is called by slot: 0
// GetTitle, 1 Execute. The caller keeps it alive until Run returns.
class IProgressTask
{
public:
    // The dialog's title; null gives an empty title.
    virtual const wchar_t* GetTitle() = 0;
    // Does the job on the host's worker thread; its answer is the job's
    // result.
    virtual int Execute() = 0;

protected:
    ~IProgressTask() = default;
};

inline constexpr GUID IID_IProgressTaskService = MakeGuid("{336AE6E5-ED4B-4152-872D-1E09644B4737}");

// The host's progress dialog service, made by the service manager's
// CreateProgressTaskService and released by the caller after Run. Slots after
// IController's: 4 Run, 5 SetProgress, 6 Finish.
//
// Threads: Run on the main thread, which sits in the dialog's modal loop
// until the dialog closes; IsCancelled, SetProgress and Finish from any
// thread, the task's worker thread included.
class IProgressTaskService : public IController
{
public:
    // -1 for a null task; otherwise the dialog's modal result: 1 when the job
    // ended through Finish or the end of Execute.
    virtual int Run(IProgressTask* task) = 0;
    // A non-empty text replaces the status line; total above 0 moves the bar
    // to done * 100 / total percent.
    virtual void SetProgress(int total, int done, const wchar_t* text) = 0;
    // Ends the job with result; the dialog keeps it and closes.
    virtual void Finish(int result) = 0;

protected:
    virtual ~IProgressTaskService() = default;
};
