// The states of the main window's commands as the real frame gives them:
// menu items read back after WM_INITMENUPOPUP, bar buttons after the idle
// pass; tables of (frame state, id) against enabled and checked in each run
// mode, with the image package's permissions allowed and refused, and the
// OS version of "Tiles" handed in through the system information.
#include "base/core/Platform.h"

#include "appcore/startup/StartupOption.h"
#include "base/core/HandleOwner.h"
#include "base/system/ResourceManager.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/SystemInfo.h"
#include "window/core/View.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class CPlainHost : public CMainFrameHost
{};

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// A view that enables every command it is asked about and keeps the ids.
class CRecordingView : public CView
{
public:
    std::set<UINT> asked;
    void OnUpdateCmdUI(CCmdUI* commandUI) override
    {
        asked.insert(commandUI->m_id);
        commandUI->Enable(true);
    }
    HWND GetTargetWindow() override { return nullptr; }
};

// The wallpaper slider as a test sets it.
class CFakeSlider final : public ITraySliderState
{
public:
    bool running = false;
    bool paused = false;
    bool launch = false;
    bool available = true;
    bool IsSliderRunning() override { return running; }
    bool IsSliderPaused() override { return paused; }
    bool IsLaunchAtStartup() override { return launch; }
    bool IsSliderAvailable() override { return available; }
};

// Two interface languages, both in the test program itself.
class CLanguageSources final : public CFrameMenuSources
{
public:
    CLanguageSources()
    {
        LanguageInfo info{};
        info.size = sizeof(info);
        info.languageCount = 2;
        info.languages = m_languages;
        m_manager.Initialize(::GetModuleHandleW(nullptr), info);
    }
    CResourceManager* GetResourceManager() override { return &m_manager; }
    CResourceManager& Manager() { return m_manager; }

private:
    const LANGID m_languages[2] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                   MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)};
    CResourceManager m_manager;
};

struct ItemState
{
    bool enabled;
    bool checked;
};

ItemState ReadState(HMENU menu, UINT id)
{
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    return {(state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0};
}

// The version the fake system reports; no version conditions, so the
// report stands.
OSVERSIONINFOW g_version{};
BOOL WINAPI ReportVersion(OSVERSIONINFOW* info)
{
    info->dwPlatformId = g_version.dwPlatformId;
    info->dwMajorVersion = g_version.dwMajorVersion;
    info->dwMinorVersion = g_version.dwMinorVersion;
    return TRUE;
}

SystemInfoSource FakeSystem(DWORD platform, DWORD major, DWORD minor)
{
    g_version = OSVERSIONINFOW{};
    g_version.dwPlatformId = platform;
    g_version.dwMajorVersion = major;
    g_version.dwMinorVersion = minor;
    return SystemInfoSource{&ReportVersion, nullptr, nullptr, &::SystemParametersInfoW,
                            &QueryCommonControlsVersion};
}

class CStatesFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~CStatesFrame() override
    {
        SetActiveView(nullptr, false);
        if (m_window != nullptr)
            DestroyWindow();
    }
};

