#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Pixelates: blocks of size x size pixels from column 0 and row 0 (the
// bottom), those at the right and top edges cut to what remains, each
// painted with the integer mean of its blue, green and red. A size below 1
// counts as 10. Alpha and depth stay; the result goes into the target when
// given, else replaces the image. The cancel flag is not read.
class CBlockFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int sizeValue, CImage* target);

    int size = 10;
};
