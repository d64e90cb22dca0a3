#include "base/core/Platform.h"

#include "window/bars/ControlBar.h"

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

bool CControlBar::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (UseDefaultWindowClass())
        return CWindow::PreCreateWindow(cs);
    if (cs.lpszClass != nullptr)
        return true;
    RegisterWindowClasses(kBarClass);
    cs.lpszClass = L"PIXAVONBAR";
    return true;
}

LRESULT CControlBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize(wParam, lParam);
        break;
    case WM_CANCELMODE:
        CancelEvents();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFrom(lParam), wParam);
        break;
    case WM_LBUTTONDOWN:
        m_buttonDown = true;
        OnLButtonDown(PointFrom(lParam), wParam);
        break;
    case WM_LBUTTONUP:
        // A release whose press happened elsewhere is none of the bar's.
        if (m_buttonDown) {
            m_buttonDown = false;
            OnLButtonUp(PointFrom(lParam), wParam);
        }
        break;
    case WM_CAPTURECHANGED:
        if (!HasCapture())
            SendMessageW(m_window, WM_CANCELMODE, 0, 0);
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

bool CControlBar::BeginCapture()
{
    if (GetCapture() == m_window)
        return false;
    SetCapture(m_window);
    return true;
}

bool CControlBar::EndCapture()
{
    if (GetCapture() != m_window)
        return false;
    ReleaseCapture();
    return true;
}

bool CControlBar::HasCapture()
{
    return m_window != nullptr && GetCapture() == m_window;
}

bool CControlBar::TrackMouseLeave()
{
    if (m_trackingMouseLeave)
        return false;
    m_trackingMouseLeave = true;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_window;
    TrackMouseEvent(&track);
    return true;
}

bool CControlBar::ResetMouseLeave()
{
    m_trackingMouseLeave = false;
    return true;
}

bool CControlBar::IsTrackingMouseLeave()
{
    return m_trackingMouseLeave;
}

void CControlBar::CancelEvents()
{
    OnCancelMode();
    CancelPressed();
}

bool CControlBar::OnMouseEnter(POINT point)
{
    return CAbstractEventModel::OnMouseEnter();
}

void CControlBar::OnMouseMove(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    if (TrackMouseLeave())
        OnMouseEnter(point);
    if (item == -1)
        CancelHot();
    else
        SetHot(point, item, 0);
}

void CControlBar::OnMouseLeave()
{
    ResetMouseLeave();
    CancelHot();
}

void CControlBar::OnLButtonDown(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    BeginCapture();
    SetPressed(point, item, 0);
}

void CControlBar::OnLButtonUp(POINT point, WPARAM keys)
{
    const int item = HitTest(point);
    ReleasePressed(point, item, 0);
    EndCapture();
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_leftBorder = left;
    m_topBorder = top;
    m_rightBorder = right;
    m_bottomBorder = bottom;
}

void CControlBar::CalcInsideRect(RECT& rect, bool horizontal) const
{
    if (horizontal) {
        rect.left += m_leftBorder;
        rect.top += m_topBorder;
        rect.right -= m_rightBorder;
        rect.bottom -= m_bottomBorder;
    } else {
        rect.left += m_topBorder;
        rect.top += m_leftBorder;
        rect.right -= m_bottomBorder;
        rect.bottom -= m_rightBorder;
    }
}