class MainFrameStates : public ::testing::Test
{
protected:
    MainFrameStates() : m_store(L"MainFrameStates") {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.startup = &m_startup;
        m_environment.slider = &m_slider;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    CStatesFrame& Created(int runMode = CStartupOption::kNormalProgram)
    {
        m_startup.SetRunMode(runMode);
        m_environment.serviceManager = m_world.manager.get();
        m_frame = std::make_unique<CStatesFrame>(&m_controller, m_environment);
        EXPECT_EQ(m_frame->Create(), 1);
        m_defaults = *m_frame->GetContext();
        return *m_frame;
    }
    void SetPermissions(bool save, bool print, bool copy, bool wallpaper)
    {
        COutputControlSetting& control = m_startup.GetOutputControl();
        control.SetAllowSave(save ? 1 : 0);
        control.SetAllowPrint(print ? 1 : 0);
        control.SetAllowCopy(copy ? 1 : 0);
        control.SetAllowSetWallpaper(wallpaper ? 1 : 0);
    }

    // A popup holding the ids, opened at the frame the way the system
    // opens one; its first item is one no generated menu starts with.
    HMENU Popup(const std::vector<UINT>& ids)
    {
        m_menus.emplace_back(::CreatePopupMenu());
        HMENU menu = m_menus.back().Get();
        ::AppendMenuW(menu, MF_STRING, 30186, L"Status Bar");
        for (UINT id : ids)
            ::AppendMenuW(menu, MF_STRING, id, L"item");
        return menu;
    }
    void Open(HMENU menu)
    {
        ::SendMessageW(m_frame->GetHandle(), WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(1, 0));
    }
    ItemState StateAfterOpening(UINT id)
    {
        HMENU menu = Popup({id});
        Open(menu);
        return ReadState(menu, id);
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CPlainHost m_host;
    CQuietTray m_tray;
    CStartupOption m_startup;
    CFakeSlider m_slider;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CStatesFrame> m_frame;
    CMainFrameContext m_defaults;
    std::vector<CMenuOwner> m_menus;
};

TEST_F(MainFrameStates, TheFramesOwnIdsFollowTheFrameContext)
{
    CStatesFrame& frame = Created();
    using Setup = std::function<void(CMainFrameContext&)>;
    const auto style = [](int frameStyle, int screenMode) {
        return [=](CMainFrameContext& c) {
            c.SetFrameStyle(frameStyle);
            c.SetScreenMode(screenMode);
        };
    };
    const struct
    {
        const char* what;
        Setup setup;
        UINT id;
        bool enabled;
        bool checked;
    } cases[] = {
        {"Classic Style in classic", style(0, 0), 30444, false, true},
        {"Classic Style in modern", style(1, 0), 30444, true, false},
        {"Modern Style in modern", style(1, 0), 30445, false, true},
        {"Modern Style in classic", style(0, 0), 30445, true, false},
        {"Menu Bar in modern whatever ShowMenu holds",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(1);
             c.SetShowMenu(1);
         },
         30160, false, false},
        {"Menu Bar in full screen",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(0);
             c.SetScreenMode(2);
             c.SetShowMenu(1);
         },
         30160, false, false},
        {"Menu Bar in the classic window",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(0);
             c.SetShowMenu(1);
         },
         30160, true, true},
        {"Full Screen in full screen", style(0, 2), 30119, false, false},
        {"Full Screen in the window", style(0, 0), 30119, true, false},
        {"Show Help in full screen", style(1, 2), 30141, false, false},
        {"Customize... in full screen", style(1, 2), 30372, false, false},
        {"Shrink Tool Bar in modern, not shrunk", style(1, 0), 30481, true, true},
        {"Shrink Tool Bar in modern, shrunk",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(1);
             c.SetToolShrinked(1);
         },
         30481, true, false},
        {"Shrink Tool Bar in the classic window", style(0, 0), 30481, false, false},
        {"Shrink Tool Bar in classic full screen", style(0, 2), 30481, true, true},
        {"Shrink Carousel in modern, shrunk",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(1);
             c.SetCarouselShrinked(1);
         },
         30482, true, false},
        {"Shrink Carousel in the classic window", style(0, 0), 30482, false, false},
        {"Lock Status Bar in full screen",
         [](CMainFrameContext& c) {
             c.SetScreenMode(2);
             c.SetBarLocked(CMainFrameContext::kStatusBar, 1);
         },
         30458, true, true},
        {"Lock Tool Bar in full screen, unlocked",
         [](CMainFrameContext& c) {
             c.SetScreenMode(2);
             c.SetBarLocked(CMainFrameContext::kToolBar, 0);
         },
         30473, true, false},
        {"Lock Properties in the window", style(1, 0), 30475, false, true},
        {"Auto Hide Properties in full screen, off",
         [](CMainFrameContext& c) {
             c.SetScreenMode(2);
             c.SetBarAutoHide(CMainFrameContext::kInformationBar, 0);
         },
         30476, true, false},
        {"Auto Hide Status Bar in simple screen", style(1, 1), 30459, false, true},
        {"Histogram (Red) for type 3", [](CMainFrameContext& c) { c.SetHistogramType(3); }, 30462, true,
         true},
        {"Histogram (Brightness) for type 3", [](CMainFrameContext& c) { c.SetHistogramType(3); }, 30461,
         true, false},
        {"Histogram (Blue) for type 1", [](CMainFrameContext& c) { c.SetHistogramType(1); }, 30464, true,
         true},
        {"Don't Disturb", [](CMainFrameContext& c) { c.SetInteractionMode(1); }, 30487, true, true},
        {"Interactive while not disturbing", [](CMainFrameContext& c) { c.SetInteractionMode(1); }, 30486,
         true, false},
        {"Large Icon for size 2", [](CMainFrameContext& c) { c.SetToolSize(2); }, 30432, true, true},
        {"Medium Icon for size 2", [](CMainFrameContext& c) { c.SetToolSize(2); }, 30504, true, false},
        {"Extra Large for size 3", [](CMainFrameContext& c) { c.SetToolSize(3); }, 30478, true, true},
        {"Explorer View Right for (0, 2)",
         [](CMainFrameContext& c) {
             c.SetImageViewAttach(0);
             c.SetImageViewAlign(2);
         },
         30354, true, true},
        {"Thumbnail View Right for (0, 2)",
         [](CMainFrameContext& c) {
             c.SetImageViewAttach(0);
             c.SetImageViewAlign(2);
         },
         30211, true, false},
        {"Thumbnail View Top for (1, 1)",
         [](CMainFrameContext& c) {
             c.SetImageViewAttach(1);
             c.SetImageViewAlign(1);
         },
         30210, true, true},
        {"Organize Image", [](CMainFrameContext& c) { c.SetOperationMode(1); }, 30382, true, true},
        {"Search Image while organizing", [](CMainFrameContext& c) { c.SetOperationMode(1); }, 30381, true,
         false},
        {"Status Bar shown", [](CMainFrameContext& c) { c.SetShowStatus(1); }, 30186, true, true},
        {"Tool Bar hidden", [](CMainFrameContext& c) { c.SetShowToolBar(0); }, 30207, true, false},
        {"Image shown", [](CMainFrameContext& c) { c.SetShowImageView(1); }, 30256, true, true},
        {"Properties hidden", [](CMainFrameContext& c) { c.SetShowInformationView(0); }, 30443, true, false},
        {"Stay On Top", [](CMainFrameContext& c) { c.SetStayOnTop(1); }, 30409, true, true},
        {"Show Checkerboard off", [](CMainFrameContext& c) { c.SetShowCheckBoard(0); }, 30433, true, false},
        {"Address Bar in the classic window",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(0);
             c.SetShowAddressBar(1);
         },
         30254, true, true},
        {"Address Bar in modern",
         [](CMainFrameContext& c) {
             c.SetFrameStyle(1);
             c.SetShowAddressBar(1);
         },
         30254, false, false},
        {"Random after a random sort", [](CMainFrameContext& c) { c.SetSortedKind(1); }, 30235, true, true},
        {"Random after a name sort", [](CMainFrameContext& c) { c.SetSortedKind(2); }, 30235, true, false},
        {"leave the screen mode in the window", style(1, 0), 30359, false, false},
        {"leave the screen mode in simple screen", style(1, 1), 30359, true, false},
        {"Simple Screen in simple screen", style(1, 1), 30460, false, false},
        {"Simple Screen in the window", style(1, 0), 30460, true, false},
        {"a pane style in the window", style(1, 0), 30277, true, false},
        {"a pane style in full screen", style(1, 2), 30358, false, false},
        {"the Windows drop-down in full screen", style(1, 2), 30259, false, false},
        {"Switch Style anywhere", style(1, 2), 30451, true, false},
    };
    for (const auto& c : cases) {
        *frame.GetContext() = m_defaults;
        c.setup(*frame.GetContext());
        const ItemState state = StateAfterOpening(c.id);
        EXPECT_EQ(state.enabled, c.enabled) << c.what;
        EXPECT_EQ(state.checked, c.checked) << c.what;
    }
}

