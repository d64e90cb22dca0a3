#include "base/core/Platform.h"

#include "sources/wia/ServiceWia.h"

#include "base/system/Registry.h"

int CServiceWia::Initialize(IServiceManager* manager)
{
    const bool available = m_probe != nullptr ? m_probe() : HasScannerInterface();
    if (!available)
        return 0;
    return CPlaceholderService::Initialize(manager);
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
