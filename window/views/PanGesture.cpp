#include "base/core/Platform.h"

#include "window/views/PanGesture.h"

void CPanGesture::Begin(POINT location, HWND window, int feedback)
{
    m_last = CPoint(location.x, location.y);
    m_distance = CSize(0, 0);
    m_feedback = feedback;
    if (m_feedback)
        TryBeginPanningFeedback(window);
}

SIZE CPanGesture::Move(const GESTUREINFO& info, HWND window)
{
    const CPoint location(info.ptsLocation.x, info.ptsLocation.y);
    m_distance.cx += location.x - m_last.x;
    m_distance.cy += location.y - m_last.y;
    const SIZE offset{m_last.x - location.x, m_last.y - location.y};
    m_last = location;
    if ((info.dwFlags & GF_END) && m_feedback) {
        TryEndPanningFeedback(window, TRUE);
        m_distance = CSize(0, 0);
        m_feedback = 0;
    }
    return offset;
}
