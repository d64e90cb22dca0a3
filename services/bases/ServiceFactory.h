#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceInterfaces.h"

#include <new>

// The factory a plug-in library hands out from DllGetInterfaceFactory: it
// makes one new TService (default-constructed) for each IService request.
// Every library made the same answers, so each has it from here:
//   extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
//   { return GetServiceFactory<CMyService>(iid, factory); }
template <class TService> class CServiceFactory final : public IInterfaceFactory
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IInterfaceFactory))
            return 0;
        if (object != nullptr)
            *object = static_cast<IInterfaceFactory*>(this);
        return 1;
    }
    void Release() override { delete this; }
    // -17 without an out-pointer, -7 for any identity but IService (the
    // only one the host asks for), -20 when the service cannot be made.
    int CreateInterface(const GUID* iid, void** object) override
    {
        if (object == nullptr)
            return kResultMissingArgument;
        if (iid == nullptr || !SameGuid(*iid, IID_IService))
            return kResultNotSupported;
        IService* service = new (std::nothrow) TService;
        if (service == nullptr)
            return kResultOutOfMemory;
        *object = service;
        return kResultOk;
    }

private:
    ~CServiceFactory() override = default;
};

// What DllGetInterfaceFactory answers: -17 without an out-pointer, -7 for an
// identity other than IKnown and IService, -20 when the factory cannot be
// made; otherwise a new factory owned by the caller and 0.
template <class TService> int GetServiceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    if (factory == nullptr)
        return kResultMissingArgument;
    if (iid == nullptr || (!SameGuid(*iid, IID_IKnown) && !SameGuid(*iid, IID_IService)))
        return kResultNotSupported;
    *factory = new (std::nothrow) CServiceFactory<TService>;
    return *factory != nullptr ? kResultOk : kResultOutOfMemory;
}
