#include "base/core/Platform.h"

#include "program/application/StartupSeams.h"

#include "program/application/AppController.h"
#include "program/application/ProgramShellParts.h"
#include "program/application/Application.h"
#include "program/application/ImplementerUninstall.h"
#include "mainwindow/frame/MainFrame.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "program/dde/DdeMgr.h"
#include "appcore/messages/MessageBoxes.h"
#include "program/operations/BrowserItemOperations.h"
#include "appcore/settings/AppContext.h"
#include "program/setup/FirstRunSetup.h"
#include "program/setup/SetupAssociationFileTypes.h"
#include "program/setup/SetupFileTypes.h"
#include "program/setup/SetupWriter.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "program/update/AppUpdater.h"
#include "base/core/Result.h"
#include "base/system/SystemModule.h"
#include "browser/favorites/FavoriteMgr.h"
#include "dialogs/properties/DialogFileProperties.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/progress/ProgressTaskService.h"
#include "operations/storage/StorageRoutines.h"
#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"

#include <commctrl.h>

#include <memory>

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
    options.progressTaskFactory = &CreateProgressTaskServiceObject;
    options.sourceFactory = &CreateSourceService;
    return options;
}

// The updater's view of the running application.
class CApplicationUpdaterSeams : public CAppUpdaterSeams
{
public:
    int GetRunMode() override { return theApp != nullptr ? theApp->GetStartupOption().GetRunMode() : 0; }
    LANGID GetLanguageId() override { return theApp != nullptr ? theApp->GetLanguage() : 0; }
};

std::unique_ptr<CApplicationUpdaterSeams> g_updaterSeams;
std::unique_ptr<CAppUpdater> g_updater;

// The running program as the DDE server sees it.
class CApplicationDdeTarget : public IDdeOpenTarget
{
public:
    bool IsMainWindowCreated() override { return theApp != nullptr && theApp->IsMainWindowCreated(); }
    bool IsBusy() override
    {
        CAppController* controller = theApp != nullptr ? theApp->GetController() : nullptr;
        if (controller == nullptr)
            return false;
        const CMainFrameOpen* roads = theApp->GetMainFrame();
        if (roads != nullptr)
            return !roads->CanOpenInPlace();
        return controller->IsLocked() ||
               (controller->IsOpen() && theApp->GetSettings()->GetOpenInSameWindow() == 0);
    }
    void OpenItems(const CStringArray& locations) override
    {
        CMainFrame* frame = theApp != nullptr ? theApp->GetMainFrame() : nullptr;
        if (frame == nullptr)
            return;
        theApp->OpenStartupLocations(locations, false);
        // Hidden to the tray or behind other windows: it comes forward.
        if (!::IsWindowVisible(frame->GetHandle()))
            frame->HideMainWindow();
        frame->ShowMainWindow();
    }
    void SetPendingOpenItems(const CStringArray& locations) override
    {
        if (theApp != nullptr)
            theApp->SetPendingOpenItems(locations);
    }
};

CApplicationDdeTarget g_ddeTarget;
std::unique_ptr<CDdeMgr> g_ddeServer;

} // namespace

CAppUpdater* GetAppUpdater()
{
    return g_updater.get();
}

void CStartupSeams::CreateUpdater()
{
    g_updaterSeams = std::make_unique<CApplicationUpdaterSeams>();
    g_updater = std::make_unique<CAppUpdater>(g_updaterSeams.get());
}

int CStartupSeams::StartUpdater()
{
    if (g_updater == nullptr || theApp == nullptr || g_updater->Subscribe(theApp->GetMessageService()) == 0)
        return 0;
    return g_updater->Start() == 0 ? 1 : 0;
}

void CStartupSeams::StopUpdater()
{
    if (g_updater == nullptr)
        return;
    g_updater->Stop();
    g_updater.reset();
    g_updaterSeams.reset();
}

int CStartupSeams::CreateServices(int runMode, const CString& programPath, IPersistentKeyService* settings)
{
    CServiceMgr::Configure(MakeOptions(runMode, programPath, settings));
    g_manager = CServiceMgr::GetInstance();
    SetOperationServiceManager(g_manager);
    SetFavoriteServiceManager(g_manager);
    SetFilePropertiesSheetRunner(&RunFilePropertiesSheet);
    return g_manager != nullptr ? 1 : 0;
}

