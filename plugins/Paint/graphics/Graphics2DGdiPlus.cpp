#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DGdiPlus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace paint {

using namespace Gdiplus::DllExports;

namespace {

constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000u;

std::vector<Gdiplus::PointF> ToGdiPlusPoints(const CGraphicsPoint* points, int count)
{
    std::vector<Gdiplus::PointF> converted;
    converted.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        converted.emplace_back(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
    return converted;
}

// The ellipse is placed on whole pixels; a value GDI+ cannot hold (or not a
// number) must not reach the conversion, which would be undefined.
int ToWholePixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 1 << 27;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

CGraphics2DGdiPlus::CGraphics2DGdiPlus()
{
    CGraphics2DBase::SetSmoothingMode(kSmoothingAntiAlias);
}

// The path and the graphics object go before the bitmap they draw on.
CGraphics2DGdiPlus::~CGraphics2DGdiPlus() = default;

bool CGraphics2DGdiPlus::Check(Gdiplus::Status status)
{
    m_lastStatus = status;
    return status == Gdiplus::Ok;
}

bool CGraphics2DGdiPlus::AttachContext(CGraphicsContext* context, const RECT& rect)
{
    m_path.Close();
    m_graphics.Close();
    SetPathState(kNoPath);
    if (!CGraphics2DGdi::AttachContext(context, rect))
        return false;
    if (!GetDrawing().IsValid())
        return true;
    if (!Check(GdipCreateFromHDC(GetDrawingDC().GetDC(), m_graphics.Out())))
        return false;
    SetSmoothingMode(GetSmoothingMode());
    return m_lastStatus == Gdiplus::Ok;
}

void CGraphics2DGdiPlus::SetSmoothingMode(int mode)
{
    CGraphics2DGdi::SetSmoothingMode(mode);
    if (m_graphics) {
        const Gdiplus::SmoothingMode value =
            mode == kSmoothingNone ? Gdiplus::SmoothingModeNone : Gdiplus::SmoothingModeAntiAlias;
        Check(GdipSetSmoothingMode(m_graphics.Get(), value));
    }
}

template <typename AddShape> bool CGraphics2DGdiPlus::StrokeShape(const CGraphicsPen& pen, AddShape add)
{
    return IsReady() && BeginPath() && add() && EndPath() && PrimStrokePath(pen);
}

template <typename AddShape> bool CGraphics2DGdiPlus::FillShape(AddShape add)
{
    return IsReady() && BeginPath() && add() && EndPath() && PrimFillPath(CGraphicsBrush{});
}

bool CGraphics2DGdiPlus::PrimDrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return StrokeShape(pen, [&] { return AddLine(x1, y1, x2, y2); });
}

bool CGraphics2DGdiPlus::PrimDrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddLines(points, count); });
}

bool CGraphics2DGdiPlus::PrimDrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2,
                                           double y2)
{
    return StrokeShape(pen, [&] { return AddRectangle(x1, y1, x2, y2); });
}

bool CGraphics2DGdiPlus::PrimDrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2,
                                           double y2, double radius)
{
    return StrokeShape(pen, [&] { return AddRoundRect(x1, y1, x2, y2, radius); });
}

bool CGraphics2DGdiPlus::PrimDrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return StrokeShape(pen, [&] { return AddEllipse(x1, y1, x2, y2); });
}

bool CGraphics2DGdiPlus::PrimDrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddPolygon(points, count); });
}

bool CGraphics2DGdiPlus::PrimDrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddCurve(points, count); });
}

bool CGraphics2DGdiPlus::PrimDrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddBeziers(points, count); });
}

bool CGraphics2DGdiPlus::PrimDrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                                     float sweep)
{
    return StrokeShape(pen, [&] { return AddArc(rect, start, sweep); });
}

bool CGraphics2DGdiPlus::PrimDrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                                     float sweep)
{
    return StrokeShape(pen, [&] { return AddPie(rect, start, sweep); });
}

bool CGraphics2DGdiPlus::PrimStrokePath(const CGraphicsPen& pen)
{
    if (!IsReady() || GetPathState() != kPathClosed || !m_graphics || !m_path)
        return false;
    CGdiPlusPen black;
    return Check(GdipCreatePen1(kOpaqueBlack, static_cast<float>(pen.width), Gdiplus::UnitWorld,
                                black.Out())) &&
           Check(GdipDrawPath(m_graphics.Get(), black.Get(), m_path.Get())) &&
           Check(GdipFlush(m_graphics.Get(), Gdiplus::FlushIntentionSync));
}

