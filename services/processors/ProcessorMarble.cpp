#include "base/core/Platform.h"

#include "services/processors/ProcessorMarble.h"

#include "base/system/Random.h"
#include "services/processors/ProcessorServiceMarble.h"
#include "services/processors/TransformSettings.h"
#include "services/processors/filters/MarbleFilter.h"
#include "services/processors/options/MarbleOption.h"

#include <new>

IProcessorService* CProcessorMarble::NewService()
{
    return new (std::nothrow) CProcessorServiceMarble(this, CMarbleOption());
}

int CProcessorMarble::ApplyOption(CImage* image, const CMarbleOption& option)
{
    if (image == nullptr)
        return 0;
    CRandom random;
    CMarbleFilter filter(random);
    SetTransformSettings(filter, option, image);
    filter.xScale = option.GetScale();
    filter.yScale = option.GetAmount();
    filter.turbulence = option.GetTurbulence();
    return filter.Apply(image) ? 1 : 0;
}
