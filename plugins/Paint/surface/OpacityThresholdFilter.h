#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

namespace paint {

// Hardens an alpha channel: alpha above the threshold becomes 255, the rest
// 0; colours stay. The selection hardens its mask with it. An image without
// alpha is made 32-bit first (and, being opaque, stays opaque); false when
// it cannot be.
class COpacityThresholdFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    // Apply with threshold clamped to 0..255.
    bool Run(CImage* image, int threshold);

    uint8_t threshold = 0;
};

} // namespace paint