bool CGraphics2DGdiPlus::PrimFillRectangle(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    return FillShape([&] { return AddRectangle(x1, y1, x2, y2); });
}

bool CGraphics2DGdiPlus::PrimFillRoundRect(const CGraphicsBrush&, double x1, double y1, double x2, double y2,
                                           double radius)
{
    return FillShape([&] { return AddRoundRect(x1, y1, x2, y2, radius); });
}

bool CGraphics2DGdiPlus::PrimFillEllipse(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    return FillShape([&] { return AddEllipse(x1, y1, x2, y2); });
}

bool CGraphics2DGdiPlus::PrimFillPolygon(const CGraphicsBrush&, const CGraphicsPoint* points, int count)
{
    return FillShape([&] { return AddPolygon(points, count); });
}

bool CGraphics2DGdiPlus::PrimFillPie(const CGraphicsBrush&, const CGraphicsRect& rect, float start,
                                     float sweep)
{
    return FillShape([&] { return AddPie(rect, start, sweep); });
}

bool CGraphics2DGdiPlus::PrimFillPath(const CGraphicsBrush&)
{
    if (!IsReady() || GetPathState() != kPathClosed || !m_graphics || !m_path)
        return false;
    Gdiplus::GpSolidFill* made = nullptr;
    const bool created = Check(GdipCreateSolidFill(kOpaqueBlack, &made));
    CGdiPlusBrush black(made);
    return created && Check(GdipFillPath(m_graphics.Get(), black.Get(), m_path.Get())) &&
           Check(GdipFlush(m_graphics.Get(), Gdiplus::FlushIntentionSync));
}

bool CGraphics2DGdiPlus::BeginPath()
{
    const bool made = m_path ? Check(GdipResetPath(m_path.Get()))
                             : Check(GdipCreatePath(Gdiplus::FillModeAlternate, m_path.Out()));
    if (!made) {
        SetPathState(kNoPath);
        return false;
    }
    SetPathState(kPathBuilding);
    return true;
}

bool CGraphics2DGdiPlus::EndPath()
{
    if (GetPathState() != kPathBuilding)
        return false;
    SetPathState(kPathClosed);
    return true;
}

bool CGraphics2DGdiPlus::IsBuilding() const
{
    return m_path && GetPathState() == kPathBuilding;
}

bool CGraphics2DGdiPlus::GetPathBounds(RECT& bounds, const CGraphicsPen* pen)
{
    if (GetPathState() != kPathClosed || !m_path)
        return false;
    CGdiPlusPen widened;
    if (pen != nullptr && !Check(GdipCreatePen1(kOpaqueBlack, static_cast<float>(pen->width),
                                                Gdiplus::UnitWorld, widened.Out())))
        return false;
    Gdiplus::GpRect rect;
    if (!Check(GdipGetPathWorldBoundsI(m_path.Get(), &rect, nullptr, widened.Get())))
        return false;
    bounds = RECT{rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height};
    return true;
}

bool CGraphics2DGdiPlus::AddLine(double x1, double y1, double x2, double y2)
{
    return IsBuilding() && Check(GdipAddPathLine(m_path.Get(), static_cast<float>(x1), static_cast<float>(y1),
                                                 static_cast<float>(x2), static_cast<float>(y2)));
}

bool CGraphics2DGdiPlus::AddLines(const CGraphicsPoint* points, int count)
{
    if (!IsBuilding() || points == nullptr || count < 2)
        return false;
    const std::vector<Gdiplus::PointF> converted = ToGdiPlusPoints(points, count);
    return Check(GdipAddPathLine2(m_path.Get(), converted.data(), count));
}

bool CGraphics2DGdiPlus::AddRectangle(double x1, double y1, double x2, double y2)
{
    if (!IsBuilding())
        return false;
    return Check(GdipAddPathRectangle(
        m_path.Get(), static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
        static_cast<float>(std::fabs(x1 - x2)), static_cast<float>(std::fabs(y1 - y2))));
}

