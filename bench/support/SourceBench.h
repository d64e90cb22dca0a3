#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ServiceInterfaces.h"

#include <memory>

namespace bench {

// Takes every item a search hands over and drops it at once, as a browser
// that keeps up would, counting them.
class CCountingController final : public ISourceServiceController
{
public:
    int found = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        CKnownPtr<IImageSource> dropped(source);
        ++found;
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }
};

// One whole search of a location through the source the manager picks for
// it, as the browser's search thread makes it; -1 when none can search it.
inline int SearchLocation(IServiceManager* manager, const wchar_t* location, CCountingController& controller)
{
    ISourceProvider* provider = manager != nullptr ? manager->FindSourceProvider(location) : nullptr;
    ISourceService* worker = nullptr;
    if (provider == nullptr || provider->CreateService(&worker) != 1)
        return -1;
    CKnownPtr<ISourceService> owner(worker);
    worker->SetController(&controller);
    return worker->Search(location);
}

// The program's service manager in the normal run mode as if the program
// were programPath, with the built-in sources sourceFactory makes and no
// scanner; null when it does not start.
inline std::unique_ptr<CServiceMgr> StartSourceManager(const CString& programPath,
                                                       IService* (*sourceFactory)(const wchar_t*, bool (*)()))
{
    CServiceMgrOptions options;
    options.runMode = kServiceRunModeNormal;
    options.programPath = programPath;
    options.scannerProbe = [] { return false; };
    options.sourceFactory = sourceFactory;
    auto manager = std::make_unique<CServiceMgr>(options);
    if (manager->Start() != 0)
        return nullptr;
    return manager;
}

} // namespace bench
