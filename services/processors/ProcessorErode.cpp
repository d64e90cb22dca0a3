#include "base/core/Platform.h"

#include "services/processors/ProcessorErode.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/ErodeFilter.h"

int CProcessorErode::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CErodeFilter filter;
    filter.size = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
