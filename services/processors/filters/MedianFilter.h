#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Each pixel takes the colour of the median of its size x size window,
// ordered by the key (306 red + 601 green + 117 blue) >> 10; of an even
// count the upper of the two middle entries. Colours of equal key keep no
// defined order. Alpha and depth stay; the result goes into the target when
// given, else replaces the image. A size below 1 is refused (false, the
// image unchanged), as is a cancel.
class CMedianFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int sizeValue, CImage* target);

    static uint32_t Key(uint32_t color)
    {
        return (306 * ((color >> 16) & 0xFF) + 601 * ((color >> 8) & 0xFF) + 117 * (color & 0xFF)) >> 10;
    }

    int size = 2;
};
