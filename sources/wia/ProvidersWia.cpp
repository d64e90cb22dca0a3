#include "base/core/Platform.h"

#include "sources/wia/ProvidersWia.h"

#include "sources/wia/AcquireUri.h"
#include "sources/wia/ExplorersWia.h"
#include "sources/wia/ServiceWia.h"
#include "sources/wia/SourceServiceWia.h"
#include "sources/wia/WiaResourceIds.h"
#include "sources/wia/WiaText.h"

#include <new>

CSourceProviderWia::CSourceProviderWia(CServiceWia* service)
    : CCaptureSourceProvider(service, kWiaTexts, IDS_ACQUIRE_SOURCE_PROVIDER_NAME,
                             IDS_ACQUIRE_SOURCE_PROVIDER_DESCRIPTION)
{}

int CSourceProviderWia::CanSearch(const wchar_t* uri)
{
    return IsAcquireUri(uri) ? 1 : 0;
}

ISourceService* CSourceProviderWia::MakeWorker(CServiceWia& service)
{
    return new (std::nothrow)
        CSourceServiceWia(this, service.GetOutputSetting(), service.GetDeviceManagerCreator());
}

CExplorerProviderWia::CExplorerProviderWia(CServiceWia* service)
    : CCaptureExplorerProvider(service, kWiaTexts, IDS_ACQUIRE_EXPLORER_PROVIDER_NAME,
                               IDS_ACQUIRE_EXPLORER_PROVIDER_DESCRIPTION)
{}

void CExplorerProviderWia::AddExplorers(CCaptureExplorerList& list)
{
    CServiceWia* service = GetCaptureService();
    list.Add(new (std::nothrow)
                 COpenExplorerWia(this, service != nullptr ? service->GetDeviceManagerCreator() : nullptr));
}
