#include "base/core/Platform.h"

#include "services/processors/ProcessorTwirl.h"

#include "services/processors/ProcessorServiceTwirl.h"
#include "services/processors/TransformSettings.h"
#include "services/processors/filters/TwirlFilter.h"
#include "services/processors/options/TwirlOption.h"

#include <new>

IProcessorService* CProcessorTwirl::NewService()
{
    return new (std::nothrow) CProcessorServiceTwirl(this, CTwirlOption());
}

int CProcessorTwirl::ApplyOption(CImage* image, const CTwirlOption& option)
{
    if (image == nullptr)
        return 0;
    CTwirlFilter filter;
    SetTransformSettings(filter, option, image);
    filter.centreX = option.GetCentreX();
    filter.centreY = option.GetCentreY();
    filter.angle = option.GetAngle();
    filter.radius = option.GetRadius();
    return filter.Apply(image) ? 1 : 0;
}
