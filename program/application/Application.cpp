#include "base/core/Platform.h"

#include "program/application/Application.h"

#include "program/application/AppController.h"
#include "program/application/ProgramFrameHost.h"
#include "program/application/ProgramFrameUpdates.h"
#include "program/update/AppUpdater.h"
#include "program/application/ProgramFrameMenus.h"
#include "program/application/ProgramFrameCommandServices.h"
#include "program/application/ProgramFrameOperations.h"
#include "program/application/ProgramFrameJobs.h"
#include "program/application/ProgramSliderState.h"
#include "program/application/StartupSeams.h"
#include "program/application/StringIds.h"
#include "operations/associations/AssociationEnvironment.h"
#include "program/operations/ProgramListViewOperations.h"
#include "appcore/settings/AppContext.h"
#include "operations/transfer/ImageListTransfer.h"
#include "operations/transfer/ProgramDataObjectServices.h"
#include "appcore/texts/TextHelpers.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "appcore/startup/StartupBuilder.h"
#include "base/files/Path.h"
#include "base/system/FileVersionInfo.h"
#include "base/system/Module.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "services/basic/BasicText.h"
#include "services/manager/ServiceMgr.h"
#include "transitions/TransitionThemeMgr.h"
#include "window/core/MessageService.h"

#include <cwchar>
#include <iterator>

CApplication* theApp = nullptr;

namespace {

// Items dragged onto the thumbnails go into the browsed folder when it is a
// folder on disk; other storages take nothing by drag and drop.
int FolderOnDiskTakesItems(const wchar_t* address, DWORD* effect)
{
    const DWORD attributes = address != nullptr ? ::GetFileAttributesW(address) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return 0;
    if (effect != nullptr)
        *effect = DROPEFFECT_COPY;
    return 1;
}

// Setting names of the installation record.
constexpr wchar_t kAppPath[] = L"AppPath";
constexpr wchar_t kAppVersionText[] = L"AppVersionStr";
constexpr wchar_t kAppVersion[] = L"AppVersion";
constexpr wchar_t kInstalled[] = L"Installed";
constexpr wchar_t kLanguage[] = L"Language";
constexpr wchar_t kLanguageId[] = L"LanguageId";

// Fail critical errors, and no box when a file cannot be opened.
constexpr UINT kErrorModeFlags = 0x8001;

} // namespace

CApplication::CApplication(CStartupSeams* seams, CAppContext* settings)
    : m_seams(seams), m_settings(settings != nullptr ? settings : GetAppContext())
{
    if (m_seams == nullptr) {
        m_ownSeams = std::make_unique<CStartupSeams>();
        m_seams = m_ownSeams.get();
    }
    for (COLORREF& color : m_customColors)
        color = 0xFFFFFF;
}

CApplication::~CApplication()
{
    ForgetAssociationTextModule(this);
    if (GetAppTextModule() == this)
        SetAppTextModule(nullptr);
    SetBasicTextModule(nullptr);
    // After a normal exit Teardown has run; a failed start ran it as well.
    // Whatever is still set goes here, in the same order.
    if (m_mainFrame) {
        if (m_frameUpdates)
            m_frameUpdates->SetFrame(nullptr);
        SetMainWindow(nullptr);
        m_mainFrame->DestroyQuietly();
        m_mainFrame.reset();
    }
    if (m_dataObjectServices)
        m_dataObjectServices->SetController(nullptr);
    if (m_controller) {
        m_controller->Uninitialize();
        m_controller.reset();
    }
    ForgetDataObjectServices();
    if (m_messageService) {
        m_messageService->Destroy();
        m_messageService.reset();
    }
}

HINSTANCE CApplication::GetResourceInstance() const
{
    HMODULE current = m_resourceManager.GetCurrentInstance();
    return current != nullptr ? current : GetInstance();
}

LANGID CApplication::GetLanguage() const
{
    return m_resourceManager.GetLanguage();
}

