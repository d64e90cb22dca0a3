// Commands sent to the main frame as WM_COMMAND, over the real bars, panes
// and controller, with the settings under the test root: where each command
// goes (the frame's own handler, the image window, a generated range, the
// active view), what the run modes and an image package's permissions let
// through, and what the frame's handlers change and write.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/LaunchRecorder.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "window/core/SystemInfo.h"
#include "window/core/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace frame_command;

constexpr UINT kZoomIn = 30116;
constexpr UINT kPrevious = 30106;

// The program's dialogs and slider as the test scripts them.
class CScriptedServices final : public IFrameCommandServices
{
public:
    bool openAccepted = true;
    std::vector<std::wstring> openPaths;
    bool newWindow = false;
    int abouts = 0;
    bool sliderElsewhere = false;
    std::vector<bool> pauses;
    int uninstalls = 0;

    bool RunOpenDialog(HWND, CStringArray& paths, CFilter&, bool& inNewWindow, bool& useFilter) override
    {
        for (const std::wstring& path : openPaths)
            paths.Add(CString(path.c_str()));
        inNewWindow = newWindow;
        useFilter = false;
        return openAccepted;
    }
    void RunAboutDialog(HWND) override { ++abouts; }
    bool IsWallpaperSliderAvailable() override { return !sliderElsewhere; }
    bool IsWallpaperSliderRunningElsewhere() override { return sliderElsewhere; }
    void PauseWallpaperSlider(bool pause) override { pauses.push_back(pause); }
    bool Uninstall() override
    {
        ++uninstalls;
        return true;
    }
};

// The active view of a test: keeps every command that reaches it and takes
// each one.
class CRecordingView : public CView
{
public:
    std::vector<UINT> commands;
    LRESULT OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return 0;
    }
    void OnActivateView(bool, CView*, CView*) override {}
};

// The frame with the image window's command handling recorded.
class CCommandFrame final : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    std::vector<UINT> imageCommands;

protected:
    int ForwardImageCommand(WPARAM wParam, LPARAM) override
    {
        imageCommands.push_back(LOWORD(wParam));
        return 0;
    }
};

// The version the injected system reports.
OSVERSIONINFOW g_version{};
BOOL WINAPI ReportVersion(OSVERSIONINFOW* info)
{
    const DWORD size = info->dwOSVersionInfoSize;
    *info = g_version;
    info->dwOSVersionInfoSize = size;
    return TRUE;
}

// A system that tells the given version and has no version conditions to
// correct it.
std::unique_ptr<CSystemInfo> MakeSystem(DWORD major, DWORD minor, DWORD platform)
{
    g_version = OSVERSIONINFOW{};
    g_version.dwMajorVersion = major;
    g_version.dwMinorVersion = minor;
    g_version.dwPlatformId = platform;
    SystemInfoSource source = GetSystemInfoSource();
    source.getVersionEx = &ReportVersion;
    source.verSetConditionMask = nullptr;
    source.verifyVersionInfo = nullptr;
    return std::make_unique<CSystemInfo>(source);
}

class FrameCommands : public frame_test::CFrameCommandsTest<CCommandFrame>
{
protected:
    FrameCommands() : CFrameCommandsTest(L"FrameCommands") {}

    void SetUp() override
    {
        m_environment.commandServices = &m_services;
        CFrameCommandsTest::SetUp();
    }

    // The frame with the recording view active.
    CCommandFrame& WithRecordingView()
    {
        CCommandFrame& frame = Created();
        frame.SetActiveView(&m_view, false);
        return frame;
    }
    void Package(int save, int print, int copy, int wallpaper)
    {
        m_startup.SetRunMode(CStartupOption::kImagePackage);
        COutputControlSetting& control = m_startup.GetOutputControl();
        control.SetAllowSave(save);
        control.SetAllowPrint(print);
        control.SetAllowCopy(copy);
        control.SetAllowSetWallpaper(wallpaper);
    }
    int ReadGlobal(const wchar_t* key, int fallback = -12345)
    {
        int value = fallback;
        m_store.Settings().ReadInt(nullptr, key, &value);
        return value;
    }
    // A key of the layout section of the frame's style and screen mode.
    int ReadLayout(const wchar_t* key, int fallback = -12345)
    {
        const CMainFrameContext& context = *m_frame->GetContext();
        int value = fallback;
        m_store.Settings().ReadLayoutInt(
            CAppContext::GetLayoutSection(context.GetFrameStyle(), context.GetScreenMode()), key, &value);
        return value;
    }
    bool ViewGot(UINT id) const
    {
        for (UINT command : m_view.commands)
            if (command == id)
                return true;
        return false;
    }

