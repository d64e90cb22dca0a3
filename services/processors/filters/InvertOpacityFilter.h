#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// Turns opaque into transparent and back: a 32-bit image gets 255 - alpha,
// an image without alpha (which was opaque) alpha 0 everywhere.
class CInvertOpacityFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
};
