#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DGdi.h"

#include "base/graphics/GdiOwners.h"

#include <cmath>
#include <utility>
#include <vector>

namespace paint {

namespace {

// GDI takes whole pixels; a value outside what GDI can draw (or not a
// number) must not reach the conversion, which would be undefined.
int ToGdiCoordinate(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 1 << 27;
    return static_cast<int>(value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value));
}

std::vector<POINT> ToGdiPoints(const CGraphicsPoint* points, int count)
{
    std::vector<POINT> converted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        converted[i] = POINT{ToGdiCoordinate(points[i].x), ToGdiCoordinate(points[i].y)};
    return converted;
}

// A black outline pen and the null brush (or a black brush and the null pen)
// selected for one drawing, both put back and the made object deleted after.
class CGdiOutline
{
public:
    CGdiOutline(HDC dc, int width)
        : m_pen(::CreatePen(PS_SOLID, width, RGB(0, 0, 0))), m_selectPen(dc, m_pen.Get()),
          m_selectBrush(dc, ::GetStockObject(NULL_BRUSH))
    {}
    bool IsReady() const { return m_pen && m_selectPen.IsSelected() && m_selectBrush.IsSelected(); }

private:
    CGdiObject<HPEN> m_pen;
    CSelectedObject m_selectPen;
    CSelectedObject m_selectBrush;
};

class CGdiFill
{
public:
    explicit CGdiFill(HDC dc)
        : m_brush(::CreateSolidBrush(RGB(0, 0, 0))), m_selectBrush(dc, m_brush.Get()),
          m_selectPen(dc, ::GetStockObject(NULL_PEN))
    {}
    bool IsReady() const { return m_brush && m_selectBrush.IsSelected() && m_selectPen.IsSelected(); }

private:
    CGdiObject<HBRUSH> m_brush;
    CSelectedObject m_selectBrush;
    CSelectedObject m_selectPen;
};

} // namespace

bool CGraphics2DGdi::PrimDrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddLine(x1, y1, x2, y2);
}

bool CGraphics2DGdi::PrimDrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddLines(points, count);
}

bool CGraphics2DGdi::PrimDrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddRectangle(x1, y1, x2, y2);
}

bool CGraphics2DGdi::PrimDrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                                       double radius)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddRoundRect(x1, y1, x2, y2, radius);
}

bool CGraphics2DGdi::PrimDrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddEllipse(x1, y1, x2, y2);
}

bool CGraphics2DGdi::PrimDrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddPolygon(points, count);
}

bool CGraphics2DGdi::PrimDrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddCurve(points, count);
}

bool CGraphics2DGdi::PrimDrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    CGdiOutline outline(GetDrawingDC(), pen.width);
    return IsReady() && outline.IsReady() && AddBeziers(points, count);
}

bool CGraphics2DGdi::PrimDrawArc(const CGraphicsPen&, const CGraphicsRect&, float, float)
{
    return false;
}

bool CGraphics2DGdi::PrimDrawPie(const CGraphicsPen&, const CGraphicsRect&, float, float)
{
    return false;
}

bool CGraphics2DGdi::PrimStrokePath(const CGraphicsPen& pen)
{
    if (!IsReady() || GetPathState() != kPathClosed)
        return false;
    CGdiOutline outline(GetDrawingDC(), pen.width);
    // StrokePath uses the path up.
    SetPathState(kNoPath);
    return outline.IsReady() && ::StrokePath(GetDrawingDC()) != FALSE;
}

bool CGraphics2DGdi::PrimFillRectangle(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    if (!IsReady())
        return false;
    CGdiObject<HBRUSH> black(::CreateSolidBrush(RGB(0, 0, 0)));
    RECT rect{ToGdiCoordinate(x1), ToGdiCoordinate(y1), ToGdiCoordinate(x2), ToGdiCoordinate(y2)};
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return black && ::FillRect(GetDrawingDC(), &rect, black.Get()) != 0;
}

bool CGraphics2DGdi::PrimFillRoundRect(const CGraphicsBrush&, double x1, double y1, double x2, double y2,
                                       double radius)
{
    CGdiFill fill(GetDrawingDC());
    return IsReady() && fill.IsReady() && AddRoundRect(x1, y1, x2, y2, radius);
}

