#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Makes bright pixels transparent and keeps dark ones opaque: a pixel whose
// grey is below the threshold gets alpha 255, any other alpha 255 - grey.
// The colours stay; the image becomes 32-bit.
class CAdaptiveOpacityFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int thresholdValue);

    int threshold = 0;
};
