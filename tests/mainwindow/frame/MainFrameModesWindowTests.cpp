// The main frame's screen modes and screen windows, on a desktop of a fixed
// size: the (style, mode) pairs and what each shows, entering and leaving
// full screen from every kind of stored placement, the start-up switches,
// the routing of status texts to recording screen windows and the image
// window, and the screen bars' slides driven by delivering their timers.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupBuilder.h"
#include "appcore/startup/StartupOption.h"
#include "base/system/CommandLine.h"
#include "browser/controller/ControllerTestSupport.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "viewer/windows/ImageWindow.h"
#include "mainwindow/floating/InformationWindow.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CQuietHost : public CMainFrameHost
{
    // The host's answers as they stand: nothing running, everything confirmed.
};

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// What the frame told its screen windows.
struct CScreenLog
{
    struct Field
    {
        int field;
        std::wstring text;
        bool icon;
    };
    std::vector<Field> fields;
    int statusCreates = 0;
    int statusShows = 0;
    int toolCreates = 0;
    int toolShows = 0;
    std::vector<bool> carousel;
    std::vector<bool> loads;
    int skins = 0;
    bool failStatus = false;

    // The last text the field was given; "<none>" when never.
    std::wstring LastField(int field) const
    {
        for (auto it = fields.rbegin(); it != fields.rend(); ++it)
            if (it->field == field)
                return it->text;
        return L"<none>";
    }
};

class CRecordingStatusWindow : public CScreenStatusWindow
{
public:
    explicit CRecordingStatusWindow(CScreenLog& log) : m_log(log) {}
    bool Create(HWND owner, DWORD style, const CMainFrameContext& context) override
    {
        ++m_log.statusCreates;
        return !m_log.failStatus && CScreenStatusWindow::Create(owner, style, context);
    }
    int SetPane(int field, const wchar_t* text, HICON icon) override
    {
        m_log.fields.push_back({field, text != nullptr ? text : L"", icon != nullptr});
        return CScreenStatusWindow::SetPane(field, text, icon);
    }
    int SetLoadingState(bool on) override
    {
        m_log.loads.push_back(on);
        return CScreenStatusWindow::SetLoadingState(on);
    }
    int Show() override
    {
        if (!IsShown())
            ++m_log.statusShows;
        return CScreenStatusWindow::Show();
    }

private:
    CScreenLog& m_log;
};

class CRecordingToolWindow : public CScreenToolWindow
{
public:
    explicit CRecordingToolWindow(CScreenLog& log) : m_log(log) {}
    bool Create(HWND owner, DWORD style, const CMainFrameContext& context) override
    {
        ++m_log.toolCreates;
        return CScreenToolWindow::Create(owner, style, context);
    }
    int SetCarouselShrinked(bool shrink) override
    {
        m_log.carousel.push_back(shrink);
        return CScreenToolWindow::SetCarouselShrinked(shrink);
    }
    void OnSkinChanged() override
    {
        ++m_log.skins;
        CScreenToolWindow::OnSkinChanged();
    }
    int Show() override
    {
        if (!IsShown())
            ++m_log.toolShows;
        return CScreenToolWindow::Show();
    }

private:
    CScreenLog& m_log;
};

class CModesFrame : public CMainFrame
{
public:
    CModesFrame(CImageController* controller, const Environment& environment, CScreenLog& log)
        : CMainFrame(controller, environment), m_log(log)
    {}
    ~CModesFrame() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    int layouts = 0;
    void RecalcLayout() override
    {
        ++layouts;
        CMainFrame::RecalcLayout();
    }

protected:
    std::unique_ptr<CScreenStatusWindow, void (*)(CScreenStatusWindow*)> MakeScreenStatusWindow() override
    {
        return {new CRecordingStatusWindow(m_log), [](CScreenStatusWindow* window) { delete window; }};
    }
    std::unique_ptr<CScreenToolWindow, void (*)(CScreenToolWindow*)> MakeScreenToolWindow() override
    {
        return {new CRecordingToolWindow(m_log), [](CScreenToolWindow* window) { delete window; }};
    }

private:
    CScreenLog& m_log;
};

bool TakeQuit()
{
    MSG message;
    bool found = false;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        found = true;
    return found;
}

