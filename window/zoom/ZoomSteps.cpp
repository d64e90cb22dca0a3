#include "base/core/Platform.h"

#include "window/zoom/ZoomSteps.h"

namespace {

int RoundUp(int value, int grid)
{
    return (value + grid - 1) / grid * grid;
}

int RoundDown(int value, int grid)
{
    return value / grid * grid;
}

// Grid values stay put under a step in and the matching step out: the in
// ranges start at 20, 50, 200, 300 and 1000, the out ranges end there.
int StepIn(int percent)
{
    int rounded = percent;
    int step = 1;
    if (percent < 20) {
        step = 1;
    } else if (percent < 50) {
        rounded = RoundUp(percent, 5);
        step = 5;
    } else if (percent < 200) {
        rounded = RoundUp(percent, 10);
        step = 10;
    } else if (percent < 300) {
        rounded = RoundUp(percent, 20);
        step = 20;
    } else if (percent < 1000) {
        rounded = RoundUp(percent, 100);
        step = 100;
    } else {
        return 2 * percent;
    }
    // A value already close below a grid line goes one line further, so a
    // step is never smaller than two percent of the grid.
    return rounded - percent >= 2 ? rounded : rounded + step;
}

int StepOut(int percent)
{
    int rounded = percent;
    int step = 1;
    if (percent <= 1 || percent > 1000)
        return percent / 2;
    if (percent <= 20) {
        step = 1;
    } else if (percent <= 50) {
        rounded = RoundDown(percent, 5);
        step = 5;
    } else if (percent <= 200) {
        rounded = RoundDown(percent, 10);
        step = 10;
    } else if (percent <= 300) {
        rounded = RoundDown(percent, 20);
        step = 20;
    } else {
        rounded = RoundDown(percent, 100);
        step = 100;
    }
    return percent - rounded >= 2 ? rounded : rounded - step;
}

} // namespace

bool StepZoomFactor(bool zoomIn, double& factor, int mode)
{
    int percent = static_cast<int>(factor * 100.0 + 0.5);
    if (zoomIn) {
        if (factor <= 0.01) {
            factor *= 2.0;
            return true;
        }
        if (mode == ZoomStepOnePercent)
            percent += 1;
        else if (mode == ZoomStepFivePercent)
            percent += 5;
        else
            percent = StepIn(percent);
    } else {
        if (factor <= 0.01) {
            factor /= 2.0;
            if (factor < kZoomFactorLowerLimit)
                factor = kZoomFactorLowerLimit;
            return true;
        }
        if (mode == ZoomStepOnePercent && percent > 1)
            percent -= 1;
        else if (mode == ZoomStepFivePercent && percent > 1)
            percent = percent > 5 ? percent - 5 : 1;
        else
            percent = StepOut(percent);
    }
    factor = percent / 100.0;
    if (factor < kZoomFactorLowerLimit)
        factor = kZoomFactorLowerLimit;
    else if (factor > kZoomFactorUpperLimit)
        factor = kZoomFactorUpperLimit;
    return true;
}
