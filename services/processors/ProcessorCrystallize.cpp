#include "base/core/Platform.h"

#include "services/processors/ProcessorCrystallize.h"

#include "base/system/Random.h"
#include "services/processors/ProcessorServiceCrystallize.h"
#include "services/processors/filters/CrystallizeFilter.h"
#include "services/processors/options/CrystallizeOption.h"

#include <new>

IProcessorService* CProcessorCrystallize::NewService()
{
    return new (std::nothrow) CProcessorServiceCrystallize(this, CCrystallizeOption());
}

int CProcessorCrystallize::ApplyOption(CImage* image, const CCrystallizeOption& option)
{
    if (image == nullptr)
        return 0;
    CRandom random;
    CCrystallizeFilter filter(random);
    filter.randomness = option.GetRandomness();
    filter.scale = option.GetSize();
    // A thickness of 0 gives hard borders where a second cell is farther
    // than the first, never a division by it.
    filter.edgeThickness = option.GetEdgeThickness();
    filter.gridType = option.GetGridType();
    filter.edgeColour = option.GetEdgeColor();
    filter.fadeEdges = option.GetFadeEdges() != 0;
    return filter.Apply(image) ? 1 : 0;
}
