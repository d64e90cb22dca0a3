#include "base/core/Platform.h"

#include "services/processors/filters/ErodeFilter.h"

#include "services/processors/filters/WindowExtremes.h"

bool CErodeFilter::Apply(CImage* image)
{
    return Run(image, size, nullptr);
}

bool CErodeFilter::Run(CImage* image, int sizeValue, CImage* target)
{
    return window_extremes::Run(*this, image, sizeValue, target, window_extremes::Kind::Erode);
}
