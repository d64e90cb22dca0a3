#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DBase.h"

#include <vector>

namespace paint {

// Shapes computed by the program itself, with exact anti-aliasing wherever it
// runs (Wine's GDI+ draws edges without partial coverage). Curves, arcs and
// ellipses are flattened into polygons; outlines are widened into polygons
// (flat ends, mitred corners that turn bevelled past a miter of ten half
// widths) and filled by the non-zero rule, shapes by the alternate rule.
//
// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1). Anti-aliased, each
// pixel is sampled on a 16 x 16 grid at the sub-square centres and darkens by
// the covered share, (count * 255 + 128) / 256; with smoothing mode 1 only
// the pixel's centre decides, so every pixel is black or white. The path
// keeps the GDI+ back end's geometry: the same figures, the same rounded
// rectangles and capsules, ellipses on whole pixels, arcs measured by the
// true angle on the ellipse.
class CGraphics2DSoftware : public CGraphics2DBase
{
public:
    static constexpr int kSamples = 16;

    CGraphics2DSoftware();
    ~CGraphics2DSoftware() override = default;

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

private:
    struct Figure
    {
        std::vector<CGraphicsPoint> points;
        bool closed = false;
    };

    template <typename AddShape> bool StrokeShape(const CGraphicsPen& pen, AddShape add);
    template <typename AddShape> bool FillShape(AddShape add);
    int SamplesPerSide() const;
    // Points go on the open figure (a new one when the last is closed).
    void Append(const CGraphicsPoint& point);
    void StartFigure();
    void CloseFigure();
    bool AppendArc(const CGraphicsRect& rect, float start, float sweep);
    void AppendBezier(const CGraphicsPoint& p0, const CGraphicsPoint& p1, const CGraphicsPoint& p2,
                      const CGraphicsPoint& p3, int depth);

    std::vector<Figure> m_figures;
};

} // namespace paint
