#include "base/core/Platform.h"

#include "services/processors/ProcessorDilate.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/DilateFilter.h"

int CProcessorDilate::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CDilateFilter filter;
    filter.size = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
