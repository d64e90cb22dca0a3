#include "base/core/Platform.h"

#include "plugins/Paint/renderers/SurfaceRendererList.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/renderers/SurfaceRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace paint {

namespace {

bool EraseSurfaceRenderer(std::vector<CSurfaceRenderer*>& renderers, const CSurfaceRenderer* renderer)
{
    const auto found = std::find(renderers.begin(), renderers.end(), renderer);
    if (found == renderers.end())
        return false;
    renderers.erase(found);
    return true;
}

bool HoldsSurfaceRenderer(const std::vector<CSurfaceRenderer*>& renderers, const CSurfaceRenderer* renderer)
{
    return std::find(renderers.begin(), renderers.end(), renderer) != renderers.end();
}

// Most unions are a few bands; their region data fits on the stack.
constexpr DWORD kStackRegionBytes = 512;

} // namespace

CSurfaceRendererList::~CSurfaceRendererList()
{
    for (auto* list : {&m_background, &m_foreground}) {
        for (CSurfaceRenderer* renderer : *list) {
            if (renderer->GetList() == this)
                renderer->SetList(nullptr);
        }
    }
}

bool CSurfaceRendererList::AddRenderer(CSurfaceRenderer* renderer, bool foreground)
{
    if (renderer == nullptr || HoldsSurfaceRenderer(m_background, renderer) ||
        HoldsSurfaceRenderer(m_foreground, renderer))
        return false;
    (foreground ? m_foreground : m_background).push_back(renderer);
    renderer->SetList(this);
    return true;
}

bool CSurfaceRendererList::RemoveRenderer(CSurfaceRenderer* renderer)
{
    if (renderer == nullptr ||
        !(EraseSurfaceRenderer(m_background, renderer) || EraseSurfaceRenderer(m_foreground, renderer)))
        return false;
    if (renderer->GetList() == this)
        renderer->SetList(nullptr);
    return true;
}

void CSurfaceRendererList::Forget(CSurfaceRenderer* renderer)
{
    EraseSurfaceRenderer(m_background, renderer);
    EraseSurfaceRenderer(m_foreground, renderer);
}

void CSurfaceRendererList::InvalidateAll()
{
    m_dirty.assign(1, m_fullRect);
    Notify(m_fullRect);
}

void CSurfaceRendererList::AddDirtyRect(const RECT& rect)
{
    if (IsRectEmpty(&rect))
        return;
    m_dirty.push_back(rect);
    Notify(rect);
}

void CSurfaceRendererList::Notify(const RECT& rect)
{
    NotifyObservers<CSurfaceRendererListObserver>(
        [&rect](CSurfaceRendererListObserver* observer) { observer->OnInvalidate(rect); });
}

void CSurfaceRendererList::RenderRects(CSurface& target, const RECT* rects, int count)
{
    for (size_t i = 0; i < m_background.size(); ++i) {
        if (m_background[i]->IsVisible())
            m_background[i]->Render(target, rects, count);
    }
    for (size_t i = 0; i < m_foreground.size(); ++i) {
        if (m_foreground[i]->IsVisible())
            m_foreground[i]->Render(target, rects, count);
    }
}

bool CSurfaceRendererList::Render(CSurface& target)
{
    if (m_dirty.empty())
        return true;
    // Renderers write where they are told: nothing outside the image or the
    // target may reach them.
    RECT limit = m_fullRect;
    const RECT targetRect = target.GetBounds();
    IntersectRect(&limit, &limit, &targetRect);

    std::vector<RECT> clipped;
    clipped.reserve(m_dirty.size());
    for (const RECT& dirty : m_dirty) {
        RECT rect;
        if (IntersectRect(&rect, &dirty, &limit))
            clipped.push_back(rect);
    }
    if (clipped.size() <= 1) {
        m_dirty.clear();
        if (!clipped.empty())
            RenderRects(target, clipped.data(), 1);
        return true;
    }

    CGdiObject<HRGN> region(CreateRectRgnIndirect(&clipped[0]));
    if (!region)
        return false;
    for (size_t i = 1; i < clipped.size(); ++i) {
        CGdiObject<HRGN> part(CreateRectRgnIndirect(&clipped[i]));
        if (!part || CombineRgn(region, region, part, RGN_OR) == ERROR)
            return false;
    }
    const DWORD bytes = GetRegionData(region, 0, nullptr);
    if (bytes == 0)
        return false;
    alignas(RGNDATA) BYTE stackData[kStackRegionBytes];
    std::unique_ptr<BYTE[]> heapData;
    BYTE* data = stackData;
    if (bytes > sizeof(stackData)) {
        heapData.reset(new (std::nothrow) BYTE[bytes]);
        if (!heapData)
            return false;
        data = heapData.get();
    }
    auto* regionData = reinterpret_cast<RGNDATA*>(data);
    if (GetRegionData(region, bytes, regionData) == 0)
        return false;
    m_dirty.clear();
    RenderRects(target, reinterpret_cast<const RECT*>(regionData->Buffer),
                static_cast<int>(regionData->rdh.nCount));
    return true;
}

} // namespace paint
