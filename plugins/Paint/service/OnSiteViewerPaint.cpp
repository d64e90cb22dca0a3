#include "base/core/Platform.h"

#include "plugins/Paint/service/OnSiteViewerPaint.h"

#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

// The same texts and icon as the viewer with a window of its own.
COnSiteViewerPaint::COnSiteViewerPaint(IViewerProvider* provider)
    : COnSiteViewerBase(provider, kKey, IDS_PAINT_VIEWER_NAME, IDS_PAINT_VIEWER_DESCRIPTION, IDI_PAINT_EDITOR)
{}

} // namespace paint
