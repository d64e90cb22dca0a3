#include "base/core/Platform.h"

#include "mainwindow/frame/MainFramePlacement.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/CommandLine.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/Monitor.h"
#include "window/drawing/WindowCloaking.h"
#include "window/tools/WindowPlacement.h"

namespace {

bool IsMinimizedOrHidden(UINT show)
{
    return show == SW_HIDE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE;
}

bool IsMaximized(UINT show)
{
    return show == SW_MAXIMIZE || show == SW_SHOWMAXIMIZED;
}

} // namespace

bool CMainFramePlacement::IsPlacementDeferred() const
{
    if (m_frame.GetRunMode() == CStartupOption::kScreenSaver)
        return true;
    const CCommandLine* switches = m_frame.m_environment.switches;
    if (switches == nullptr)
        return false;
    // These starts show the window from the screen mode they enter, so the
    // stored placement waits for the mode to be left.
    return switches->HasSwitch(L"-w") || switches->HasSwitch(L"/f") ||
           (switches->HasSwitch(L"/n") && m_frame.m_context.GetPreferredScreenMode() == 2);
}

void CMainFramePlacement::PaintCloaked(void* frame, HDC dc, const RECT& client)
{
    auto* self = static_cast<CMainFrame*>(frame);
    COLORREF color = ::GetSysColor(COLOR_WINDOW);
    if (self != nullptr && self->m_mainSplitter.GetImageView() != nullptr)
        color = self->m_mainSplitter.GetImageView()->GetBackgroundColor();
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(color & 0x00FFFFFF));
    ::FillRect(dc, &client, brush.Get());
}

int CMainFramePlacement::ShowCloaked(int command)
{
    return ShowWindowCloaked(m_frame.GetHandle(), command, nullptr, &PaintCloaked, &m_frame);
}

int CMainFramePlacement::ApplyPlacementCloaked(const WINDOWPLACEMENT& placement)
{
    return SetWindowPlacementCloaked(m_frame.GetHandle(), placement, nullptr, &PaintCloaked, &m_frame);
}

void CMainFramePlacement::SavePlacement()
{
    if (m_frame.m_environment.settings == nullptr || m_frame.m_context.GetScreenMode() == 2 ||
        m_frame.m_shown == 0 || m_frame.GetHandle() == nullptr)
        return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(m_frame.GetHandle(), &placement))
        return;
    CWindowPlacement stored;
    stored.SetFlags(placement.flags);
    stored.SetShowCmd(placement.showCmd);
    stored.SetRect(placement.rcNormalPosition);
    m_frame.m_environment.settings->WriteWindowPlacement(nullptr, stored);
}