bool CGraphics2DGdi::PrimFillEllipse(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    CGdiFill fill(GetDrawingDC());
    return IsReady() && fill.IsReady() && AddEllipse(x1, y1, x2, y2);
}

bool CGraphics2DGdi::PrimFillPolygon(const CGraphicsBrush&, const CGraphicsPoint* points, int count)
{
    CGdiFill fill(GetDrawingDC());
    return IsReady() && fill.IsReady() && AddPolygon(points, count);
}

bool CGraphics2DGdi::PrimFillPie(const CGraphicsBrush&, const CGraphicsRect&, float, float)
{
    return false;
}

bool CGraphics2DGdi::PrimFillPath(const CGraphicsBrush&)
{
    if (!IsReady() || GetPathState() != kPathClosed)
        return false;
    CGdiFill fill(GetDrawingDC());
    SetPathState(kNoPath);
    return fill.IsReady() && ::FillPath(GetDrawingDC()) != FALSE;
}

bool CGraphics2DGdi::BeginPath()
{
    if (!GetDrawing().IsValid() || !::BeginPath(GetDrawingDC()))
        return false;
    SetPathState(kPathBuilding);
    return true;
}

bool CGraphics2DGdi::EndPath()
{
    if (GetPathState() != kPathBuilding || !::EndPath(GetDrawingDC()))
        return false;
    SetPathState(kPathClosed);
    return true;
}

bool CGraphics2DGdi::GetPathBounds(RECT&, const CGraphicsPen*)
{
    return false;
}

bool CGraphics2DGdi::AddLine(double x1, double y1, double x2, double y2)
{
    HDC dc = GetDrawingDC();
    return ::MoveToEx(dc, ToGdiCoordinate(x1), ToGdiCoordinate(y1), nullptr) &&
           ::LineTo(dc, ToGdiCoordinate(x2), ToGdiCoordinate(y2));
}

bool CGraphics2DGdi::AddLines(const CGraphicsPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    const std::vector<POINT> converted = ToGdiPoints(points, count);
    return ::Polyline(GetDrawingDC(), converted.data(), count) != FALSE;
}

bool CGraphics2DGdi::AddRectangle(double x1, double y1, double x2, double y2)
{
    return ::Rectangle(GetDrawingDC(), ToGdiCoordinate(x1), ToGdiCoordinate(y1), ToGdiCoordinate(x2),
                       ToGdiCoordinate(y2)) != FALSE;
}

bool CGraphics2DGdi::AddRoundRect(double x1, double y1, double x2, double y2, double radius)
{
    const int corner = ToGdiCoordinate(radius);
    return ::RoundRect(GetDrawingDC(), ToGdiCoordinate(x1), ToGdiCoordinate(y1), ToGdiCoordinate(x2),
                       ToGdiCoordinate(y2), corner, corner) != FALSE;
}

bool CGraphics2DGdi::AddEllipse(double x1, double y1, double x2, double y2)
{
    return ::Ellipse(GetDrawingDC(), ToGdiCoordinate(x1), ToGdiCoordinate(y1), ToGdiCoordinate(x2),
                     ToGdiCoordinate(y2)) != FALSE;
}

bool CGraphics2DGdi::AddPolygon(const CGraphicsPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    const std::vector<POINT> converted = ToGdiPoints(points, count);
    return ::Polygon(GetDrawingDC(), converted.data(), count) != FALSE;
}

bool CGraphics2DGdi::AddCurve(const CGraphicsPoint*, int)
{
    return false;
}

bool CGraphics2DGdi::AddBeziers(const CGraphicsPoint* points, int count)
{
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0)
        return false;
    const std::vector<POINT> converted = ToGdiPoints(points, count);
    return ::PolyBezier(GetDrawingDC(), converted.data(), static_cast<DWORD>(count)) != FALSE;
}

bool CGraphics2DGdi::AddArc(const CGraphicsRect&, float, float)
{
    return false;
}

bool CGraphics2DGdi::AddPie(const CGraphicsRect&, float, float)
{
    return false;
}

} // namespace paint
