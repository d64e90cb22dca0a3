#include "base/core/Platform.h"

#include "services/processors/ProcessorRipple.h"

#include "base/system/Random.h"
#include "services/processors/ProcessorServiceRipple.h"
#include "services/processors/TransformSettings.h"
#include "services/processors/filters/RippleFilter.h"
#include "services/processors/options/RippleOption.h"

#include <new>

IProcessorService* CProcessorRipple::NewService()
{
    return new (std::nothrow) CProcessorServiceRipple(this, CRippleOption());
}

int CProcessorRipple::ApplyOption(CImage* image, const CRippleOption& option)
{
    if (image == nullptr)
        return 0;
    // The noise wave's tables come from a generator seeded here, never
    // inside the filter.
    CRandom random;
    CRippleFilter filter(random);
    SetTransformSettings(filter, option, image);
    // The filter leaves an axis whose wavelength is 0 or less unmoved, which
    // is what the dialog's sliders at 0 mean.
    filter.xWavelength = option.GetXWavelength();
    filter.yWavelength = option.GetYWavelength();
    filter.xAmplitude = option.GetXAmplitude();
    filter.yAmplitude = option.GetYAmplitude();
    filter.waveType = option.GetWaveType();
    return filter.Apply(image) ? 1 : 0;
}
