#include "base/core/Platform.h"

#include "plugins/Paint/shapes/FreeformShapeTool.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/graphics/Graphics2D.h"

#include <algorithm>
#include <climits>

namespace paint {

namespace {

// A click closer than this (squared, in image pixels) to the first vertex
// closes a polygon.
constexpr long long kCloseDistanceSquared = 32;
// Fill modes that draw the outline with the pen.
constexpr int kFillOutline = 0;
constexpr int kFillInterior = 1;
constexpr int kFillBoth = 2;

std::vector<CGraphicsPoint> ToGraphicsPoints(const std::vector<POINT>& points)
{
    std::vector<CGraphicsPoint> result;
    result.reserve(points.size());
    for (const POINT& point : points)
        result.push_back({static_cast<double>(point.x), static_cast<double>(point.y)});
    return result;
}

} // namespace

int CFreeformShapeTool::GetFreeformStyle()
{
    const int style = GetFreeformConfig()->GetFreeformStyle();
    return style < kStyleFreeLine || style > kStyleLines ? kStyleFreeLine : style;
}

void CFreeformShapeTool::OnActivate()
{
    CShapeTool::OnActivate();
    m_points.clear();
    m_pressed = false;
    ClearStatus();
}

int CFreeformShapeTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CShapeTool::OnLButtonDown(canvas, point);
    m_pressed = true;
    ShowPointColorStatus(point);
    if (GetFreeformStyle() == kStyleFreeLine) {
        BeginShape();
        m_points.clear();
        m_points.push_back(ToImage(point));
    }
    return 1;
}

int CFreeformShapeTool::OnMouseMove(CCanvas*, POINT point)
{
    ShowPointColorStatus(point);
    if (!m_pending)
        return 0;
    if (GetFreeformStyle() == kStyleFreeLine || IsControlKeyDown()) {
        // Ctrl held through the very first press of a polygon: the shape
        // begins here, so the lasso's replace mode still clears the old
        // selection first.
        if (m_points.empty())
            BeginShape();
        AddPoint(point);
    } else
        MoveLastPoint(point);
    return 1;
}

int CFreeformShapeTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CShapeTool::OnLButtonUp(canvas, point);
    ShowPointColorStatus(point);
    // The release after a double-click has no press of its own: the
    // double-click has already placed its vertex (and may have ended the
    // shape), so this release must not start another.
    const bool pressed = m_pressed;
    m_pressed = false;
    if (!pressed)
        return 1;
    if (GetFreeformStyle() == kStyleFreeLine) {
        if (m_pending) {
            AddPoint(point);
            FinishShape();
        }
        return 1;
    }
    if (m_points.empty())
        BeginShape();
    AddVertex(point);
    return 1;
}

int CFreeformShapeTool::OnLButtonDblClk(CCanvas*, POINT point)
{
    if (!m_pending || m_points.empty())
        return 0;
    AddVertex(point);
    // The vertex may already have closed the polygon.
    if (m_pending)
        FinishPolygon();
    return 1;
}

int CFreeformShapeTool::OnRButtonDown(CCanvas*, POINT point)
{
    if (!m_pending || m_points.empty())
        return 0;
    AddVertex(point);
    if (m_pending)
        FinishPolygon();
    return 1;
}

void CFreeformShapeTool::BeginShape()
{
    m_pending = true;
    OnBeginShape();
}

void CFreeformShapeTool::OnBeginShape()
{
    if (m_shapeBegun)
        return;
    m_shapeBegun = true;
    CShapeTool::OnBeginShape();
}

void CFreeformShapeTool::ResetShape()
{
    CShapeTool::ResetShape();
    m_points.clear();
    m_shapeBegun = false;
}

void CFreeformShapeTool::AddPoint(POINT viewPoint)
{
    m_points.push_back(ToImage(viewPoint));
    RedrawShape();
    ScrollIntoView(viewPoint);
}

void CFreeformShapeTool::MoveLastPoint(POINT viewPoint)
{
    if (m_points.size() < 2)
        return;
    m_points.back() = ToImage(viewPoint);
    RedrawShape();
    ScrollIntoView(viewPoint);
}