int WINAPI AnswerBox(HWND, LPCWSTR, LPCWSTR, UINT)
{
    return IDOK;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT MonitorOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

bool IsBandShown(CMainFrame& frame, UINT id)
{
    HWND bar = frame.GetMainBar().GetHandle();
    const LRESULT index = ::SendMessageW(bar, RB_IDTOINDEX, id, 0);
    if (index < 0)
        return false;
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    ::SendMessageW(bar, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
    return (band.fStyle & RBBS_HIDDEN) == 0;
}

std::wstring StatusPaneText(CMainFrame& frame, int pane)
{
    wchar_t text[256] = {};
    HWND bar = frame.GetStatusBar().GetHandle();
    if (LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, pane, 0)) < std::size(text))
        ::SendMessageW(bar, SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring Caption(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Delivers the bar's fade, slide and hide steps until it rests; false when
// it never does.
bool RunBarTimers(CFloatingWindow& bar)
{
    for (int step = 0; step < 1000; ++step) {
        if (bar.GetFadeState() == CFloatingWindow::kFadeNone &&
            bar.GetSlideState() == CFloatingWindow::kSlideNone)
            return true;
        if (bar.GetFadeState() != CFloatingWindow::kFadeNone)
            ::SendMessageW(bar, WM_TIMER, CFloatingWindow::kFadeTimer, 0);
        else
            ::SendMessageW(bar, WM_TIMER, CFloatingWindow::kSlideTimer, 0);
    }
    return false;
}

class MainFrameModes : public ::testing::Test
{
protected:
    MainFrameModes() : m_store(L"MainFrameModes") {}

    void SetUp() override
    {
        MessageBoxSystem system;
        system.messageBox = &AnswerBox;
        m_previousBoxes = SetMessageBoxSystem(system);
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        TakeQuit();
        SetMessageBoxSystem(m_previousBoxes);
    }

    CModesFrame& Created()
    {
        m_log = CScreenLog();
        m_frame = std::make_unique<CModesFrame>(&m_controller, m_environment, m_log);
        EXPECT_EQ(m_frame->Create(), 1);
        return *m_frame;
    }
    void Drop()
    {
        m_frame.reset();
        TakeQuit();
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CQuietHost m_host;
    CQuietTray m_tray;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    CScreenLog m_log;
    std::unique_ptr<CModesFrame> m_frame;
    MessageBoxSystem m_previousBoxes;
};

} // namespace

TEST_F(MainFrameModes, EachStyleAndModeShowsItsOwnBarsPanesAndScreenWindows)
{
    struct Case
    {
        const char* name;
        int style;
        int mode;
        bool menu;
        bool address;
        bool statusBar;
        bool screenWindows;
        bool floating;
        bool browsePanes;
    };
    const Case cases[] = {
        {"classic window", 0, 0, true, true, true, false, false, true},
        {"classic simple screen", 0, 1, true, false, true, false, false, false},
        {"classic full screen", 0, 2, false, false, false, true, true, false},
        {"modern window", 1, 0, false, false, false, true, false, true},
        {"modern simple screen", 1, 1, false, false, false, true, false, false},
        {"modern full screen", 1, 2, false, false, false, true, true, false},
    };
    m_store.SetInt(L"FrameStyle", 0);
    CModesFrame& frame = Created();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.SwitchLayout(c.style, c.mode);
        EXPECT_EQ(frame.GetContext()->GetFrameStyle(), c.style);
        EXPECT_EQ(frame.GetScreenMode(), c.mode);
        EXPECT_EQ(frame.IsFullScreen(), c.mode == 2);
        EXPECT_EQ(IsBandShown(frame, CMainBar::kMenuBand), c.menu);
        EXPECT_EQ(IsBandShown(frame, CMainBar::kToolBand), c.menu);
        EXPECT_EQ(IsBandShown(frame, CMainBar::kAddressBand), c.address);
        EXPECT_EQ(::IsWindowVisible(frame.GetStatusBar().GetHandle()) != 0, c.statusBar);
        EXPECT_EQ(frame.IsScreenBarShown(CMainFrameContext::kStatusBar), c.screenWindows);
        EXPECT_EQ(frame.IsScreenBarShown(CMainFrameContext::kToolBar), c.screenWindows);
        if (c.screenWindows) {
            ASSERT_NE(frame.GetScreenStatusWindow(), nullptr);
            EXPECT_EQ(frame.GetScreenStatusWindow()->IsFloating(), c.floating);
            EXPECT_EQ(frame.GetScreenToolWindow()->IsFloating(), c.floating);
        }
        // Simple and full screen hide the browsing panes whatever the
        // settings say; the image window always shows there.
        CMainSplitter* splitter = frame.GetMainSplitter();
        EXPECT_EQ(splitter->IsFolderViewVisible(), c.browsePanes);
        EXPECT_EQ(splitter->IsThumbnailViewVisible(), c.browsePanes);
        EXPECT_EQ(splitter->IsImageWindowVisible(),
                  c.mode != 0 || frame.GetContext()->GetShowImageView() != 0);
        const LONG_PTR style = ::GetWindowLongPtrW(frame.GetHandle(), GWL_STYLE);
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.mode != 2);
    }
    // Each window is made once and moves between docked and floating.
    EXPECT_EQ(m_log.statusCreates, 1);
    EXPECT_EQ(m_log.toolCreates, 1);
}

TEST_F(MainFrameModes, TheDockedScreenWindowsFrameTheSplitterInTheModernWindow)
{
    CModesFrame& frame = Created();
    ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 900, 640, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_NE(frame.GetScreenStatusWindow(), nullptr);
    ASSERT_NE(frame.GetScreenToolWindow(), nullptr);
    RECT client{};
    ::GetClientRect(frame.GetHandle(), &client);
    ::MapWindowPoints(frame.GetHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT status = WindowRect(*frame.GetScreenStatusWindow());
    const RECT tools = WindowRect(*frame.GetScreenToolWindow());
    const RECT splitter = WindowRect(frame.GetMainSplitter()->GetHandle());
    EXPECT_EQ(status.top, client.top);
    EXPECT_EQ(splitter.top, status.bottom);
    EXPECT_EQ(splitter.bottom, tools.top);
    EXPECT_EQ(tools.bottom, client.bottom);
    EXPECT_EQ(tools.left, client.left);
    EXPECT_EQ(tools.right, client.right);

    // A window that could not be made leaves no space.
    m_store.SetInt(L"ModernShowToolBar", 0);
    m_log.failStatus = true;
    Drop();
    m_log.failStatus = true;
    m_frame = std::make_unique<CModesFrame>(&m_controller, m_environment, m_log);
    m_log.failStatus = true;
    ASSERT_EQ(m_frame->Create(), 1);
    ::SetWindowPos(m_frame->GetHandle(), nullptr, 0, 0, 900, 640, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(m_frame->GetScreenStatusWindow(), nullptr);
    EXPECT_EQ(m_frame->GetScreenToolWindow(), nullptr);
    EXPECT_FALSE(m_frame->ShowScreenStatusWindow());
    ::GetClientRect(m_frame->GetHandle(), &client);
    ::MapWindowPoints(m_frame->GetHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT filled = WindowRect(m_frame->GetMainSplitter()->GetHandle());
    EXPECT_EQ(filled.top, client.top);
    EXPECT_EQ(filled.bottom, client.bottom);
}

TEST_F(MainFrameModes, EnteringAndLeavingFullScreenFromEachStoredPlacement)
{
    const RECT monitor = MonitorOf(::GetDesktopWindow());
    struct Case
    {
        const char* name;
        bool stored;
        DWORD showCmd;
        RECT rect;
        bool zoomed;
        bool keepsRect;
    };
    const Case cases[] = {
        {"normal", true, SW_SHOWNORMAL, {40, 30, 640, 430}, false, true},
        {"maximized", true, SW_SHOWMAXIMIZED, {50, 40, 650, 440}, true, true},
        {"minimized", true, SW_SHOWMINIMIZED, {60, 50, 660, 450}, false, true},
        {"empty", false, SW_SHOWNORMAL, {0, 0, 0, 0}, true, false},
        {"off the screen", true, SW_SHOWNORMAL, {5000, 4000, 5600, 4400}, false, false},
    };
    m_store.SetInt(L"FrameStyle", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"MainFrameModesPlacement");
        store.SetInt(L"FrameStyle", 0);
        if (c.stored) {
            store.SetInt(L"PlacementFlags", 0);
            store.SetInt(L"PlacementShowCmd", c.showCmd);
            store.SetInt(L"Left", static_cast<DWORD>(c.rect.left));
            store.SetInt(L"Top", static_cast<DWORD>(c.rect.top));
            store.SetInt(L"Right", static_cast<DWORD>(c.rect.right));
            store.SetInt(L"Bottom", static_cast<DWORD>(c.rect.bottom));
        }
        m_environment.settings = &store.Settings();
        CModesFrame& frame = Created();
        HWND window = frame.GetHandle();
        WINDOWPLACEMENT before{};
        before.length = sizeof(before);
        ASSERT_TRUE(::GetWindowPlacement(window, &before));
        const bool wasZoomed = ::IsZoomed(window) != 0;
        EXPECT_EQ(wasZoomed, c.zoomed);

        frame.EnterFullScreen(0);
        EXPECT_TRUE(frame.IsFullScreen());
        const RECT full = WindowRect(window);
        EXPECT_TRUE(::EqualRect(&full, &monitor));
        EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
        EXPECT_TRUE(::IsWindowVisible(window));

        frame.LeaveScreenMode();
        EXPECT_FALSE(frame.IsFullScreen());
        EXPECT_EQ(frame.GetScreenMode(), 0);
        EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME),
                  LONG_PTR(WS_CAPTION | WS_THICKFRAME));
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_EQ(::IsZoomed(window) != 0, c.zoomed);
        WINDOWPLACEMENT after{};
        after.length = sizeof(after);
        ASSERT_TRUE(::GetWindowPlacement(window, &after));
        if (c.keepsRect) {
            EXPECT_TRUE(::EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
        }
        // Whatever was stored, the window comes back where it can be seen.
        RECT seen{};
        EXPECT_TRUE(::IntersectRect(&seen, &after.rcNormalPosition, &monitor));
        EXPECT_LT(after.rcNormalPosition.left, after.rcNormalPosition.right);
        Drop();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrameModes, TheStartupSwitchesChooseStyleModeAndExit)
{
    struct Case
    {
        const char* name;
        const wchar_t* commandLine;
        int preferredMode;
        int style;
        int mode;
        bool exitOnLeave;
        bool visible;
        bool iconic;
    };
    const Case cases[] = {
        {"no switch: the stored classic window", L"p.exe", 2, 0, 0, false, true, false},
        {"/f: full screen", L"p.exe /f", 2, 0, 2, false, true, false},
        {"/f /x: full screen that ends the program", L"p.exe /f /x", 2, 0, 2, true, true, false},
        {"/x alone does nothing", L"p.exe /x", 2, 0, 0, false, true, false},
        {"/n with full screen preferred", L"p.exe /n", 2, 0, 2, false, true, false},
        {"/n with simple screen preferred", L"p.exe /n", 1, 0, 1, false, true, false},
        {"/i: simple screen", L"p.exe /i", 2, 0, 1, false, true, false},
        {"/r: the window", L"p.exe /r", 2, 0, 0, false, true, false},
        {"/m: modern in the stored mode", L"p.exe /m", 2, 1, 0, false, true, false},
        {"/m /i: modern simple screen", L"p.exe /m /i", 2, 1, 1, false, true, false},
        {"/c /r: classic window", L"p.exe /c /r", 2, 0, 0, false, true, false},
        {"/n wins over /i", L"p.exe /n /i", 1, 0, 1, false, true, false},
        {"/z: minimized", L"p.exe /z", 2, 0, 0, false, true, true},
        {"-w: hidden for the wallpaper slider", L"p.exe -w", 2, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"MainFrameModesStartup");
        store.SetInt(L"FrameStyle", 0);
        store.SetInt(L"ScreenMode", static_cast<DWORD>(c.preferredMode));
        CCommandLine switches;
        switches.ParseCommandLine(c.commandLine);
        CStartupOption startup;
        startup.SetWallpaperOnly(switches.HasSwitch(L"-w") ? 1 : 0);
        CStartupStyle style;
        style.SetStyleBits(0);
        CStartupBuilder::ApplyStyleSwitches(switches, style);
        startup.SetStyle(style);
        m_environment.settings = &store.Settings();
        m_environment.switches = &switches;
        m_environment.startup = &startup;
        CModesFrame& frame = Created();
        HWND window = frame.GetHandle();
        EXPECT_EQ(frame.GetContext()->GetFrameStyle(), c.style);
        EXPECT_EQ(frame.GetScreenMode(), c.mode);
        EXPECT_EQ(frame.IsExitOnLeave(), c.exitOnLeave);
        EXPECT_EQ(::IsWindowVisible(window) != 0, c.visible);
        EXPECT_EQ(frame.IsMainWindowVisible(), c.visible);
        EXPECT_EQ(::IsIconic(window) != 0, c.iconic);
        if (c.exitOnLeave) {
            // Full screen is the program: the toggle keeps it.
            frame.ToggleFullScreen();
            EXPECT_EQ(frame.GetScreenMode(), 2);
        }
        Drop();
        m_environment.switches = nullptr;
        m_environment.startup = nullptr;
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrameModes, TogglesAndCommandsMoveBetweenThePairs)
{
    m_store.SetInt(L"FrameStyle", 0);
    m_store.SetInt(L"ScreenMode", 1);
    CModesFrame& frame = Created();
    frame.ToggleScreenMode();
    EXPECT_EQ(frame.GetScreenMode(), 1) << "ScreenMode 1 prefers simple screen";
    frame.ToggleScreenMode();
    EXPECT_EQ(frame.GetScreenMode(), 0);
    frame.ToggleFullScreen();
    EXPECT_EQ(frame.GetScreenMode(), 2);
    EXPECT_FALSE(frame.IsExitOnLeave());
    frame.ToggleFullScreen();
    EXPECT_EQ(frame.GetScreenMode(), 0);

    // Exit-on-leave holds only in full screen.
    frame.EnterFullScreen(1);
    EXPECT_TRUE(frame.IsExitOnLeave());
    frame.SetModernStyle(2, 1);
    EXPECT_TRUE(frame.IsFullScreen()) << "a new style in full screen keeps full screen";
    EXPECT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    frame.layouts = 0;
    ::SendMessageW(frame.GetHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
    EXPECT_EQ(frame.layouts, 1) << "the layout still follows size changes";
    frame.ToggleFullScreen();
    EXPECT_EQ(frame.GetScreenMode(), 0);
    EXPECT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    EXPECT_FALSE(frame.IsExitOnLeave());

    struct Command
    {
        int kind;
        int style;
        int mode;
    };
    const Command commands[] = {
        {CMainFrame::kScreenCommandFullScreen, 1, 2}, {CMainFrame::kScreenCommandClassic, 0, 2},
        {CMainFrame::kScreenCommandWindow, 0, 0},     {CMainFrame::kScreenCommandSimpleScreen, 0, 1},
        {CMainFrame::kScreenCommandModern, 1, 1},     {CMainFrame::kScreenCommandWindow, 1, 0},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.kind);
        frame.ApplyScreenCommand(command.kind);
        EXPECT_EQ(frame.GetContext()->GetFrameStyle(), command.style);
        EXPECT_EQ(frame.GetScreenMode(), command.mode);
    }

    frame.GetContext()->SetStayOnTop(1);
    frame.SetTopMost(true);
    EXPECT_NE(::GetWindowLongPtrW(frame.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    frame.SetTopMost(false);
    EXPECT_EQ(::GetWindowLongPtrW(frame.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(MainFrameModes, EachLayoutSectionKeepsItsOwnBars)
{
    m_store.SetInt(L"FrameStyle", 0);
    CModesFrame& frame = Created();
    frame.EnterFullScreen(0);
    ASSERT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    frame.HideStatusFromBar();
    EXPECT_FALSE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    int value = -1;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Screen", L"ShowStatus", &value), 1);
    EXPECT_EQ(value, 0);

    frame.LeaveScreenMode();
    EXPECT_TRUE(::IsWindowVisible(frame.GetStatusBar().GetHandle())) << "the window's status bar stays";
    frame.EnterFullScreen(0);
    EXPECT_FALSE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar)) << "full screen remembers";
    EXPECT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));
    frame.HideToolBarFromBar();
    EXPECT_FALSE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Screen", L"ShowToolBar", &value), 1);
    EXPECT_EQ(value, 0);
}

TEST_F(MainFrameModes, HidingOneMainPaneShowsTheOther)
{
    m_store.SetInt(L"FrameStyle", 0);
    m_store.SetInt(L"ShowThumbnail", 0);
    m_store.SetInt(L"ShowImageView", 1);
    CModesFrame& frame = Created();
    CMainSplitter* splitter = frame.GetMainSplitter();
    ASSERT_FALSE(splitter->IsThumbnailViewVisible());
    frame.GetContext()->SetShowImageView(0);
    frame.ApplyImageView(1);
    EXPECT_FALSE(splitter->IsImageWindowVisible());
    EXPECT_TRUE(splitter->IsThumbnailViewVisible()) << "hiding the image window shows the thumbnails";
    EXPECT_EQ(frame.GetContext()->GetShowThumbnail(), 1);
    EXPECT_TRUE(frame.GetImageWindow()->IsListViewSubscribed());

    // And back: the image window returns to the image area.
    frame.SetImageViewPlacement(CMainSplitter::kHostFolderPane, 3);
    frame.GetContext()->SetShowThumbnail(0);
    frame.ApplyThumbnailView(1);
    EXPECT_FALSE(splitter->IsThumbnailViewVisible());
    EXPECT_FALSE(frame.GetImageWindow()->IsListViewSubscribed());
    EXPECT_TRUE(splitter->IsImageWindowVisible());
    EXPECT_EQ(splitter->GetImageWindowHost(), CMainSplitter::kHostImageArea);
    int value = -1;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"", L"ShowImageView", &value), 1);
    EXPECT_EQ(value, 1);

    EXPECT_TRUE(frame.EnsureThumbnailShown());
    EXPECT_TRUE(splitter->IsThumbnailViewVisible());
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"", L"ShowThumbnail", &value), 1);
    EXPECT_EQ(value, 1);

    frame.GetContext()->SetShowFolderView(0);
    frame.ApplyFolderView();
    frame.ShowInformationView(false);
    ASSERT_FALSE(splitter->IsFolderViewVisible());
    frame.ShowAllPanes(true);
    EXPECT_TRUE(splitter->IsFolderViewVisible());
    EXPECT_TRUE(splitter->IsInformationViewVisible());
    bool collapsed = false;
    splitter->GetInformationPaneSize(collapsed);
    EXPECT_TRUE(collapsed) << "all panes show the information pane collapsed";
}

TEST_F(MainFrameModes, StatusKindsReachTheirPlacesInEachStyle)
{
    struct Case
    {
        int kind;
        int field;
        bool statusBar;
    };
    const Case cases[] = {
        {0, -1, true}, {1, 1, true},  {2, 3, true},  {3, 4, true},  {4, 5, true},
        {5, 6, true},  {6, 7, false}, {7, 8, false}, {8, 0, false}, {9, -1, false},
    };
    for (int style : {0, 1}) {
        m_store.SetInt(L"FrameStyle", static_cast<DWORD>(style));
        CModesFrame& frame = Created();
        const bool screenShown = style == 1;
        ASSERT_EQ(frame.IsScreenBarShown(CMainFrameContext::kStatusBar), screenShown);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << " kind " << c.kind);
            const std::wstring text = L"text " + std::to_wstring(c.kind);
            const std::wstring title = frame.GetImageWindow()->GetTitle().GetText();
            const std::wstring note = frame.GetImageWindow()->GetBandText().GetText();
            m_log.fields.clear();
            frame.SetStatusText(c.kind, text.c_str());
            if (screenShown && c.field >= 0) {
                EXPECT_EQ(m_log.LastField(c.field), text);
            } else {
                EXPECT_TRUE(m_log.fields.empty());
            }
            if (c.statusBar) {
                EXPECT_EQ(StatusPaneText(frame, c.kind), text);
            }
            EXPECT_EQ(std::wstring(frame.GetImageWindow()->GetTitle().GetText()), c.kind == 8 ? text : title);
            EXPECT_EQ(std::wstring(frame.GetImageWindow()->GetBandText().GetText()),
                      c.kind == 9 ? text : note);
        }
        // The screen status window's fields 7 and 8 are reached by kinds 6
        // and 7 only, never the status bar's indicator panes.
        Drop();
    }

    // The caption follows the image title outside the plain window.
    m_store.SetInt(L"FrameStyle", 0);
    CModesFrame& frame = Created();
    frame.EnterSimpleScreen();
    frame.SetImageTitle(L"photo.jpg", nullptr);
    EXPECT_EQ(Caption(frame.GetHandle()), L"photo.jpg - Pixavon");
}

