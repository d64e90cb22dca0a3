#include "base/core/Platform.h"

#include "services/processors/filters/EdgeFilter.h"

#include "services/processors/filters/WindowExtremes.h"

bool CEdgeFilter::Apply(CImage* image)
{
    return Run(image, size, nullptr);
}

bool CEdgeFilter::Run(CImage* image, int sizeValue, CImage* target)
{
    return window_extremes::Run(*this, image, sizeValue, target, window_extremes::Kind::Edge);
}
