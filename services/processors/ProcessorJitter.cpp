#include "base/core/Platform.h"

#include "services/processors/ProcessorJitter.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/JitterFilter.h"

int CProcessorJitter::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CJitterFilter filter;
    filter.radius = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
