#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GdiPlusOwners.h"
#include "plugins/Paint/graphics/Graphics2DGdi.h"

namespace paint {

// The back end the editor draws with: every primitive becomes a GDI+ path
// (alternate fill mode) stroked with a black pen of the pen's width or filled
// black, on a GDI+ graphics object over the memory bitmap. Smoothing mode 1
// draws without anti-aliasing, every other mode anti-aliased; the object
// starts at 0 (anti-aliased).
//
// Any GDI+ call that does not answer Ok makes the operation answer false, so
// the drawing is "not drawn" and nothing reaches the target; GetLastStatus
// keeps the status of the last call for diagnosis. GDI+ must be running
// (CGdiPlusSession) from attachment until the object is gone.
//
// Under Wine 8 GDI+ on a memory DC draws without partial coverage whatever
// the smoothing mode; the software back end gives exact anti-aliasing there.
class CGraphics2DGdiPlus : public CGraphics2DGdi
{
public:
    CGraphics2DGdiPlus();
    ~CGraphics2DGdiPlus() override;

    bool AttachContext(CGraphicsContext* context, const RECT& rect) override;
    void SetSmoothingMode(int mode) override;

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

    Gdiplus::Status GetLastStatus() const { return m_lastStatus; }
    // The graphics object and the path, for diagnosis and tests; null before
    // attachment (graphics) or before the first BeginPath (path).
    Gdiplus::GpGraphics* GetGdiPlusGraphics() const { return m_graphics.Get(); }
    Gdiplus::GpPath* GetGdiPlusPath() const { return m_path.Get(); }

protected:
    // Records a call's status; true when it is Ok.
    bool Check(Gdiplus::Status status);

private:
    template <typename AddShape> bool StrokeShape(const CGraphicsPen& pen, AddShape add);
    template <typename AddShape> bool FillShape(AddShape add);
    bool IsBuilding() const;

    CGdiPlusGraphics m_graphics;
    CGdiPlusPath m_path;
    Gdiplus::Status m_lastStatus = Gdiplus::Ok;
};

} // namespace paint
