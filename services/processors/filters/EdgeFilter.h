#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Marks edges: each of blue, green and red becomes 255 minus its spread (maximum - minimum) over the size x
// size window, so flat areas turn white and edges dark. The window of an even size reaches one pixel further
// left and down than right and up. Alpha and depth stay; the result goes into the target when given, else
// replaces the image; a cancel leaves both unchanged.
class CEdgeFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int sizeValue, CImage* target);

    int size = 2;
};
