#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Size.h"
#include "window/print/TouchFunctions.h"

// One-finger panning as a scrolling view follows it: the gesture instance
// under way (a second one is ignored until it ends), where the finger was
// last, how far it has pulled since the pan began, and whether the system's
// boundary feedback is showing. The view does the scrolling; this keeps the
// count and starts and ends the feedback.
//
// Window thread only.
class CPanGesture
{
public:
    // Reads a WM_GESTURE record and hands it on: a begin opens an instance
    // when none is open, and an end or a pan counts only for the open one.
    // The begin is handed on after the instance opens, the end before it
    // closes. Answers what pan answered; 0 for a record that was not read, a
    // begin or an end, so that the system's default also sees those.
    template <class Begin, class End, class Pan>
    int Dispatch(HGESTUREINFO handle, Begin&& begin, End&& end, Pan&& pan)
    {
        GESTUREINFO info{};
        info.cbSize = sizeof(info);
        if (!TryGetGestureInfo(handle, &info))
            return 0;
        switch (info.dwID) {
        case GID_BEGIN:
            if (m_instance == 0) {
                m_instance = info.dwInstanceID;
                begin(info);
            }
            return 0;
        case GID_END:
            if (info.dwInstanceID == m_instance && m_instance != 0) {
                end(info);
                m_instance = 0;
            }
            return 0;
        case GID_PAN:
            if (info.dwInstanceID == m_instance && m_instance != 0)
                return pan(info);
            return 0;
        }
        return 0;
    }

    // A pan's first record (GF_BEGIN): the finger's place, and whether the
    // view wants the boundary feedback, which then starts on window.
    void Begin(POINT location, HWND window, int feedback);
    // A later record: the offset to scroll by, against the finger's move.
    // With GF_END the feedback showing on window ends and the pulled
    // distance starts again from nothing.
    SIZE Move(const GESTUREINFO& info, HWND window);

    bool HasFeedback() const { return m_feedback != 0; }
    // How far the finger has moved since the pan (or its feedback) began.
    const CSize& GetDistance() const { return m_distance; }

private:
    DWORD m_instance = 0;
    CPoint m_last{0, 0};
    CSize m_distance{0, 0};
    int m_feedback = 1;
};
