#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Rotation by any angle, by inverse mapping through the image's sampler.
// Its parameters are call arguments, so Apply keeps the base's false.
class CRotateFilter : public CImageFilter
{
public:
    CRotateFilter() = default;

    // Turns the picture clockwise on the screen by angle degrees and
    // replaces it with the result. Without keepSize the result grows to hold
    // the turned picture; with it the result keeps the picture's size and
    // turns about its middle. With snap (and without keepSize), an angle
    // within a quarter of a pixel of a right angle uses the image's exact
    // turns and 0 changes nothing. Outside the picture the sampler reads
    // the edge mode (3 makes the result 32-bit and transparent there) and
    // the background (null: white with alpha 0). False for no pixels, an
    // angle that is not finite, a result that cannot be made or a cancel
    // (read before each result row); the image then stays as it was.
    bool Run(CImage* image, float angle, int interpolation, int edgeMode, const uint32_t* background,
             bool snap, bool keepSize);
};
