#include "base/core/Platform.h"

#include "services/processors/ProcessorRotate.h"

#include "services/processors/ProcessorServiceRotate.h"
#include "services/processors/filters/RotateFilter.h"
#include "services/processors/options/RotateOption.h"

#include <cstdint>
#include <new>

IProcessorService* CProcessorRotate::NewService()
{
    return new (std::nothrow) CProcessorServiceRotate(this, CRotateOption());
}

int CProcessorRotate::ApplyOption(CImage* image, const CRotateOption& option)
{
    if (image == nullptr)
        return 0;
    uint32_t color = 0;
    const bool hasColor = option.GetBackgroundColor(image, &color);
    // Right angles snap to the image's exact quarter turns, so 90 degrees
    // moves pixels without resampling them.
    CRotateFilter filter;
    return filter.Run(image, option.GetAngle(), option.GetInterpolation(), option.GetEdgeMode(),
                      hasColor ? &color : nullptr, true, option.GetKeepSize() != 0)
               ? 1
               : 0;
}