void CApplication::SetProgramIdentity(const wchar_t* appPath, const wchar_t* versionText)
{
    m_appPath = appPath;
    m_versionText = versionText;
    m_identityGiven = true;
}

uint64_t CApplication::ParseVersion(const wchar_t* text)
{
    uint64_t version = 0;
    const wchar_t* p = text != nullptr ? text : L"";
    for (int part = 0; part < 4; ++part) {
        uint32_t value = 0;
        bool valid = *p != L'\0' && *p != L'.';
        const wchar_t* start = p;
        while (*p != L'\0' && *p != L'.') {
            if (*p < L'0' || *p > L'9' || value > 65535)
                valid = false;
            else
                value = value * 10 + uint32_t(*p - L'0');
            ++p;
        }
        if (!valid || value > 65535 || p == start)
            value = 0;
        version = (version << 16) | value;
        if (*p == L'.')
            ++p;
    }
    return version;
}

CString CApplication::FormatVersion(uint64_t version)
{
    CString text;
    text.Format(L"%u.%u.%u.%u", unsigned(version >> 48), unsigned((version >> 32) & 0xFFFF),
                unsigned((version >> 16) & 0xFFFF), unsigned(version & 0xFFFF));
    return text;
}

CString CApplication::LoadText(UINT id) const
{
    CString text;
    LoadModuleString(GetResourceInstance(), GetLanguage(), id, text);
    return text;
}

CString CApplication::GetListFilePath() const
{
    CString path = m_appPath;
    const wchar_t* text = path;
    const wchar_t* dot = std::wcsrchr(text, L'.');
    const wchar_t* slash = std::wcsrchr(text, L'\\');
    if (dot != nullptr && (slash == nullptr || dot > slash))
        path = CString(text, 0, size_t(dot - text));
    path += L".lst";
    return path;
}

// --- start-up ---

int CApplication::InitInstance(HINSTANCE instance)
{
    Initialize(instance);
    ReadVersion();

    // The program's own resources are the first language module; its first
    // language is current until phase one selects one.
    LanguageInfo info{};
    info.size = sizeof(LanguageInfo);
    info.version = kLanguageInterfaceVersion;
    info.nameId = IDS_LANGUAGE_NAME;
    info.languageCount = static_cast<uint32_t>(std::size(kOwnLanguages));
    info.languages = kOwnLanguages;
    m_resourceManager.Initialize(instance, info);
    // Dialogs, prompts and the association engine read their templates and
    // texts from whichever language module is selected, so they go through
    // this object rather than the handle of the moment.
    SetAppTextModule(this);
    SetAssociationTextModule(this);
    // The Basic service's names and messages follow the chosen language too.
    SetBasicTextModule(this);

    ::SetErrorMode(::SetErrorMode(0) | kErrorModeFlags);
    m_seams->ConnectShellParts();

    if (m_commandLineText.IsEmpty())
        m_commandLineText = ::GetCommandLineW();
    if (m_switches.ParseCommandLine(m_commandLineText) < 0)
        return 0;
    m_flags = StartupFlags{};
    m_flags.silent = m_switches.HasSwitch(L"/l") ? 1 : 0;

    // Nothing was made yet that needs a teardown.
    if (!ParseCommandLine())
        return 0;

    if (!RunStartup()) {
        Teardown();
        return 0;
    }
    return 1;
}

void CApplication::ReadVersion()
{
    if (!m_identityGiven) {
        GetAppFilePath(m_appPath);
        CFileVersionInfo info;
        if (info.Load(m_appPath)) {
            wchar_t text[261];
            if (info.GetStringValue(CFileVersionInfo::kProductVersion, text, int(std::size(text))))
                m_versionText = text;
        }
    }
    m_version = ParseVersion(m_versionText);
    // The shortcuts and the uninstall entry point at this executable.
    CShortcutProgram program = GetShortcutProgram();
    program.path = m_appPath;
    program.versionText = m_versionText;
    SetShortcutProgram(program);
}

int CApplication::ParseCommandLine()
{
    CStartupBuilder builder;
    builder.SetExecutablePath(m_appPath);
    return builder.Build(m_switches, m_startupOption);
}

