// The archive library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginEntry.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/ServiceArchive.h"

namespace archive {

using CInterfaceFactoryArchive = kit::CInterfaceFactory<CServiceArchive>;

namespace {

const kit::LibraryInfo kLibrary = {L"Archive", IDS_ARCHIVE_LANGUAGE_NAME, IDS_ARCHIVE_SERVICE_NAME,
                                   IDS_ARCHIVE_SERVICE_DESCRIPTION};

kit::CApplication g_application(kLibrary);

} // namespace

} // namespace archive

const wchar_t* kit::GetSettingsSection()
{
    return archive::kLibrary.serviceKey;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return kit::HandleDllMain(archive::g_application, instance, reason);
}

extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return kit::GetInterfaceFactory<archive::CServiceArchive>(iid, factory);
}
