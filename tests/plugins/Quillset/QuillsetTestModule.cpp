// The quillset test programs stand in for the quillset library: they carry its
// resources and make themselves the kit's module object, so the parts load
// their strings, icons and menus as in the library.
#include "base/core/Platform.h"

#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

namespace {

const kit::LibraryInfo kQuillsetTestInfo = {L"Quillset", IDS_QUILLSET_LANGUAGE_NAME,
                                            IDS_QUILLSET_SERVICE_NAME, IDS_QUILLSET_SERVICE_DESCRIPTION};
kit::CApplication g_quillsetTestApplication(kQuillsetTestInfo);

// Attached before main, as the loader would attach the library.
const BOOL g_quillsetTestAttached =
    kit::HandleDllMain(g_quillsetTestApplication, GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH);

} // namespace

const wchar_t* kit::GetSettingsSection()
{
    return kQuillsetTestInfo.serviceKey;
}