void CStartupSeams::PrepareServices(int runMode, const CString& programPath, IPersistentKeyService* settings)
{
    // The browse of a package or screen saver opens its own executable as
    // the first location, and the controller resolves that through the
    // manager it is given when it is made: the manager must stand by then.
    CreateServices(runMode, programPath, settings);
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

CServiceMgr* CStartupSeams::GetServiceManager()
{
    if (g_manager == nullptr)
        g_manager = CServiceMgr::GetInstance();
    return g_manager;
}

int CStartupSeams::StartDdeServer()
{
    if (g_ddeServer)
        return 1;
    auto server = std::make_unique<CDdeMgr>(&g_ddeTarget);
    if (server->Start() != 0)
        return 0;
    g_ddeServer = std::move(server);
    return 1;
}

void CStartupSeams::StopDdeServer()
{
    g_ddeServer.reset();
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

void CStartupSeams::RepairShortcuts()
{
    if (theApp != nullptr)
        theApp->RepairShortcuts();
}

void CStartupSeams::RefreshUninstallEntry()
{
    if (theApp != nullptr)
        theApp->RefreshUninstallEntry();
}

int CStartupSeams::StartWallpaperSlider()
{
    SetWallpaperSliderMessageService(theApp != nullptr ? theApp->GetMessageService() : nullptr);
    CWallpaperSlider* slider = GetWallpaperSlider();
    return slider != nullptr ? slider->Start() : -1;
}

bool CStartupSeams::IsWallpaperSliderRunning()
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    return slider != nullptr && slider->IsRunning();
}

bool CStartupSeams::StopWallpaperSlider(DWORD timeoutMs)
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    if (slider == nullptr || !slider->IsRunning())
        return true;
    return slider->Stop() == 0;
}

void CStartupSeams::ShutdownWallpaperSlider()
{
    if (CWallpaperSlider* slider = FindWallpaperSlider())
        slider->Shutdown();
}

bool CStartupSeams::IsWallpaperSliderRunningElsewhere()
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    return slider != nullptr ? slider->IsRunningElsewhere() : IsWallpaperSliderMutexPresent();
}

void CStartupSeams::SetWallpaperSliderList(bool replace, const CStringArray& addresses)
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    if (slider != nullptr && slider->IsRunning())
        slider->AddItems(replace, addresses);
}

int CStartupSeams::RunSetupWizard(const CSetupRequest& request, CAppContext& settings)
{
    CSetupWriter writer(settings, request);
    CAssociationEnvironment environment = GetProgramAssociationEnvironment();
    environment.settings = &settings;
    CSetupAssociationFileTypes fileTypes(request.module, &environment);
    return RunFirstRunSetup(request, settings, writer, fileTypes);
}

void CStartupSeams::ConnectShellParts()
{
    InstallProgramShellParts();
}

void CStartupSeams::SetRunAtStartup(bool enable)
{
    ::SetRunAtStartup(enable);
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
    CAppContext* settings = theApp != nullptr ? theApp->GetSettings() : GetAppContext();
    if (settings == nullptr)
        return kResultFail;
    CProgramShellIntegrationRemover remover;
    CProgramUninstallSteps steps(*settings, GetProgramAssociationEnvironment(), remover, g_manager);
    CImplementerUninstall uninstall(steps);
    if (silent)
        return uninstall.RunSilently();
    // The slider's thread and hot keys are the main thread's to stop.
    steps.StopWallpaperSliderNow();
    CDialogImplementerProgress dialog(nullptr, 0);
    dialog.SetCaption(L"Uninstall");
    // Half an uninstall helps nobody: the steps are short and run through.
    dialog.SetCancelEnabled(false);
    dialog.SetImplementer(&uninstall);
    if (dialog.DoModal() != IDOK)
        return kResultFail;
    return dialog.GetResult();
}

int CStartupSeams::AskYesNo(UINT stringId, const CString& text)
{
    return ::AskYesNo(text);
}

void CStartupSeams::ShowMessage(UINT stringId, const CString& text, UINT iconFlags)
{
    AppMessageBox(text, MB_OK | iconFlags);
}
