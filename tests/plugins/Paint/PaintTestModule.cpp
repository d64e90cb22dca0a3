// The paint test programs stand in for the paint library: they carry its
// resources and make themselves the kit's module object, so the parts load
// their strings, icons and menus as in the library.
#include "base/core/Platform.h"

#include "plugins/Paint/PaintResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

namespace {

const kit::LibraryInfo kPaintTestInfo = {L"Paint", IDS_PAINT_LANGUAGE_NAME, IDS_PAINT_SERVICE_NAME,
                                         IDS_PAINT_SERVICE_DESCRIPTION};
kit::CApplication g_paintTestApplication(kPaintTestInfo);

// Attached before main, as the loader would attach the library.
const BOOL g_paintTestAttached =
    kit::HandleDllMain(g_paintTestApplication, GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH);

} // namespace

const wchar_t* kit::GetSettingsSection()
{
    return kPaintTestInfo.serviceKey;
}
