// The quillset library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginEntry.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/ServiceQuillset.h"

namespace quillset {

using CInterfaceFactoryQuillset = kit::CInterfaceFactory<CServiceQuillset>;

namespace {

const kit::LibraryInfo kLibrary = {L"Quillset", IDS_QUILLSET_LANGUAGE_NAME, IDS_QUILLSET_SERVICE_NAME,
                                   IDS_QUILLSET_SERVICE_DESCRIPTION};

kit::CApplication g_application(kLibrary);

} // namespace

} // namespace quillset

const wchar_t* kit::GetSettingsSection()
{
    return quillset::kLibrary.serviceKey;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return kit::HandleDllMain(quillset::g_application, instance, reason);
}

extern "C" int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return kit::GetInterfaceFactory<quillset::CServiceQuillset>(iid, factory);
}
