#include "base/core/Platform.h"

#include "plugins/Paint/utilities/ShapeBounds.h"

#include "plugins/Paint/graphics/GraphicsContext.h"

#include <algorithm>

namespace paint {

RECT InflateRectBy(const RECT& rect, int width)
{
    if (width == 0)
        return rect;
    const int grow = width + 1;
    return RECT{rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow};
}

RECT GetPointsBounds(const std::vector<POINT>& points)
{
    if (points.empty())
        return RECT{0, 0, 0, 0};
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    ++bounds.right;
    ++bounds.bottom;
    return bounds;
}

RECT GetPointPathBounds(const std::vector<POINT>& points, const CGraphicsPen* pen, int smoothing)
{
    const RECT none{0, 0, 0, 0};
    if (points.size() < 2)
        return none;
    CGraphicsContext context;
    CGraphics2D* graphics = context.Begin(nullptr, none);
    if (graphics == nullptr)
        return none;
    graphics->SetSmoothingMode(smoothing);
    if (!graphics->BeginPath())
        return none;
    bool added = false;
    const CGraphicsPen thinPen;
    if (points.size() == 2) {
        added = graphics->AddLine(points[0].x, points[0].y, points[1].x, points[1].y);
        // A bare line has no area: it is measured as a 1-pixel stroke.
        if (pen == nullptr)
            pen = &thinPen;
    } else {
        std::vector<CGraphicsPoint> converted;
        converted.reserve(points.size());
        for (const POINT& point : points)
            converted.push_back(CGraphicsPoint{static_cast<double>(point.x), static_cast<double>(point.y)});
        added = graphics->AddPolygon(converted.data(), static_cast<int>(converted.size()));
    }
    RECT bounds = none;
    if (!graphics->EndPath() || !added || !graphics->GetPathBounds(bounds, pen))
        return none;
    return bounds;
}

} // namespace paint
