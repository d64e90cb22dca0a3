#include "base/core/Platform.h"

#include "services/processors/ProcessorUnsharpMask.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceUnsharpMask.h"
#include "services/processors/filters/UnsharpMaskFilter.h"
#include "services/processors/options/UnsharpMaskOption.h"

#include <new>

IProcessorService* CProcessorUnsharpMask::NewService()
{
    return new (std::nothrow) CProcessorServiceUnsharpMask(this, CUnsharpMaskOption());
}

int CProcessorUnsharpMask::ApplyOption(CImage* image, const CUnsharpMaskOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    CUnsharpMaskFilter filter;
    filter.radius = option.GetRadius();
    filter.amount = option.GetAmount();
    filter.threshold = option.GetThreshold();
    return filter.Apply(image) ? 1 : 0;
}
