// The pupilite test programs stand in for the pupilite library: they carry its
// resources and make themselves the kit's module object, so the parts load
// their strings, icons and menus as in the library.
#include "base/core/Platform.h"

#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

namespace {

const kit::LibraryInfo kPupiliteTestInfo = {L"Pupilite", IDS_PUPILITE_LANGUAGE_NAME,
                                            IDS_PUPILITE_SERVICE_NAME, IDS_PUPILITE_SERVICE_DESCRIPTION};
kit::CApplication g_pupiliteTestApplication(kPupiliteTestInfo);

// Attached before main, as the loader would attach the library.
const BOOL g_pupiliteTestAttached =
    kit::HandleDllMain(g_pupiliteTestApplication, GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH);

} // namespace

const wchar_t* kit::GetSettingsSection()
{
    return kPupiliteTestInfo.serviceKey;
}
