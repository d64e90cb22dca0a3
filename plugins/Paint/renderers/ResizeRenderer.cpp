#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ResizeRenderer.h"

#include "image/color/ColorMath.h"
#include "plugins/Paint/renderers/ViewArea.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>

namespace paint {

namespace {

constexpr int kDashLength = 3;
constexpr uint32_t kDashWhite = 0xFFFFFFFF;
// The order handles are drawn in: the right middle before the left middle.
constexpr int kHandleOrder[] = {2, 3, 4, 5, 6, 7, 9, 8};

RECT NormalisedRect(const RECT& rect)
{
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

} // namespace

CResizeRenderer::~CResizeRenderer()
{
    if (m_bounds != nullptr)
        m_bounds->RemoveObserver(this);
}

void CResizeRenderer::SetBounds(CComponent* canvas, CRectangleBounds* bounds)
{
    SetCanvas(canvas);
    if (m_bounds == bounds)
        return;
    if (m_bounds != nullptr)
        m_bounds->RemoveObserver(this);
    m_bounds = bounds;
    if (m_bounds != nullptr)
        m_bounds->AddObserver(this);
}

POINT CResizeRenderer::GetHandlePosition(const RECT& rect, int number)
{
    const LONG middleX = rect.left + (rect.right - rect.left) / 2;
    const LONG middleY = rect.top + (rect.bottom - rect.top) / 2;
    switch (number) {
    case 2:
        return POINT{rect.left, rect.top};
    case 3:
        return POINT{middleX, rect.top};
    case 4:
        return POINT{rect.right, rect.top};
    case 5:
        return POINT{rect.left, rect.bottom};
    case 6:
        return POINT{middleX, rect.bottom};
    case 7:
        return POINT{rect.right, rect.bottom};
    case 8:
        return POINT{rect.left, middleY};
    case 9:
        return POINT{rect.right, middleY};
    default:
        return POINT{0, 0};
    }
}

void CResizeRenderer::RenderOverlay(CSurface& target, const RECT& rect)
{
    if (m_bounds == nullptr)
        return;
    const RECT image = NormalisedRect(m_bounds->GetBounds());
    const double zoom = GetZoom();
    const RECT view{static_cast<LONG>(image.left * zoom), static_cast<LONG>(image.top * zoom),
                    static_cast<LONG>(image.right * zoom), static_cast<LONG>(image.bottom * zoom)};
    if (IsRectEmpty(&view))
        return;
    if (m_outline)
        DrawOutline(target, rect, view);
    if (m_handles) {
        for (int number : kHandleOrder)
            DrawMarker(target, rect, GetHandlePosition(view, number), PulseOpacity(number - kFirstHandle, 8));
    }
}

void CResizeRenderer::DrawOutline(CSurface& target, const RECT& covered, const RECT& view)
{
    if (!target.Is32Bit())
        return;
    const uint32_t highlight = ColorRefToOpaqueQuad(GetSysColor(COLOR_HIGHLIGHT));
    const RECT buffer{covered.left, covered.top, covered.left + target.GetWidth(),
                      covered.top + target.GetHeight()};
    RECT writable;
    if (!IntersectRect(&writable, &covered, &buffer))
        return;
    const auto put = [&](int x, int y, int dash) {
        const POINT point{x, y};
        if (PtInRect(&writable, point))
            ColorToPixel((dash & 1) != 0 ? kDashWhite : highlight, BufferPixel(target, covered, x, y));
    };
    // Each edge one pixel inside the rectangle, dashes counted from the
    // edge's start; later edges win at the corners.
    for (int y = view.top; y < view.bottom; ++y)
        put(view.left, y, (y - view.top) / kDashLength);
    for (int x = view.left; x < view.right; ++x)
        put(x, view.bottom - 1, (x - view.left) / kDashLength);
    for (int y = view.top; y < view.bottom; ++y)
        put(view.right - 1, y, (y - view.top) / kDashLength);
    for (int x = view.left; x < view.right; ++x)
        put(x, view.top, (x - view.left) / kDashLength);
}

void CResizeRenderer::OnTimer()
{
    AdvancePhase(kPulseCycle / 20);
    if (m_handles)
        InvalidateMarkers();
}

void CResizeRenderer::InvalidateHandles(const RECT& imageRect)
{
    const RECT rect = NormalisedRect(imageRect);
    for (int number = kFirstHandle; number <= kLastHandle; ++number)
        InvalidateMarker(GetHandlePosition(rect, number));
}

void CResizeRenderer::InvalidateInflated(const RECT& imageRect)
{
    const double zoom = GetZoom();
    const int reach = (zoom > 0 ? static_cast<int>(kMarkerSize / 2 / zoom) : 0) + 1;
    RECT rect = NormalisedRect(imageRect);
    InflateRect(&rect, reach, reach);
    Invalidate(rect);
}

void CResizeRenderer::InvalidateMarkers()
{
    if (m_bounds == nullptr)
        return;
    const RECT rect = NormalisedRect(m_bounds->GetBounds());
    if (!IsRectEmpty(&rect))
        InvalidateHandles(rect);
}

void CResizeRenderer::OnVisibilityChanged()
{
    if (m_bounds == nullptr)
        return;
    const RECT rect = NormalisedRect(m_bounds->GetBounds());
    if (!IsRectEmpty(&rect))
        InvalidateInflated(rect);
}

void CResizeRenderer::OnRectangleBoundsChanged(const RECT& oldBounds, const RECT& newBounds)
{
    if (!IsVisible())
        return;
    // An empty rectangle drew nothing and will draw nothing: no area to
    // repaint for it.
    for (const RECT* bounds : {&oldBounds, &newBounds}) {
        const RECT rect = NormalisedRect(*bounds);
        if (IsRectEmpty(&rect))
            continue;
        if (m_handles && m_outline)
            InvalidateInflated(rect);
        else if (m_handles)
            InvalidateHandles(rect);
        else if (m_outline)
            Invalidate(rect);
    }
}

} // namespace paint
