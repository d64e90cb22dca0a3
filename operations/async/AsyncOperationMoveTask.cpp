#include "base/core/Platform.h"

#include "operations/async/AsyncOperationMoveTask.h"

CAsyncOperationMoveTask::CAsyncOperationMoveTask(CImageController* controller, HWND window,
                                                 const CMoveOption& option, IServiceManager* manager)
    : m_window(window), m_operation(controller, Unattended(option), manager, window)
{}

CMoveOption CAsyncOperationMoveTask::Unattended(const CMoveOption& option)
{
    CMoveOption unattended = option;
    if (unattended.GetConflictAction() == kConflictActionAsk)
        unattended.SetConflictAction(kConflictActionFreeName);
    return unattended;
}

bool CAsyncOperationMoveTask::Start()
{
    return m_operation.Start(m_window) == 0;
}
