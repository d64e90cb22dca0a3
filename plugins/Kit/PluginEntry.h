#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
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

// Makes the file it stands in a plug-in library: the library's one module
// object, described by the LibraryInfo fields given after the service class,
// the settings section it answers, DllMain and the one export, which hands
// out factories of TService. Each library uses it once, outside any
// namespace.
#define KIT_PLUGIN_LIBRARY(TService, ...)                                                                    \
    namespace {                                                                                              \
    const kit::LibraryInfo kKitLibraryInfo = {__VA_ARGS__};                                                  \
    kit::CApplication g_kitApplication(kKitLibraryInfo);                                                     \
    }                                                                                                        \
    const wchar_t* kit::GetSettingsSection()                                                                 \
    {                                                                                                        \
        return kKitLibraryInfo.serviceKey;                                                                   \
    }                                                                                                        \
    extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)                                  \
    {                                                                                                        \
        return kit::HandleDllMain(g_kitApplication, instance, reason);                                       \
    }                                                                                                        \
    extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)                      \
    {                                                                                                        \
        return kit::GetInterfaceFactory<TService>(iid, factory);                                             \
    }
