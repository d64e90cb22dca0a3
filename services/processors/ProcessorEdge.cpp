#include "base/core/Platform.h"

#include "services/processors/ProcessorEdge.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/EdgeFilter.h"

int CProcessorEdge::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CEdgeFilter filter;
    filter.size = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
