#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Sharpens by pushing every byte away from its Gaussian-blurred value:
// with d = original - blurred, a byte whose |d| reaches the threshold
// becomes clamp(trunc(d * amount + original)); others stay. Works in place
// on every byte (alpha too), converting depths as the blur does. Amount 0
// or a threshold above 255 changes nothing but that conversion. A cancel
// answers false with the pixels unchanged.
class CUnsharpMaskFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, float radiusValue, float amountValue, int thresholdValue);

    float radius = 5.0f;
    float amount = 0.5f;
    int threshold = 0;
};
