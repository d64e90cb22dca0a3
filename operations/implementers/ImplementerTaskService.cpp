#include "base/core/Platform.h"

#include "operations/implementers/ImplementerTaskService.h"

#include "base/core/Result.h"
#include "services/model/ProgressTaskInterfaces.h"

bool CImplementerTaskService::GetCaption(CString& caption) const
{
    const wchar_t* title = m_task != nullptr ? m_task->GetTitle() : nullptr;
    caption = title != nullptr ? CString(title) : CString();
    return !caption.IsEmpty();
}

int CImplementerTaskService::Execute()
{
    return m_task != nullptr ? m_task->Execute() : kResultFail;
}
