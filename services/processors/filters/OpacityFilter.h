#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Scales the alpha channel. An image without alpha gets alpha
// clamp(opacity) everywhere. A 32-bit image has every alpha scaled: 0 to
// 255 by opacity / 255, 256 to 509 raised by 255 / (510 - opacity), 510
// and above make every alpha that is not 0 opaque.
class COpacityFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int opacityValue);

    int opacity = 255;
};
