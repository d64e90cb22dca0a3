#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/WholeImageFilter.h"

// Relief shading: the brightness is read as a height field lit from the
// azimuth and elevation; the result is the shade in grey, or the colours
// scaled by it. Alpha stays. A bump height of 0 or less is the limit of an
// ever flatter surface: the flat shade everywhere.
class CEmbossFilter : public CWholeImageFilter
{
public:
    CEmbossFilter() = default;

    bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out) override;

    // Radians.
    float azimuth = 3.0f * 3.14159265f / 4.0f;
    float elevation = 3.14159265f / 6.0f;
    bool embossColours = false;
    float bumpHeight = 3.0f;
};
