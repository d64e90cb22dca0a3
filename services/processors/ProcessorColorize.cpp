#include "base/core/Platform.h"

#include "services/processors/ProcessorColorize.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceColorize.h"
#include "services/processors/filters/ShiftHSLFilter.h"
#include "services/processors/filters/ShiftRGBFilter.h"
#include "services/processors/options/ColorizeOption.h"

#include <new>

IProcessorService* CProcessorColorize::NewService()
{
    CColorizeOption option;
    option.SetMode(m_kind == kHueSaturation ? CColorizeOption::kModeHueSaturation
                                            : CColorizeOption::kModeRedGreenBlue);
    return new (std::nothrow) CProcessorServiceColorize(this, option);
}

int CProcessorColorize::ApplyOption(CImage* image, const CColorizeOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    if (option.GetMode() == CColorizeOption::kModeHueSaturation) {
        CShiftHSLFilter filter;
        return filter.Run(image, option.GetValue(0), option.GetValue(1), option.GetValue(2)) ? 1 : 0;
    }
    CShiftRGBFilter filter;
    return filter.Run(image, option.GetValue(0), option.GetValue(1), option.GetValue(2)) ? 1 : 0;
}
