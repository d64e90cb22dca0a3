#include "base/core/Platform.h"

#include "services/processors/TransformSettings.h"

#include "services/processors/filters/TransformFilter.h"
#include "services/processors/options/TransformOption.h"

#include <cstdint>

void SetTransformSettings(CTransformFilter& filter, const CTransformOption& option, const CImage* image)
{
    filter.interpolation = option.GetInterpolation();
    filter.edgeMode = option.GetEdgeMode();
    uint32_t color = 0;
    if (option.GetBackgroundColor(image, &color))
        filter.background = color;
}
