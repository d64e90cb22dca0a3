#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Makes a black and white 1-bit image: white where the grey value is above
// the threshold. A 1-bit image is left as it is. The image is made 8-bit
// grey first, and a cancel leaves it so.
class CThresholdFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, uint8_t thresholdValue);

    uint8_t threshold = 125;
};
