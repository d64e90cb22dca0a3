#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/async/AsyncOperationTask.h"
#include "operations/implementers/ImplementerMove.h"

class CImageController;

// An asynchronous copy for a window: the move operation of the option runs
// on its own worker thread under a progress dialog captioned "Pixavon Copy"
// (or "Pixavon Move"). A taken name is never asked about here: the ask
// action becomes "free name" (a copy beside the existing file). When items
// failed, the copy report tells which once the run is over.
//
// Made and started on the main thread, which takes the items then.
class CAsyncOperationMoveTask : public CAsyncOperationTask
{
public:
    CAsyncOperationMoveTask(CImageController* controller, HWND window, const CMoveOption& option,
                            IServiceManager* manager = nullptr);
    ~CAsyncOperationMoveTask() override;

    int Start(bool modeless) override;
    CImplementerMove& GetOperation() { return m_operation; }

    // "%d image(s) copied successfully; %d image(s) failed." or the move's
    // text, with the counts.
    static CString MakeReportText(bool copy, int succeeded, int failed);

protected:
    void OnFinished(bool closed) override;
    CImplementerBase& GetOperationBase() override { return m_operation; }

private:
    static CMoveOption Unattended(const CMoveOption& option);

    CImplementerMove m_operation;
};
