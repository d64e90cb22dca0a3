#pragma once

#include "base/core/Platform.h"

// One step of the zoom in or out, for the image views and viewers. Factors
// are doubles, 1.0 being 100 %.

// Modes of StepZoomFactor: by whole percents on a grid whose spacing grows
// with the zoom (1, 5, 10, 20, 100 %), or by exactly 1 % or 5 %.
enum ZoomStepMode
{
    ZoomStepGrid = 0,
    ZoomStepOnePercent = 1,
    ZoomStepFivePercent = 2,
};

// The smallest factor a step gives: 0.0001 as a float widened to a double,
// the value stored settings have always carried.
constexpr double kZoomFactorLowerLimit = static_cast<double>(0.0001f);
// 10000 %.
constexpr double kZoomFactorUpperLimit = 100.0;

// Replaces factor by the next one in or out. At 1 % or less the factor is
// doubled or halved as it is; above it the step works on whole percents.
// Any mode other than 1 and 2 steps on the grid. Always true.
bool StepZoomFactor(bool zoomIn, double& factor, int mode);
