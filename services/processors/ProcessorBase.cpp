#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

#include "services/processors/ProcessorText.h"

int CProcessorBase::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProcessor))
        return 0;
    if (object != nullptr)
        *object = static_cast<IProcessor*>(this);
    return 1;
}

const wchar_t* CProcessorBase::GetName()
{
    LoadProcessorText(GetNameId(), m_name);
    return m_name;
}

const wchar_t* CProcessorBase::GetDescription()
{
    LoadProcessorText(GetDescriptionId(), m_description);
    return m_description;
}

const wchar_t* CProcessorBase::GetCategory()
{
    const UINT id = GetCategoryId();
    if (id == 0)
        return nullptr;
    LoadProcessorText(id, m_category);
    return m_category;
}

HICON CProcessorBase::GetIcon(int, int size)
{
    const UINT id = GetIconId();
    if (id == 0)
        return nullptr;
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED));
}

int CProcessorBase::CreateService(IProcessorService** service)
{
    if (service == nullptr)
        return 0;
    IProcessorService* made = NewService();
    if (made == nullptr)
        return 0;
    *service = made;
    return 1;
}
