#include "base/core/Platform.h"

#include "mainwindow/floating/FloatingWindow.h"

#include "appcore/settings/AppContext.h"
#include "window/core/Monitor.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFadeDecrement = 2;
// How near an edge counts as touching it.
constexpr int kEdgeTolerance = 4;
constexpr int kMinHideDelay = 1000;
constexpr int kMaxHideDelay = 3600000;
constexpr int kDefaultHideDelaySeconds = 3;

} // namespace

int CFloatingWindow::ReadHideDelay(CAppContext& settings)
{
    // Seconds in the settings; a hostile value must not wrap the product.
    int seconds = kDefaultHideDelaySeconds;
    settings.ReadInt(nullptr, L"ScreenBar.BarHideDelay", &seconds);
    const int64_t milliseconds = static_cast<int64_t>(seconds) * 1000;
    return static_cast<int>(std::clamp<int64_t>(milliseconds, kMinHideDelay, kMaxHideDelay));
}

LRESULT CFloatingWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetHideDelay(ReadHideDelay(*GetAppContext()));
        break;
    case WM_TIMER:
        if (wParam == kFadeTimer) {
            OnFadeTimer();
            return 0;
        }
        if (wParam == kSlideTimer) {
            OnSlideTimer();
            return 0;
        }
        if (wParam == kHideTimer) {
            OnHideTimer();
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        const bool wasTracking = IsTrackingMouseLeave();
        const LRESULT result = CFloatingWindowBase::HandleMessage(message, wParam, lParam);
        if (!wasTracking)
            UpdatePointer();
        return result;
    }
    case WM_MOUSELEAVE: {
        const LRESULT result = CFloatingWindowBase::HandleMessage(message, wParam, lParam);
        UpdatePointer();
        return result;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        SetCapture(m_window);
        m_captureButton = message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const LRESULT result = CFloatingWindowBase::HandleMessage(message, wParam, lParam);
        if (m_captureButton != 0 && message == static_cast<UINT>(m_captureButton)) {
            m_captureButton = 0;
            if (GetCapture() == m_window)
                ReleaseCapture();
        }
        OnButtonUp();
        return result;
    }
    case WM_DESTROY:
        StopTimer(kFadeTimer);
        StopTimer(kSlideTimer);
        StopTimer(kHideTimer);
        break;
    }
    return CFloatingWindowBase::HandleMessage(message, wParam, lParam);
}

bool CFloatingWindow::IsFloating() const
{
    return m_window != nullptr && (GetStyle() & WS_POPUP) != 0;
}

int CFloatingWindow::Show()
{
    if (m_shown != 0)
        return 1;
    if (IsFloating())
        OnFloatingChanged(IsHiddenState());
    ShowWindow(SW_SHOWNA);
    m_shown = 1;
    if (IsFloating() && IsAutoHide() && !IsPinned())
        StartTimer(kHideTimer, static_cast<UINT>(m_hideDelay));
    CheckPointer();
    return 1;
}

int CFloatingWindow::Hide()
{
    if (m_shown != 0) {
        ShowWindow(SW_HIDE);
        m_shown = 0;
        StopTimer(kHideTimer);
        OnHidden();
    }
    return 1;
}

int CFloatingWindow::HitTest()
{
    return IsTrackingMouseLeave() ? 1 : 0;
}

bool CFloatingWindow::GetMonitorRect(RECT& rect)
{
    return CMonitor(m_window).GetMonitorRect(&rect);
}

void CFloatingWindow::CheckPointer()
{
    if (!IsFloating())
        return;
    POINT point{};
    RECT client{};
    if (!GetCursorPos(&point) || !GetClientRect(m_window, &client))
        return;
    ScreenToClient(&point);
    if (PtInRect(&client, point))
        PointerEntered();
}

int CFloatingWindow::CanMoveTo(POINT& topLeft)
{
    if (IsLocked())
        return 0;
    OnMoving(topLeft);
    return 1;
}

void CFloatingWindow::OnEndDrag()
{
    CFloatingWindowBase::OnEndDrag();
    if (IsFloating())
        OnEndMove();
}

int CFloatingWindow::Dock(HWND parent)
{
    if (m_window == nullptr || !IsFloating())
        return 0;
    if (m_fadeState != kFadeNone)
        FinishFade();
    StopSlide();
    StopTimer(kHideTimer);
    // A docked window draws opaque inside its parent; a layered child is not
    // what the parent's painting expects.
    m_layered.SetLayered(m_window, false);
    ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(m_window, parent);
    return 1;
}