int CApplication::RunStartup()
{
    m_seams->Trace(L"PrepareEnvironment");
    if (!PrepareEnvironment())
        return 0;
    m_seams->Trace(L"CreateMainWindow");
    if (!CreateMainWindow())
        return 0;
    m_seams->Trace(L"OpenInitialItems");
    return OpenInitialItems();
}

int CApplication::PrepareEnvironment()
{
    const int runMode = m_startupOption.GetRunMode();
    m_settings->SetRunMode(runMode);
    m_settings->SetPackageStyleBits(m_startupOption.GetStyle().GetStyleBits());
    // A package brings its own transition theme; the themes are read when
    // the first transition is asked for, after this.
    SetTransitionStartupStyle(&m_startupOption.GetStyle());
    m_seams->CreateUpdater();
    m_updaterCreated = true;

    switch (runMode) {
    case CStartupOption::kNormalProgram:
        return PrepareNormalProgram();
    case CStartupOption::kImagePackage: {
        m_seams->LoadCommonControls();
        m_seams->Trace(L"OpenStore");
        m_settings->OpenStore();
        int language = 0;
        m_settings->ReadInt(nullptr, kLanguage, &language);
        // A package is a copy of the program made to be passed around and is
        // often run from a downloads folder: it speaks only the languages it
        // carries, and no library beside it is loaded.
        m_resourceManager.Select(LANGID(language));
        // The service manager, with the package's own services only, stands
        // ready before the main window's controller is made.
        m_seams->PrepareServices(runMode, m_appPath, m_settings->GetKeyService());
        m_servicesCreated = true;
        return 1;
    }
    default:
        m_seams->LoadCommonControls();
        m_seams->PrepareServices(runMode, m_appPath, m_settings->GetKeyService());
        m_servicesCreated = true;
        if (!m_startupOption.IsConfigure())
            return 1;
        m_seams->ShowScreenSaverConfiguration(m_startupOption.GetUsesListFile() != 0, GetListFilePath());
        return 0;
    }
}

int CApplication::PrepareNormalProgram()
{
    m_flags.firstRun = m_settings->IsFirstRun() ? 1 : 0;
    int language = 0;
    if (!m_flags.firstRun) {
        m_seams->Trace(L"OpenStore");
        m_settings->OpenStore();
        m_settings->ReadInt(nullptr, kLanguage, &language);
    }
    m_resourceManager.LoadModules(kLanguageInterfaceVersion, LANGID(language));

    const bool uninstall = m_switches.HasSwitch(L"/u");
    if (!uninstall)
        m_ddeRunning = m_seams->StartDdeServer() != 0;
    // Registered commands leave the path to DDE only while the server runs.
    SetAssociationDdeRunning(m_ddeRunning);

    if (!m_seams->CreateServices(CStartupOption::kNormalProgram, m_appPath, m_settings->GetKeyService()))
        return 0;
    m_servicesCreated = true;
    m_seams->BroadcastLanguage(GetLanguage());

    if (uninstall) {
        RunUninstallCommand();
        return 0;
    }

    m_seams->LoadCommonControls();

    if (m_flags.firstRun)
        return RunSetupWizard();

    const bool moved = IsMovedInstallation();
    const bool upgraded = IsUpgradedVersion();
    const bool languageChanged = IsLanguageChanged();
    if (moved) {
        SyncRunAtStartup();
        m_seams->RepairShortcuts();
    } else if (languageChanged) {
        m_seams->RepairShortcuts();
    } else if (upgraded) {
        m_seams->RefreshUninstallEntry();
    }

    if (m_flags.checkAssociations && m_settings->GetStartupFileAssociations())
        CheckStartupAssociations();

    if (moved)
        WriteAppPath();
    if (upgraded)
        WriteVersionStamp();
    return 1;
}

