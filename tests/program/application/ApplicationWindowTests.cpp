#include "base/core/Platform.h"

#include "program/application/AppController.h"
#include "program/application/Application.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "mainwindow/splitter/ImageSplitter.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/application/StartupSeams.h"
#include "program/application/StringIds.h"
#include "program/dde/DdeMgr.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/ByteOrder.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "support/DdeClientRunner.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

using test::CTempFolder;
using test::CTestRegistryRoot;
using Steps = std::vector<std::wstring>;

namespace {

constexpr wchar_t kVersion[] = L"20.28.0.0";

// Records every seam call and every step the application reports, in order,
// and answers as the test scripts it. The slider is a real thread; it can be
// told to ignore the stop, as a slider stuck in a long call would.
class CRecordingSeams final : public CStartupSeams
{
public:
    ~CRecordingSeams() override { ReleaseSlider(); }

    void Trace(const wchar_t* step) override { steps.push_back(step); }
    int CreateServices(int runMode, const CString& programPath, IPersistentKeyService* settings) override
    {
        steps.push_back(L"CreateServices");
        servicesSettings = settings;
        return servicesAnswer;
    }
    void PrepareServices(int runMode, const CString& programPath, IPersistentKeyService* settings) override
    {
        steps.push_back(L"PrepareServices");
    }
    void BroadcastLanguage(LANGID language) override { steps.push_back(L"BroadcastLanguage"); }
    void UnloadServices() override { steps.push_back(L"UnloadServices"); }
    // The main window works without services here.
    CServiceMgr* GetServiceManager() override
    {
        steps.push_back(L"GetServiceManager");
        return nullptr;
    }
    int StartDdeServer() override
    {
        steps.push_back(L"StartDdeServer");
        return realDde ? CStartupSeams::StartDdeServer() : 1;
    }
    void StopDdeServer() override
    {
        steps.push_back(L"StopDdeServer");
        if (realDde)
            CStartupSeams::StopDdeServer();
    }
    void CreateUpdater() override { steps.push_back(L"CreateUpdater"); }
    int StartUpdater() override
    {
        steps.push_back(L"StartUpdater");
        return 1;
    }
    void StopUpdater() override { steps.push_back(L"StopUpdater"); }
    int StartWallpaperSlider() override
    {
        steps.push_back(L"StartWallpaperSlider");
        if (sliderAnswer < 0)
            return sliderAnswer;
        m_stop.Attach(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        m_done.Attach(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        m_slider = std::thread([this] {
            for (;;) {
                if (::WaitForSingleObject(m_stop.Get(), 5) == WAIT_OBJECT_0 && !sliderIgnoresStop)
                    break;
                if (m_released.load())
                    break;
            }
            ::SetEvent(m_done.Get());
        });
        return 0;
    }
    bool StopWallpaperSlider(DWORD timeoutMs) override
    {
        steps.push_back(L"StopWallpaperSlider");
        joinTimeout = timeoutMs;
        if (!m_slider.joinable())
            return true;
        ::SetEvent(m_stop.Get());
        const bool ended = ::WaitForSingleObject(m_done.Get(), timeoutMs) == WAIT_OBJECT_0;
        if (ended)
            ReleaseSlider();
        return ended;
    }
    int RunSetupWizard(const CSetupRequest& request, CAppContext& settings) override
    {
        steps.push_back(L"RunSetupWizard");
        return wizardAnswer;
    }
    void SetRunAtStartup(bool enable) override { steps.push_back(L"SetRunAtStartup"); }
    void RepairShortcuts() override { steps.push_back(L"RepairShortcuts"); }
    void RefreshUninstallEntry() override { steps.push_back(L"RefreshUninstallEntry"); }
    int CheckFileAssociations(const StartupFlags& flags) override
    {
        steps.push_back(L"CheckFileAssociations");
        return associationsAnswer;
    }
    void ApplyDesktopVerbs() override { steps.push_back(L"ApplyDesktopVerbs"); }
    void LoadCommonControls() override { steps.push_back(L"LoadCommonControls"); }
    int Uninstall(bool silent) override
    {
        steps.push_back(silent ? L"Uninstall(silent)" : L"Uninstall");
        return uninstallAnswer;
    }
    void ShowScreenSaverConfiguration(bool withListFile, const CString& listFile) override
    {
        steps.push_back(L"ShowScreenSaverConfiguration");
    }
    int AskYesNo(UINT stringId, const CString& text) override
    {
        questions.push_back(stringId);
        return yesNoAnswer;
    }
    void ShowMessage(UINT stringId, const CString& text, UINT iconFlags) override
    {
        messages.push_back(stringId);
    }

    // Lets a slider that ignored the stop end, so the test can finish.
    void ReleaseSlider()
    {
        m_released = true;
        if (m_slider.joinable())
            m_slider.join();
        m_stop.Close();
        m_done.Close();
    }
    bool SliderStillRuns() const { return m_slider.joinable(); }

    Steps steps;
    // The program's own DDE server in place of the recorded one.
    bool realDde = false;
    std::vector<UINT> questions;
    std::vector<UINT> messages;
    IPersistentKeyService* servicesSettings = nullptr;
    int servicesAnswer = 1;
    int wizardAnswer = 1;
    int sliderAnswer = 0;
    bool sliderIgnoresStop = false;
    DWORD joinTimeout = 0;
    int associationsAnswer = 1;
    int uninstallAnswer = 0;
    int yesNoAnswer = IDYES;

private:
    std::thread m_slider;
    CKernelHandle m_stop;
    CKernelHandle m_done;
    std::atomic<bool> m_released{false};
};

// The steps from the first occurrence of from up to (not including) the first
// occurrence of to after it.
Steps Between(const Steps& steps, const wchar_t* from, const wchar_t* to)
{
    Steps part;
    bool in = false;
    for (const std::wstring& step : steps) {
        if (!in && step == from)
            in = true;
        else if (in && step == to)
            break;
        if (in)
            part.push_back(step);
    }
    return part;
}

bool Has(const Steps& steps, const wchar_t* step)
{
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// The language the application selects with nothing stored: the one of its
// own languages that suits the locale.
LANGID SelectedLanguage()
{
    CResourceManager manager;
    LanguageInfo info{};
    info.size = sizeof(info);
    info.version = kLanguageInterfaceVersion;
    info.nameId = IDS_LANGUAGE_NAME;
    info.languageCount = 3;
    info.languages = CApplication::kOwnLanguages;
    manager.Initialize(::GetModuleHandleW(nullptr), info);
    manager.LoadModules(kLanguageInterfaceVersion, 0);
    return manager.GetLanguage();
}

// One start of the program in this process: a folder holding a stand-in
// executable and the XML settings file, and a registry root of its own.
class ApplicationStart : public ::testing::Test
{
protected:
    ApplicationStart() : m_program(m_folder / L"Pixavon.exe"), m_settingsFile(m_folder / L"Pixavon.xml")
    {
        // Long enough to be checked for a package trailer, and none.
        EXPECT_TRUE(CTempFolder::WriteBytes(
            m_program, CTempFolder::Bytes("MZ stand-in program, no package trailer at its end")));
    }

    // A store as an earlier start of an installed program left it.
    void WriteInstalledStore(const wchar_t* appPath, const wchar_t* version, LANGID language, int slider = 0)
    {
        CAppContext store(m_settingsFile, m_registry.Path());
        ASSERT_EQ(store.CreateStore(kSettingModeLocal), 1);
        store.WriteString(nullptr, L"AppPath", appPath);
        store.WriteString(nullptr, L"AppVersionStr", version);
        store.WriteInt(nullptr, L"LanguageId", language);
        store.WriteInt(nullptr, L"EnableWallpaperSlider", slider);
        store.WriteString(nullptr, L"LastAddress", L"C:\\last");
        ASSERT_EQ(store.Save(), 1);
    }
    void WriteCalmStore(int slider = 0)
    {
        WriteInstalledStore(m_program, kVersion, SelectedLanguage(), slider);
    }

    CString ReadStored(const wchar_t* name)
    {
        CAppContext store(m_settingsFile, m_registry.Path());
        store.OpenStore();
        CString value;
        store.ReadString(nullptr, name, value);
        return value;
    }

    // Makes the application and runs InitInstance with the command line.
    int Start(const wchar_t* arguments)
    {
        m_settings = std::make_unique<CAppContext>(m_settingsFile, m_registry.Path());
        m_app = std::make_unique<CApplication>(&m_seams, m_settings.get());
        m_app->SetProgramIdentity(m_program, kVersion);
        m_app->SetSliderJoinTimeout(200);
        CString line(L"\"Pixavon.exe\" ");
        line += arguments;
        m_app->SetCommandLine(line);
        return m_app->InitInstance(::GetModuleHandleW(nullptr));
    }

    // Closes the main window as a user would and runs the loop to its end;
    // a watchdog ends a loop that would not.
    int CloseAndRun()
    {
        CMainFrame* frame = m_app->GetMainFrame();
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr)
            return -1;
        ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
        // While the slider runs the close only hides the window to the
        // notification area, whose Exit ends the program.
        ::PostMessageW(frame->GetHandle(), WM_COMMAND, ID_TRAY_EXIT, 0);
        const UINT_PTR watchdog =
            ::SetTimer(nullptr, 0, 20000, [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(99); });
        const int result = m_app->Run();
        ::KillTimer(nullptr, watchdog);
        EXPECT_NE(m_app->GetQuitCode(), 99) << "the loop did not end when the main window closed";
        return result;
    }

    CTempFolder m_folder;
    CTestRegistryRoot m_registry{L"app"};
    CString m_program;
    CString m_settingsFile;
    CRecordingSeams m_seams;
    std::unique_ptr<CAppContext> m_settings;
    std::unique_ptr<CApplication> m_app;
};

} // namespace

TEST_F(ApplicationStart, ANormalRunGoesThroughThePhasesInOrderAndCommitsAtExit)
{
    WriteCalmStore();
    ASSERT_EQ(Start(L"/g"), 1);
    const Steps startup = {
        L"PrepareEnvironment", L"CreateUpdater",     L"OpenStore",          L"StartDdeServer",
        L"CreateServices",     L"BroadcastLanguage", L"LoadCommonControls", L"CheckFileAssociations",
        L"ApplyDesktopVerbs",  L"CreateMainWindow",  L"GetServiceManager",  L"MainFrameCreated",
        L"OpenInitialItems",   L"StartUpdater",
    };
    EXPECT_EQ(m_seams.steps, startup);
    EXPECT_EQ(m_seams.servicesSettings, m_settings->GetKeyService());
    EXPECT_TRUE(m_app->IsMainWindowCreated());
    EXPECT_FALSE(m_settings->IsStartupMode());

    CMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame->GetHandle()));
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Pixavon"));
    // The real main window over the application's controller, the open
    // handler of nobody's services here.
    EXPECT_TRUE(frame->IsCreated());
    EXPECT_EQ(frame->GetController(), m_app->GetController());
    EXPECT_EQ(m_app->GetController()->GetOwnerWindow(), frame->GetHandle());
    // "/g": nothing was opened, not even the last address.
    EXPECT_EQ(m_app->GetStartupLocations().GetSize(), 0);
    // The thumbnails' commands and drag and drop reach the program's
    // operations, also for a view made after the frame.
    if (frame->GetThumbnailView() == nullptr)
        frame->GetMainSplitter()->GetImageSplitter().ShowListView();
    ASSERT_NE(frame->GetThumbnailView(), nullptr);
    EXPECT_NE(frame->GetThumbnailView()->GetOperations(), nullptr);
    EXPECT_NE(frame->GetThumbnailView()->GetTransfer(), nullptr);
    // The data objects count into the controller the main window asks
    // before it closes.
    CDataObjectServices* services = GetDataObjectServices();
    ASSERT_NE(services, nullptr);
    services->AddDataObject();
    EXPECT_EQ(m_app->GetController()->GetDataObjectCount(), 1);
    services->ReleaseDataObject();
    EXPECT_EQ(m_app->GetController()->GetDataObjectCount(), 0);

