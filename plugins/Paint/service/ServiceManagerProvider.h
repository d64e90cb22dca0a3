#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceInterfaces.h"

namespace paint {

// The one question a worker's image service asks of the worker: the host's
// service manager, reached through the worker's editor or viewer, its
// provider and the provider's service. Asked at every use, so the image
// service works only while that chain is whole; null when any link is
// missing. Main thread.
class CServiceManagerProvider
{
public:
    virtual IServiceManager* GetServiceManager() = 0;

protected:
    ~CServiceManagerProvider() = default;

    // The manager of the provider's service; null when either is missing.
    static IServiceManager* ManagerOf(IProvider* provider)
    {
        IService* service = provider != nullptr ? provider->GetService() : nullptr;
        return service != nullptr ? service->GetServiceManager() : nullptr;
    }
};

} // namespace paint
