#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RendererList.h"

#include "plugins/Paint/renderers/Renderer.h"

#include <algorithm>

namespace paint {

namespace {

bool EraseFrom(std::vector<CRenderer*>& renderers, const CRenderer* renderer)
{
    const auto found = std::find(renderers.begin(), renderers.end(), renderer);
    if (found == renderers.end())
        return false;
    renderers.erase(found);
    return true;
}

bool Holds(const std::vector<CRenderer*>& renderers, const CRenderer* renderer)
{
    return std::find(renderers.begin(), renderers.end(), renderer) != renderers.end();
}

} // namespace

CRendererList::~CRendererList()
{
    for (auto* list : {&m_background, &m_foreground, &m_dcRenderers}) {
        for (CRenderer* renderer : *list) {
            if (renderer->GetList() == this)
                renderer->SetList(nullptr);
        }
    }
}

bool CRendererList::Contains(const CRenderer* renderer) const
{
    return Holds(m_background, renderer) || Holds(m_foreground, renderer) || Holds(m_dcRenderers, renderer);
}

bool CRendererList::AddRenderer(CRenderer* renderer, bool foreground)
{
    if (renderer == nullptr || Contains(renderer))
        return false;
    (foreground ? m_foreground : m_background).push_back(renderer);
    renderer->SetList(this);
    InvalidateAll();
    return true;
}

bool CRendererList::RemoveRenderer(CRenderer* renderer)
{
    if (renderer == nullptr || !(EraseFrom(m_background, renderer) || EraseFrom(m_foreground, renderer)))
        return false;
    if (renderer->GetList() == this && !Holds(m_dcRenderers, renderer))
        renderer->SetList(nullptr);
    InvalidateAll();
    return true;
}

bool CRendererList::AddDCRenderer(CRenderer* renderer)
{
    if (renderer == nullptr || Contains(renderer))
        return false;
    m_dcRenderers.push_back(renderer);
    renderer->SetList(this);
    InvalidateAll();
    return true;
}

bool CRendererList::RemoveDCRenderer(CRenderer* renderer)
{
    if (renderer == nullptr || !EraseFrom(m_dcRenderers, renderer))
        return false;
    if (renderer->GetList() == this)
        renderer->SetList(nullptr);
    InvalidateAll();
    return true;
}

void CRendererList::Forget(CRenderer* renderer)
{
    EraseFrom(m_background, renderer);
    EraseFrom(m_foreground, renderer);
    EraseFrom(m_dcRenderers, renderer);
}

void CRendererList::Render(CSurface& buffer, const RECT& rect)
{
    // Index loops: a renderer may add or remove renderers while it draws.
    for (size_t i = 0; i < m_background.size(); ++i) {
        if (m_background[i]->IsVisible())
            m_background[i]->Render(buffer, rect);
    }
    for (size_t i = 0; i < m_foreground.size(); ++i) {
        if (m_foreground[i]->IsVisible())
            m_foreground[i]->Render(buffer, rect);
    }
}

void CRendererList::RenderDC(HDC dc, const RECT& rect)
{
    for (size_t i = 0; i < m_dcRenderers.size(); ++i) {
        if (m_dcRenderers[i]->IsVisible())
            m_dcRenderers[i]->RenderDC(dc, rect);
    }
}

void CRendererList::SetViewSize(SIZE size)
{
    if (!m_mapping.SetViewSize(size))
        return;
    for (size_t i = 0; i < m_background.size(); ++i)
        m_background[i]->OnViewSizeChanged();
    for (size_t i = 0; i < m_foreground.size(); ++i)
        m_foreground[i]->OnViewSizeChanged();
}

void CRendererList::SetImageSize(SIZE size)
{
    if (!m_mapping.SetImageSize(size))
        return;
    for (size_t i = 0; i < m_background.size(); ++i)
        m_background[i]->OnImageSizeChanged();
    for (size_t i = 0; i < m_foreground.size(); ++i)
        m_foreground[i]->OnImageSizeChanged();
}

RECT CRendererList::GetImageRect() const
{
    const SIZE size = GetImageSize();
    return RECT{0, 0, size.cx, size.cy};
}

double CRendererList::GetZoom() const
{
    const SIZE view = GetViewSize();
    const SIZE image = GetImageSize();
    if (view.cx <= 0 || image.cx <= 0)
        return 1.0;
    return static_cast<double>(view.cx) / image.cx;
}

void CRendererList::Invalidate(const RECT& rect)
{
    NotifyObservers<CRendererListObserver>(
        [&rect](CRendererListObserver* observer) { observer->OnInvalidate(rect); });
}

} // namespace paint
