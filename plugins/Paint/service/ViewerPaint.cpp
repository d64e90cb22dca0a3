#include "base/core/Platform.h"

#include "plugins/Paint/service/ViewerPaint.h"

#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

// The viewer has no icon of its own; it shows the editor's.
CViewerPaint::CViewerPaint(IViewerProvider* provider)
    : CViewerBase(provider, IDS_PAINT_VIEWER_NAME, IDS_PAINT_VIEWER_DESCRIPTION, IDI_PAINT_EDITOR)
{}

} // namespace paint
