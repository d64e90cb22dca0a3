#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Horizontal then vertical skew, each a pass of inverse mapping through the
// image's sampler. Its parameters are call arguments, so Apply keeps the
// base's false.
class CSkewFilter : public CImageFilter
{
public:
    CSkewFilter() = default;

    // Angles in radians; 0 skips that pass. Without keepSize each pass
    // widens (or heightens) the result to hold the slanted picture. Edge
    // mode 3 makes the image 32-bit before the first pass. False for no
    // pixels, an angle that is not finite or too steep to give a result, a
    // result that cannot be made or a cancel (read before each result row);
    // a failed vertical pass leaves the horizontal one done.
    bool Run(CImage* image, float horizontalAngle, float verticalAngle, int interpolation, int edgeMode,
             const uint32_t* background, bool keepSize);

private:
    bool SkewHorizontally(CImage& image, float angle, int interpolation, int edgeMode, uint32_t background,
                          bool keepSize);
    bool SkewVertically(CImage& image, float angle, int interpolation, int edgeMode, uint32_t background,
                        bool keepSize);
};
