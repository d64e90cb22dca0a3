#pragma once

#include "base/core/Platform.h"

// The colour arithmetic of the skin effects. HSL values are fractions in
// [0, 1] (hue of a full turn); colours are COLORREF.
void SkinRGBToHSL(COLORREF color, double* hue, double* saturation, double* lightness);
COLORREF SkinHSLToRGB(double hue, double lightness, double saturation);
// Hue in degrees, computed in single precision.
COLORREF HSLDegreesToRGB(double hue, double lightness, double saturation);
// Each delta moves its value toward 1 (above 0) or toward 0 (below 0).
COLORREF AdjustHSLColor(COLORREF color, double hue, double lightness, double saturation);
// weight 255 is all a, 0 all b.
COLORREF BlendColors(COLORREF a, COLORREF b, int weight);
// Amounts below 100 are hundredths of a, from 100 on thousandths.
COLORREF BlendColorsPercent(COLORREF a, COLORREF b, int amount);
COLORREF InvertColor(COLORREF color);
