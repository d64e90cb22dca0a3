#include "base/core/Platform.h"

#include "transitions/TransitionFade.h"

#include "base/threads/ScopedLock.h"

namespace {

constexpr unsigned kFrameMilliseconds = 40;

} // namespace

CTransitionFade::CSchedule CTransitionFade::ScheduleFor(unsigned duration)
{
    const unsigned frames = duration / kFrameMilliseconds;
    if (frames == 0)
        return {255, 1, 0};
    const int step = static_cast<int>(255 / frames);
    if (step < 1)
        return {1, 255, 0};
    const unsigned divisor = static_cast<unsigned>(255 / step);
    return {step, divisor != 0 ? divisor : 1, 255 % step};
}

bool CTransitionFade::PrepareBuffers()
{
    if (!CTransitionBase::PrepareBuffers())
        return false;
    m_sourceBuffer = AcquireDC(m_areaRect.right, m_areaRect.bottom);
    if (!m_sourceBuffer)
        return false;
    m_sourceBuffer->BitBltFrom(m_areaRect, *m_frameBuffer, {0, 0});
    return true;
}

void CTransitionFade::BlendFrame(int alpha)
{
    CScopedLock lock(GetLock());
    if (m_frameBuffer && m_sourceBuffer && m_targetBuffer)
        m_frameBuffer->BlendUniform(*m_sourceBuffer, *m_targetBuffer, m_areaRect, {0, 0}, {0, 0}, alpha);
}

void CTransitionFade::Render(HDC dc)
{
    const CSchedule schedule = ScheduleFor(m_duration);
    BeginFrames(schedule.divisor);
    int alpha = 255;
    while (alpha >= 0) {
        BlendFrame(alpha);
        BlitFrame(dc);
        alpha -= schedule.step;
        // Stopped: one more frame, the to picture, without pausing.
        if (!IsInterrupted() && !PaceFrame())
            alpha = 0;
    }
    // The schedule may stop short of 0; the buffer still ends on the new
    // picture for a paint that comes before the view repaints itself.
    if (schedule.remainder != 0 && !IsInterrupted())
        BlendFrame(0);
}
