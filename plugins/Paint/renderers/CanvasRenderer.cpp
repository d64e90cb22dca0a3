#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CanvasRenderer.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/renderers/RendererList.h"

namespace paint {

void CCanvasRenderer::SetCanvas(CCanvas* canvas)
{
    SetCanvas(static_cast<CComponent*>(canvas));
    m_zoomCanvas = canvas;
}

double CCanvasRenderer::GetZoom() const
{
    if (m_zoomCanvas != nullptr)
        return m_zoomCanvas->GetZoom();
    const CRendererList* list = GetList();
    return list != nullptr ? list->GetZoom() : 1.0;
}

} // namespace paint
