#include "base/core/Platform.h"

#include "plugins/Paint/service/ViewerProviderPaint.h"

#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

CViewerProviderPaint::CViewerProviderPaint(IService* service)
    : CViewerProviderBase(service, IDS_PAINT_VIEWER_PROVIDER_NAME, IDS_PAINT_VIEWER_PROVIDER_DESCRIPTION)
{}

} // namespace paint