int CApplication::RunSetupWizard()
{
    CSetupRequest request;
    request.module = this;
    request.takeDefaults = m_switches.HasSwitch(L"/d");
    request.silent = m_flags.silent != 0;
    request.appPath = m_appPath;
    request.versionText = FormatVersion(m_version);
    request.syncRunAtStartup = [this] { SyncRunAtStartup(); };
    const int wizard = m_seams->RunSetupWizard(request, *m_settings);
    if (wizard == CStartupSeams::kTakeDefaults)
        return TakeFirstRunDefaults();
    return wizard != 0 ? 1 : 0;
}

namespace {

// The names in the language of module; a module without the product name
// gives none.
bool LoadShortcutNames(HMODULE module, LANGID language, CShortcutNames& names)
{
    if (module == nullptr || !LoadModuleString(module, language, IDS_PRODUCT_NAME, names.product) ||
        names.product.IsEmpty())
        return false;
    CString format;
    LoadModuleString(module, language, IDS_UNINSTALL_SHORTCUT, format);
    names.uninstallShortcut.Format(format.IsEmpty() ? L"Uninstall %ls" : format.GetText(),
                                   names.product.GetText());
    LoadModuleString(module, language, IDS_PUBLISHER, names.publisher);
    return true;
}

} // namespace

void CApplication::RepairShortcuts()
{
    CShortcutNames newNames;
    if (!LoadShortcutNames(GetResourceInstance(), GetLanguage(), newNames))
        return;
    int oldLanguage = 0;
    m_settings->ReadInt(nullptr, L"ShortcutsLangId", &oldLanguage);
    if (oldLanguage == 0)
        m_settings->ReadInt(nullptr, kLanguageId, &oldLanguage);
    CShortcutNames oldNames;
    const bool knowsOld =
        oldLanguage != 0 && LoadShortcutNames(m_resourceManager.GetInstanceForLanguage(LANGID(oldLanguage)),
                                              LANGID(oldLanguage), oldNames);
    ::RepairShortcuts(*m_settings, knowsOld ? &oldNames : nullptr, newNames, GetLanguage());
}

void CApplication::RefreshUninstallEntry()
{
    CShortcutNames names;
    if (LoadShortcutNames(GetResourceInstance(), GetLanguage(), names))
        ::RefreshUninstallEntry(*m_settings, names);
}

void CApplication::SyncRunAtStartup()
{
    int slider = m_settings->GetEnableWallpaperSlider();
    int launch = 1;
    m_settings->ReadInt(nullptr, L"LauchStartup", &launch);
    m_seams->SetRunAtStartup(slider != 0 && launch != 0);
}

int CApplication::TakeFirstRunDefaults()
{
    m_seams->Trace(L"TakeFirstRunDefaults");
    if (!m_settings->CreateStore(kSettingModeRegistry))
        return 0;
    WriteVersionStamp();
    WriteAppPath();
    // A silent start commits at exit; a failed commit is reported and the
    // program still starts.
    if (!m_flags.silent && !m_settings->Save())
        m_seams->ShowMessage(IDS_SETTINGS_COMMIT_FAILURE, LoadText(IDS_SETTINGS_COMMIT_FAILURE),
                             MB_ICONERROR);
    return 1;
}

bool CApplication::IsMovedInstallation()
{
    CString stored;
    m_settings->ReadString(nullptr, kAppPath, stored);
    return stored.IsEmpty() || _wcsicmp(stored, m_appPath) != 0;
}

bool CApplication::IsUpgradedVersion()
{
    CString text;
    uint64_t stored = 0;
    if (m_settings->ReadString(nullptr, kAppVersionText, text) && !text.IsEmpty()) {
        stored = ParseVersion(text);
    } else {
        int value = 0;
        if (!m_settings->ReadInt(nullptr, kAppVersion, &value))
            return true;
        stored = static_cast<uint32_t>(value);
    }
    return stored != m_version;
}

bool CApplication::IsLanguageChanged()
{
    int stored = 0;
    m_settings->ReadInt(nullptr, kLanguageId, &stored);
    return LANGID(stored) != GetLanguage() || (stored & ~0xFFFF) != 0;
}

