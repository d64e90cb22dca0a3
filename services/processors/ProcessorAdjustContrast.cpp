#include "base/core/Platform.h"

#include "services/processors/ProcessorAdjustContrast.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/ContrastFilter.h"

int CProcessorAdjustContrast::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CContrastFilter filter;
    return filter.Run(image, 0, option.GetValue()) ? 1 : 0;
}