void CMainFramePlacement::InitPlacement()
{
    const int runMode = m_frame.GetRunMode();
    if (runMode == CStartupOption::kScreenSaver) {
        ShowInitialWindow(false);
        return;
    }
    if (runMode != CStartupOption::kImagePackage || m_frame.m_environment.startup == nullptr) {
        RestorePlacement();
        return;
    }
    const CStartupStyle& style = m_frame.m_environment.startup->GetStyle();
    const int width = style.GetWindowWidth();
    const int height = style.GetWindowHeight();
    switch (style.GetWindowSizeMode()) {
    case CStartupStyle::kSpecifiedSize:
        if (width >= 1 && height >= 1) {
            ::SetWindowPos(m_frame.GetHandle(), nullptr, 0, 0, width, height,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowCloaked(SW_SHOWNORMAL);
        } else {
            ShowCloaked(SW_SHOWMAXIMIZED);
        }
        break;
    case CStartupStyle::kSizeFromImages: {
        RECT window{};
        m_frame.UpdateLayout();
        if (width >= 1 && height >= 1 && FitWindowToImage(SIZE{width, height}, window)) {
            ::SetWindowPos(m_frame.GetHandle(), nullptr, window.left, window.top, window.right - window.left,
                           window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
            ShowCloaked(SW_SHOWNORMAL);
        } else {
            ShowCloaked(SW_SHOWMAXIMIZED);
        }
        break;
    }
    default:
        RestorePlacement();
        break;
    }
}

void CMainFramePlacement::RestorePlacement()
{
    CWindowPlacement stored;
    const bool found = m_frame.m_environment.settings != nullptr &&
                       m_frame.m_environment.settings->ReadWindowPlacement(nullptr, stored);
    const RECT& rect = *stored.GetRect();
    if (!found || rect.right <= rect.left || rect.bottom <= rect.top) {
        ShowInitialWindow(found && stored.GetShowCmd() == SW_MAXIMIZE);
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.flags = stored.GetFlags();
    placement.rcNormalPosition = rect;
    placement.ptMaxPosition = POINT{-::GetSystemMetrics(SM_CXBORDER), -::GetSystemMetrics(SM_CYBORDER)};
    placement.ptMinPosition = POINT{-1, -1};
    UINT show = stored.GetShowCmd();
    // A window stored minimized or hidden comes back shown.
    if (IsMinimizedOrHidden(show))
        show = SW_SHOW;
    if (IsPlacementDeferred()) {
        placement.showCmd = show;
        m_savedPlacement = placement;
        m_placementKept = 1;
        KeepHiddenForSlider();
        return;
    }
    if (m_frame.m_environment.switches != nullptr && m_frame.m_environment.switches->HasSwitch(L"/z"))
        show = SW_MINIMIZE;
    if (IsMaximized(show)) {
        // Placed hidden first, so the normal rectangle is the one restored
        // later while the window shows maximized now.
        placement.showCmd = SW_HIDE;
        ::SetWindowPlacement(m_frame.GetHandle(), &placement);
        ShowCloaked(SW_SHOWMAXIMIZED);
        return;
    }
    placement.showCmd = show;
    ApplyPlacementCloaked(placement);
}

void CMainFramePlacement::ShowInitialWindow(bool maximized)
{
    if (!IsPlacementDeferred()) {
        const bool minimized =
            m_frame.m_environment.switches != nullptr && m_frame.m_environment.switches->HasSwitch(L"/z");
        ShowCloaked(minimized ? SW_MINIMIZE : (maximized ? SW_MAXIMIZE : SW_SHOW));
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(m_frame.GetHandle(), &placement);
    placement.flags = maximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement.showCmd = maximized ? SW_MAXIMIZE : SW_SHOWNORMAL;
    m_savedPlacement = placement;
    m_placementKept = 1;
    ::ShowWindow(m_frame.GetHandle(), SW_HIDE);
    KeepHiddenForSlider();
}

void CMainFramePlacement::KeepHiddenForSlider()
{
    // A slider-only start has no screen mode to show the window: it stays
    // in the notification area until asked for, as if hidden there.
    if (m_frame.m_environment.switches != nullptr && m_frame.m_environment.switches->HasSwitch(L"-w"))
        m_frame.m_shown = 0;
}

void CMainFramePlacement::RestoreSavedPlacement()
{
    if (m_savedPlacement.length == 0) {
        ::ShowWindow(m_frame.GetHandle(), SW_RESTORE);
        return;
    }
    WINDOWPLACEMENT placement = m_savedPlacement;
    if (IsMinimizedOrHidden(placement.showCmd))
        placement.showCmd = SW_SHOWNORMAL;
    ::SetWindowPlacement(m_frame.GetHandle(), &placement);
}

void CMainFramePlacement::SetPlacement(const WINDOWPLACEMENT& placement)
{
    if (m_frame.m_context.GetScreenMode() != 2 && !IsMinimizedOrHidden(placement.showCmd)) {
        WINDOWPLACEMENT applied = placement;
        applied.length = sizeof(applied);
        ApplyPlacementCloaked(applied);
        return;
    }
    ShowCloaked(SW_SHOW);
}

bool CMainFramePlacement::FitWindowToImage(SIZE image, RECT& window)
{
    if (image.cx <= 0 || image.cy <= 0 || m_frame.GetHandle() == nullptr)
        return false;
    RECT area{};
    CMonitor monitor(m_frame.GetHandle());
    if (!monitor.GetWorkAreaRect(&area))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // The overhead is what the window has around the image view's client
    // area: frame borders, caption, bars, the image window's title strip.
    RECT frame{};
    ::GetWindowRect(m_frame.GetHandle(), &frame);
    SIZE overhead{frame.right - frame.left, frame.bottom - frame.top};
    CImageView* view = m_frame.m_mainSplitter.GetImageView();
    RECT viewClient{};
    // A view that is hidden or has no area yet tells nothing: the frame's
    // own borders then stand for the overhead.
    if (view != nullptr && view->GetHandle() != nullptr && ::IsWindowVisible(view->GetHandle()) &&
        ::GetClientRect(view->GetHandle(), &viewClient) && !::IsRectEmpty(&viewClient)) {
        overhead.cx -= viewClient.right - viewClient.left;
        overhead.cy -= viewClient.bottom - viewClient.top;
    } else {
        RECT client{};
        ::GetClientRect(m_frame.GetHandle(), &client);
        overhead.cx -= client.right - client.left;
        overhead.cy -= client.bottom - client.top;
    }
    if (overhead.cx < 0)
        overhead.cx = 0;
    if (overhead.cy < 0)
        overhead.cy = 0;
    const LONG spaceX = (area.right - area.left) - overhead.cx;
    const LONG spaceY = (area.bottom - area.top) - overhead.cy;
    if (spaceX <= 0 || spaceY <= 0) {
        // Nothing of the image would show beside the overhead: the window
        // takes the work area.
        window = area;
        return true;
    }
    SIZE shown = image;
    if (shown.cx > spaceX || shown.cy > spaceY) {
        // Scaled down proportionally, by the tighter of the two sides.
        if (static_cast<int64_t>(shown.cx) * spaceY > static_cast<int64_t>(shown.cy) * spaceX) {
            shown.cy = static_cast<LONG>(static_cast<int64_t>(shown.cy) * spaceX / shown.cx);
            shown.cx = spaceX;
        } else {
            shown.cx = static_cast<LONG>(static_cast<int64_t>(shown.cx) * spaceY / shown.cy);
            shown.cy = spaceY;
        }
        if (shown.cx < 1)
            shown.cx = 1;
        if (shown.cy < 1)
            shown.cy = 1;
    }
    const LONG width = shown.cx + overhead.cx;
    const LONG height = shown.cy + overhead.cy;
    window.left = area.left + ((area.right - area.left) - width) / 2;
    window.top = area.top + ((area.bottom - area.top) - height) / 2;
    window.right = window.left + width;
    window.bottom = window.top + height;
    return true;
}
