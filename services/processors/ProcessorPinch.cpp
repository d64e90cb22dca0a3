#include "base/core/Platform.h"

#include "services/processors/ProcessorPinch.h"

#include "services/processors/ProcessorServicePinch.h"
#include "services/processors/TransformSettings.h"
#include "services/processors/filters/PinchFilter.h"
#include "services/processors/options/PinchOption.h"

#include <new>

IProcessorService* CProcessorPinch::NewService()
{
    return new (std::nothrow) CProcessorServicePinch(this, CPinchOption());
}

int CProcessorPinch::ApplyOption(CImage* image, const CPinchOption& option)
{
    if (image == nullptr)
        return 0;
    CPinchFilter filter;
    SetTransformSettings(filter, option, image);
    filter.centreX = option.GetCentreX();
    filter.centreY = option.GetCentreY();
    filter.radius = option.GetRadius();
    filter.amount = option.GetAmount();
    return filter.Apply(image) ? 1 : 0;
}