    // A value written during the run reaches the file only with the commit.
    m_settings->WriteString(nullptr, L"Marker", L"written");
    m_seams.steps.clear();
    EXPECT_EQ(CloseAndRun(), 1);
    const Steps exit = {L"StopUpdater",
                        L"StopDdeServer",
                        L"MainFrameDeleted",
                        L"ControllerDeleted",
                        L"MessageServiceDeleted",
                        L"UnloadServices",
                        L"Save"};
    EXPECT_EQ(m_seams.steps, exit);
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    EXPECT_FALSE(m_app->IsMainWindowCreated());
    EXPECT_EQ(GetDataObjectServices(), nullptr);
    EXPECT_EQ(ReadStored(L"Marker"), CString(L"written"));
}

TEST_F(ApplicationStart, RepairsFollowWhatChangedSinceTheLastStart)
{
    const LANGID language = SelectedLanguage();
    std::wstring upper(m_program.GetText());
    for (wchar_t& ch : upper)
        ch = towupper(ch);
    const CString otherCase(upper.c_str());
    struct Case
    {
        const char* name;
        CString appPath;
        const wchar_t* version;
        LANGID language;
        Steps repairs;
        bool pathWritten;
        bool stampWritten;
    };
    const Case cases[] = {
        {"nothing changed", m_program, kVersion, language, {}, false, false},
        {"a path differing in case only is the same place", otherCase, kVersion, language, {}, false, false},
        {"a shorter version text names the same version", m_program, L"20.28", language, {}, false, false},
        {"moved",
         L"C:\\Old\\Pixavon.exe",
         kVersion,
         language,
         {L"SetRunAtStartup", L"RepairShortcuts"},
         true,
         false},
        {"never recorded its path",
         L"",
         kVersion,
         language,
         {L"SetRunAtStartup", L"RepairShortcuts"},
         true,
         false},
        {"language changed", m_program, kVersion, LANGID(language + 1), {L"RepairShortcuts"}, false, false},
        {"upgraded", m_program, L"20.27", language, {L"RefreshUninstallEntry"}, false, true},
        {"moved wins over upgraded",
         L"C:\\Old\\Pixavon.exe",
         L"1.0",
         language,
         {L"SetRunAtStartup", L"RepairShortcuts"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_settingsFile);
        WriteInstalledStore(c.appPath, c.version, c.language);
        m_seams.steps.clear();
        ASSERT_EQ(Start(L"/g"), 1);
        Steps expected{L"LoadCommonControls"};
        expected.insert(expected.end(), c.repairs.begin(), c.repairs.end());
        EXPECT_EQ(Between(m_seams.steps, L"LoadCommonControls", L"CheckFileAssociations"), expected);
        EXPECT_EQ(CloseAndRun(), 1);
        EXPECT_EQ(ReadStored(L"AppPath"), c.pathWritten ? m_program : c.appPath);
        const CString stamp = ReadStored(L"AppVersionStr");
        EXPECT_EQ(stamp, c.stampWritten ? CString(kVersion) : CString(c.version));
        EXPECT_EQ(!ReadStored(L"Installed").IsEmpty(), c.stampWritten);
        m_app.reset();
    }
}

TEST_F(ApplicationStart, AFirstRunTakesTheDefaultsOrEndsWithoutWritingWhenCancelled)
{
    // Cancelled: the program ends before any window, and nothing is stored.
    m_seams.wizardAnswer = 0;
    EXPECT_EQ(Start(L""), 0);
    EXPECT_TRUE(Has(m_seams.steps, L"RunSetupWizard"));
    EXPECT_FALSE(Has(m_seams.steps, L"OpenStore"));
    EXPECT_FALSE(Has(m_seams.steps, L"CreateMainWindow"));
    EXPECT_FALSE(Has(m_seams.steps, L"Save"));
    EXPECT_TRUE(Has(m_seams.steps, L"UnloadServices"));
    EXPECT_FALSE(m_registry.Exists());
    EXPECT_FALSE(FileExists(m_settingsFile));
    m_app.reset();

    // The wizard's defaults: the registry store with the installation record.
    m_seams.steps.clear();
    m_seams.wizardAnswer = CStartupSeams::kTakeDefaults;
    ASSERT_EQ(Start(L"/g"), 1);
    EXPECT_EQ(Between(m_seams.steps, L"RunSetupWizard", L"CreateMainWindow"),
              (Steps{L"RunSetupWizard", L"TakeFirstRunDefaults"}));
    EXPECT_FALSE(FileExists(m_settingsFile));
    CAppContext store(nullptr, m_registry.Path());
    EXPECT_FALSE(store.IsFirstRun());
    ASSERT_EQ(store.OpenStore(), 1);
    EXPECT_EQ(store.GetSettingMode(), kSettingModeRegistry);
    CString value;
    store.ReadString(nullptr, L"AppPath", value);
    EXPECT_EQ(value, m_program);
    store.ReadString(nullptr, L"AppVersionStr", value);
    EXPECT_EQ(value, CString(kVersion));
    EXPECT_EQ(CloseAndRun(), 1);
}

TEST_F(ApplicationStart, UninstallEndsBeforeAnyWindowAndCommitsNothing)
{
    struct Case
    {
        const char* name;
        const wchar_t* arguments;
        int answer;
        int result;
        std::vector<UINT> questions;
        const wchar_t* uninstallStep;
        std::vector<UINT> messages;
        bool uninstalled;
    };
    const Case cases[] = {
        {"silent", L"/u /l", IDYES, 0, {}, L"Uninstall(silent)", {}, true},
        {"silent failure shows nothing", L"/u /l", IDYES, -1, {}, L"Uninstall(silent)", {}, false},
        {"no question with /b", L"/u /b", IDYES, 0, {}, L"Uninstall", {IDS_UNINSTALL_SUCCEEDED}, true},
        {"asked and confirmed",
         L"/u",
         IDYES,
         0,
         {IDS_UNINSTALL_QUESTION},
         L"Uninstall",
         {IDS_UNINSTALL_SUCCEEDED},
         true},
        {"asked and declined", L"/u", IDNO, 0, {IDS_UNINSTALL_QUESTION}, nullptr, {}, false},
        {"failed on an item", L"/u /b", IDYES, -16, {}, L"Uninstall", {IDS_ASSOCIATION_FAILURE}, false},
        {"cancelled", L"/u /b", IDYES, -3, {}, L"Uninstall", {}, false},
        {"not available in this build", L"/u /b", IDYES, -7, {}, L"Uninstall", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_settingsFile);
        WriteCalmStore();
        m_seams.steps.clear();
        m_seams.questions.clear();
        m_seams.messages.clear();
        m_seams.yesNoAnswer = c.answer;
        m_seams.uninstallAnswer = c.result;
        EXPECT_EQ(Start(c.arguments), 0);
        EXPECT_FALSE(Has(m_seams.steps, L"StartDdeServer"));
        EXPECT_FALSE(Has(m_seams.steps, L"CreateMainWindow"));
        EXPECT_FALSE(Has(m_seams.steps, L"LoadCommonControls"));
        EXPECT_FALSE(Has(m_seams.steps, L"Save"));
        EXPECT_EQ(m_seams.questions, c.questions);
        EXPECT_EQ(m_seams.messages, c.messages);
        if (c.uninstallStep != nullptr)
            EXPECT_EQ(
                Between(m_seams.steps, L"BroadcastLanguage", L"StopUpdater"),
                (Steps{L"BroadcastLanguage", L"UninstallConfirmed", c.uninstallStep, L"UnloadServices"}));
        else
            EXPECT_FALSE(Has(m_seams.steps, L"UninstallConfirmed"));
        EXPECT_EQ(m_app->IsUninstalled(), c.uninstalled);
        EXPECT_EQ(m_app->GetMainFrame(), nullptr);
        m_app.reset();
    }
}

TEST_F(ApplicationStart, FailuresBeforeTheLoopTearDownAndEndWithZero)
{
    struct Case
    {
        const char* name;
        const wchar_t* arguments;
        int services;
        int sliderEnabled;
        int sliderAnswer;
        bool windowMade;
    };
    const Case cases[] = {
        {"no service manager", L"", 0, 0, 0, false},
        {"slider only, slider disabled", L"-w", 1, 0, 0, true},
        {"slider only, slider cannot start", L"-w", 1, 1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_settingsFile);
        WriteCalmStore(c.sliderEnabled);
        m_seams.steps.clear();
        m_seams.servicesAnswer = c.services;
        m_seams.sliderAnswer = c.sliderAnswer;
        EXPECT_EQ(Start(c.arguments), 0);
        EXPECT_EQ(Has(m_seams.steps, L"MainFrameCreated"), c.windowMade);
        EXPECT_EQ(Has(m_seams.steps, L"MainFrameDeleted"), c.windowMade);
        EXPECT_TRUE(Has(m_seams.steps, L"StopUpdater"));
        EXPECT_FALSE(Has(m_seams.steps, L"Save"));
        EXPECT_EQ(m_app->GetMainFrame(), nullptr);
        EXPECT_FALSE(m_app->IsMainWindowCreated());
        m_app.reset();
        // A failed start leaves no quit message behind for the next loop.
        MSG message;
        EXPECT_FALSE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
}

TEST_F(ApplicationStart, ASliderOnlyStartKeepsItsWindowHidden)
{
    WriteCalmStore(1);
    ASSERT_EQ(Start(L"-w"), 1);
    EXPECT_TRUE(Has(m_seams.steps, L"StartWallpaperSlider"));
    ASSERT_NE(m_app->GetMainFrame(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(m_app->GetMainFrame()->GetHandle()));
    EXPECT_TRUE(m_app->GetStartupLocations().GetSize() == 0);
    EXPECT_EQ(CloseAndRun(), 1);
}

TEST_F(ApplicationStart, TheSliderIsJoinedBeforeTheMainWindowGoes)
{
    WriteCalmStore(1);
    ASSERT_EQ(Start(L"/g"), 1);
    EXPECT_TRUE(Has(m_seams.steps, L"StartWallpaperSlider"));
    m_seams.steps.clear();
    EXPECT_EQ(CloseAndRun(), 1);
    EXPECT_EQ(m_seams.steps,
              (Steps{L"StopUpdater", L"StopDdeServer", L"StopWallpaperSlider", L"MainFrameDeleted",
                     L"ControllerDeleted", L"MessageServiceDeleted", L"UnloadServices", L"Save"}));
    EXPECT_FALSE(m_seams.SliderStillRuns());
    EXPECT_FALSE(m_app->ServicesKeptLoaded());
}

TEST_F(ApplicationStart, ASliderThatIgnoresTheStopKeepsTheServicesLoaded)
{
    WriteCalmStore(1);
    m_seams.sliderIgnoresStop = true;
    ASSERT_EQ(Start(L"/g"), 1);
    m_seams.steps.clear();
    EXPECT_EQ(CloseAndRun(), 1);
    // The wait was bounded, the window and controller still went, but the
    // services (and the plug-in code the thread may be running) stay.
    EXPECT_EQ(m_seams.joinTimeout, 200u);
    EXPECT_EQ(m_seams.steps,
              (Steps{L"StopUpdater", L"StopDdeServer", L"StopWallpaperSlider", L"MainFrameDeleted",
                     L"ControllerDeleted", L"MessageServiceDeleted", L"Save"}));
    EXPECT_TRUE(m_app->ServicesKeptLoaded());
    EXPECT_TRUE(m_seams.SliderStillRuns());
    m_seams.ReleaseSlider();
}

TEST_F(ApplicationStart, TheInitialOpenTakesDdeItemsThenTheCommandLineThenTheLastAddress)
{
    struct Case
    {
        const char* name;
        const wchar_t* arguments;
        bool pending;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"plain arguments, then values of /o",
         L"C:\\a.jpg /o C:\\b.jpg",
         false,
         {L"C:\\a.jpg", L"C:\\b.jpg"}},
        {"DDE items win over the command line", L"C:\\a.jpg", true, {L"D:\\dde.png"}},
        {"nothing given: the last address", L"", false, {L"C:\\last"}},
        {"/g: nothing at all", L"/g", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_settingsFile);
        WriteCalmStore();
        m_settings = std::make_unique<CAppContext>(m_settingsFile, m_registry.Path());
        m_app = std::make_unique<CApplication>(&m_seams, m_settings.get());
        m_app->SetProgramIdentity(m_program, kVersion);
        CString line(L"Pixavon.exe ");
        line += c.arguments;
        m_app->SetCommandLine(line);
        if (c.pending) {
            CStringArray items;
            items.Add(L"D:\\dde.png");
            m_app->SetPendingOpenItems(items);
        }
        ASSERT_EQ(m_app->InitInstance(::GetModuleHandleW(nullptr)), 1);
        const CStringArray& locations = m_app->GetStartupLocations();
        std::vector<std::wstring> opened;
        for (int i = 0; i < locations.GetSize(); ++i)
            opened.emplace_back(locations[i].GetText());
        EXPECT_EQ(opened, c.expected);
        EXPECT_EQ(CloseAndRun(), 1);
        m_app.reset();
    }
}

namespace {

// A copy of the stand-in program with a start-up block and trailer appended.
CString WritePackage(const CTempFolder& folder, const CString& program, const CCreatePackageOption& option,
                     bool lie = false)
{
    CStartupBuilder builder;
    EXPECT_EQ(builder.BuildPackageBlock(option), 1);
    uint32_t size = 0;
    const uint8_t* block = builder.GetBlock(&size);
    std::vector<uint8_t> bytes(block, block + size);
    if (lie)
        PutLe32(&bytes[144], size + 64);
    const CString picture = folder / L"one.jpg";
    EXPECT_TRUE(CTempFolder::WriteBytes(picture, CTempFolder::Bytes("picture bytes")));
    const CString package = folder / L"Package.exe";
    CSelfExtractor writer;
    EXPECT_EQ(writer.Create(program, package), 0);
    EXPECT_EQ(writer.AddFile(picture), 0);
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteStartupBlock(bytes.data(), size), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);
    return package;
}

} // namespace

TEST_F(ApplicationStart, AnImagePackageOpensItselfWithTheXmlStoreAndNoDdeServer)
{
    CCreatePackageOption option;
    option.SetTitle(L"Holiday");
    m_program = WritePackage(m_folder, m_program, option);
    m_settingsFile = m_folder / L"Package.xml";
    ASSERT_EQ(Start(L""), 1);
    EXPECT_TRUE(m_app->IsPackageMode());
    EXPECT_EQ(m_seams.steps,
              (Steps{L"PrepareEnvironment", L"CreateUpdater", L"LoadCommonControls", L"OpenStore",
                     L"PrepareServices", L"CreateMainWindow", L"GetServiceManager", L"MainFrameCreated",
                     L"OpenInitialItems", L"StartUpdater"}));
    EXPECT_EQ(m_settings->GetStore() != nullptr, true);
    CString caption;
    m_app->GetMainFrame()->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Holiday"));
    ASSERT_EQ(m_app->GetStartupLocations().GetSize(), 1);
    EXPECT_EQ(m_app->GetStartupLocations()[0], m_program);
    EXPECT_EQ(CloseAndRun(), 1);
    EXPECT_TRUE(FileExists(m_settingsFile));
}

TEST_F(ApplicationStart, APackageWithAListFileOpensTheListWhenItExists)
{
    CCreatePackageOption option;
    option.SetUsesListFile(1);
    m_program = WritePackage(m_folder, m_program, option);
    m_settingsFile = m_folder / L"Package.xml";
    const CString list = m_folder / L"Package.lst";
    ASSERT_TRUE(CTempFolder::WriteBytes(list, CTempFolder::Bytes("\xFF\xFE")));
    ASSERT_EQ(Start(L""), 1);
    ASSERT_EQ(m_app->GetStartupLocations().GetSize(), 1);
    EXPECT_EQ(m_app->GetStartupLocations()[0], list);
    EXPECT_EQ(CloseAndRun(), 1);
}

TEST_F(ApplicationStart, APackageWhoseBlockLiesEndsBeforeAnythingIsMade)
{
    CCreatePackageOption option;
    m_program = WritePackage(m_folder, m_program, option, true);
    m_settingsFile = m_folder / L"Package.xml";
    EXPECT_EQ(Start(L""), 0);
    EXPECT_TRUE(m_seams.steps.empty());
    EXPECT_FALSE(FileExists(m_settingsFile));
}

TEST_F(ApplicationStart, AScreenSaverStartedToConfigureShowsOneDialogAndEnds)
{
    CCreatePackageOption option;
    option.SetScreenSaver(1);
    m_program = WritePackage(m_folder, m_program, option);
    m_settingsFile = m_folder / L"Package.xml";
    EXPECT_EQ(Start(L"/c"), 0);
    EXPECT_EQ(m_seams.steps,
              (Steps{L"PrepareEnvironment", L"CreateUpdater", L"LoadCommonControls", L"PrepareServices",
                     L"ShowScreenSaverConfiguration", L"StopUpdater", L"UnloadServices"}));
    EXPECT_FALSE(FileExists(m_settingsFile));
    m_app.reset();

    // Running (not configuring): no store is opened at all.
    m_seams.steps.clear();
    ASSERT_EQ(Start(L"/s"), 1);
    EXPECT_FALSE(Has(m_seams.steps, L"OpenStore"));
    EXPECT_EQ(m_settings->GetStore(), nullptr);
    EXPECT_EQ(CloseAndRun(), 1);
    EXPECT_FALSE(FileExists(m_settingsFile));
}

namespace {

// Sets the program's one application object for the seams that reach it.
class CTheAppScope
{
public:
    explicit CTheAppScope(CApplication* app) { theApp = app; }
    ~CTheAppScope() { theApp = nullptr; }
    CTheAppScope(const CTheAppScope&) = delete;
    CTheAppScope& operator=(const CTheAppScope&) = delete;
};

std::vector<std::wstring> Locations(const CApplication& app)
{
    std::vector<std::wstring> opened;
    for (int i = 0; i < app.GetStartupLocations().GetSize(); ++i)
        opened.emplace_back(app.GetStartupLocations()[i].GetText());
    return opened;
}

} // namespace

TEST_F(ApplicationStart, TheDdeServerHandsEarlyPathsToStartUpAndLaterOnesToTheWindow)
{
    using Lines = std::vector<std::string>;
    WriteCalmStore();
    m_seams.realDde = true;
    m_settings = std::make_unique<CAppContext>(m_settingsFile, m_registry.Path());
    m_app = std::make_unique<CApplication>(&m_seams, m_settings.get());
    m_app->SetProgramIdentity(m_program, kVersion);
    m_app->SetCommandLine(L"Pixavon.exe C:\\argument.jpg");
    CTheAppScope scope(m_app.get());
    const CString results = m_folder / L"dde.txt";

    // The shell answered while the program was still starting.
    ASSERT_EQ(m_seams.StartDdeServer(), 1);
    EXPECT_EQ(test::RunDdeClient(PIXAVON_TEST_DDE_CLIENT, results,
                                 {L"connect:pixavon:Open", L"exec:0:C:\\early.jpg", L"close:0"}),
              (Lines{"connect 1", "exec 1", "close 1"}));
    ASSERT_EQ(m_app->InitInstance(::GetModuleHandleW(nullptr)), 1);
    EXPECT_EQ(Locations(*m_app), (std::vector<std::wstring>{L"C:\\early.jpg"}));

    EXPECT_EQ(test::RunDdeClient(PIXAVON_TEST_DDE_CLIENT, results,
                                 {L"connect:pixavon:Open", L"exec:0:C:\\later.jpg", L"close:0"}),
              (Lines{"connect 1", "exec 1", "close 1"}));
    EXPECT_EQ(Locations(*m_app), (std::vector<std::wstring>{L"C:\\early.jpg", L"C:\\later.jpg"}));

    // Items locked by a modal operation: the shell must start another instance.
    m_app->GetController()->Lock();
    EXPECT_EQ(test::RunDdeClient(PIXAVON_TEST_DDE_CLIENT, results, {L"connect:pixavon:Open"}),
              (Lines{"connect 0"}));
    m_app->GetController()->Unlock();

    EXPECT_EQ(CloseAndRun(), 1);
    m_app.reset();
    // The exit stopped the server: another can take the service.
    CDdeMgr after(nullptr);
    EXPECT_EQ(after.Start(), 0);
}

TEST_F(ApplicationStart, AProgramWhoseDdeServerCannotStartRunsWithoutIt)
{
    WriteCalmStore();
    m_seams.realDde = true;
    // One server runs per process; this one keeps the program's from starting.
    CDdeMgr blocker(nullptr);
    ASSERT_EQ(blocker.Start(), 0);
    ASSERT_EQ(Start(L""), 1);
    EXPECT_NE(m_app->GetMainFrame(), nullptr);
    EXPECT_EQ(CloseAndRun(), 1);
    EXPECT_TRUE(std::find(m_seams.steps.begin(), m_seams.steps.end(), L"StartDdeServer") !=
                m_seams.steps.end());
    EXPECT_TRUE(std::find(m_seams.steps.begin(), m_seams.steps.end(), L"StopDdeServer") ==
                m_seams.steps.end());
}
