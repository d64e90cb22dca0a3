#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// A general convolution with a size x size integer kernel, entry (column +
// size * row), its row 0 on the window's lowest row. Where the window is cut
// by the image's edge the sum is rescaled by the weight that took part, so
// a uniform picture stays uniform up to its border. Grey-ramp 8-bit images
// are filtered by index; others by blue, green and red with alpha kept and
// palette pixels taking the nearest entry. Only Run works; Apply keeps the
// base's false.
class CConvolveFilter : public CImageFilter
{
public:
    // False for no pixels, no kernel, a size below 1, no memory or a cancel
    // (the image unchanged).
    bool Run(CImage* image, const int* kernel, int size, int divisor, int bias, CImage* target);
};
