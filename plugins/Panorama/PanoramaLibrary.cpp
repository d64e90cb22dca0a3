// The panorama library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginEntry.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/ServicePanorama.h"

namespace panorama {

using CInterfaceFactoryPanorama = kit::CInterfaceFactory<CServicePanorama>;

namespace {

const kit::LibraryInfo kLibrary = {L"Panorama", IDS_PANORAMA_LANGUAGE_NAME, IDS_PANORAMA_SERVICE_NAME,
                                   IDS_PANORAMA_SERVICE_DESCRIPTION};

kit::CApplication g_application(kLibrary);

} // namespace

} // namespace panorama

const wchar_t* kit::GetSettingsSection()
{
    return panorama::kLibrary.serviceKey;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return kit::HandleDllMain(panorama::g_application, instance, reason);
}

extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return kit::GetInterfaceFactory<panorama::CServicePanorama>(iid, factory);
}
