#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

#include "plugins/Paint/renderers/RendererList.h"

namespace paint {

CRenderer::~CRenderer()
{
    if (m_list != nullptr)
        m_list->Forget(this);
}

void CRenderer::Invalidate(const RECT& rect)
{
    if (m_list != nullptr)
        m_list->Invalidate(rect);
}

void CRenderer::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    OnVisibilityChanging(visible);
    m_visible = visible;
    OnVisibilityChanged();
}

} // namespace paint
