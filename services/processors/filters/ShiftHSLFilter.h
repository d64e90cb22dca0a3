#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Adds a shift to hue, saturation and lightness on their 0..255 scales,
// clamped (hue does not wrap round), in place: the palette entries of a
// palette image, else every pixel with alpha kept. Only Run works; Apply
// keeps the base's false. A cancel stops before the next row and leaves the
// rows done changed.
class CShiftHSLFilter : public CImageFilter
{
public:
    bool Run(CImage* image, int hueShift, int saturationShift, int lightnessShift);
};
