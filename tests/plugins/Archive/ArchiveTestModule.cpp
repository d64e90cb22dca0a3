// The archive test programs stand in for the archive library: they carry its
// resources and make themselves the kit's module object, so the parts load
// their strings, icons, menu and dialog as in the library.
#include "base/core/Platform.h"

#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

namespace {

const kit::LibraryInfo kArchiveTestInfo = {L"Archive", IDS_ARCHIVE_LANGUAGE_NAME, IDS_ARCHIVE_SERVICE_NAME,
                                           IDS_ARCHIVE_SERVICE_DESCRIPTION};
kit::CApplication g_archiveTestApplication(kArchiveTestInfo);

// Attached before main, as the loader would attach the library.
const BOOL g_archiveTestAttached =
    kit::HandleDllMain(g_archiveTestApplication, GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH);

} // namespace

const wchar_t* kit::GetSettingsSection()
{
    return kArchiveTestInfo.serviceKey;
}
