#include "base/core/Platform.h"

#include "services/processors/ProcessorAspectRatio.h"

#include "services/processors/AspectRatioCrop.h"
#include "services/processors/ProcessorServiceAspectRatio.h"
#include "services/processors/options/AspectRatioOption.h"

#include <new>

IProcessorService* CProcessorAspectRatio::NewService()
{
    return new (std::nothrow) CProcessorServiceAspectRatio(this, CAspectRatioOption());
}

int CProcessorAspectRatio::ApplyOption(CImage* image, const CAspectRatioOption& option)
{
    return CropToAspectRatio(image, option.GetWidthPart() / option.GetHeightPart()) ? 1 : 0;
}
