#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// A drop shadow for a picture on a uniform background: the pixels away from
// the key colour are the object, whose blurred outline in the shadow colour
// is laid under it at an offset. With shadowOnly the result is the shadow
// alone.
class CShadowFilter : public CImageFilter
{
public:
    CShadowFilter() = default;

    bool Apply(CImage* image) override;
    // The result (32-bit) goes into target when given, else replaces image.
    // Offsets run right and down. False for no pixels or a failed step;
    // the image stays as it was.
    static bool Run(CImage* image, uint32_t shadowColour, uint32_t keyColour, float tolerance, int offsetX,
                    int offsetY, float blurRadius, bool shadowOnly, CImage* target);
    // The shadow of an object: an image of its size in the shadow colour,
    // whose alpha is the shadow colour's alpha times the object's blurred
    // alpha / 255.
    static bool MakeShadow(CImage& object, uint32_t shadowColour, float blurRadius, CImage& out);

    uint32_t shadowColour = 0x80000000u;
    uint32_t keyColour = 0xFFFFFFFFu;
    float tolerance = 0.3f;
    int offsetX = 5;
    int offsetY = 5;
    float blurRadius = 1.0f;
    bool shadowOnly = false;
};
