#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Draws contours: over the 3 x 3 window of each pixel, column by column and
// within a column from the bottom, a channel's running maximum takes a
// neighbour's value whenever that neighbour exceeds the pixel by more than
// the maximum so far; the pixel's blue, green and red become 255 minus
// those maxima. Alpha and depth stay; the result goes into the target when
// given, else replaces the image; a cancel leaves both unchanged.
class CContourFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, CImage* target);
};
