#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerMove.h"

class CImageController;

// An asynchronous copy for a window: the move operation of the option runs
// on its own worker thread without a dialog and posts its progress and its
// end to the window. A taken name is never asked about here: the ask action
// becomes "free name" (a copy beside the existing file).
//
// Made and started on the main thread, which takes the items then.
class CAsyncOperationMoveTask
{
public:
    CAsyncOperationMoveTask(CImageController* controller, HWND window, const CMoveOption& option,
                            IServiceManager* manager = nullptr);

    bool Start();
    void Cancel() { m_operation.Cancel(); }
    void Join() { m_operation.Join(); }
    bool IsFinished() const { return m_operation.IsFinished(); }
    HWND GetWindow() const { return m_window; }
    CImplementerMove& GetOperation() { return m_operation; }

private:
    static CMoveOption Unattended(const CMoveOption& option);

    HWND m_window;
    CImplementerMove m_operation;
};
