#include "base/core/Platform.h"

#include "operations/async/ImplementerDrop.h"

#include "base/core/Result.h"
#include "mainwindow/transfer/DropTask.h"

CImplementerDrop::CImplementerDrop(CDropTask& task) : m_task(task)
{
    SetItemCount(task.GetEntryCount());
    SetCancelCallback(&CImplementerDrop::CancelTask, &m_task);
}

CImplementerDrop::~CImplementerDrop()
{
    Cancel();
    Join();
    // Never taken by a worker: the marshalled reference goes with it.
    if (m_marshalled)
        ::CoReleaseMarshalData(m_marshalled.Get());
}

bool CImplementerDrop::Prepare()
{
    if (!m_task.IsVirtual() || m_marshalled)
        return true;
    return m_task.GetDataObject() != nullptr &&
           SUCCEEDED(::CoMarshalInterThreadInterfaceInStream(IID_IDataObject, m_task.GetDataObject(),
                                                             m_marshalled.Out()));
}

int CImplementerDrop::CancelTask(void* context)
{
    static_cast<CDropTask*>(context)->Cancel();
    return 0;
}

void CImplementerDrop::OnFile(void* context, int count, int index, const CString& name)
{
    auto* self = static_cast<CImplementerDrop*>(context);
    self->SetCurrentIndex(index);
    self->ReportTransfer(count, index, self->m_task.IsMove() ? L"Moving" : L"Copying", name,
                         self->m_task.GetFolder());
}

int CImplementerDrop::Execute()
{
    m_ran.store(true);
    const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        CComPtr<IDataObject> dataObject;
        // The stream is consumed here, whatever the answer.
        if (m_marshalled)
            ::CoGetInterfaceAndReleaseStream(m_marshalled.Detach(), IID_IDataObject, dataObject.OutVoid());
        m_task.SetProgressHook(&CImplementerDrop::OnFile, this);
        // Without its stand-in every virtual file fails and is listed.
        m_task.Run(dataObject.Get());
        m_task.SetProgressHook(nullptr, nullptr);
    }
    if (com)
        ::CoUninitialize();
    for (const CDropTask::SFailure& failure : m_task.GetFailures()) {
        AddError(failure.name, failure.result);
        CountFailure();
    }
    return m_task.GetResult();
}
