#pragma once

#include "base/core/Platform.h"

#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"

#include <memory>
#include <string>

namespace bench {

// The program's service manager with its built-in services, started for a
// benchmark: no scanner probe, the settings given (or none), and the
// thumbnail cache in cacheFolder when one is named.
inline std::unique_ptr<CServiceMgr> StartBenchManager(test::CFakeSettings* settings,
                                                      const std::wstring& cacheFolder = std::wstring())
{
    if (settings != nullptr && !cacheFolder.empty())
        settings->strings[L"CachePath"] = cacheFolder;
    CServiceMgrOptions options;
    options.runMode = kServiceRunModePackage;
    options.settings = settings;
    options.scannerProbe = [] { return false; };
    auto manager = std::make_unique<CServiceMgr>(options);
    manager->Start();
    return manager;
}

} // namespace bench