    CRecordingView m_view;
    CScriptedServices m_services;
};

// --- the run-mode gate ---

struct GateCase
{
    const char* name;
    UINT id;
    int runMode;
    // Package permissions: save, print, copy, wallpaper.
    int save, print, copy, wallpaper;
    bool allowed;
};

TEST_F(FrameCommands, TheGateFollowsTheRunModeAndThePackagesPermissions)
{
    const GateCase cases[] = {
        {"the program runs everything", kListTiles, 0, 0, 0, 0, 0, true},
        {"the program prints", kPrint, 0, 0, 0, 0, 0, true},
        {"the screen saver runs nothing", kZoomIn, 2, 1, 1, 1, 1, false},
        {"the screen saver closes nothing", kClose, 2, 1, 1, 1, 1, false},
        {"a package never browses favorites", kAddToFavorites, 1, 1, 1, 1, 1, false},
        {"a package never changes panes", kExplorerPane, 1, 1, 1, 1, 1, false},
        {"a package never aligns panes", kThumbnailViewRight, 1, 1, 1, 1, 1, false},
        {"a package never pauses the slider", kTrayPause, 1, 1, 1, 1, 1, false},
        {"a package never uninstalls", kUninstall, 1, 1, 1, 1, 1, false},
        {"a package never opens a favorite", 42001, 1, 1, 1, 1, 1, false},
        {"a package never runs a history entry", 45999, 1, 1, 1, 1, 1, false},
        {"a package runs its own pictures' commands", kClose, 1, 0, 0, 0, 0, true},
        {"a package with printing prints", kPrint, 1, 0, 1, 0, 0, true},
        {"a package without printing does not print", kPrint, 1, 1, 0, 1, 1, false},
        {"nor previews the print", kPrintPreview, 1, 1, 0, 1, 1, false},
        {"nor sets the printer up", kPrintSetup, 1, 1, 0, 1, 1, false},
        {"nor prints a batch", kBatchPrint, 1, 1, 0, 1, 1, false},
        {"a package with saving saves", kSave, 1, 1, 0, 0, 0, true},
        {"a package without saving does not save", kSave, 1, 0, 1, 1, 1, false},
        {"nor converts", kBatchConvert, 1, 0, 1, 1, 1, false},
        {"nor copies to a folder", 44201, 1, 0, 1, 1, 1, false},
        {"nor saves through an explorer", 44800, 1, 0, 1, 1, 1, false},
        {"a package with the wallpaper centres", kWallpaperCenter, 1, 0, 0, 0, 1, true},
        {"a package without the wallpaper does not centre", kWallpaperCenter, 1, 1, 1, 1, 0, false},
        {"nor stretch", kWallpaperStretch, 1, 1, 1, 1, 0, false},
        {"nor tile", kWallpaperTile, 1, 1, 1, 1, 0, false},
        {"nor fit the picture", kWallpaperFitPicture, 1, 1, 1, 1, 0, false},
        {"nor fit the desktop", kWallpaperFitDesktop, 1, 1, 1, 1, 0, false},
        {"nor restore", kWallpaperRestore, 1, 1, 1, 1, 0, false},
        {"a package with copying copies", kCopy, 1, 0, 0, 1, 0, true},
        {"a package without copying does not copy", kCopy, 1, 1, 1, 0, 1, false},
        {"nor cut", kCut, 1, 1, 1, 0, 1, false},
        {"nor copy the address", kCopyAddress, 1, 1, 1, 0, 1, false},
        {"nor copy the picture's pixels", 30491, 1, 1, 1, 0, 1, false},
        {"a package with copying copies the pixels", 30491, 1, 0, 0, 1, 0, true},
        {"a package never moves a picture out", 30182, 1, 1, 1, 1, 1, false},
        {"nor copies one out", 30183, 1, 1, 1, 1, 1, false},
        {"nor lists one for the slider", 30203, 1, 1, 1, 1, 1, false},
        {"nor shows one in the explorer pane", 30216, 1, 1, 1, 1, 1, false},
        {"the program moves, copies and lists pictures", 30182, 0, 0, 0, 0, 0, true},
        {"the screen saver copies nothing", 30491, 2, 1, 1, 1, 1, false},
    };
    CCommandFrame& frame = Created();
    for (const GateCase& row : cases) {
        SCOPED_TRACE(row.name);
        m_startup.SetRunMode(row.runMode);
        COutputControlSetting& control = m_startup.GetOutputControl();
        control.SetAllowSave(row.save);
        control.SetAllowPrint(row.print);
        control.SetAllowCopy(row.copy);
        control.SetAllowSetWallpaper(row.wallpaper);
        EXPECT_EQ(frame.IsCommandAllowed(row.id), row.allowed);
    }
}

