// The panorama test programs stand in for the panorama library: they carry its
// resources and make themselves the kit's module object, so the parts load
// their strings, icons and menus as in the library.
#include "base/core/Platform.h"

#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

namespace {

const kit::LibraryInfo kPanoramaTestInfo = {L"Panorama", IDS_PANORAMA_LANGUAGE_NAME,
                                            IDS_PANORAMA_SERVICE_NAME, IDS_PANORAMA_SERVICE_DESCRIPTION};
kit::CApplication g_panoramaTestApplication(kPanoramaTestInfo);

// Attached before main, as the loader would attach the library.
const BOOL g_panoramaTestAttached =
    kit::HandleDllMain(g_panoramaTestApplication, GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH);

} // namespace

const wchar_t* kit::GetSettingsSection()
{
    return kPanoramaTestInfo.serviceKey;
}
