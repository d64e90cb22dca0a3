#pragma once

#include "base/core/Platform.h"

#include "services/bases/ServiceFactory.h"

namespace kit {

// The factory a plug-in library hands out: it makes the library's service
// for the IService identity alone.
template <class TService> using CInterfaceFactory = CServiceFactory<TService>;

// What the library's one export, DllGetInterfaceFactory, answers: -17
// without an out-pointer, -7 for an identity other than IKnown and
// IService, -20 when memory runs out; else a new factory the caller owns,
// and 0.
template <class TService> int GetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return GetServiceFactory<TService>(iid, factory);
}

} // namespace kit