bool CGraphics2DGdiPlus::AddRoundRect(double x1, double y1, double x2, double y2, double radius)
{
    if (!IsBuilding())
        return false;
    const float x = static_cast<float>(std::min(x1, x2));
    const float y = static_cast<float>(std::min(y1, y2));
    const float w = static_cast<float>(std::fabs(x1 - x2));
    const float h = static_cast<float>(std::fabs(y1 - y2));
    const float r = static_cast<float>(radius);
    Gdiplus::GpPath* path = m_path.Get();
    if (!(r > 0.0f))
        return Check(GdipAddPathRectangle(path, x, y, w, h));
    if (r >= std::min(w, h) / 2.0f) {
        // A capsule: the two ends are half circles joined by straight sides.
        if (h < w) {
            if (!Check(GdipAddPathArc(path, x, y, h, h, 90.0f, 180.0f)) ||
                !Check(GdipAddPathArc(path, x + w - h, y, h, h, 270.0f, 180.0f)))
                return false;
        } else if (h > w) {
            if (!Check(GdipAddPathArc(path, x, y, w, w, 180.0f, 180.0f)) ||
                !Check(GdipAddPathArc(path, x, y + h - w, w, w, 0.0f, 180.0f)))
                return false;
        } else if (!Check(GdipAddPathEllipse(path, x, y, w, h))) {
            return false;
        }
        return Check(GdipClosePathFigure(path));
    }
    const float d = 2.0f * r;
    return Check(GdipAddPathArc(path, x, y, d, d, 180.0f, 90.0f)) &&
           Check(GdipAddPathArc(path, x + w - d, y, d, d, 270.0f, 90.0f)) &&
           Check(GdipAddPathArc(path, x + w - d, y + h - d, d, d, 0.0f, 90.0f)) &&
           Check(GdipAddPathArc(path, x, y + h - d, d, d, 90.0f, 90.0f)) && Check(GdipClosePathFigure(path));
}

bool CGraphics2DGdiPlus::AddEllipse(double x1, double y1, double x2, double y2)
{
    if (!IsBuilding())
        return false;
    const int left = ToWholePixel(x1);
    const int top = ToWholePixel(y1);
    return Check(
        GdipAddPathEllipseI(m_path.Get(), left, top, ToWholePixel(x2) - left, ToWholePixel(y2) - top));
}

bool CGraphics2DGdiPlus::AddPolygon(const CGraphicsPoint* points, int count)
{
    if (!IsBuilding() || points == nullptr || count < 1)
        return false;
    const std::vector<Gdiplus::PointF> converted = ToGdiPlusPoints(points, count);
    return Check(GdipAddPathPolygon(m_path.Get(), converted.data(), count));
}

bool CGraphics2DGdiPlus::AddCurve(const CGraphicsPoint* points, int count)
{
    if (!IsBuilding() || points == nullptr || count < 1)
        return false;
    const std::vector<Gdiplus::PointF> converted = ToGdiPlusPoints(points, count);
    return Check(GdipAddPathCurve(m_path.Get(), converted.data(), count));
}

bool CGraphics2DGdiPlus::AddBeziers(const CGraphicsPoint* points, int count)
{
    if (!IsBuilding() || points == nullptr || count < 1)
        return false;
    const std::vector<Gdiplus::PointF> converted = ToGdiPlusPoints(points, count);
    return Check(GdipAddPathBeziers(m_path.Get(), converted.data(), count));
}

bool CGraphics2DGdiPlus::AddArc(const CGraphicsRect& rect, float start, float sweep)
{
    return IsBuilding() &&
           Check(GdipAddPathArc(m_path.Get(), static_cast<float>(rect.left), static_cast<float>(rect.top),
                                static_cast<float>(rect.right - rect.left),
                                static_cast<float>(rect.bottom - rect.top), start, sweep));
}

bool CGraphics2DGdiPlus::AddPie(const CGraphicsRect& rect, float start, float sweep)
{
    return IsBuilding() &&
           Check(GdipAddPathPie(m_path.Get(), static_cast<float>(rect.left), static_cast<float>(rect.top),
                                static_cast<float>(rect.right - rect.left),
                                static_cast<float>(rect.bottom - rect.top), start, sweep));
}

} // namespace paint
