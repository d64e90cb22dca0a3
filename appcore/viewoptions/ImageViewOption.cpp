#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewOption.h"

#include <cmath>
#include <cstdint>

void CImageViewOption::Assign(const CImageViewOption& other)
{
    if (this == &other)
        return;
    SetViewMode(other.m_viewMode);
    SetZoomModeAll(other.m_zoomModeAll);
    SetScaleAll(other.m_scaleAll);
    SetFitModeAll(other.m_fitModeAll);
    SetAutoDirection(other.m_autoDirection);
    SetAutoSpeedLevel(other.m_autoSpeedLevel);
    SetAutoSlideInterval(other.m_autoSlideInterval);
    SetScrollMode(other.m_scrollMode);
    SetLoopPlay(other.m_loopPlay);
    SetLeftButtonAction(other.m_leftButtonAction);
    SetForceWheelSwitch(other.m_forceWheelSwitch);
    SetForceMButtonFullscreen(other.m_forceMButtonFullscreen);
    SetResetViewPos(other.m_resetViewPos);
    SetWindowColor(other.m_windowColor);
    SetScreenColor(other.m_screenColor);
    SetScaleAlgorithm(other.m_scaleAlgorithm);
    SetImageScrollLineLevel(other.m_imageScrollLineLevel);
    SetThumbnailScrollLineLevel(other.m_thumbnailScrollLineLevel);
    SetShowCheckBoard(other.m_showCheckBoard);
    SetZoomLock(other.m_zoomLock);
    SetMinimumScrollSpan(other.m_minimumScrollSpan);
}

void CImageViewOption::SetScaleAll(float value)
{
    if (!std::isfinite(value) || value < 0.0f)
        m_scaleAll = 1.0f;
    else
        m_scaleAll = value > kMaxScale ? kMaxScale : value;
}

void CImageViewOption::SetAutoSpeedLevel(int value)
{
    m_autoSpeedLevel = value >= 1 && value <= 11 ? value : kDefaultSpeedLevel;
}

void CImageViewOption::SetAutoSlideInterval(int value)
{
    m_autoSlideInterval =
        value >= kMinSlideInterval && value <= kMaxSlideInterval ? value : kDefaultSlideInterval;
}

void CImageViewOption::SetMinimumScrollSpan(int value)
{
    m_minimumScrollSpan = value >= 1 && value <= kMaxScrollSpan ? value : kDefaultScrollSpan;
}

namespace {

// Slow levels (below the middle) stretch quadratically, fast ones linearly.
int SpeedFactor(int level)
{
    int a = 6 - level;
    return level < 6 ? a * a : a;
}

} // namespace

int CImageViewOption::DefaultSlideInterval() const
{
    return 2000 + 2000 * SpeedFactor(m_autoSpeedLevel) / 6;
}

int CImageViewOption::AutoPlayTimerPeriod() const
{
    return 5 + 5 * SpeedFactor(m_autoSpeedLevel) / 6;
}

int CImageViewOption::AutoPlayStep() const
{
    int b = m_autoSpeedLevel - 6;
    int step = b <= 0 ? 4 * b / 6 + 4 : 4 * b + 4;
    return step < 1 ? 1 : step;
}

int CImageViewOption::WheelLineStep() const
{
    int x = m_imageScrollLineLevel - 6;
    int step = x <= 0 ? 30 + 5 * x : 30 + 5 * x * x;
    return step < 1 ? 1 : step;
}

int CImageViewOption::StepSlideInterval(int current, bool longer)
{
    int64_t next;
    if (longer) {
        if (current <= 999)
            next = current + 100 > 1000 ? 1000 : current + 100;
        else if (current <= 9999)
            next = current + 1000 > 10000 ? 10000 : current + 1000;
        else if (current <= 99999)
            next = current + 10000 > 100000 ? 100000 : current + 10000;
        else
            next = int64_t(current) * 2;
    } else {
        if (current <= 1000)
            next = current - 100;
        else if (current <= 10000)
            next = current - 1000 < 1000 ? 1000 : current - 1000;
        else if (current <= 100000)
            next = current - 10000 < 10000 ? 10000 : current - 10000;
        else
            next = current / 2 < 100000 ? 100000 : current / 2;
    }
    if (next < kMinSlideInterval)
        return kMinSlideInterval;
    if (next > kMaxSlideInterval)
        return kMaxSlideInterval;
    return int(next);
}
