#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Multiplies the picture's alpha by a mask of its size (an 8-bit grey-ramp
// image; 255 keeps a pixel's alpha, 0 clears it). The result is 32-bit.
class COpacityMaskFilter : public CImageFilter
{
public:
    COpacityMaskFilter() = default;

    bool Apply(CImage* image) override;
    // The result goes into target when given, else replaces image. A mask
    // that is not an 8-bit grey-ramp image is made one in place, so the
    // caller's mask changes (even when the run then fails). False for no
    // pixels, no mask, a mask of another size or exhausted memory; the
    // image stays as it was.
    static bool Run(CImage* image, CImage* mask, CImage* target);

    // Not owned.
    CImage* mask = nullptr;
};
