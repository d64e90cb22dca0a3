#include "base/core/Platform.h"

#include "operations/implementers/ImplementerTaskService.h"

#include "base/core/Result.h"
#include "services/model/ProgressTaskInterfaces.h"

int CImplementerTaskService::Execute()
{
    return m_task != nullptr ? m_task->Execute() : kResultFail;
}
