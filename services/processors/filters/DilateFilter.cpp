#include "base/core/Platform.h"

#include "services/processors/filters/DilateFilter.h"

#include "services/processors/filters/WindowExtremes.h"

bool CDilateFilter::Apply(CImage* image)
{
    return Run(image, size, nullptr);
}

bool CDilateFilter::Run(CImage* image, int sizeValue, CImage* target)
{
    return window_extremes::Run(*this, image, sizeValue, target, window_extremes::Kind::Dilate);
}
