#include "base/core/Platform.h"

#include "services/processors/ProcessorWater.h"

#include "services/processors/ProcessorServiceWater.h"
#include "services/processors/TransformSettings.h"
#include "services/processors/filters/WaterFilter.h"
#include "services/processors/options/WaterOption.h"

#include <new>

IProcessorService* CProcessorWater::NewService()
{
    return new (std::nothrow) CProcessorServiceWater(this, CWaterOption());
}

int CProcessorWater::ApplyOption(CImage* image, const CWaterOption& option)
{
    if (image == nullptr)
        return 0;
    CWaterFilter filter;
    SetTransformSettings(filter, option, image);
    filter.centreX = option.GetCentreX();
    filter.centreY = option.GetCentreY();
    filter.radius = option.GetRadius();
    filter.wavelength = option.GetWavelength();
    filter.amplitude = option.GetAmplitude();
    filter.phase = option.GetPhase();
    return filter.Apply(image) ? 1 : 0;
}
