// The pupilite library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginEntry.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/ServicePupilite.h"

namespace pupilite {

using CInterfaceFactoryPupilite = kit::CInterfaceFactory<CServicePupilite>;

namespace {

const kit::LibraryInfo kLibrary = {L"Pupilite", IDS_PUPILITE_LANGUAGE_NAME, IDS_PUPILITE_SERVICE_NAME,
                                   IDS_PUPILITE_SERVICE_DESCRIPTION};

kit::CApplication g_application(kLibrary);

} // namespace

} // namespace pupilite

const wchar_t* kit::GetSettingsSection()
{
    return pupilite::kLibrary.serviceKey;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return kit::HandleDllMain(pupilite::g_application, instance, reason);
}

extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return kit::GetInterfaceFactory<pupilite::CServicePupilite>(iid, factory);
}