TEST_F(MainFrameModes, ZoomTitleFormatLoadAndSkinReachTheImageAndScreenWindows)
{
    CModesFrame& frame = Created();
    ASSERT_NE(frame.GetScreenStatusWindow(), nullptr);
    struct Case
    {
        double zoom;
        const wchar_t* text;
    };
    const Case cases[] = {{100.0, L"100%"}, {33.4, L"33%"}, {66.6, L"67%"}, {0.0, L""}, {1600.0, L"1600%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        frame.SetZoomText(c.zoom);
        EXPECT_STREQ(frame.GetImageWindow()->GetTitleDetail(), c.text);
        EXPECT_EQ(m_log.LastField(2), c.text);
    }
    frame.SetTitleFormat(3);
    EXPECT_EQ(frame.GetImageWindow()->GetTitleFormat(), 3);
    frame.ShowLoadIndicator();
    frame.HideLoadIndicator();
    ASSERT_GE(m_log.loads.size(), 2u);
    EXPECT_TRUE(m_log.loads[m_log.loads.size() - 2]);
    EXPECT_FALSE(m_log.loads.back());
    EXPECT_FALSE(frame.GetScreenStatusWindow()->IsLoading());
    frame.OnSkinChanged();
    EXPECT_EQ(m_log.skins, 1);

    // Filling with no current image leaves the position and sizes empty.
    m_log.fields.clear();
    frame.UpdateScreenStatusWindow();
    for (int field : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(m_log.LastField(field), L"") << field;
}

TEST_F(MainFrameModes, ShowingAScreenWindowTwiceInTheSameModeShowsItOnce)
{
    CModesFrame& frame = Created();
    ASSERT_EQ(m_log.statusShows, 1);
    ASSERT_EQ(m_log.toolShows, 1);
    EXPECT_TRUE(frame.ShowScreenStatusWindow());
    EXPECT_TRUE(frame.ShowScreenToolWindow());
    EXPECT_EQ(m_log.statusShows, 1);
    EXPECT_EQ(m_log.toolShows, 1);
    // A new mode re-shows it in its new form.
    frame.EnterFullScreen(0);
    EXPECT_EQ(m_log.statusShows, 2);
    EXPECT_TRUE(frame.GetScreenStatusWindow()->IsFloating());
    const RECT monitor = MonitorOf(frame.GetHandle());
    const RECT status = WindowRect(*frame.GetScreenStatusWindow());
    const RECT tools = WindowRect(*frame.GetScreenToolWindow());
    EXPECT_EQ(status.top, monitor.top);
    EXPECT_EQ(tools.bottom, monitor.bottom);
    EXPECT_EQ(frame.GetScreenBarAtEdge(CFloatingWindow::kEdgeTop), CMainFrameContext::kStatusBar);
    EXPECT_EQ(frame.GetScreenBarAtEdge(CFloatingWindow::kEdgeBottom), CMainFrameContext::kToolBar);
    frame.LeaveScreenMode();
    EXPECT_FALSE(frame.GetScreenStatusWindow()->IsFloating());
    EXPECT_FALSE(frame.GetScreenToolWindow()->IsFloating());
    EXPECT_EQ(frame.GetScreenBarAtEdge(CFloatingWindow::kEdgeTop), 0);
}

TEST_F(MainFrameModes, TogglingTheScreenBarsSlidesThemOutAndInStepByStep)
{
    CModesFrame& frame = Created();
    frame.EnterFullScreen(0);
    CFloatingWindow* status = frame.GetScreenStatusWindow();
    CFloatingWindow* tools = frame.GetScreenToolWindow();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(tools, nullptr);
    const RECT monitor = MonitorOf(frame.GetHandle());
    ASSERT_TRUE(frame.IsScreenBarAtEdge(CMainFrameContext::kToolBar));
    ASSERT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));

    frame.ToggleScreenBars();
    ASSERT_TRUE(RunBarTimers(*status));
    ASSERT_TRUE(RunBarTimers(*tools));
    EXPECT_FALSE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));
    EXPECT_FALSE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    // One row stays on the screen.
    EXPECT_EQ(WindowRect(*status).bottom, monitor.top + 1);
    EXPECT_EQ(WindowRect(*tools).top, monitor.bottom - 1);

    frame.ToggleScreenBars();
    ASSERT_TRUE(RunBarTimers(*status));
    ASSERT_TRUE(RunBarTimers(*tools));
    EXPECT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));
    EXPECT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    EXPECT_EQ(WindowRect(*status).top, monitor.top);
    EXPECT_EQ(WindowRect(*tools).bottom, monitor.bottom);
}