void CApplication::WriteAppPath()
{
    m_settings->WriteString(nullptr, kAppPath, m_appPath);
}

void CApplication::WriteVersionStamp()
{
    m_settings->WriteString(nullptr, kAppVersionText, FormatVersion(m_version));
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    CString installed;
    installed.Format(L"%04d-%02d-%02dT%02d:%02d:%02dZ", now.wYear, now.wMonth, now.wDay, now.wHour,
                     now.wMinute, now.wSecond);
    m_settings->WriteString(nullptr, kInstalled, installed);
}

void CApplication::CheckStartupAssociations()
{
    if (m_seams->CheckFileAssociations(m_flags) == 0) {
        m_settings->WriteInt(nullptr, L"AssociatesFailure", 1);
        if (!m_flags.silent)
            m_seams->ShowMessage(IDS_ASSOCIATION_FAILURE, LoadText(IDS_ASSOCIATION_FAILURE), MB_ICONERROR);
        return;
    }
    m_seams->ApplyDesktopVerbs();
}

int CApplication::CreateMessageService()
{
    if (m_messageService)
        return 1;
    auto service = std::make_unique<CMessageService>();
    if (!service->Create())
        return 0;
    m_messageService = std::move(service);
    return 1;
}

int CApplication::CreateMainWindow()
{
    if (!CreateMessageService())
        return 0;

    // Data objects may be made as soon as the frame is: the services go
    // first, and count into whichever controller the program has.
    CServiceMgr* serviceManager = m_seams->GetServiceManager();
    if (!m_dataObjectServices) {
        m_dataObjectServices = std::make_unique<CProgramDataObjectServices>(m_settings, serviceManager);
        m_dataObjectServices->SetCountHook([this](int delta) {
            if (!m_controller)
                return;
            if (delta > 0)
                m_controller->AddDataObject();
            else
                m_controller->ReleaseDataObject();
        });
        SetDataObjectServices(m_dataObjectServices.get());
    }
    m_controller = std::make_unique<CAppController>(*m_settings);
    m_dataObjectServices->SetController(m_controller.get());
    if (m_controller->Initialize() < 0)
        return 0;

    if (!m_frameHost)
        m_frameHost = std::make_unique<CProgramFrameHost>(*this);
    CMainFrame::Environment environment;
    environment.settings = m_settings;
    environment.resources = this;
    GetPathFolder(m_appPath, environment.programFolder);
    environment.startup = &m_startupOption;
    environment.switches = &m_switches;
    environment.host = m_frameHost.get();
    environment.serviceManager = serviceManager;
    if (!m_frameUpdates)
        m_frameUpdates = std::make_unique<CProgramFrameUpdates>(m_settings, this, nullptr, GetLanguage());
    environment.updates = m_frameUpdates.get();
    m_frameMenus = std::make_unique<CProgramFrameMenus>(serviceManager, m_settings, &m_resourceManager);
    environment.menuSources = m_frameMenus.get();
    if (!m_frameOperations)
        m_frameOperations = std::make_unique<CProgramFrameOperations>(this);
    environment.operations = m_frameOperations.get();
    environment.jobs = GetProgramFrameJobs();
    if (!m_frameCommands)
        m_frameCommands = std::make_unique<CProgramFrameCommandServices>(*this);
    environment.commandServices = m_frameCommands.get();
    environment.slider = GetProgramSliderState();
    auto frame = std::make_unique<CMainFrame>(m_controller.get(), environment);
    frame->SetOpenExplorerRunner(m_frameHost.get());
    if (!m_listViewOperations) {
        m_listViewOperations = std::make_unique<CProgramListViewOperations>(m_settings);
        m_listViewOperations->UsePrintOptionsDialog();
    }
    if (!m_listViewTransfer)
        m_listViewTransfer = std::make_unique<CImageListTransfer>(&FolderOnDiskTakesItems);
    frame->SetListViewServices(m_listViewOperations.get(), m_listViewTransfer.get());
    // The window shows with its stored placement; a slider-only start ("-w")
    // keeps it hidden.
    if (!frame->Create())
        return 0;
    m_mainFrame = std::move(frame);
    m_seams->Trace(L"MainFrameCreated");
    m_frameUpdates->SetFrame(m_mainFrame.get());
    if (CAppUpdater* updater = GetAppUpdater())
        updater->AddObserver(m_frameUpdates.get());

    m_controller->SetOwnerWindow(m_mainFrame->GetHandle());
    SetMainWindow(m_mainFrame.get());
    m_mainWindowCreated = 1;
    return 1;
}

