#pragma once

#include "base/core/Platform.h"

namespace panorama {

// The play state of the panorama view: the picture's scale, its axis,
// whether and which way it moves, how fast, and whether the frame is in full
// screen. Copies take every field.
class CPanoramaViewContext
{
public:
    static constexpr int kMinSpeedLevel = 1;
    static constexpr int kMaxSpeedLevel = 11;
    static constexpr int kDefaultSpeedLevel = 6;

    CPanoramaViewContext() = default;
    CPanoramaViewContext(const CPanoramaViewContext& other) = default;
    CPanoramaViewContext& operator=(const CPanoramaViewContext& other);
    virtual ~CPanoramaViewContext() = default;

    // Milliseconds between two ticks at a speed level: 60 at level 1 down to
    // 10 at level 6 in steps of 10, then 9, 7, 5, 4 and 2; at least 1.
    static int GetTimerPeriod(int level);
    // Pixels a tick moves at a speed level: 1 up to level 6, then level - 5.
    static int GetStep(int level);

    float GetZoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }
    // 1 once an image is attached: the picture wraps around; 0: it stops at
    // the ends and the timer turns back.
    int GetWrap() const { return m_wrap; }
    void SetWrap(int wrap) { m_wrap = wrap; }
    // 0: scaled to the height and moving along x; 1: scaled to the width and
    // moving along y.
    int GetVertical() const { return m_vertical; }
    void SetVertical(int vertical) { m_vertical = vertical; }
    int GetPlaying() const { return m_playing; }
    void SetPlaying(int playing) { m_playing = playing; }
    // 1 forward, -1 backward.
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int GetSpeedLevel() const { return m_speedLevel; }
    // A level outside 1 to 11 stores the default, 6.
    void SetSpeedLevel(int level);
    int GetFullScreen() const { return m_fullScreen; }
    void SetFullScreen(int fullScreen) { m_fullScreen = fullScreen; }

    int GetTimerPeriod() const { return GetTimerPeriod(m_speedLevel); }
    int GetStep() const { return GetStep(m_speedLevel); }

private:
    float m_zoom = 1.0f;
    int m_wrap = 0;
    int m_vertical = 0;
    int m_playing = 0;
    int m_direction = 1;
    int m_speedLevel = kDefaultSpeedLevel;
    int m_fullScreen = 0;
};

} // namespace panorama
