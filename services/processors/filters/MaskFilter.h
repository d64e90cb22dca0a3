#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Selects the pixels near a key colour: the result is a mask, an 8-bit
// image with a grey-ramp palette of the picture's size, 255 where the pixel
// is within the tolerance of the key (alpha included) and 0 elsewhere.
class CMaskFilter : public CImageFilter
{
public:
    CMaskFilter() = default;

    // Replaces the image by its mask.
    bool Apply(CImage* image) override;
    // The mask goes into target when given, else replaces image. A palette
    // image is read through a true-colour copy. False for no pixels or
    // exhausted memory; nothing changes then.
    static bool Run(CImage* image, uint32_t keyColour, float tolerance, CImage* target);

    uint32_t keyColour = 0xFFFFFFFFu;
    float tolerance = 0.1f;
};
