#include "base/core/Platform.h"

#include "services/processors/ProcessorMedian.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/MedianFilter.h"

int CProcessorMedian::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CMedianFilter filter;
    filter.size = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
