#include "base/core/Platform.h"

#include "services/processors/ProcessorBlock.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/BlockFilter.h"

int CProcessorBlock::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CBlockFilter filter;
    filter.size = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
