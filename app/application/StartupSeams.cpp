#include "base/core/Platform.h"

#include "app/application/StartupSeams.h"

#include "app/associations/FileTypeRegisterHelper.h"
#include "app/settings/AppContext.h"

#include "base/core/Result.h"
#include "base/system/SystemModule.h"
#include "services/manager/ServiceMgr.h"

#include <commctrl.h>

namespace {

// The service manager of this process once start-up made it, else null:
// asking GetInstance would make one.
CServiceMgr* g_manager = nullptr;

CServiceMgrOptions MakeOptions(int runMode, const CString& programPath, IPersistentKeyService* settings)
{
    CServiceMgrOptions options;
    options.runMode = runMode;
    options.settings = settings;
    options.programPath = programPath;
    return options;
}

} // namespace

int CStartupSeams::CreateServices(int runMode, const CString& programPath, IPersistentKeyService* settings)
{
    CServiceMgr::Configure(MakeOptions(runMode, programPath, settings));
    g_manager = CServiceMgr::GetInstance();
    return g_manager != nullptr ? 1 : 0;
}

void CStartupSeams::PrepareServices(int runMode, const CString& programPath, IPersistentKeyService* settings)
{
    CServiceMgr::Configure(MakeOptions(runMode, programPath, settings));
}

void CStartupSeams::BroadcastLanguage(LANGID language)
{
    if (g_manager != nullptr)
        g_manager->BroadcastLanguage(language);
}

void CStartupSeams::UnloadServices()
{
    if (g_manager != nullptr)
        g_manager->UnloadServices();
}

void CStartupSeams::GetServiceKeys(CStringArray& builtIn, CStringArray& plugins)
{
    builtIn.RemoveAll();
    plugins.RemoveAll();
    // An image package or screen saver makes its manager on first use.
    if (g_manager == nullptr)
        g_manager = CServiceMgr::GetInstance();
    if (g_manager == nullptr)
        return;
    for (int i = 0; i < g_manager->GetServiceRegCount(); ++i) {
        CServiceReg* registration = g_manager->GetServiceReg(i);
        IService* service = registration != nullptr ? registration->GetService() : nullptr;
        if (service == nullptr)
            continue;
        const wchar_t* key = service->GetKey();
        (registration->GetPath().IsEmpty() ? builtIn : plugins).Add(key != nullptr ? key : L"");
    }
}

int CStartupSeams::CheckFileAssociations(const StartupFlags& flags)
{
    CFileTypeRegisterHelper helper;
    CAssociationEnvironment environment = GetProgramAssociationEnvironment();
    // The portable mode makes no associations: only the saved choices follow
    // the services, and that never counts as a failure.
    if (environment.settings != nullptr && environment.settings->GetSettingMode() == kSettingModePortable) {
        helper.SyncPortable();
        return 1;
    }
    if (!helper.RegisterChanged())
        return 0;
    if (helper.GetIconChanges() > 0 && environment.shell != nullptr)
        environment.shell->RefreshIconCache();
    return 1;
}

void CStartupSeams::ApplyDesktopVerbs()
{
    CFileTypeRegisterHelper helper;
    helper.ApplyDesktopVerbs();
}

int CStartupSeams::StartWallpaperSlider()
{
    return kResultNotSupported;
}

int CStartupSeams::RunSetupWizard(const StartupFlags& flags, CAppContext& settings)
{
    return kTakeDefaults;
}

void CStartupSeams::LoadCommonControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), 0x7FF};
    ::InitCommonControlsEx(&controls);
    // Kept loaded for the rich-edit controls of the dialogs; found only in
    // the system folder.
    static CLibraryHandle richEdit = LoadSystemLibrary(L"riched32.dll");
}

int CStartupSeams::Uninstall(bool silent)
{
    return kResultNotSupported;
}

int CStartupSeams::AskYesNo(UINT stringId, const CString& text)
{
    return ::MessageBoxW(::GetActiveWindow(), text, L"Pixavon", MB_YESNO | MB_ICONQUESTION);
}

void CStartupSeams::ShowMessage(UINT stringId, const CString& text, UINT iconFlags)
{
    ::MessageBoxW(::GetActiveWindow(), text, L"Pixavon", MB_OK | iconFlags);
}
