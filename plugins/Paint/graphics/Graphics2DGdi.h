#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DBase.h"

namespace paint {

// The shapes in plain GDI on the memory bitmap: no anti-aliasing, no curves
// through points, no arcs or pies (those answer false), coordinates truncated
// to whole pixels. Outlines take a solid pen of the pen's width and the null
// brush, fills a solid brush and the null pen, all black. A path is a GDI
// path bracket; stroking and filling need it ended and use it up.
class CGraphics2DGdi : public CGraphics2DBase
{
public:
    CGraphics2DGdi() = default;
    ~CGraphics2DGdi() override = default;

    bool PrimDrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool PrimDrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool PrimDrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool PrimDrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                           double radius) override;
    bool PrimDrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool PrimDrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool PrimDrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool PrimDrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool PrimDrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) override;
    bool PrimDrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) override;
    bool PrimStrokePath(const CGraphicsPen& pen) override;
    bool PrimFillRectangle(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) override;
    bool PrimFillRoundRect(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2,
                           double radius) override;
    bool PrimFillEllipse(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) override;
    bool PrimFillPolygon(const CGraphicsBrush& brush, const CGraphicsPoint* points, int count) override;
    bool PrimFillPie(const CGraphicsBrush& brush, const CGraphicsRect& rect, float start,
                     float sweep) override;
    bool PrimFillPath(const CGraphicsBrush& brush) override;

    bool BeginPath() override;
    bool EndPath() override;
    bool GetPathBounds(RECT& bounds, const CGraphicsPen* pen) override;
    bool AddLine(double x1, double y1, double x2, double y2) override;
    bool AddLines(const CGraphicsPoint* points, int count) override;
    bool AddRectangle(double x1, double y1, double x2, double y2) override;
    bool AddRoundRect(double x1, double y1, double x2, double y2, double radius) override;
    bool AddEllipse(double x1, double y1, double x2, double y2) override;
    bool AddPolygon(const CGraphicsPoint* points, int count) override;
    bool AddCurve(const CGraphicsPoint* points, int count) override;
    bool AddBeziers(const CGraphicsPoint* points, int count) override;
    bool AddArc(const CGraphicsRect& rect, float start, float sweep) override;
    bool AddPie(const CGraphicsRect& rect, float start, float sweep) override;
};

} // namespace paint