int CFloatingWindow::Float()
{
    if (m_window == nullptr || IsFloating())
        return 0;
    // The style changes first: a window still marked WS_CHILD would be made
    // a child of the desktop by SetParent(null).
    ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetParent(m_window, nullptr);
    // Without the alpha function a layered window would never be drawn.
    if (m_layered.IsAvailable())
        m_layered.SetLayered(m_window, true);
    ApplyOpacity(m_showState == kShowHidden ? m_hiddenOpacity : m_shownOpacity);
    OnFloatingChanged(IsHiddenState());
    return 1;
}

int CFloatingWindow::SlideOut()
{
    if (!IsAtEdge())
        return 0;
    OnHideTimer();
    return 1;
}

int CFloatingWindow::SlideIn()
{
    if (!IsAtEdge())
        return 0;
    m_pinned = 1;
    return BeginShow();
}

void CFloatingWindow::SetAutoHide(bool on)
{
    const int value = on ? 1 : 0;
    if (value == m_autoHide)
        return;
    m_autoHide = value;
    if (!IsFloating())
        return;
    if (on) {
        if (CanAutoHide())
            BeginHide();
    } else if (CanAutoShow()) {
        BeginShow();
    }
}

void CFloatingWindow::SetHideDelay(int milliseconds)
{
    m_hideDelay = std::clamp(milliseconds, kMinHideDelay, kMaxHideDelay);
}

void CFloatingWindow::SetShownOpacity(int percent)
{
    m_shownOpacity = std::clamp(percent, 1, 100);
}

void CFloatingWindow::SetHiddenOpacity(int percent)
{
    m_hiddenOpacity = std::clamp(percent, 1, 100);
    if (IsFloating()) {
        if (m_layered.IsAvailable())
            m_layered.SetLayered(m_window, true);
        ApplyOpacity(m_hiddenOpacity);
    }
}

void CFloatingWindow::SetSlideStep(int pixels)
{
    m_slideStep = std::clamp(pixels, 1, 100);
}

int CFloatingWindow::FindEdge(bool outside)
{
    RECT window{};
    RECT monitor{};
    if (m_window == nullptr || !GetWindowRect(m_window, &window) || !GetMonitorRect(monitor))
        return kEdgeNone;
    const int tolerance = outside ? 0 : kEdgeTolerance;
    // Touching allows the tolerance; sticking out needs a strict overhang.
    auto beforeStart = [&](LONG side, LONG limit) {
        return outside ? side < limit : side <= limit + tolerance;
    };
    auto afterEnd = [&](LONG side, LONG limit) { return outside ? side > limit : side >= limit - tolerance; };
    const bool horizontal = window.right - window.left > window.bottom - window.top;
    if (horizontal) {
        if (beforeStart(window.top, monitor.top))
            return kEdgeTop;
        if (afterEnd(window.bottom, monitor.bottom))
            return kEdgeBottom;
    } else {
        if (beforeStart(window.left, monitor.left))
            return kEdgeLeft;
        if (afterEnd(window.right, monitor.right))
            return kEdgeRight;
    }
    return kEdgeNone;
}

int CFloatingWindow::GetDockEdge()
{
    return FindEdge(false);
}

int CFloatingWindow::GetOutsideEdge()
{
    return FindEdge(true);
}

void CFloatingWindow::ApplyOpacity(int percent)
{
    m_currentOpacity = std::clamp(percent, 1, 100);
    if (!m_layered.IsAvailable() || m_window == nullptr)
        return;
    // A window created floating never passed through Float, and the alpha of
    // a window without WS_EX_LAYERED is refused; the style goes on together
    // with the alpha, since a layered window without one is not drawn.
    if (IsFloating() && (GetExStyle() & WS_EX_LAYERED) == 0)
        m_layered.SetLayered(m_window, true);
    m_layered.SetAlphaPercent(m_window, m_currentOpacity);
}

void CFloatingWindow::UpdatePointer()
{
    const int inside = HitTest();
    if (inside != 0 && m_pointerInside == 0)
        PointerEntered();
    else if (inside == 0 && m_pointerInside != 0)
        PointerLeft();
    m_pointerInside = inside;
}

void CFloatingWindow::PointerEntered()
{
    if (IsAutoHideActive() && CanAutoShow())
        BeginShow();
}

void CFloatingWindow::PointerLeft()
{
    if (!IsAutoHideActive() || IsPinned())
        return;
    if (CanAutoHide())
        BeginHide();
}

int CFloatingWindow::BeginHide()
{
    if (!CanHide())
        return 0;
    m_pinned = 0;
    StopTimer(kHideTimer);
    if (m_layered.IsAvailable()) {
        if (m_fadeState == kFadingIn)
            FinishFade();
        if (m_fadeState == kFadeNone) {
            m_fadeState = kFadingOut;
            m_showState = kShowHidden;
            StartTimer(kFadeTimer, kStepInterval);
        }
    } else {
        StartTimer(kHideTimer, static_cast<UINT>(m_hideDelay));
    }
    return 1;
}

