#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Makes a uniform background transparent: the pixels near the key colour
// (CMaskFilter's test) either lose the key colour into transparency, as far
// as they are close to it (colourToAlpha), or become fully transparent.
class CBackgroundStripFilter : public CImageFilter
{
public:
    CBackgroundStripFilter() = default;

    bool Apply(CImage* image) override;
    // The result goes into target when given, else replaces image; it is
    // 32-bit. False for no pixels or exhausted memory; nothing changes then.
    static bool Run(CImage* image, uint32_t keyColour, float tolerance, bool colourToAlpha, CImage* target);

    uint32_t keyColour = 0xFFFFFFFFu;
    float tolerance = 0.1f;
    bool colourToAlpha = true;
};