TEST_F(FrameCommands, WhatAPackageWithholdsReachesNoView)
{
    const UINT withheld[] = {kPrint,
                             kPrintPreview,
                             kSave,
                             kWallpaperFitDesktop,
                             kWallpaperFitPicture,
                             kWallpaperCenter,
                             kWallpaperTile,
                             kWallpaperStretch,
                             kCopy,
                             kCut,
                             kCopyAddress};
    Package(0, 0, 0, 0);
    WithRecordingView();
    for (UINT id : withheld) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Send(id), 0);
        EXPECT_FALSE(ViewGot(id));
    }
    // Dragging the items out would copy them as well.
    EXPECT_FALSE(m_frame->IsCopyOutAllowed());
    EXPECT_FALSE(m_frame->GetThumbnailHost()->IsDragOutAllowed());
}

TEST_F(FrameCommands, WhatAPackageAllowsReachesTheViewAsInTheProgram)
{
    const UINT passed[] = {kPrint, kPrintPreview, kSave, kWallpaperFitDesktop, kWallpaperTile, kCopy, kCut};
    for (int runMode : {0, 1}) {
        SCOPED_TRACE(runMode);
        if (runMode == 1)
            Package(1, 1, 1, 1);
        m_view.commands.clear();
        WithRecordingView();
        for (UINT id : passed) {
            Send(id);
            EXPECT_TRUE(ViewGot(id)) << id;
        }
        EXPECT_TRUE(m_frame->IsCopyOutAllowed());
        EXPECT_TRUE(m_frame->GetThumbnailHost()->IsDragOutAllowed());
        m_frame->SetActiveView(nullptr, false);
        m_frame->DestroyQuietly();
        m_frame.reset();
    }
}

TEST_F(FrameCommands, TheScreenSaverHandsEveryCommandToTheActiveView)
{
    m_startup.SetRunMode(CStartupOption::kScreenSaver);
    CCommandFrame& frame = WithRecordingView();
    for (UINT id : {kExplorerPane, kZoomIn, kAutoSort, kClose}) {
        Send(id);
        EXPECT_TRUE(ViewGot(id)) << id;
    }
    EXPECT_TRUE(frame.imageCommands.empty());
    EXPECT_EQ(ReadGlobal(L"AutoSort"), -12345);
}

// --- the travel of a command ---

TEST_F(FrameCommands, ImageCommandsGoToTheImageWindowWhateverViewIsActive)
{
    CCommandFrame& frame = WithRecordingView();
    const UINT image[] = {30113, 30115, kZoomIn, 30117, 30118, 30123, 30127, 30133, 30140, 30142,
                          30164, 30238, 30239,   30253, 30269, 30276, 30280, 30368, 30371, 30395,
                          30396, 30400, 30402,   30465, 30466, 30492, 30493, 30498, 30501};
    for (UINT id : image)
        EXPECT_EQ(Send(id), 0) << id;
    EXPECT_EQ(frame.imageCommands, std::vector<UINT>(std::begin(image), std::end(image)));
    EXPECT_TRUE(m_view.commands.empty());
}

TEST_F(FrameCommands, CommandsTheFrameDoesNotTakeGoToTheActiveView)
{
    CCommandFrame& frame = WithRecordingView();
    // Zoom Lock is the image window's only as the active view.
    for (UINT id : {kPrevious, 30484u, 30168u, 30203u, 46801u, 46950u})
        Send(id);
    EXPECT_EQ(m_view.commands, (std::vector<UINT>{kPrevious, 30484u, 30168u, 30203u, 46801u, 46950u}));
    EXPECT_TRUE(frame.imageCommands.empty());
}

