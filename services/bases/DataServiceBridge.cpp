#include "base/core/Platform.h"

#include "services/bases/DataServiceBridge.h"

#include "base/core/Result.h"

CDataServiceBridge::CDataServiceBridge(IServiceManager* manager, IDataServiceController* outer,
                                       IDataProvider* excluded)
    : m_manager(manager), m_outer(outer), m_excluded(excluded)
{}

CDataServiceBridge::~CDataServiceBridge() = default;

int CDataServiceBridge::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IInteractiveController) && !SameGuid(iid, IID_IDataServiceController))
        return 0;
    if (object != nullptr)
        *object = static_cast<IDataServiceController*>(this);
    return 1;
}

void CDataServiceBridge::Release()
{
    delete this;
}

int CDataServiceBridge::IsCancelled()
{
    return m_outer != nullptr ? m_outer->IsCancelled() : 0;
}

int CDataServiceBridge::SetCancelCallback(CancelCallback callback, void* context)
{
    return m_outer != nullptr ? m_outer->SetCancelCallback(callback, context) : 0;
}

int CDataServiceBridge::IsSilent()
{
    return m_outer != nullptr ? m_outer->IsSilent() : 0;
}

HWND CDataServiceBridge::GetOwnerWindow()
{
    return m_outer != nullptr ? m_outer->GetOwnerWindow() : nullptr;
}

int CDataServiceBridge::ReadData(const wchar_t* uri, ILocation* location, IImageUpdate* update,
                                 IImageData** data)
{
    if (m_manager == nullptr)
        return kResultFail;
    // Reading through the worker's own provider would come straight back to
    // the worker that asked.
    if (m_excluded != nullptr && m_manager->FindDataProvider(uri) == m_excluded)
        return kResultNotSupported;
    return m_manager->ReadData(this, uri, location, update, data);
}