TEST_F(MainFrameModes, LockAndAutoHideGoToTheBarTheContextAndTheSettings)
{
    CModesFrame& frame = Created();
    struct Case
    {
        int kind;
        const wchar_t* lockName;
        const wchar_t* autoHideName;
    };
    const Case cases[] = {
        {CMainFrameContext::kStatusBar, L"ScreenStatusBarLock", L"ScreenStatusBarAutoHide"},
        {CMainFrameContext::kToolBar, L"ScreenToolBarLock", L"ScreenToolBarAutoHide"},
        {CMainFrameContext::kInformationBar, L"ScreenInformationBarLock", L"ScreenInformationBarAutoHide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frame.SetScreenBarLock(c.kind, false);
        frame.SetScreenBarAutoHide(c.kind, false);
        EXPECT_FALSE(frame.GetContext()->IsBarLocked(c.kind));
        EXPECT_FALSE(frame.GetContext()->IsBarAutoHide(c.kind));
        int value = -1;
        EXPECT_TRUE(m_store.Settings().ReadInt(nullptr, c.lockName, &value));
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(m_store.Settings().ReadInt(nullptr, c.autoHideName, &value));
        EXPECT_EQ(value, 0);
        if (c.kind != CMainFrameContext::kInformationBar) {
            CFloatingWindow* bar = c.kind == CMainFrameContext::kStatusBar
                                       ? static_cast<CFloatingWindow*>(frame.GetScreenStatusWindow())
                                       : frame.GetScreenToolWindow();
            EXPECT_FALSE(bar->IsLocked());
            EXPECT_FALSE(bar->IsAutoHide());
        }
        frame.SetScreenBarLock(c.kind, true);
        EXPECT_TRUE(frame.GetContext()->IsBarLocked(c.kind));
    }
    // Other kinds change nothing.
    const CMainFrameContext before = *frame.GetContext();
    for (int kind : {0, 3, 8, -1}) {
        frame.SetScreenBarLock(kind, false);
        frame.SetScreenBarAutoHide(kind, true);
        EXPECT_FALSE(frame.SlideInScreenBar(kind));
        EXPECT_FALSE(frame.IsScreenBarShown(kind));
    }
    for (int bar : {1, 2, 4}) {
        EXPECT_EQ(frame.GetContext()->IsBarLocked(bar), before.IsBarLocked(bar));
        EXPECT_EQ(frame.GetContext()->IsBarAutoHide(bar), before.IsBarAutoHide(bar));
    }
}

TEST_F(MainFrameModes, TheCarouselExpandsAndShrinksOnlyInTheModernStyle)
{
    m_store.SetInt(L"FrameStyle", 0);
    CModesFrame& frame = Created();
    const int before = frame.GetContext()->GetCarouselShrinked();
    EXPECT_FALSE(frame.ExpandCarousel(before != 0));
    EXPECT_EQ(frame.GetContext()->GetCarouselShrinked(), before);

    frame.SetModernStyle(0, 0);
    ASSERT_EQ(frame.GetContext()->GetCarouselShrinked(), 0);
    m_log.carousel.clear();
    EXPECT_FALSE(frame.ExpandCarousel(true)) << "already expanded";
    EXPECT_TRUE(frame.ExpandCarousel(false));
    EXPECT_EQ(frame.GetContext()->GetCarouselShrinked(), 1);
    ASSERT_EQ(m_log.carousel.size(), 1u);
    EXPECT_TRUE(m_log.carousel[0]);
    EXPECT_TRUE(frame.GetScreenToolWindow()->IsCarouselShrunk());
    int value = -1;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"CarouselShrinked", &value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(frame.ExpandCarousel(true));
    EXPECT_FALSE(frame.GetScreenToolWindow()->IsCarouselShrunk());
}

TEST_F(MainFrameModes, TheFloatingWindowsGoAndComeWithTheFrameInFullScreen)
{
    CModesFrame& frame = Created();
    frame.EnterFullScreen(0);
    ASSERT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    ASSERT_TRUE(frame.GetMainSplitter()->IsInformationViewVisible());
    frame.HideMainWindow();
    EXPECT_FALSE(::IsWindowVisible(*frame.GetScreenStatusWindow()));
    EXPECT_FALSE(::IsWindowVisible(*frame.GetScreenToolWindow()));
    EXPECT_FALSE(frame.GetMainSplitter()->IsInformationViewVisible());
    frame.ShowMainWindow();
    EXPECT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kStatusBar));
    EXPECT_TRUE(frame.IsScreenBarShown(CMainFrameContext::kToolBar));
    EXPECT_TRUE(frame.GetMainSplitter()->IsInformationViewVisible());
    EXPECT_TRUE(frame.GetScreenStatusWindow()->IsFloating());

    // The views' toggles reach the frame.
    frame.GetThumbnailHost()->ToggleFullScreen();
    EXPECT_EQ(frame.GetScreenMode(), 0);
    frame.GetThumbnailHost()->ToggleScreenMode();
    EXPECT_EQ(frame.GetScreenMode(), 2);
}

TEST_F(MainFrameModes, TheScreenSaverShowsNeitherScreenWindowsNorInformation)
{
    CStartupOption startup;
    startup.SetRunMode(CStartupOption::kScreenSaver);
    m_environment.startup = &startup;
    CModesFrame& frame = Created();
    EXPECT_EQ(frame.GetScreenMode(), 2);
    EXPECT_TRUE(frame.IsFullScreen());
    EXPECT_EQ(frame.GetScreenStatusWindow(), nullptr);
    EXPECT_EQ(frame.GetScreenToolWindow(), nullptr);
    EXPECT_FALSE(frame.GetMainSplitter()->IsInformationViewVisible());
    EXPECT_TRUE(frame.GetMainSplitter()->IsImageWindowVisible());
    // Leaving keeps the popup a popup.
    frame.LeaveScreenMode();
    EXPECT_EQ(::GetWindowLongPtrW(frame.GetHandle(), GWL_STYLE) & WS_CAPTION, 0);
    Drop();
    m_environment.startup = nullptr;
}