TEST_F(FrameCommands, WithTheImageViewActiveTheImageWindowTakesTheRest)
{
    CCommandFrame& frame = Created();
    ASSERT_EQ(frame.GetActiveView(), static_cast<CView*>(frame.GetImageView()));
    Send(30484);
    Send(kPrevious);
    EXPECT_EQ(frame.imageCommands, (std::vector<UINT>{30484u, kPrevious}));
}

TEST_F(FrameCommands, IdsOfTheGeneratedRangesReachNoViewWhenNoEntryHasThem)
{
    // Nothing is listed in this world: every index is beyond its list.
    CCommandFrame& frame = WithRecordingView();
    const UINT ids[] = {40001, 40999, 41500, 42001, 43999, 44001, 45999, 46001, 46200, 46201, 46400,
                        46401, 46600, 46601, 46800, 47001, 47100, 47101, 47200, 47201, 47300};
    for (UINT id : ids)
        EXPECT_EQ(Send(id), 0) << id;
    EXPECT_TRUE(m_view.commands.empty());
    EXPECT_TRUE(frame.imageCommands.empty());
    EXPECT_FALSE(m_controller.IsOpen());
}

// --- the frame's own commands ---

struct ToggleCase
{
    const char* name;
    UINT id;
    const wchar_t* key;
    bool layoutKey;
};

TEST_F(FrameCommands, ToggleCommandsFlipTheirSettingAndWriteItAtOnce)
{
    const ToggleCase cases[] = {
        {"auto rebuild", kAutoRebuild, L"AutoRebuild", false},
        {"auto sort", kAutoSort, L"AutoSort", false},
        {"stay on top", kStayOnTop, L"StayOnTop", false},
        {"address bar", kAddressBar, L"ShowAddressBar", false},
        {"status bar", kStatusBar, L"ShowStatus", true},
        {"tool bar", kToolBar, L"ShowToolBar", true},
        {"explorer", kExplorerPane, L"ShowFolderView", true},
        {"thumbnail", kThumbnailPane, L"ShowThumbnail", true},
        {"properties", kPropertiesPane, L"ShowInformationView", true},
        {"shrink tool bar", kShrinkToolBar, L"ToolShrinked", true},
        {"shrink carousel", kShrinkCarousel, L"CarouselShrinked", true},
    };
    WithRecordingView();
    for (const ToggleCase& row : cases) {
        SCOPED_TRACE(row.name);
        Send(row.id);
        const int first = row.layoutKey ? ReadLayout(row.key) : ReadGlobal(row.key);
        Send(row.id);
        const int second = row.layoutKey ? ReadLayout(row.key) : ReadGlobal(row.key);
        EXPECT_TRUE((first == 0 && second == 1) || (first == 1 && second == 0)) << first << " " << second;
        EXPECT_FALSE(ViewGot(row.id));
    }
}

TEST_F(FrameCommands, ValueCommandsSetTheirValue)
{
    struct Row
    {
        UINT id;
        const wchar_t* key;
        int value;
        bool layoutKey;
    };
    const Row rows[] = {
        {kOrganizeImageMode, L"OperationMode", 1, false},
        {kSearchImageMode, L"OperationMode", 0, false},
        {kDontDisturb, L"InteractionMode", 1, false},
        {kInteractive, L"InteractionMode", 0, false},
        {kHistogramRed, L"HistogramType", 3, false},
        {kHistogramGreen, L"HistogramType", 2, false},
        {kHistogramBlue, L"HistogramType", 1, false},
        {kHistogramBrightness, L"HistogramType", 0, false},
        {kExtraLargeIcon, L"ToolSize", 3, true},
        {kSmallIcon, L"ToolSize", 0, true},
        {kMediumIcon, L"ToolSize", 1, true},
        {kLargeIcon, L"ToolSize", 2, true},
    };
    CCommandFrame& frame = WithRecordingView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Send(row.id);
        EXPECT_EQ(row.layoutKey ? ReadLayout(row.key) : ReadGlobal(row.key), row.value);
    }
    EXPECT_EQ(frame.GetContext()->GetToolSize(), 2);
    EXPECT_EQ(frame.GetContext()->GetHistogramType(), 0);
}

