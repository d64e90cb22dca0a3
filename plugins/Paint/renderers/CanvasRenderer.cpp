#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CanvasRenderer.h"

#include "plugins/Paint/renderers/RendererList.h"

namespace paint {

double CCanvasRenderer::GetZoom() const
{
    const CRendererList* list = GetList();
    return list != nullptr ? list->GetZoom() : 1.0;
}

} // namespace paint
