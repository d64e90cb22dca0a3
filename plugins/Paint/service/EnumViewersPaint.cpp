#include "base/core/Platform.h"

#include "plugins/Paint/service/EnumViewersPaint.h"

#include "plugins/Paint/service/OnSiteViewerPaint.h"
#include "plugins/Paint/service/ViewerPaint.h"

#include <new>

namespace paint {

CEnumViewersPaint::CEnumViewersPaint(IViewerProvider* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CViewerPaint(provider));
    Append(new (std::nothrow) COnSiteViewerPaint(provider));
}

} // namespace paint