struct TilesCase
{
    const char* name;
    DWORD major, minor, platform;
    bool tiles;
};

TEST_F(FrameCommands, TilesNeedWindowsXpOrLater)
{
    const TilesCase cases[] = {
        {"Windows 95", 4, 0, VER_PLATFORM_WIN32_WINDOWS, false},
        {"Windows 98", 4, 10, VER_PLATFORM_WIN32_WINDOWS, false},
        {"Windows NT 4", 4, 0, VER_PLATFORM_WIN32_NT, false},
        {"Windows 2000", 5, 0, VER_PLATFORM_WIN32_NT, false},
        {"Windows XP", 5, 1, VER_PLATFORM_WIN32_NT, true},
        {"Windows 7", 6, 1, VER_PLATFORM_WIN32_NT, true},
        {"Windows 10", 10, 0, VER_PLATFORM_WIN32_NT, true},
        {"another platform", 1, 0, 3, false},
    };
    CCommandFrame& frame = WithRecordingView();
    CThumbnailView* view = frame.GetThumbnailView();
    ASSERT_NE(view, nullptr);
    for (const TilesCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CSystemInfo> system = MakeSystem(row.major, row.minor, row.platform);
        frame.SetSystemInfo(system.get());
        Send(kListDetails);
        ASSERT_EQ(view->GetContext().GetThumbnailStyle(), 3);
        Send(kListTiles);
        EXPECT_EQ(view->GetContext().GetThumbnailStyle(), row.tiles ? 4 : 3);
        frame.SetSystemInfo(nullptr);
    }
}

TEST_F(FrameCommands, AListStyleShowsTheHiddenThumbnailViewAndOnlyInTheWindow)
{
    CCommandFrame& frame = WithRecordingView();
    CThumbnailView* view = frame.GetThumbnailView();
    ASSERT_NE(view, nullptr);
    Send(kListSmallIcons);
    ASSERT_EQ(view->GetContext().GetThumbnailStyle(), 2);
    if (frame.GetContext()->GetShowThumbnail() != 0)
        Send(kThumbnailPane);
    ASSERT_EQ(frame.GetContext()->GetShowThumbnail(), 0);
    Send(kListLargeIcons);
    EXPECT_EQ(view->GetContext().GetThumbnailStyle(), 1);
    EXPECT_EQ(frame.GetContext()->GetShowThumbnail(), 1);
    EXPECT_EQ(ReadLayout(L"ShowThumbnail"), 1);

    frame.GetContext()->SetScreenMode(2);
    Send(kListThumbnails);
    Send(kExplorerPane);
    Send(kStyleImage);
    frame.GetContext()->SetScreenMode(0);
    EXPECT_EQ(view->GetContext().GetThumbnailStyle(), 1);
    EXPECT_EQ(frame.GetContext()->GetShowThumbnail(), 1);
}

