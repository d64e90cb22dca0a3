#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameModes.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupBuilder.h"
#include "appcore/startup/StartupOption.h"
#include "base/system/CommandLine.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "controls/visual/VisualManager.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/controls/WindowDpi.h"
#include "window/core/Monitor.h"

namespace {

constexpr DWORD kFrameEdges = WS_CAPTION | WS_THICKFRAME;

// The looks the panes take: client edges in the classic window, flat in the
// modern one, flat and without the thumbnails' scroll bars in full screen.
enum PaneLook
{
    kClassicLook = 0,
    kModernLook = 1,
    kFullScreenLook = 2,
};

void SetClientEdge(HWND window, bool on)
{
    if (window == nullptr)
        return;
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = on ? (style | WS_EX_CLIENTEDGE) : (style & ~LONG_PTR(WS_EX_CLIENTEDGE));
    if (wanted == style)
        return;
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A rectangle no monitor shows is moved into the work area of the monitor
// nearest to the window, so that leaving full screen never loses it.
void KeepOnScreen(HWND window, RECT& rect)
{
    if (::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr)
        return;
    RECT work{};
    if (!CMonitor(window).GetWorkAreaRect(&work))
        return;
    const int width = std::min<int>(rect.right - rect.left, work.right - work.left);
    const int height = std::min<int>(rect.bottom - rect.top, work.bottom - work.top);
    rect.left = work.left + (work.right - work.left - width) / 2;
    rect.top = work.top + (work.bottom - work.top - height) / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

} // namespace

// --- the start-up switches ---

uint32_t CMainFrameModes::GetStartupStyleBits() const
{
    if (m_frame.m_environment.startup != nullptr)
        return m_frame.m_environment.startup->GetStyle().GetStyleBits();
    // Without the start-up record the switches alone say what they ask.
    if (m_frame.m_environment.switches == nullptr)
        return 0;
    CStartupStyle style;
    style.SetStyleBits(0);
    CStartupBuilder::ApplyStyleSwitches(*m_frame.m_environment.switches, style);
    return style.GetStyleBits();
}

bool CMainFrameModes::IsWallpaperOnlyStart() const
{
    return (m_frame.m_environment.startup != nullptr && m_frame.m_environment.startup->IsWallpaperOnly()) ||
           (m_frame.m_environment.switches != nullptr && m_frame.m_environment.switches->HasSwitch(L"-w"));
}

void CMainFrameModes::ApplyStartupLayout()
{
    ApplyBars(1);
    SetStartupVisualStyle();
    m_frame.InitPlacement();
    SetStartupScreenMode();
    if (m_frame.m_context.GetStayOnTop() != 0)
        SetTopMost(true);
    m_frame.UpdateTitle();
}

void CMainFrameModes::SetStartupVisualStyle()
{
    CVisualManager* manager = GetVisualManager();
    if (manager == nullptr)
        return;
    const uint32_t bits = GetStartupStyleBits();
    int style = m_frame.m_context.GetFrameStyle();
    int mode = m_frame.m_context.GetScreenMode();
    if ((bits & CStartupStyle::kFullScreen) != 0 || m_frame.GetRunMode() == CStartupOption::kScreenSaver) {
        mode = kFullScreenMode;
    } else if ((bits & CStartupStyle::kOpenInImageScreen) != 0) {
        mode =
            m_frame.m_context.GetPreferredScreenMode() == kFullScreenMode ? kFullScreenMode : kSimpleScreen;
    } else {
        if ((bits & CStartupStyle::kModernFrameRequested) != 0)
            style = 1;
        else if ((bits & CStartupStyle::kClassicFrameRequested) != 0)
            style = 0;
        const bool chosen =
            (bits & (CStartupStyle::kModernFrameRequested | CStartupStyle::kClassicFrameRequested)) != 0;
        if ((bits & CStartupStyle::kImageScreen) != 0)
            mode = kSimpleScreen;
        else if ((bits & CStartupStyle::kBrowseScreen) != 0 || !chosen)
            mode = kWindowMode;
    }
    manager->SetMode(style == 1 || mode == kFullScreenMode ? 1 : 0, mode == kFullScreenMode ? 1 : 0);
}

void CMainFrameModes::SetStartupScreenMode()
{
    const uint32_t bits = GetStartupStyleBits();
    if ((bits & CStartupStyle::kFullScreen) != 0 || m_frame.GetRunMode() == CStartupOption::kScreenSaver) {
        EnterFullScreen(0, 1);
    } else if ((bits & CStartupStyle::kOpenInImageScreen) != 0) {
        if (m_frame.m_context.GetPreferredScreenMode() == kFullScreenMode)
            EnterFullScreen(0, 1);
        else
            EnterSimpleScreen(1);
    } else if ((bits & (CStartupStyle::kModernFrameRequested | CStartupStyle::kClassicFrameRequested)) != 0) {
        int mode = m_frame.m_context.GetScreenMode();
        if ((bits & CStartupStyle::kImageScreen) != 0)
            mode = kSimpleScreen;
        else if ((bits & CStartupStyle::kBrowseScreen) != 0)
            mode = kWindowMode;
        if ((bits & CStartupStyle::kModernFrameRequested) != 0)
            SetModernStyle(mode, 1, 1);
        else
            SetClassicStyle(mode, 1, 1);
    } else if ((bits & CStartupStyle::kImageScreen) != 0) {
        EnterSimpleScreen(1);
    } else {
        // The wallpaper slider alone: the window stays hidden, its deferred
        // placement waiting for the first show.
        if (IsWallpaperOnlyStart())
            m_frame.m_shown = 0;
        LeaveScreenMode(1);
    }
}

// --- switching ---

void CMainFrameModes::SetClassicStyle(int screenMode, int exitOnLeave, int initial)
{
    m_frame.m_context.SetExitOnLeave(exitOnLeave);
    SwitchLayout(0, screenMode, initial);
}

void CMainFrameModes::SetModernStyle(int screenMode, int exitOnLeave, int initial)
{
    m_frame.m_context.SetExitOnLeave(exitOnLeave);
    SwitchLayout(1, screenMode, initial);
}

void CMainFrameModes::EnterFullScreen(int exitOnLeave, int initial)
{
    m_frame.m_context.SetExitOnLeave(exitOnLeave);
    SwitchLayout(m_frame.m_context.GetFrameStyle(), kFullScreenMode, initial);
}

void CMainFrameModes::EnterSimpleScreen(int initial)
{
    SwitchLayout(m_frame.m_context.GetFrameStyle(), kSimpleScreen, initial);
}

void CMainFrameModes::LeaveScreenMode(int initial)
{
    SwitchLayout(m_frame.m_context.GetFrameStyle(), kWindowMode, initial);
}

void CMainFrameModes::ToggleScreenMode()
{
    if (m_frame.m_context.GetScreenMode() != kWindowMode) {
        LeaveScreenMode();
        return;
    }
    if (m_frame.GetRunMode() == CStartupOption::kImagePackage ||
        m_frame.m_context.GetPreferredScreenMode() != kSimpleScreen)
        EnterFullScreen(0);
    else
        EnterSimpleScreen();
}

void CMainFrameModes::ToggleFullScreen()
{
    if (m_frame.m_context.GetScreenMode() != kFullScreenMode) {
        EnterFullScreen(m_frame.m_context.GetExitOnLeave());
        return;
    }
    // Started with "/f /x": full screen is the program; Escape ends it.
    if ((GetStartupStyleBits() & CStartupStyle::kExitOnLeaveFullScreen) != 0)
        return;
    LeaveScreenMode();
}

int CMainFrameModes::GetScreenMode() const
{
    return m_frame.m_context.GetScreenMode();
}

bool CMainFrameModes::IsFullScreen() const
{
    return m_frame.m_context.GetFullScreenApplied() != 0;
}

bool CMainFrameModes::IsExitOnLeave() const
{
    if (m_frame.m_context.GetScreenMode() != kFullScreenMode)
        return false;
    const uint32_t bits = GetStartupStyleBits();
    const uint32_t both = CStartupStyle::kFullScreen | CStartupStyle::kExitOnLeaveFullScreen;
    return (bits & both) == both || m_frame.m_context.GetExitOnLeave() != 0;
}

void CMainFrameModes::ApplyScreenCommand(int kind)
{
    switch (kind) {
    case kScreenCommandFullScreen:
        EnterFullScreen(0);
        break;
    case kScreenCommandSimpleScreen:
        EnterSimpleScreen();
        break;
    case kScreenCommandWindow:
        LeaveScreenMode();
        break;
    case kScreenCommandModern:
        SetModernStyle(m_frame.m_context.GetScreenMode(), 0);
        break;
    case kScreenCommandClassic:
        SetClassicStyle(m_frame.m_context.GetScreenMode(), 0);
        break;
    default:
        break;
    }
}

void CMainFrameModes::ShowInScreenMode(int kind)
{
    ApplyScreenCommand(kind);
    m_frame.ShowMainWindow();
}

void CMainFrameModes::SetTopMost(bool topMost)
{
    if (m_frame.GetHandle() == nullptr)
        return;
    ::SetWindowPos(m_frame.GetHandle(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMainFrameModes::SetVisualStyle()
{
    CVisualManager* manager = GetVisualManager();
    if (manager == nullptr)
        return;
    const int mode = m_frame.m_context.GetScreenMode();
    manager->SetMode(m_frame.m_context.GetFrameStyle() == 1 || mode == kFullScreenMode ? 1 : 0,
                     mode == kFullScreenMode ? 1 : 0);
}

void CMainFrameModes::SwitchLayout(int frameStyle, int screenMode, int initial)
{
    m_switchingLayout = 1;
    LoadLayout(frameStyle, screenMode);
    if (m_frame.m_context.GetFullScreenApplied() != 0) {
        if (screenMode == kFullScreenMode) {
            // Only the style changed: full screen stays, and so does its
            // layout, which must keep following size changes.
            m_switchingLayout = 0;
            return;
        }
        SetFullScreen(false, initial);
    } else if (screenMode == kFullScreenMode) {
        SetFullScreen(true, initial);
    } else {
        ApplyFrameStyle();
    }
    m_switchingLayout = 0;
    m_frame.RestorePaneSizes();
    m_frame.UpdateTitle();
    m_frame.UpdateLayout();
}

void CMainFrameModes::LoadLayout(int frameStyle, int screenMode)
{
    if (m_frame.m_mainSplitter.GetHandle() != nullptr)
        m_frame.SavePaneSizes();
    m_frame.m_context.SetFrameStyle(frameStyle);
    m_frame.m_context.SetScreenMode(screenMode);
    SetVisualStyle();
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->LoadLayoutSettings(
            frameStyle, screenMode,
            m_frame.GetHandle() != nullptr ? GetDisplaySizeClass(m_frame.GetHandle()) : 0, m_frame.m_context);
}

void CMainFrameModes::SetPaneBorders(int look)
{
    CImageWindow* imageWindow = m_frame.m_mainSplitter.GetImageWindow();
    if (imageWindow->GetHandle() != nullptr)
        imageWindow->SetBorderless(look != kClassicLook);
    if (CThumbnailView* thumbnails = m_frame.m_mainSplitter.GetThumbnailView())
        if (thumbnails->GetHandle() != nullptr)
            thumbnails->SetBorderAndScrollBars(look == kClassicLook ? 1 : 0, look == kFullScreenLook ? 0 : 1);
    if (CFolderView* folders = m_frame.m_mainSplitter.GetFolderView())
        SetClientEdge(folders->GetHandle(), look == kClassicLook);
}

void CMainFrameModes::RestoreActiveView()
{
    CView* saved = m_savedActiveView;
    m_savedActiveView = nullptr;
    if (saved == nullptr)
        return;
    if (saved == m_frame.GetImageView() && m_frame.m_mainSplitter.IsImageWindowVisible())
        m_frame.SetActiveView(saved);
    else if (saved == m_frame.GetThumbnailView() && m_frame.m_mainSplitter.IsThumbnailViewVisible())
        m_frame.SetActiveView(saved);
}

void CMainFrameModes::ApplyFrameStyle()
{
    if (m_frame.m_context.GetFrameStyle() == 1) {
        m_savedActiveView = m_frame.GetActiveView();
        SetPaneBorders(kModernLook);
        ApplyBars(0);
    } else {
        SetPaneBorders(kClassicLook);
        ApplyBars(1);
        RestoreActiveView();
    }
    // A placement deferred at start-up waits while the window is hidden.
    if (m_frame.m_placementKept != 0 && m_frame.m_shown != 0 && m_frame.GetHandle() != nullptr) {
        m_frame.m_placementKept = 0;
        ::SetWindowPlacement(m_frame.GetHandle(), &m_frame.m_savedPlacement);
    }
}

void CMainFrameModes::SetFullScreen(bool on, int initial)
{
    const bool active = m_frame.m_context.GetFullScreenApplied() != 0;
    m_frame.m_context.SetFullScreenApplied(on ? 1 : 0);
    if (on) {
        if (active)
            return;
        m_savedActiveView = m_frame.GetActiveView();
        SetPaneBorders(kFullScreenLook);
        ApplyBars(1);
        SetFullScreenWindow(true, initial);
        m_frame.StartCursorTimer();
        return;
    }
    if (!active)
        return;
    m_frame.ShowMouseCursor();
    SetPaneBorders(m_frame.m_context.GetFrameStyle() == 1 ? kModernLook : kClassicLook);
    SetFullScreenWindow(false, initial);
    ApplyBars(0);
    RestoreActiveView();
}

void CMainFrameModes::SetFullScreenWindow(bool on, int initial)
{
    if (m_frame.GetHandle() == nullptr)
        return;
    m_fullScreenInitial = initial;
    if (on) {
        // At start-up the placement the window was meant to get is kept;
        // otherwise the window's own goes back when full screen ends.
        if (initial == 0 || m_frame.m_placementKept == 0) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof(placement);
            if (::GetWindowPlacement(m_frame.GetHandle(), &placement))
                m_frame.m_savedPlacement = placement;
        }
        if (initial != 0)
            m_frame.m_placementKept = 0;
        m_frame.ModifyStyle(kFrameEdges, 0);
        RECT monitor{};
        if (!CMonitor(m_frame.GetHandle()).GetMonitorRect(&monitor))
            ::SetRect(&monitor, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        const HWND after = m_frame.m_context.GetStayOnTop() != 0 ? HWND_TOPMOST : HWND_NOTOPMOST;
        const UINT flags = SWP_FRAMECHANGED | (m_frame.m_shown != 0 ? 0u : SWP_NOACTIVATE);
        ::SetWindowPos(m_frame.GetHandle(), after, monitor.left, monitor.top, monitor.right - monitor.left,
                       monitor.bottom - monitor.top, flags);
        if (m_frame.m_shown != 0) {
            if (initial != 0)
                m_frame.ShowCloaked(SW_SHOWMAXIMIZED);
            else
                ::ShowWindow(m_frame.GetHandle(), SW_SHOWMAXIMIZED);
            // A maximized window keeps to the work area: the captionless
            // window must cover the whole monitor.
            RECT now{};
            ::GetWindowRect(m_frame.GetHandle(), &now);
            if (!::EqualRect(&now, &monitor))
                ::SetWindowPos(m_frame.GetHandle(), after, monitor.left, monitor.top,
                               monitor.right - monitor.left, monitor.bottom - monitor.top, SWP_NOACTIVATE);
        }
        ::InvalidateRect(m_frame.GetHandle(), nullptr, TRUE);
        return;
    }
    // The screen saver's window is a popup and stays one.
    if (m_frame.GetRunMode() != CStartupOption::kScreenSaver)
        m_frame.ModifyStyle(0, kFrameEdges);
    ::SetWindowPos(m_frame.GetHandle(), m_frame.m_context.GetStayOnTop() != 0 ? HWND_TOPMOST : HWND_NOTOPMOST,
                   0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RestoreFullScreenPlacement();
    ::InvalidateRect(m_frame.GetHandle(), nullptr, TRUE);
}

void CMainFrameModes::RestoreFullScreenPlacement()
{
    WINDOWPLACEMENT placement = m_frame.m_savedPlacement;
    RECT& rect = placement.rcNormalPosition;
    if (placement.length != sizeof(placement) || rect.right <= rect.left || rect.bottom <= rect.top) {
        // Nothing kept: the window takes most of the work area.
        RECT work{};
        if (!CMonitor(m_frame.GetHandle()).GetWorkAreaRect(&work))
            ::SetRect(&work, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        const int width = (work.right - work.left) * 3 / 4;
        const int height = (work.bottom - work.top) * 3 / 4;
        placement = WINDOWPLACEMENT{};
        placement.length = sizeof(placement);
        ::SetRect(&rect, work.left + (work.right - work.left - width) / 2,
                  work.top + (work.bottom - work.top - height) / 2, 0, 0);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        placement.showCmd = SW_SHOWNORMAL;
    }
    KeepOnScreen(m_frame.GetHandle(), rect);
    // A window that was minimized comes back shown.
    UINT show = placement.showCmd;
    if (show == SW_HIDE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE)
        show = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.showCmd = show;
    placement.flags &= ~UINT(WPF_RESTORETOMAXIMIZED);
    m_frame.m_savedPlacement = placement;
    if (m_frame.m_shown == 0) {
        // Hidden: the placement waits for the next show.
        m_frame.m_placementKept = 1;
        return;
    }
    m_frame.RestoreSavedPlacement();
}

// --- the appliers ---

void CMainFrameModes::ApplyBars(int screenWindowsFirst)
{
    if (m_frame.m_mainBar.GetHandle() != nullptr &&
        m_frame.m_mainBar.GetImageSizeIndex() != m_frame.m_context.GetToolSize())
        m_frame.m_mainBar.SetImageSize(m_frame.m_context.GetToolSize());
    if (screenWindowsFirst != 0) {
        ApplyScreenToolWindow();
        ApplyScreenStatusWindow();
    }
    ApplyMenuBar();
    ApplyToolBar();
    ApplyAddressBar();
    ApplyStatusBar();
    ApplyFolderView();
    ApplyThumbnailView();
    ApplyImageView();
    ApplyInformationView();
    // A window placed elsewhere by an earlier layout goes back to its stored
    // place while it shows beside the thumbnails.
    if (m_frame.GetRunMode() == CStartupOption::kNormalProgram &&
        m_frame.m_context.GetScreenMode() == kWindowMode && m_frame.m_mainSplitter.IsImageWindowVisible() &&
        m_frame.m_mainSplitter.IsThumbnailViewVisible() &&
        m_frame.m_mainSplitter.GetImageWindowHost() != (m_frame.m_context.GetImageViewAttach() == 1 ? 1 : 0))
        m_frame.m_mainSplitter.PlaceImageWindow(m_frame.m_context.GetImageViewAttach(),
                                                m_frame.m_context.GetImageViewAlign());
    if (screenWindowsFirst == 0) {
        ApplyScreenToolWindow();
        ApplyScreenStatusWindow();
    }
}

void CMainFrameModes::ApplyMenuBar()
{
    if (m_frame.m_mainBar.GetHandle() != nullptr)
        m_frame.m_mainBar.ShowMenuBar(m_frame.m_context.GetFrameStyle() == 0 &&
                                      m_frame.m_context.GetScreenMode() != kFullScreenMode &&
                                      m_frame.m_context.GetShowMenu() != 0);
}

void CMainFrameModes::ApplyToolBar()
{
    if (m_frame.m_mainBar.GetHandle() != nullptr)
        m_frame.m_mainBar.ShowToolBar(m_frame.m_context.GetFrameStyle() == 0 &&
                                      m_frame.m_context.GetScreenMode() != kFullScreenMode &&
                                      m_frame.m_context.GetShowToolBar() != 0);
}

void CMainFrameModes::ApplyAddressBar()
{
    if (m_frame.m_mainBar.GetHandle() != nullptr && m_frame.m_mainBar.HasAddressBar())
        m_frame.m_mainBar.ShowAddressBar(m_frame.m_context.GetFrameStyle() == 0 &&
                                         m_frame.m_context.GetScreenMode() == kWindowMode &&
                                         m_frame.m_context.GetShowAddressBar() != 0);
}

void CMainFrameModes::ApplyStatusBar()
{
    if (m_frame.m_statusBar.GetHandle() == nullptr)
        return;
    const bool show = m_frame.m_context.GetFrameStyle() == 0 &&
                      m_frame.m_context.GetScreenMode() != kFullScreenMode &&
                      m_frame.m_context.GetShowStatus() != 0;
    ::ShowWindow(m_frame.m_statusBar, show ? SW_SHOWNA : SW_HIDE);
    m_frame.UpdateLayout();
}

void CMainFrameModes::ApplyScreenStatusWindow()
{
    const bool wanted =
        (m_frame.m_context.GetFrameStyle() == 1 || m_frame.m_context.GetScreenMode() == kFullScreenMode) &&
        m_frame.GetRunMode() != CStartupOption::kScreenSaver && m_frame.m_context.GetShowStatus() != 0;
    if (wanted)
        m_frame.ShowScreenStatusWindow();
    else
        m_frame.HideScreenStatusWindow();
}

void CMainFrameModes::ApplyScreenToolWindow()
{
    const bool wanted =
        (m_frame.m_context.GetFrameStyle() == 1 || m_frame.m_context.GetScreenMode() == kFullScreenMode) &&
        m_frame.GetRunMode() != CStartupOption::kScreenSaver && m_frame.m_context.GetShowToolBar() != 0;
    if (wanted)
        m_frame.ShowScreenToolWindow();
    else
        m_frame.HideScreenToolWindow();
}

void CMainFrameModes::ApplyFolderView()
{
    if (m_frame.m_mainSplitter.GetHandle() == nullptr)
        return;
    if (m_frame.GetRunMode() == CStartupOption::kNormalProgram &&
        m_frame.m_context.GetScreenMode() == kWindowMode && m_frame.m_context.GetShowFolderView() != 0) {
        m_frame.m_mainSplitter.ShowFolderView();
        if (CFolderView* folders = m_frame.m_mainSplitter.GetFolderView())
            SetClientEdge(folders->GetHandle(), m_frame.m_context.GetFrameStyle() == 0);
    } else {
        m_frame.m_mainSplitter.HideFolderView();
    }
}

void CMainFrameModes::ApplyThumbnailView(int keep)
{
    if (m_frame.m_mainSplitter.GetHandle() == nullptr)
        return;
    CImageWindow* imageWindow = m_frame.m_mainSplitter.GetImageWindow();
    const bool windowMode = m_frame.m_context.GetScreenMode() == kWindowMode;
    if (m_frame.GetRunMode() == CStartupOption::kNormalProgram && windowMode &&
        m_frame.m_context.GetShowThumbnail() != 0) {
        m_frame.m_mainSplitter.ShowThumbnailView();
        if (CThumbnailView* thumbnails = m_frame.m_mainSplitter.GetThumbnailView())
            if (thumbnails->GetHandle() != nullptr && m_frame.m_context.GetFullScreenApplied() == 0)
                thumbnails->SetBorderAndScrollBars(m_frame.m_context.GetFrameStyle() == 0 ? 1 : 0, 1);
        imageWindow->SubscribeListView(1);
        return;
    }
    const bool wasActive =
        m_frame.GetActiveView() != nullptr && m_frame.GetActiveView() == m_frame.GetThumbnailView();
    m_frame.m_mainSplitter.HideThumbnailView();
    imageWindow->SubscribeListView(0);
    if (keep == 0 || !windowMode)
        return;
    // The image area must not stay empty.
    if (m_frame.m_mainSplitter.GetImageWindowHost() != CMainSplitter::kHostImageArea)
        m_frame.m_mainSplitter.PlaceImageWindow(CMainSplitter::kHostImageArea, 1);
    if (m_frame.m_context.GetShowImageView() == 0) {
        m_frame.m_context.SetShowImageView(1);
        m_frame.WriteLayoutInt(L"ShowImageView", 1);
        ApplyImageView();
    }
    if (wasActive && m_frame.m_mainSplitter.IsImageWindowVisible())
        m_frame.SetActiveView(m_frame.GetImageView());
}

void CMainFrameModes::ApplyImageView(int keep)
{
    if (m_frame.m_mainSplitter.GetHandle() == nullptr)
        return;
    const int screenMode = m_frame.m_context.GetScreenMode();
    if (screenMode != kWindowMode || m_frame.m_context.GetShowImageView() != 0) {
        if (screenMode != kWindowMode || m_frame.m_context.GetShowThumbnail() == 0) {
            if (m_frame.m_mainSplitter.GetImageWindowHost() != CMainSplitter::kHostImageArea)
                m_frame.m_mainSplitter.PlaceImageWindow(CMainSplitter::kHostImageArea, 1);
        } else if (m_frame.m_mainSplitter.GetImageWindowHost() !=
                   (m_frame.m_context.GetImageViewAttach() == 1 ? 1 : 0)) {
            m_frame.m_mainSplitter.PlaceImageWindow(m_frame.m_context.GetImageViewAttach(),
                                                    m_frame.m_context.GetImageViewAlign());
        }
        m_frame.m_mainSplitter.ShowImageWindow();
        return;
    }
    const bool wasActive =
        m_frame.GetActiveView() != nullptr && m_frame.GetActiveView() == m_frame.GetImageView();
    m_frame.m_mainSplitter.HideImageWindow(0);
    if (keep == 0)
        return;
    if (m_frame.m_context.GetShowThumbnail() == 0) {
        m_frame.m_context.SetShowThumbnail(1);
        m_frame.WriteLayoutInt(L"ShowThumbnail", 1);
        ApplyThumbnailView();
    }
    if (wasActive && m_frame.m_mainSplitter.IsThumbnailViewVisible())
        m_frame.SetActiveView(m_frame.GetThumbnailView());
}

void CMainFrameModes::ApplyInformationView()
{
    if (m_frame.m_mainSplitter.GetHandle() == nullptr)
        return;
    if (m_frame.GetRunMode() != CStartupOption::kScreenSaver &&
        m_frame.m_context.GetShowInformationView() != 0) {
        m_frame.m_mainSplitter.ShowInformationView();
        m_frame.LendInformationWindowFrame();
    } else {
        m_frame.m_mainSplitter.HideInformationView();
    }
}

void CMainFrameModes::ShowInformationView(bool show, int collapsed)
{
    if (!show) {
        m_frame.m_context.SetShowInformationView(0);
        m_frame.WriteLayoutInt(L"ShowInformationView", 0);
        ApplyInformationView();
        return;
    }
    if (m_frame.m_context.GetShowInformationView() == 0) {
        m_frame.m_context.SetShowInformationView(1);
        m_frame.WriteLayoutInt(L"ShowInformationView", 1);
        ApplyInformationView();
    }
    if (collapsed == -1)
        return;
    bool isCollapsed = false;
    const int size = m_frame.m_mainSplitter.GetInformationPaneSize(isCollapsed);
    if (isCollapsed != (collapsed == 1))
        m_frame.m_mainSplitter.SetInformationPaneSize(size, collapsed == 1);
}

void CMainFrameModes::SetImageViewPlacement(int host, int side)
{
    if (host != CMainSplitter::kHostImageArea && m_frame.m_context.GetShowThumbnail() == 0) {
        m_frame.m_context.SetShowThumbnail(1);
        m_frame.WriteLayoutInt(L"ShowThumbnail", 1);
        m_frame.m_mainSplitter.ShowThumbnailView();
    }
    m_frame.m_mainSplitter.PlaceImageWindow(host, side);
    m_frame.m_context.SetImageViewAttach(host == CMainSplitter::kHostImageArea ? 1 : 0);
    m_frame.m_context.SetImageViewAlign(side);
    m_frame.WriteLayoutInt(L"ImageViewAttach", m_frame.m_context.GetImageViewAttach());
    m_frame.WriteLayoutInt(L"ImageViewAlign", side);
}

void CMainFrameModes::BeginImageWindowDrag(POINT screen)
{
    m_frame.m_mainSplitter.BeginImageWindowDrag(screen);
}

void CMainFrameModes::ShowAllPanes(bool showInformation)
{
    if (m_frame.m_context.GetShowFolderView() == 0) {
        m_frame.m_context.SetShowFolderView(1);
        m_frame.WriteLayoutInt(L"ShowFolderView", 1);
        ApplyFolderView();
    }
    if (m_frame.m_context.GetShowImageView() == 0) {
        m_frame.m_context.SetShowImageView(1);
        m_frame.WriteLayoutInt(L"ShowImageView", 1);
        ApplyImageView();
    }
    if (m_frame.m_context.GetShowThumbnail() == 0) {
        m_frame.m_context.SetShowThumbnail(1);
        m_frame.WriteLayoutInt(L"ShowThumbnail", 1);
        ApplyThumbnailView();
    }
    ShowInformationView(showInformation, 1);
    m_frame.ExpandCarousel(false);
}

bool CMainFrameModes::EnsureThumbnailShown()
{
    if (m_frame.m_context.GetShowThumbnail() != 0)
        return true;
    m_frame.m_context.SetShowThumbnail(1);
    m_frame.WriteLayoutInt(L"ShowThumbnail", 1);
    ApplyThumbnailView(1);
    return m_frame.m_context.GetShowThumbnail() != 0;
}

void CMainFrameModes::SaveShownPanes()
{
    m_frame.WriteLayoutInt(L"ShowThumbnail", m_frame.m_context.GetShowThumbnail());
    m_frame.WriteLayoutInt(L"ShowImageView", m_frame.m_context.GetShowImageView());
    m_frame.WriteLayoutInt(L"ShowFolderView", m_frame.m_context.GetShowFolderView());
    m_frame.WriteLayoutInt(L"ShowInformationView", m_frame.m_context.GetShowInformationView());
}