void CApplication::OpenStartupLocations(const CStringArray& items, bool keepOutOfHistory)
{
    if (items.GetSize() == 0)
        return;
    for (int i = 0; i < items.GetSize(); ++i)
        m_startupLocations.Add(items[i]);
    if (m_mainFrame)
        m_mainFrame->OpenInitialLocations(COpenRequest(items, keepOutOfHistory ? 1 : 0));
}

int CApplication::OpenInitialItems()
{
    m_settings->EndStartupMode();

    if (!IsNormalMode()) {
        const CString listFile = GetListFilePath();
        CStringArray items;
        items.Add(m_startupOption.GetUsesListFile() && FileExists(listFile) ? listFile : m_appPath);
        m_startupLocations.Add(items[0]);
        m_mainFrame->OpenAddress(items[0]);
        StartUpdater();
        return 1;
    }

    const bool portable = m_settings->GetSettingMode() == kSettingModePortable;
    if (m_startupOption.IsWallpaperOnly()) {
        if (portable || !m_settings->GetEnableWallpaperSlider() || StartWallpaperSlider() < 0)
            return 0;
        StartUpdater();
        return 1;
    }

    if (!portable && m_settings->GetEnableWallpaperSlider())
        StartWallpaperSlider();

    if (m_pendingOpenItems.GetSize() == 0)
        CStartupBuilder::CollectOpenItems(m_switches, m_pendingOpenItems);
    if (m_pendingOpenItems.GetSize() != 0) {
        OpenStartupLocations(m_pendingOpenItems, m_switches.HasSwitch(L"/h"));
    } else if (!m_switches.HasSwitch(L"/g") && m_settings->GetOpenLast()) {
        CString last;
        m_settings->ReadString(nullptr, L"LastAddress", last);
        if (!last.IsEmpty())
            m_startupLocations.Add(last);
        m_mainFrame->ScheduleReopenLast();
    }
    m_pendingOpenItems.RemoveAll();
    StartUpdater();
    return 1;
}

void CApplication::StartUpdater()
{
    if (!m_updaterCreated) {
        m_seams->CreateUpdater();
        m_updaterCreated = true;
    }
    // Without the message service the updater cannot report: not started.
    if (m_messageService)
        m_seams->StartUpdater();
}

// --- wallpaper slider ---

int CApplication::StartWallpaperSlider()
{
    if (m_sliderRunning)
        return -1;
    const int result = m_seams->StartWallpaperSlider();
    if (result >= 0)
        m_sliderRunning = true;
    return result;
}

int CApplication::StopWallpaperSlider()
{
    if (!m_sliderRunning)
        return -1;
    if (!m_seams->StopWallpaperSlider(m_sliderJoinTimeout))
        return -1;
    m_sliderRunning = false;
    // A slider-only start has nothing else to show.
    if (!m_settings->GetEnableWallpaperSlider() && m_mainFrame &&
        !::IsWindowVisible(m_mainFrame->GetHandle()))
        ::PostMessageW(m_mainFrame->GetHandle(), WM_CLOSE, 0, 0);
    return 0;
}

// --- uninstall ---

int CApplication::RunUninstallCommand()
{
    m_settings->EndStartupMode();
    const bool silent = m_switches.HasSwitch(L"/l");
    if (silent)
        return RunStandaloneUninstall(true, false);
    return RunStandaloneUninstall(false, m_switches.HasSwitch(L"/b"));
}

