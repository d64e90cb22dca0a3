#include "base/core/Platform.h"

#include "sources/wia/ServiceWia.h"

#include "base/system/Registry.h"
#include "sources/common/CaptureProfile.h"
#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/ProviderList.h"
#include "sources/common/StorageProviderCachedFile.h"
#include "sources/wia/AcquireUri.h"
#include "sources/wia/ProvidersWia.h"
#include "sources/wia/WiaResourceIds.h"
#include "sources/wia/WiaText.h"

#include <new>

namespace {

int AcquireUriTest(const wchar_t* uri)
{
    return IsAcquireUri(uri) ? 1 : 0;
}

} // namespace

CServiceWia::CServiceWia(bool (*probe)(), WiaDeviceManagerCreator creator)
    : CCaptureServiceBase(kAcquireCaptureProfile, kWiaTexts, IDS_ACQUIRE_SERVICE_NAME,
                          IDS_ACQUIRE_SERVICE_DESCRIPTION),
      m_probe(probe), m_creator(creator)
{
    CProviderList* list = new (std::nothrow) CProviderList(static_cast<IService*>(this));
    if (list == nullptr)
        return;
    list->Add(new (std::nothrow) CSourceProviderWia(this));
    list->Add(new (std::nothrow) CExplorerProviderWia(this));
    // The temporary captures' providers: the storage one announces
    // deletions through the monitor, which the list owns beside it.
    auto* monitor =
        new (std::nothrow) CMonitorProviderCachedFile(static_cast<IService*>(this), &AcquireUriTest);
    list->Add(monitor);
    if (monitor != nullptr)
        list->Add(new (std::nothrow) CStorageProviderCachedFile(
            static_cast<IService*>(this), monitor, kAcquireCaptureProfile.scheme, &AcquireUriTest));
    SetProviders(list);
}

int CServiceWia::Initialize(IServiceManager* manager)
{
    const bool available = m_probe != nullptr ? m_probe() : HasScannerInterface();
    if (!available)
        return 0;
    return CCaptureServiceBase::Initialize(manager);
}

bool CServiceWia::HasScannerInterface()
{
    // Creating the device manager starts the system's scanner service, which
    // can take seconds, and this runs while the program starts: that the
    // system has the class is enough here, and the service starts when a
    // scan is asked for.
    CRegistry key;
    return key.Open(HKEY_CLASSES_ROOT, L"CLSID\\{A1F4E726-8CF1-11D1-BF92-0060081ED811}");
}
