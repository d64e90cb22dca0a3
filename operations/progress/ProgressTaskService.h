#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerTaskService.h"
#include "services/model/ProgressTaskInterfaces.h"

// The host's progress task service: a plug-in's task on the implementer's
// worker thread under the modal progress dialog. Made by the service
// manager's CreateProgressTaskService (see CreateProgressTaskServiceObject)
// and released by the caller after Run.
//
// Threads: Run on the main thread; IsCancelled, SetCancelCallback,
// SetProgress and Finish from any thread.
class CProgressTaskService final : public IProgressTaskService
{
public:
    CProgressTaskService() = default;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    int IsCancelled() override { return m_implementer.IsCancelled() ? 1 : 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int Run(IProgressTask* task) override;
    void SetProgress(int total, int done, const wchar_t* text) override;
    void Finish(int result) override { m_implementer.Finish(result); }

    // The job's result after Run: Execute's answer or what Finish gave.
    int GetResult() const { return m_implementer.GetResult(); }

    ~CProgressTaskService() override = default;

private:
    CImplementerTaskService m_implementer;
};

// The factory the service manager is configured with; the caller owns the
// service.
IProgressTaskService* CreateProgressTaskServiceObject();
