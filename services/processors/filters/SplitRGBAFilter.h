#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Takes one channel out into a new image: channel 0 blue, 1 green, 2 red, 3
// alpha (taken modulo 4; negative channels are refused). With grey output
// the result is an 8-bit grey-ramp image of the channel's values; else a
// 24-bit image, black but for that channel's byte, or for alpha a 32-bit
// opaque-white image carrying the values as alpha. Alpha weighting scales a
// colour channel by the pixel's alpha and gives transparent palette pixels
// 0. The result goes into the target when given, else replaces the image.
class CSplitRGBAFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int channelValue, bool grey, bool weighted, CImage* target);

    int channel = 0;
    bool greyOutput = true;
    bool alphaWeighted = true;
};