void CFreeformShapeTool::AddVertex(POINT viewPoint)
{
    const POINT point = ToImage(viewPoint);
    // The first vertex of a shape is fixed and becomes the rubber band's
    // start at once.
    if (m_points.empty())
        m_points.push_back(point);
    else
        m_points.back() = point;
    m_points.push_back(point);
    RedrawShape();
    if (m_points.size() > 4) {
        const long long dx = static_cast<long long>(m_points.back().x) - m_points.front().x;
        const long long dy = static_cast<long long>(m_points.back().y) - m_points.front().y;
        if (dx * dx + dy * dy < kCloseDistanceSquared) {
            m_points.pop_back();
            FinishPolygon();
        }
    }
}

bool CFreeformShapeTool::FinishPolygon()
{
    if (m_points.size() < 4)
        return false;
    m_points.pop_back();
    RedrawShape();
    FinishShape();
    return true;
}

RECT CFreeformShapeTool::GetShapeBounds()
{
    RECT empty{0, 0, 0, 0};
    CSurface* target = GetTargetSurface();
    if (target == nullptr || m_points.size() < 2)
        return empty;
    LONG left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
    for (const POINT& point : m_points) {
        left = std::min(left, point.x);
        top = std::min(top, point.y);
        right = std::max(right, point.x);
        bottom = std::max(bottom, point.y);
    }
    // The pixels a path touches reach one past its largest coordinates; an
    // outline's sharp corner mitres up to five pen widths past its vertex
    // (the back ends' mitre limit of 10 half-widths) and anti-aliasing adds
    // a pixel, a fill only the anti-aliased fringe. Anything drawn outside
    // these bounds would stay behind on the next redraw and outside the
    // committed change.
    const int fillMode = GetSavedFillMode();
    const bool outline = GetFreeformStyle() == kStyleLines || fillMode != kFillInterior;
    const int grow = outline ? 5 * std::max(1, GetSavedLineSize()) + 1 : 1;
    RECT bounds{left - grow, top - grow, right + 1 + grow, bottom + 1 + grow};
    const RECT whole = target->GetBounds();
    RECT clipped;
    if (!IntersectRect(&clipped, &bounds, &whole))
        return empty;
    return clipped;
}

bool CFreeformShapeTool::DrawShape(CGraphics2D* graphics)
{
    return DrawCurrentPoints(graphics);
}

bool CFreeformShapeTool::DrawFreeform(CGraphics2D* graphics, const std::vector<POINT>& points)
{
    const uint32_t fore = GetForeColor();
    const CGraphicsPen pen = MakePen(fore);
    if (GetFreeformStyle() == kStyleLines)
        return DrawPoints(graphics, &pen, nullptr, points);
    switch (GetSavedFillMode()) {
    case kFillInterior: {
        const CGraphicsBrush brush{fore};
        return DrawPoints(graphics, nullptr, &brush, points);
    }
    case kFillBoth: {
        const CGraphicsBrush brush{GetBackColor()};
        return DrawPoints(graphics, &pen, &brush, points);
    }
    case kFillOutline:
    default:
        return DrawPoints(graphics, &pen, nullptr, points);
    }
}

bool CFreeformShapeTool::DrawPoints(CGraphics2D* graphics, const CGraphicsPen* pen,
                                    const CGraphicsBrush* brush, const std::vector<POINT>& points)
{
    if (graphics == nullptr || points.size() < 2)
        return false;
    if (points.size() == 2) {
        CGraphicsPen linePen;
        if (pen != nullptr)
            linePen = *pen;
        else if (brush != nullptr)
            linePen = CGraphicsPen{1, brush->color};
        else
            return false;
        return graphics->DrawLine(linePen, points[0].x, points[0].y, points[1].x, points[1].y);
    }
    const std::vector<CGraphicsPoint> path = ToGraphicsPoints(points);
    const int count = static_cast<int>(path.size());
    if (GetFreeformStyle() == kStyleLines)
        return pen != nullptr && graphics->DrawLines(*pen, path.data(), count);
    bool drawn = false;
    if (brush != nullptr)
        drawn = graphics->FillPolygon(*brush, path.data(), count) || drawn;
    if (pen != nullptr)
        drawn = graphics->DrawPolygon(*pen, path.data(), count) || drawn;
    return drawn;
}

} // namespace paint
