#include "base/core/Platform.h"

#include "services/processors/ProcessorAdaptiveOpacity.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/AdaptiveOpacityFilter.h"

int CProcessorAdaptiveOpacity::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CAdaptiveOpacityFilter filter;
    return filter.Run(image, option.GetValue()) ? 1 : 0;
}
