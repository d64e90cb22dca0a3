#include "base/core/Platform.h"

#include "services/processors/ProcessorCaustics.h"

#include "base/system/Random.h"
#include "services/processors/ProcessorServiceCaustics.h"
#include "services/processors/filters/CausticsFilter.h"
#include "services/processors/options/CausticsOption.h"

#include <new>

IProcessorService* CProcessorCaustics::NewService()
{
    return new (std::nothrow) CProcessorServiceCaustics(this, CCausticsOption());
}

int CProcessorCaustics::ApplyOption(CImage* image, const CCausticsOption& option)
{
    if (image == nullptr)
        return 0;
    CRandom random;
    CCausticsFilter filter(random);
    filter.scale = option.GetScale();
    filter.brightness = option.GetBrightness();
    filter.focus = option.GetFocus();
    filter.turbulence = option.GetTurbulence();
    filter.dispersion = option.GetDispersion();
    filter.time = option.GetTime();
    filter.samples = option.GetSamples();
    filter.transparentBackground = option.GetTransparentBackground() != 0;
    return filter.Apply(image) ? 1 : 0;
}
