#include "base/core/Platform.h"

#include "services/processors/ProcessorPerspective.h"

#include "services/processors/ProcessorServicePerspective.h"
#include "services/processors/filters/PerspectiveFilter.h"
#include "services/processors/options/PerspectiveOption.h"

#include <new>

IProcessorService* CProcessorPerspective::NewService()
{
    return new (std::nothrow) CProcessorServicePerspective(this, CPerspectiveOption());
}

int CProcessorPerspective::ApplyOption(CImage* image, const CPerspectiveOption& option)
{
    if (image == nullptr)
        return 0;
    // The filter refuses a quadrilateral that is no proper one (corners on
    // a line, sides that cross) and then leaves the picture alone.
    CPerspectiveFilter filter;
    filter.transform = option.GetTransform();
    if (option.GetKeepSize() != 0)
        filter.boundsMode = CPerspectiveFilter::kBoundsSource;
    return filter.Apply(image) ? 1 : 0;
}