TEST_F(MainFrameStates, WithNothingOpenTheBrowseCommandsAreOffAndTheAlwaysOnesOn)
{
    Created();
    const struct
    {
        UINT id;
        bool enabled;
    } cases[] = {
        {30104, true},
        {30134, false},
        {30139, false},
        {30170, false},
        {30205, false},
        {30490, false},
        {30231, false},
        {30217, false},
        {30218, false},
        {30222, false},
        {30503, false},
        {30246, false},
        {30285, false},
        {30373, false},
        {30374, false},
        {30377, false},
        {30242, false},
        {30417, false},
        {30418, false},
        {30234, false},
        {30146, false},
        {30284, false},
        {30200, false},
        {30199, true},
        {30221, true},
        {30251, true},
        {30178, true},
        {30488, true},
        {30430, true},
        {30105, true},
        // The open-with programs need an open location and a current item.
        {46201, false},
        {46400, false},
        // Favorites, context-menu explorers and recent addresses are always
        // offered; 45701-46000 and the ids after the sizes never.
        {42001, true},
        {43500, true},
        {45201, true},
        {45601, true},
        {45701, false},
        {46000, false},
        {47115, false},
        {47200, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateAfterOpening(c.id).enabled, c.enabled) << c.id;
}

TEST_F(MainFrameStates, TheSliderItemsFollowTheSliderOfThisProcess)
{
    Created();
    const struct
    {
        bool running, paused, available, launch;
        UINT id;
        bool enabled, checked;
    } cases[] = {
        {false, false, true, true, 30219, false, false}, // Pause: no slider runs here
        {true, false, true, true, 30219, true, false},
        {true, true, true, true, 30219, false, false},
        {true, true, true, true, 30220, true, false}, // Resume
        {true, false, true, true, 30220, false, false},
        {false, true, true, true, 30220, false, false},
        {true, false, true, true, 30349, true, true}, // Launch at Windows Startup
        {true, false, true, false, 30349, true, false},
        {true, false, true, true, 30350, true, false}, // Stop
        {false, false, true, true, 30350, false, false},
        // Another process runs the slider: its list is not this one's.
        {false, false, false, false, 30286, false, false},
        {false, false, false, false, 30365, false, false},
        {false, false, true, false, 30286, true, false},
        {false, false, true, false, 30365, true, false},
        // Updating the list needs an open location too.
        {true, false, true, false, 30287, false, false},
    };
    for (const auto& c : cases) {
        m_slider.running = c.running;
        m_slider.paused = c.paused;
        m_slider.available = c.available;
        m_slider.launch = c.launch;
        const ItemState state = StateAfterOpening(c.id);
        EXPECT_EQ(state.enabled, c.enabled) << c.id << " running " << c.running << " paused " << c.paused;
        EXPECT_EQ(state.checked, c.checked) << c.id << " launch " << c.launch;
    }
    // Not running, the start-up check mark keeps what it showed.
    m_slider.running = false;
    m_slider.launch = true;
    HMENU menu = Popup({30349});
    ::CheckMenuItem(menu, 30349, MF_BYCOMMAND | MF_UNCHECKED);
    Open(menu);
    EXPECT_FALSE(ReadState(menu, 30349).checked);
}

TEST_F(MainFrameStates, AutoSelectAndTheLanguageInUseAreBothChecked)
{
    CLanguageSources sources;
    m_environment.menuSources = &sources;
    Created();
    // No explicit choice: "Auto Select" and the module the locale chose.
    sources.Manager().SelectDefault();
    const int inUse = sources.Manager().GetCurrentIndex();
    ASSERT_GE(inUse, 0);
    HMENU menu = Popup({30289, 46401, 46402, 46403});
    Open(menu);
    EXPECT_TRUE(ReadState(menu, 30289).checked);
    EXPECT_EQ(ReadState(menu, 46401).checked, inUse == 0);
    EXPECT_EQ(ReadState(menu, 46402).checked, inUse == 1);
    EXPECT_FALSE(ReadState(menu, 46403).checked);
    // German chosen: only its entry.
    sources.Manager().SelectIndex(1);
    Open(menu);
    EXPECT_FALSE(ReadState(menu, 30289).checked);
    EXPECT_FALSE(ReadState(menu, 46401).checked);
    EXPECT_TRUE(ReadState(menu, 46402).checked);
    for (UINT id : {30289u, 46401u, 46402u, 46403u})
        EXPECT_TRUE(ReadState(menu, id).enabled) << id;
    // The sources go before the fixture's frame would.
    m_frame.reset();
}

TEST_F(MainFrameStates, IdsPastTheirListsOrInReservedGapsAreDisabled)
{
    CStatesFrame& frame = Created();
    CRecordingView view;
    frame.SetActiveView(&view, false);
    // The last id of each range lies beyond any list the test services
    // offer; the gaps and unused slots never hold an item. None of them
    // reaches the view.
    const UINT ids[] = {41000, 42000, 44200, 44400, 44600, 44800, 45000, 45100, 45200, 45400, 45500,
                        45600, 45701, 45850, 46000, 46200, 47029, 47100, 47115, 47200, 47250, 47300};
    HMENU menu = Popup(std::vector<UINT>(std::begin(ids), std::end(ids)));
    Open(menu);
    for (UINT id : ids) {
        EXPECT_FALSE(ReadState(menu, id).enabled) << id;
        EXPECT_EQ(view.asked.count(id), 0u) << id;
    }
    frame.SetActiveView(nullptr, false);
}

TEST_F(MainFrameStates, ExitOfTheTrayMenuWaitsWhileTheControllerIsLocked)
{
    Created();
    EXPECT_TRUE(StateAfterOpening(30105).enabled);
    m_controller.Lock();
    EXPECT_FALSE(StateAfterOpening(30105).enabled);
    m_controller.Unlock();
    EXPECT_TRUE(StateAfterOpening(30105).enabled);
}

TEST_F(MainFrameStates, AutoSortAndAutoRebuildChangeOnlyTheirCheckMarks)
{
    CStatesFrame& frame = Created();
    for (bool grayed : {true, false}) {
        for (int on : {0, 1}) {
            frame.GetContext()->SetAutoSort(on);
            frame.GetContext()->SetAutoRebuild(on);
            HMENU menu = Popup({30404, 30408, 30403});
            for (UINT id : {30404u, 30408u, 30403u})
                ::EnableMenuItem(menu, id, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
            Open(menu);
            for (UINT id : {30404u, 30408u}) {
                EXPECT_EQ(ReadState(menu, id).enabled, !grayed) << id;
                EXPECT_EQ(ReadState(menu, id).checked, on != 0) << id;
            }
            // The drop-down buttons keep both halves.
            EXPECT_EQ(ReadState(menu, 30403).enabled, !grayed);
            EXPECT_FALSE(ReadState(menu, 30403).checked);
        }
    }
}

TEST_F(MainFrameStates, OutsideWindowModeThePaneItemsAreDisabledAndKeepTheirCheckMarks)
{
    CStatesFrame& frame = Created();
    for (bool checked : {true, false}) {
        frame.GetContext()->SetScreenMode(2);
        HMENU menu = Popup({30175, 30206});
        ::CheckMenuItem(menu, 30175, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
        ::CheckMenuItem(menu, 30206, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
        Open(menu);
        for (UINT id : {30175u, 30206u}) {
            EXPECT_FALSE(ReadState(menu, id).enabled) << id;
            EXPECT_EQ(ReadState(menu, id).checked, checked) << id;
        }
    }
    // Back in the window the thumbnail item shows whether the view shows.
    frame.GetContext()->SetScreenMode(0);
    CThumbnailView* thumbnails = frame.GetThumbnailView();
    const ItemState state = StateAfterOpening(30175);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.checked, thumbnails != nullptr && thumbnails->IsShown());
}

TEST_F(MainFrameStates, AnItemOpeningASubmenuIsAskedUnderItsFirstIdButNotChanged)
{
    CStatesFrame& frame = Created();
    CRecordingView view;
    frame.SetActiveView(&view, false);
    frame.GetContext()->SetFrameStyle(0);
    // "User Interface Style" opens with "Classic Style", which the classic
    // frame shows disabled and checked.
    HMENU menu = Popup({});
    HMENU styles = ::CreatePopupMenu();
    ::AppendMenuW(styles, MF_STRING, 30444, L"Classic Style");
    ::AppendMenuW(styles, MF_STRING, 30445, L"Modern Style");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(styles), L"User Interface Style");
    // A submenu that begins with a separator is skipped, one that begins
    // with an id the view decides is asked under that id.
    HMENU views = ::CreatePopupMenu();
    ::AppendMenuW(views, MF_STRING, 30395, L"Vertical Image View");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(views), L"Scroll Bar");
    Open(menu);
    const UINT parent = ::GetMenuState(menu, 1, MF_BYPOSITION);
    EXPECT_EQ(parent & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u);
    EXPECT_TRUE(view.asked.count(30395) != 0);
    // Its own items change when it opens in turn.
    EXPECT_TRUE(ReadState(styles, 30444).enabled);
    Open(styles);
    EXPECT_FALSE(ReadState(styles, 30444).enabled);
    EXPECT_TRUE(ReadState(styles, 30444).checked);
    EXPECT_TRUE(ReadState(styles, 30445).enabled);
    frame.SetActiveView(nullptr, false);
}

TEST_F(MainFrameStates, OtherIdsGoToTheActiveViewAndImageIdsToTheImageWindow)
{
    CStatesFrame& frame = Created();
    // No active view: what the frame does not know is disabled.
    frame.SetActiveView(nullptr, false);
    EXPECT_FALSE(StateAfterOpening(30172).enabled);
    EXPECT_FALSE(StateAfterOpening(46850).enabled);

    CRecordingView view;
    frame.SetActiveView(&view, false);
    // "Delete", the scroll-bar and limit items, and the gap after the
    // themes belong to the view; "Zoom In" and "Previous" to the image
    // window whatever view is active, and the frame's ids to the frame.
    for (UINT id : {30172u, 30395u, 30396u, 30493u, 30498u, 30501u, 46850u, 46950u}) {
        EXPECT_TRUE(StateAfterOpening(id).enabled) << id;
        EXPECT_TRUE(view.asked.count(id) != 0) << id;
    }
    for (UINT id : {30116u, 30106u, 30484u, 30134u, 30444u, 45701u, 47050u})
        StateAfterOpening(id);
    for (UINT id : {30116u, 30106u, 30484u, 30134u, 30444u, 45701u, 47050u})
        EXPECT_EQ(view.asked.count(id), 0u) << id;
    frame.SetActiveView(nullptr, false);
}

TEST_F(MainFrameStates, SortEntriesAreCheckedByKindAndAttributeAndTheUnusedSlotsAreOff)
{
    CStatesFrame& frame = Created();
    const struct
    {
        int kind;
        int attribute;
        UINT checkedId;
    } cases[] = {
        {2, 0, 47001},  // Name
        {9, 0, 47005},  // Created Date
        {7, 0, 47007},  // Location
        {8, 0, 47008},  // the first attribute, id 0
        {8, 7, 47010},  // the third attribute, id 7
        {8, 24, 47028}, // the last attribute
    };
    std::vector<UINT> ids;
    for (UINT id = 47001; id <= 47030; ++id)
        ids.push_back(id);
    ids.push_back(47100);
    for (const auto& c : cases) {
        // Nothing open: the record's kind counts, not the kind last sorted.
        frame.GetContext()->SetSortKind(c.kind);
        frame.GetContext()->SetSortedKind(1);
        frame.GetContext()->SetSortAttribute(c.attribute);
        HMENU menu = Popup(ids);
        Open(menu);
        for (UINT id : ids) {
            const ItemState state = ReadState(menu, id);
            EXPECT_EQ(state.checked, id == c.checkedId) << c.kind << " " << c.attribute << " " << id;
            EXPECT_EQ(state.enabled, id <= 47028) << id;
        }
    }
}

TEST_F(MainFrameStates, ThumbnailSizesAndListStylesFollowTheThumbnailView)
{
    CStatesFrame& frame = Created();
    CThumbnailView* thumbnails = frame.GetThumbnailView();
    ASSERT_NE(thumbnails, nullptr);
    thumbnails->GetContext().SetThumbnailStyle(0);
    thumbnails->GetContext().SetThumbnailSize(144);
    thumbnails->GetContext().SetScrollMode(1);
    std::vector<UINT> ids = {30223, 30224, 30397, 30398};
    for (UINT id = 47101; id <= 47114; ++id)
        ids.push_back(id);
    HMENU menu = Popup(ids);
    Open(menu);
    EXPECT_TRUE(ReadState(menu, 30223).checked);
    EXPECT_FALSE(ReadState(menu, 30224).checked);
    EXPECT_TRUE(ReadState(menu, 30397).checked);
    EXPECT_FALSE(ReadState(menu, 30398).checked);
    for (UINT id = 47101; id <= 47114; ++id) {
        EXPECT_TRUE(ReadState(menu, id).enabled) << id;
        EXPECT_EQ(ReadState(menu, id).checked, id == 47104) << id;
    }
    // Another style: no size is checked, the style's item is.
    thumbnails->GetContext().SetThumbnailStyle(3);
    Open(menu);
    EXPECT_TRUE(ReadState(menu, 30224).enabled);
    EXPECT_FALSE(ReadState(menu, 47104).checked);
    EXPECT_FALSE(ReadState(menu, 30223).checked);
}

TEST_F(MainFrameStates, AnImagePackageDisablesWhatItsPermissionsWithhold)
{
    CStatesFrame& frame = Created(CStartupOption::kImagePackage);
    // The view would offer everything: only the package's gate stands in
    // the way.
    CRecordingView view;
    frame.SetActiveView(&view, false);
    frame.GetContext()->SetScreenMode(0);
    enum Permission
    {
        kNone,
        kPrint,
        kSave,
        kWallpaper,
        kCopy,
    };
    const struct
    {
        UINT id;
        Permission needs;
    } items[] = {
        {30168, kPrint},     {30184, kPrint},     {30167, kPrint},     {30245, kSave},
        {30195, kWallpaper}, {30196, kWallpaper}, {30197, kWallpaper}, {30227, kWallpaper},
        {30288, kWallpaper}, {30165, kCopy},      {30214, kCopy},      {30386, kCopy},
        {30186, kNone},      {30172, kNone},      {30443, kNone},
    };
    for (Permission refused : {kNone, kPrint, kSave, kWallpaper, kCopy}) {
        SetPermissions(refused != kSave, refused != kPrint, refused != kCopy, refused != kWallpaper);
        for (const auto& item : items) {
            const bool expected = item.needs == kNone || item.needs != refused;
            EXPECT_EQ(StateAfterOpening(item.id).enabled, expected) << item.id << " refused " << refused;
        }
    }
    // Never in a package, whatever it allows: the panes, the address bar,
    // favorites, the list export, the operation modes.
    SetPermissions(true, true, true, true);
    for (UINT id : {30175u, 30206u, 30254u, 30256u, 30381u, 30490u, 30170u, 42001u, 45001u, 45601u, 30258u})
        EXPECT_FALSE(StateAfterOpening(id).enabled) << id;
    frame.SetActiveView(nullptr, false);
}

TEST_F(MainFrameStates, TheMainBarsButtonsTakeTheirStatesOnTheIdlePass)
{
    CStatesFrame& frame = Created();
    HWND bar = frame.GetMainBar().GetToolBar().GetHandle();
    ASSERT_NE(bar, nullptr);
    // The frame makes the bar's buttons at its tool size.
    ASSERT_GT(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 0);
    // The idle pass reaches only what shows.
    ::ShowWindow(frame.GetHandle(), SW_SHOWNOACTIVATE);
    for (HWND window = bar; window != nullptr && window != frame.GetHandle(); window = ::GetParent(window))
        ::ShowWindow(window, SW_SHOWNA);
    ASSERT_TRUE(::IsWindowVisible(bar));
    CMessageDispatcher dispatcher;
    dispatcher.SetMainWindow(&frame);
    const auto state = [&](UINT id) {
        dispatcher.OnIdle(0);
        const LRESULT bits = ::SendMessageW(bar, TB_GETSTATE, id, 0);
        EXPECT_NE(bits, -1) << id << " is not on the bar";
        return ItemState{(bits & TBSTATE_ENABLED) != 0, (bits & TBSTATE_CHECKED) != 0};
    };
    frame.GetContext()->SetFrameStyle(0);
    EXPECT_TRUE(state(30445).enabled);
    frame.GetContext()->SetFrameStyle(1);
    EXPECT_FALSE(state(30445).enabled);
    // Nothing open, no history: the navigation buttons are off, Open is on.
    EXPECT_FALSE(state(30373).enabled);
    EXPECT_FALSE(state(30374).enabled);
    EXPECT_FALSE(state(30377).enabled);
    EXPECT_TRUE(state(30104).enabled);
    // The Windows drop-down and Full Screen follow the screen mode.
    frame.GetContext()->SetScreenMode(2);
    EXPECT_FALSE(state(30259).enabled);
    EXPECT_FALSE(state(30119).enabled);
    frame.GetContext()->SetScreenMode(0);
    EXPECT_TRUE(state(30259).enabled);
    EXPECT_TRUE(state(30119).enabled);
    // The screen saver offers nothing.
    m_startup.SetRunMode(CStartupOption::kScreenSaver);
    for (UINT id : {30104u, 30259u, 30119u, 30445u, 30116u})
        EXPECT_FALSE(state(id).enabled) << id;
    m_startup.SetRunMode(CStartupOption::kNormalProgram);
    EXPECT_TRUE(state(30104).enabled);
    // A package's Save, Print and Fit Desktop buttons follow its
    // permissions; allowed, the view that would run them decides.
    CRecordingView view;
    frame.SetActiveView(&view, false);
    m_startup.SetRunMode(CStartupOption::kImagePackage);
    for (bool allowed : {false, true}) {
        SetPermissions(allowed, allowed, true, allowed);
        for (UINT id : {30245u, 30168u, 30288u})
            EXPECT_EQ(state(id).enabled, allowed) << id;
    }
    frame.SetActiveView(nullptr, false);
}

TEST_F(MainFrameStates, TilesIsOfferedFromWindowsXpOnAndNotOnAnotherPlatform)
{
    CStatesFrame& frame = Created();
    const struct
    {
        DWORD platform, major, minor;
        bool offered;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, false},                                      // Windows 98
        {VER_PLATFORM_WIN32_NT, 5, 0, false},                                            // Windows 2000
        {VER_PLATFORM_WIN32_NT, 5, 1, true},                                             // XP
        {VER_PLATFORM_WIN32_NT, 6, 1, true},                                             // Windows 7
        {VER_PLATFORM_WIN32_NT, 10, 0, true},       {VER_PLATFORM_WIN32s, 3, 10, false}, // another platform
    };
    for (const auto& c : cases) {
        CSystemInfo system(FakeSystem(c.platform, c.major, c.minor));
        frame.SetSystemInfo(&system);
        frame.GetContext()->SetScreenMode(0);
        EXPECT_EQ(StateAfterOpening(30258).enabled, c.offered) << c.major << "." << c.minor;
        // The other list styles do not depend on the system.
        EXPECT_TRUE(StateAfterOpening(30247).enabled);
        // Outside window mode no list style is offered.
        frame.GetContext()->SetScreenMode(2);
        EXPECT_FALSE(StateAfterOpening(30258).enabled);
        frame.SetSystemInfo(nullptr);
    }
}

} // namespace
