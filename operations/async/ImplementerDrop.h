#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "operations/implementers/ImplementerBase.h"

#include <ole2.h>

#include <atomic>

class CDropTask;

// A prepared drop task run as an operation under the progress dialog: on its
// worker thread, with COM of its own and the source's data object marshalled
// to it, the task writes its files while the dialog shows each one; every
// file that did not arrive becomes an error of the operation. Cancel stops
// the task before its next file.
//
// Made, prepared, started and destroyed on the main thread (the data
// object's apartment); the task is lent and must outlive the operation.
class CImplementerDrop : public CImplementerBase
{
public:
    explicit CImplementerDrop(CDropTask& task);
    ~CImplementerDrop() override;

    // Marshals the task's data object for the worker when it reads virtual
    // files through it; false when that fails.
    bool Prepare();
    // True once the worker began the task.
    bool HasRun() const { return m_ran.load(); }

protected:
    int Execute() override;

private:
    static int CancelTask(void* context);
    static void OnFile(void* context, int count, int index, const CString& name);

    CDropTask& m_task;
    CComPtr<IStream> m_marshalled;
    std::atomic<bool> m_ran{false};
};
