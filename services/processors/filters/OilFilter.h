#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/WholeImageFilter.h"

// Oil painting: each of red, green and blue becomes the mean of the most
// frequent intensity bin in the square of range pixels around the pixel
// (the lowest bin wins a tie). Alpha stays.
class COilFilter : public CWholeImageFilter
{
public:
    COilFilter() = default;

    // A negative range counts as 0 and levels are held to 1 to 256.
    bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out) override;

    int range = 3;
    int levels = 256;
};
