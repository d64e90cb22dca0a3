#include "base/core/Platform.h"

#include "plugins/Paint/lists/AbstractEventControl.h"

namespace paint {

bool CAbstractEventControl::BeginCapture()
{
    const HWND window = GetWindow();
    if (window == nullptr || GetCapture() == window)
        return false;
    SetCapture(window);
    return true;
}

bool CAbstractEventControl::EndCapture()
{
    const HWND window = GetWindow();
    if (window == nullptr || GetCapture() != window)
        return false;
    ReleaseCapture();
    return true;
}

bool CAbstractEventControl::HasCapture()
{
    const HWND window = GetWindow();
    return window != nullptr && GetCapture() == window;
}

bool CAbstractEventControl::TrackMouseLeave()
{
    if (m_trackingMouseLeave)
        return false;
    m_trackingMouseLeave = true;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetWindow();
    ::TrackMouseEvent(&track);
    return true;
}

bool CAbstractEventControl::ResetMouseLeave()
{
    m_trackingMouseLeave = false;
    return true;
}

bool CAbstractEventControl::IsTrackingMouseLeave()
{
    return m_trackingMouseLeave;
}

void CAbstractEventControl::CancelEvents()
{
    OnCancelMode();
    CancelPressed();
}

bool CAbstractEventControl::FireMouseEnter()
{
    return OnMouseEnter();
}

void CAbstractEventControl::OnMouseMove(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    if (TrackMouseLeave())
        FireMouseEnter();
    if (item == -1)
        CancelHot();
    else
        SetHot(point, item, 0);
}

void CAbstractEventControl::OnMouseLeave()
{
    ResetMouseLeave();
    CancelHot();
}

void CAbstractEventControl::OnLButtonDown(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    BeginCapture();
    SetPressed(point, item, 0);
}

void CAbstractEventControl::OnLButtonUp(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    ReleasePressed(point, item, 0);
    EndCapture();
}

} // namespace paint
