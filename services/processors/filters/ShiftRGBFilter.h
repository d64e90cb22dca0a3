#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Adds a shift to red, green and blue, clamped to 0..255, in place: the
// palette entries of a palette image, else every pixel with alpha kept.
// Only Run works; Apply keeps the base's false. A cancel stops before the
// next row and leaves the rows done changed.
class CShiftRGBFilter : public CImageFilter
{
public:
    bool Run(CImage* image, int redShift, int greenShift, int blueShift);
};
