#include "base/core/Platform.h"

#include "services/processors/ProcessorDiffuse.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "base/system/Random.h"
#include "services/processors/filters/DiffuseFilter.h"

int CProcessorDiffuse::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    // Each run scatters afresh; the filter takes its generator from here.
    CRandom random;
    CDiffuseFilter filter(random);
    filter.scale = static_cast<float>(option.GetValue());
    return filter.Apply(image) ? 1 : 0;
}