int CFloatingWindow::BeginShow()
{
    StopTimer(kHideTimer);
    if (m_layered.IsAvailable()) {
        if (m_fadeState == kFadingOut)
            FinishFade();
        if (m_fadeState == kFadeNone) {
            ApplyOpacity(m_shownOpacity);
            m_showState = kShowShown;
        }
    }
    if (m_slideState == kSlidingIn)
        return 1;
    if (m_slideState == kSlidingOut)
        StopSlide();
    const int edge = GetOutsideEdge();
    if (edge != kEdgeNone) {
        m_slideState = kSlidingIn;
        m_showState = kShowShown;
        m_slideEdge = edge;
        StartTimer(kSlideTimer, kStepInterval);
    }
    return 1;
}

void CFloatingWindow::FinishFade()
{
    ApplyOpacity(m_fadeState == kFadingIn ? m_shownOpacity : m_hiddenOpacity);
    StopTimer(kFadeTimer);
    m_fadeState = kFadeNone;
}

void CFloatingWindow::OnFadeTimer()
{
    // A step delivered after the fade ended (a queued WM_TIMER) is ignored.
    if (m_fadeState == kFadeNone) {
        StopTimer(kFadeTimer);
        return;
    }
    ApplyOpacity(m_currentOpacity - kFadeDecrement);
    if (m_currentOpacity > m_hiddenOpacity)
        return;
    m_showState = kShowHidden;
    if (IsShown())
        StartTimer(kHideTimer, static_cast<UINT>(m_hideDelay));
    OnFadeFinished(m_fadeState);
    FinishFade();
}

void CFloatingWindow::OnHideTimer()
{
    m_pinned = 0;
    StopTimer(kHideTimer);
    const int edge = GetDockEdge();
    if (edge == kEdgeNone)
        return;
    m_slideState = kSlidingOut;
    m_showState = kShowHidden;
    m_slideEdge = edge;
    StartTimer(kSlideTimer, kStepInterval);
}

void CFloatingWindow::OnSlideTimer()
{
    RECT window{};
    RECT monitor{};
    if (m_slideState == kSlideNone || !GetWindowRect(m_window, &window) || !GetMonitorRect(monitor)) {
        StopSlide();
        return;
    }
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    const LONG step = m_slideStep;
    const bool in = m_slideState == kSlidingIn;
    bool reached = false;
    // The moving edge goes one step toward its target and stops on it.
    auto advance = [&](LONG value, LONG target, bool increasing) {
        const LONG next = increasing ? value + step : value - step;
        if (increasing ? next >= target : next <= target) {
            reached = true;
            return target;
        }
        return next;
    };
    POINT topLeft{window.left, window.top};
    switch (m_slideEdge) {
    case kEdgeTop:
        if (in)
            topLeft.y = advance(window.top, monitor.top, true);
        else
            topLeft.y = advance(window.bottom, monitor.top + 1, false) - height;
        break;
    case kEdgeBottom:
        if (in)
            topLeft.y = advance(window.bottom, monitor.bottom, false) - height;
        else
            topLeft.y = advance(window.top, monitor.bottom - 1, true);
        break;
    case kEdgeLeft:
        if (in)
            topLeft.x = advance(window.left, monitor.left, true);
        else
            topLeft.x = advance(window.right, monitor.left + 1, false) - width;
        break;
    case kEdgeRight:
        if (in)
            topLeft.x = advance(window.right, monitor.right, false) - width;
        else
            topLeft.x = advance(window.left, monitor.right - 1, true);
        break;
    default:
        StopSlide();
        return;
    }
    OnMoving(topLeft);
    MoveWindow(topLeft.x, topLeft.y, width, height, true);
    if (!reached)
        return;
    m_showState = in ? kShowShown : kShowHidden;
    if (!in && m_layered.IsAvailable())
        ApplyOpacity(m_hiddenOpacity);
    StopSlide();
}

void CFloatingWindow::StopSlide()
{
    StopTimer(kSlideTimer);
    m_slideState = kSlideNone;
}

void CFloatingWindow::StartTimer(UINT_PTR id, UINT interval)
{
    if (m_window == nullptr)
        return;
    ::SetTimer(m_window, id, interval, nullptr);
    (id == kFadeTimer ? m_fadeTimer : id == kSlideTimer ? m_slideTimer : m_hideTimer) = 1;
}

void CFloatingWindow::StopTimer(UINT_PTR id)
{
    int& running = id == kFadeTimer ? m_fadeTimer : id == kSlideTimer ? m_slideTimer : m_hideTimer;
    if (running != 0 && m_window != nullptr)
        ::KillTimer(m_window, id);
    running = 0;
}
