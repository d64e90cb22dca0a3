#include "base/core/Platform.h"

#include "plugins/Panorama/view/PanoramaViewContext.h"

namespace panorama {

CPanoramaViewContext& CPanoramaViewContext::operator=(const CPanoramaViewContext& other)
{
    m_zoom = other.m_zoom;
    m_wrap = other.m_wrap;
    m_vertical = other.m_vertical;
    m_playing = other.m_playing;
    m_direction = other.m_direction;
    SetSpeedLevel(other.m_speedLevel);
    m_fullScreen = other.m_fullScreen;
    return *this;
}

int CPanoramaViewContext::GetTimerPeriod(int level)
{
    const int distance = kDefaultSpeedLevel - level;
    // Above the default the period shrinks by a sixth of 10 ms a level,
    // truncated toward zero.
    const int period = distance > 0 ? 10 * distance + 10 : 10 * distance / 6 + 10;
    return period < 1 ? 1 : period;
}

int CPanoramaViewContext::GetStep(int level)
{
    return level <= kDefaultSpeedLevel ? 1 : level - (kDefaultSpeedLevel - 1);
}

void CPanoramaViewContext::SetSpeedLevel(int level)
{
    m_speedLevel = level >= kMinSpeedLevel && level <= kMaxSpeedLevel ? level : kDefaultSpeedLevel;
}

} // namespace panorama
