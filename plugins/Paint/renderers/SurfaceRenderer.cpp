#include "base/core/Platform.h"

#include "plugins/Paint/renderers/SurfaceRenderer.h"

#include "plugins/Paint/renderers/SurfaceRendererList.h"

namespace paint {

CSurfaceRenderer::~CSurfaceRenderer()
{
    if (m_list != nullptr)
        m_list->Forget(this);
}

void CSurfaceRenderer::Invalidate(const RECT& rect)
{
    if (m_list != nullptr)
        m_list->AddDirtyRect(rect);
}

void CSurfaceRenderer::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    OnVisibilityChanging(visible);
    m_visible = visible;
    OnVisibilityChanged();
}

} // namespace paint