TEST_F(FrameCommands, EscapeInAFullScreenEnteredToShowOneLocationClosesTheProgram)
{
    CCommandFrame& frame = WithRecordingView();
    frame.GetContext()->SetScreenMode(2);
    frame.GetContext()->SetExitOnLeave(1);
    const HWND window = frame.GetHandle();
    Send(kEscape);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(FrameCommands, ExitClosesTheProgramUnlessTheSliderRuns)
{
    m_host.sliderRunning = true;
    CCommandFrame& frame = WithRecordingView();
    const HWND window = frame.GetHandle();
    Send(kExit);
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_FALSE(frame.IsMainWindowVisible());
    m_host.sliderRunning = false;
    Send(kExit);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(FrameCommands, OptimizedLoadingAsksBeforeItGoesOnAndNotBeforeItGoesOff)
{
    WithRecordingView();
    m_host.agree = false;
    Send(kOptimizedLoading);
    EXPECT_EQ(m_controller.GetOptimizedMode(), 0);
    EXPECT_EQ(ReadGlobal(L"OptimizedMode"), -12345);
    m_host.agree = true;
    Send(kOptimizedLoading);
    EXPECT_EQ(m_controller.GetOptimizedMode(), 1);
    EXPECT_EQ(ReadGlobal(L"OptimizedMode"), 1);
    Send(kOptimizedLoading);
    EXPECT_EQ(m_controller.GetOptimizedMode(), 0);
    EXPECT_EQ(ReadGlobal(L"OptimizedMode"), 0);
    EXPECT_EQ(m_host.asked, (std::vector<std::wstring>{L"OptimizedModeConfirm", L"OptimizedModeConfirm"}));
}

TEST_F(FrameCommands, ScreenBarLocksAndAutoHideWorkOnlyInFullScreen)
{
    CCommandFrame& frame = WithRecordingView();
    CMainFrameContext& context = *frame.GetContext();
    const bool locked = context.IsBarLocked(2);
    const bool autoHide = context.IsBarAutoHide(4);
    Send(kLockToolBar);
    Send(kAutoHideProperties);
    EXPECT_EQ(context.IsBarLocked(2), locked);
    EXPECT_EQ(context.IsBarAutoHide(4), autoHide);
    EXPECT_EQ(ReadGlobal(L"ScreenToolBarLock"), -12345);

    context.SetScreenMode(2);
    Send(kLockToolBar);
    Send(kAutoHideProperties);
    context.SetScreenMode(0);
    EXPECT_EQ(context.IsBarLocked(2), !locked);
    EXPECT_EQ(context.IsBarAutoHide(4), !autoHide);
    EXPECT_EQ(ReadGlobal(L"ScreenToolBarLock"), locked ? 0 : 1);
    EXPECT_EQ(ReadGlobal(L"ScreenInformationBarAutoHide"), autoHide ? 0 : 1);
}

// --- what the commands ask of the program ---

TEST_F(FrameCommands, OpenOpensTheDialogsPathsHereOrInANewInstance)
{
    test::CPhotoFolder folder{1};
    test::CLaunchRecorder launches;
    WithRecordingView();
    m_services.openAccepted = false;
    m_services.openPaths = {folder.Path().GetText()};
    Send(kOpen);
    EXPECT_FALSE(m_controller.IsOpen());

    m_services.openAccepted = true;
    m_services.newWindow = true;
    // Every address the dialog gives goes to the new instance.
    m_services.openPaths = {folder.Path().GetText(), L"C:\\second address"};
    Send(kOpen);
    ASSERT_EQ(launches.launches.size(), 1u);
    EXPECT_NE(launches.launches[0].parameters.find(folder.Path().GetText()), std::wstring::npos);
    EXPECT_NE(launches.launches[0].parameters.find(L"C:\\second address"), std::wstring::npos);
    EXPECT_FALSE(m_controller.IsOpen());
    m_services.openPaths = {folder.Path().GetText()};

    m_services.newWindow = false;
    Send(kOpen);
    EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.IsOpen(); }, 5000));
    EXPECT_EQ(launches.launches.size(), 1u);
}

TEST_F(FrameCommands, TheTrayMenuPausesAndStopsOnlyTheSliderOfThisProcess)
{
    m_host.sliderRunning = true;
    WithRecordingView();
    Send(kTrayPause);
    Send(kTrayResume);
    EXPECT_EQ(m_services.pauses, (std::vector<bool>{true, false}));

    m_services.sliderElsewhere = true;
    Send(kStopWallpaperSlider);
    EXPECT_EQ(m_host.sliderStops, 0);
    m_services.sliderElsewhere = false;
    Send(kStopWallpaperSlider);
    EXPECT_EQ(m_host.sliderStops, 1);
    EXPECT_EQ(m_store.Settings().GetEnableWallpaperSlider(), 0);
}

TEST_F(FrameCommands, UninstallAsksFirstAndEndsTheWindowWhenDone)
{
    CCommandFrame& frame = WithRecordingView();
    const HWND window = frame.GetHandle();
    m_boxes.answer = IDNO;
    Send(kUninstall);
    EXPECT_EQ(m_services.uninstalls, 0);
    EXPECT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_TRUE(::IsWindow(window));
    m_boxes.answer = IDYES;
    Send(kUninstall);
    EXPECT_EQ(m_services.uninstalls, 1);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(FrameCommands, WithoutTheProgramsServicesItsCommandsDoNothing)
{
    m_environment.commandServices = nullptr;
    CCommandFrame& frame = WithRecordingView();
    for (UINT id : {kOpen, kAbout, kTrayPause, kUninstall})
        EXPECT_EQ(Send(id), 0) << id;
    EXPECT_TRUE(::IsWindow(frame.GetHandle()));
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_TRUE(m_view.commands.empty());
}

} // namespace
