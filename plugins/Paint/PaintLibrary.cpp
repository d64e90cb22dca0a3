// The paint library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginEntry.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintResources.h"
#include "plugins/Paint/ServicePaint.h"

namespace paint {

using CInterfaceFactoryPaint = kit::CInterfaceFactory<CServicePaint>;

namespace {

const kit::LibraryInfo kLibrary = {L"Paint", IDS_PAINT_LANGUAGE_NAME, IDS_PAINT_SERVICE_NAME,
                                   IDS_PAINT_SERVICE_DESCRIPTION};

kit::CApplication g_application(kLibrary);

} // namespace

} // namespace paint

const wchar_t* kit::GetSettingsSection()
{
    return paint::kLibrary.serviceKey;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return kit::HandleDllMain(paint::g_application, instance, reason);
}

extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return kit::GetInterfaceFactory<paint::CServicePaint>(iid, factory);
}