int CApplication::RunStandaloneUninstall(bool silent, bool noQuestion)
{
    if (!CreateMessageService())
        return 0;
    if (!m_servicesCreated)
        return 0;
    const int result = Uninstall(silent, noQuestion);
    m_seams->UnloadServices();
    m_servicesCreated = false;
    m_messageService->Destroy();
    return result;
}

int CApplication::UninstallFromMenu(bool silent)
{
    return Uninstall(silent, true);
}

int CApplication::Uninstall(bool silent, bool noQuestion)
{
    if (!silent && !noQuestion &&
        m_seams->AskYesNo(IDS_UNINSTALL_QUESTION, LoadText(IDS_UNINSTALL_QUESTION)) != IDYES)
        return 0;
    if (m_controller && m_controller->IsOpen() && m_controller->Close() < 0)
        return 0;
    m_seams->Trace(L"UninstallConfirmed");
    const int result = m_seams->Uninstall(silent);
    // Cancelled, or an uninstall this build cannot do: nothing to report.
    if (result == -3 || result == -7)
        return 0;
    if (result < 0) {
        if (!silent)
            m_seams->ShowMessage(IDS_ASSOCIATION_FAILURE, LoadText(IDS_ASSOCIATION_FAILURE), MB_ICONERROR);
        return 0;
    }
    if (!silent)
        m_seams->ShowMessage(IDS_UNINSTALL_SUCCEEDED, LoadText(IDS_UNINSTALL_SUCCEEDED), MB_ICONINFORMATION);
    m_uninstalled = 1;
    return 1;
}

// --- exit ---

int CApplication::ExitInstance()
{
    Teardown();
    if (m_uninstalled)
        return 1;
    if (m_settings->GetClearHistoryWhenExit())
        m_settings->ClearHistories();
    else
        m_settings->SaveHistories();
    m_seams->Trace(L"Save");
    m_settings->Save();
    return 1;
}

void CApplication::ForgetDataObjectServices()
{
    if (!m_dataObjectServices)
        return;
    // A data object the clipboard still holds may outlive the program's
    // services: it then finds none and deletes nothing.
    if (GetDataObjectServices() == m_dataObjectServices.get())
        SetDataObjectServices(nullptr);
    m_dataObjectServices.reset();
}

void CApplication::Teardown()
{
    if (m_updaterCreated) {
        m_seams->StopUpdater();
        m_updaterCreated = false;
    }
    if (m_ddeRunning) {
        m_seams->StopDdeServer();
        m_ddeRunning = false;
        SetAssociationDdeRunning(false);
    }
    // The slider's thread uses the services and may touch the main window:
    // it must end before either goes. A thread that does not end in time
    // keeps the services, and with them the plug-in libraries whose code it
    // may be running.
    bool sliderStopped = true;
    if (m_sliderRunning) {
        sliderStopped = m_seams->StopWallpaperSlider(m_sliderJoinTimeout);
        if (sliderStopped)
            m_sliderRunning = false;
    }
    m_seams->ShutdownWallpaperSlider();
    if (m_mainFrame) {
        if (m_frameUpdates)
            m_frameUpdates->SetFrame(nullptr);
        SetMainWindow(nullptr);
        m_mainFrame->DestroyQuietly();
        m_mainFrame->PrepareDelete();
        m_mainFrame.reset();
        m_seams->Trace(L"MainFrameDeleted");
    }
    if (m_dataObjectServices)
        m_dataObjectServices->SetController(nullptr);
    if (m_controller) {
        m_controller->Uninitialize();
        m_controller.reset();
        m_seams->Trace(L"ControllerDeleted");
    }
    ForgetDataObjectServices();
    if (m_messageService) {
        m_messageService->Destroy();
        m_messageService.reset();
        m_seams->Trace(L"MessageServiceDeleted");
    }
    if (m_servicesCreated) {
        if (sliderStopped) {
            m_seams->UnloadServices();
            m_servicesCreated = false;
        } else {
            m_servicesKept = true;
        }
    }
    m_mainWindowCreated = 0;
}
