#pragma once

#include "base/core/Platform.h"

#include "mainwindow/floating/FloatingEventHandler.h"
#include "controls/visual/ToolWindowEx.h"
#include "window/platform/LayeredWindowAPI.h"

class CAppContext;

using CFloatingWindowBase = CToolWindowEx;

// The base of the windows that accompany the screen modes: a themed tool
// window that is either docked (WS_CHILD inside a parent) or floating
// (WS_POPUP over the screen). A floating, auto-hiding window fades to its
// hidden opacity when the pointer leaves it, and after the hide delay, when
// it touches an edge of its monitor, slides out until one pixel row or
// column stays visible; the pointer coming back makes it opaque at once and
// slides it back in.
//
// Fading needs SetLayeredWindowAttributes, looked up at construction; where
// it is missing the window never fades, and hiding waits for the hide delay
// and slides out at an edge (a window away from every edge stays).
//
// Timers are the window's own: kFadeTimer and kSlideTimer step every 20 ms,
// kHideTimer waits the hide delay. Window thread only; the object does not
// destroy its window.
class CFloatingWindow : public CFloatingWindowBase, public CFloatingEventHandler
{
public:
    static constexpr UINT_PTR kFadeTimer = 1125;
    static constexpr UINT_PTR kSlideTimer = 1126;
    static constexpr UINT_PTR kHideTimer = 1127;
    static constexpr UINT kStepInterval = 20;

    enum FadeState
    {
        kFadeNone = 0,
        kFadingIn = 1,
        kFadingOut = 2
    };
    enum ShowState
    {
        kShowInitial = 0,
        kShowShown = 1,
        kShowHidden = 2
    };
    enum SlideState
    {
        kSlideNone = 0,
        kSlidingIn = 1,
        kSlidingOut = 2
    };
    enum Edge
    {
        kEdgeNone = 0,
        kEdgeTop = 1,
        kEdgeBottom = 2,
        kEdgeLeft = 3,
        kEdgeRight = 4
    };

    CFloatingWindow() = default;
    // With the given entry point instead of USER32's; null stands for a
    // system without layered windows.
    explicit CFloatingWindow(CLayeredWindowAPI::SetAttributesProc function) : m_layered(function) {}
    ~CFloatingWindow() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // "ScreenBar.BarHideDelay" (seconds, default 3) in milliseconds, clamped
    // as SetHideDelay does; read once, when the window is created.
    static int ReadHideDelay(CAppContext& settings);

    virtual int Show();
    virtual int Hide();
    virtual void OnButtonUp() {}
    // In this class: the bar is tracking the pointer's leave.
    virtual int HitTest();
    using CFloatingWindowBase::HitTest;
    // Told whether the window floats and is not in the shown state.
    virtual void OnFloatingChanged(bool hiddenFloating) {}
    virtual int OnEndMove() { return 1; }
    // The nearest monitor's rectangle (not its work area).
    virtual bool GetMonitorRect(RECT& rect);
    virtual void CheckPointer();
    virtual void OnHidden() {}
    virtual int CanHide() { return 1; }
    virtual void OnFadeFinished(int fade) {}
    virtual void OnMoving(POINT topLeft) {}
    virtual int CanAutoShow() { return 1; }
    virtual int CanAutoHide() { return 1; }

    int CanMoveTo(POINT& topLeft) override;
    void OnEndDrag() override;

    // CFloatingEventHandler.
    void OnFloatingButtonUp() override { OnButtonUp(); }
    void OnFloatingPointerUpdate() override { UpdatePointer(); }
    void OnFloatingPointerEntered() override { PointerEntered(); }

    int Dock(HWND parent);
    int Float();
    int SetDocked(HWND parent, bool docked) { return docked ? Dock(parent) : Float(); }
    int SlideOut();
    int SlideIn();

    void SetAutoHide(bool on);
    bool IsAutoHide() const { return m_autoHide != 0; }
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    bool IsLocked() const { return m_locked != 0; }
    void SetHideDelay(int milliseconds);
    int GetHideDelay() const { return m_hideDelay; }
    void SetShownOpacity(int percent);
    int GetShownOpacity() const { return m_shownOpacity; }
    void SetHiddenOpacity(int percent);
    int GetHiddenOpacity() const { return m_hiddenOpacity; }
    void SetSlideStep(int pixels);
    int GetSlideStep() const { return m_slideStep; }
    void SetShowState(int state) { m_showState = state; }
    int GetShowState() const { return m_showState; }
    void SetPinned(bool pinned) { m_pinned = pinned ? 1 : 0; }
    bool IsPinned() const { return m_pinned != 0; }
    bool IsShown() const { return m_shown != 0; }
    int GetFadeState() const { return m_fadeState; }
    int GetSlideState() const { return m_slideState; }
    int GetCurrentOpacity() const { return m_currentOpacity; }
    bool IsLayeringAvailable() const { return m_layered.IsAvailable(); }

    bool IsFloating() const;
    int GetDockEdge();
    int GetOutsideEdge();
    bool IsShownFloating() const { return IsShown() && IsFloating(); }
    bool IsAtEdge() { return IsShownFloating() && GetDockEdge() != kEdgeNone; }
    bool IsAutoHideActive() const { return IsShownFloating() && IsAutoHide(); }
    bool IsHiddenState() const { return IsFloating() && m_showState != kShowShown; }

    void ApplyOpacity(int percent);
    void UpdatePointer();
    void PointerEntered();
    void PointerLeft();
    int BeginHide();
    int BeginShow();
    void FinishFade();

protected:
    void OnFadeTimer();
    void OnSlideTimer();
    void OnHideTimer();
    void StartTimer(UINT_PTR id, UINT interval);
    void StopTimer(UINT_PTR id);
    void StopSlide();
    // The two edges a bar of that shape uses: a bar wider than tall only
    // the top and bottom, any other the left and right.
    int FindEdge(bool outside);

    int m_shown = 0;
    CLayeredWindowAPI m_layered;
    int m_pointerInside = 0;
    int m_hiddenOpacity = 1;
    int m_shownOpacity = 100;
    int m_hideDelay = 3000;
    int m_autoHide = 1;
    int m_locked = 0;
    int m_fadeState = kFadeNone;
    int m_showState = kShowInitial;
    int m_currentOpacity = 0;
    int m_slideState = kSlideNone;
    int m_slideEdge = kEdgeTop;
    int m_fadeTimer = 0;
    int m_slideTimer = 0;
    int m_hideTimer = 0;
    int m_slideStep = 3;
    int m_pinned = 0;
    int m_captureButton = 0;
};
