#include "base/core/Platform.h"

#include "sources/resource/DataProviderResource.h"

#include "sources/resource/DataServiceResource.h"
#include "sources/resource/ResourceUri.h"
#include "sources/resource/ResourceText.h"
#include "sources/resource/ServiceResource.h"

#include <new>

CDataProviderResource::CDataProviderResource(CServiceResource* service)
    : CSourceProviderBase(service, L"DataProvider", kResourceTexts, kResourceTextCount, kResourceTextDataName,
                          kResourceTextDataDescription),
      m_serviceResource(service)
{}

int CDataProviderResource::CanRead(const wchar_t* uri)
{
    return ParseResourceUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

int CDataProviderResource::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    CServiceResource* service = m_serviceResource;
    CDataServiceResource* read = new (std::nothrow)
        CDataServiceResource(this, service != nullptr ? service->GetServiceManager() : nullptr);
    if (read == nullptr)
        return 0;
    *worker = read;
    return 1;
}
