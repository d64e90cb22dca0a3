#include "base/core/Platform.h"

#include "services/processors/ProcessorOil.h"

#include "services/processors/ProcessorServiceOil.h"
#include "services/processors/filters/OilFilter.h"
#include "services/processors/options/OilOption.h"

#include <new>

IProcessorService* CProcessorOil::NewService()
{
    return new (std::nothrow) CProcessorServiceOil(this, COilOption());
}

int CProcessorOil::ApplyOption(CImage* image, const COilOption& option)
{
    if (image == nullptr)
        return 0;
    COilFilter filter;
    filter.range = option.GetRange();
    filter.levels = option.GetLevels();
    return filter.Apply(image) ? 1 : 0;
}
