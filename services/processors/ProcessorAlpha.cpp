#include "base/core/Platform.h"

#include "services/processors/ProcessorAlpha.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/OpacityFilter.h"

int CProcessorAlpha::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    // The filter counts 0 (clear) to 510 (twice as opaque); 0 here is no change.
    COpacityFilter filter;
    return filter.Run(image, option.GetValue() + 255) ? 1 : 0;
}
