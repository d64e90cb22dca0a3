#pragma once

#include "base/core/Platform.h"

#include <cstdint>

namespace paint {

// A point in the target picture's pixel space (y down, picture line 0 on top).
struct CGraphicsPoint
{
    double x = 0.0;
    double y = 0.0;
};

// The rectangle of an arc or a pie: left, top, right, bottom in the target
// picture's pixel space.
struct CGraphicsRect
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Outlines are drawn this wide (pixels) in this colour (0xAARRGGBB, straight
// alpha). The width shapes the outline; the colour's alpha acts only when the
// drawing is composited.
struct CGraphicsPen
{
    int width = 1;
    uint32_t color = 0xFF000000u;
};

struct CGraphicsBrush
{
    uint32_t color = 0xFF000000u;
};

// The smoothing modes: 1 draws without anti-aliasing, any other value
// (0 included) anti-aliased.
enum GraphicsSmoothing : int
{
    kSmoothingAntiAlias = 0,
    kSmoothingNone = 1,
};

// What shape tools draw with: lines, rectangles, ellipses, curves, arcs and
// paths in any straight-alpha colour through a composite mode (the codes of
// CompositeMode), clipped by the context's mask when it has one.
//
// Every public drawing is BeginDraw, the matching primitive, EndDraw with the
// pen's or brush's colour: the back end draws the shape in black on white, the
// darkness becomes coverage and the colour goes onto the target through it.
// Everything answers true when done and false when not; a false drawing has
// not changed the target, so a tool commits nothing.
//
// Angles are degrees, clockwise from the positive x axis. The primitives and
// the path building draw into the back end's own black-on-white picture and
// are there for the base class and the back ends; tools call the public
// drawings. Path building: BeginPath, Add..., EndPath, then StrokePath or
// FillPath (which need the ended path) or GetPathBounds.
//
// Threads: the window thread only, like the surfaces it draws on.
class CGraphics2D
{
public:
    virtual ~CGraphics2D() = default;

    virtual void SetSmoothingMode(int mode) = 0;
    virtual void SetCompositeMode(int mode) = 0;

    virtual bool DrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool DrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool DrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool DrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                               double radius) = 0;
    virtual bool DrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool DrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool DrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool DrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool DrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) = 0;
    virtual bool DrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) = 0;
    virtual bool StrokePath(const CGraphicsPen& pen) = 0;

    virtual bool FillRectangle(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) = 0;
    virtual bool FillRoundRect(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2,
                               double radius) = 0;
    virtual bool FillEllipse(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) = 0;
    virtual bool FillPolygon(const CGraphicsBrush& brush, const CGraphicsPoint* points, int count) = 0;
    virtual bool FillPie(const CGraphicsBrush& brush, const CGraphicsRect& rect, float start,
                         float sweep) = 0;
    virtual bool FillPath(const CGraphicsBrush& brush) = 0;

    virtual bool BeginDraw() = 0;
    virtual bool EndDraw(uint32_t color) = 0;

    virtual bool PrimDrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool PrimDrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool PrimDrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool PrimDrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                                   double radius) = 0;
    virtual bool PrimDrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) = 0;
    virtual bool PrimDrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool PrimDrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool PrimDrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) = 0;
    virtual bool PrimDrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                             float sweep) = 0;
    virtual bool PrimDrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                             float sweep) = 0;
    virtual bool PrimStrokePath(const CGraphicsPen& pen) = 0;
    virtual bool PrimFillRectangle(const CGraphicsBrush& brush, double x1, double y1, double x2,
                                   double y2) = 0;
    virtual bool PrimFillRoundRect(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2,
                                   double radius) = 0;
    virtual bool PrimFillEllipse(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) = 0;
    virtual bool PrimFillPolygon(const CGraphicsBrush& brush, const CGraphicsPoint* points, int count) = 0;
    virtual bool PrimFillPie(const CGraphicsBrush& brush, const CGraphicsRect& rect, float start,
                             float sweep) = 0;
    virtual bool PrimFillPath(const CGraphicsBrush& brush) = 0;

    virtual bool BeginPath() = 0;
    virtual bool EndPath() = 0;
    // The ended path's bounds (left, top, right, bottom), with the outline a
    // pen of that width draws when pen is given.
    virtual bool GetPathBounds(RECT& bounds, const CGraphicsPen* pen) = 0;
    virtual bool AddLine(double x1, double y1, double x2, double y2) = 0;
    virtual bool AddLines(const CGraphicsPoint* points, int count) = 0;
    virtual bool AddRectangle(double x1, double y1, double x2, double y2) = 0;
    virtual bool AddRoundRect(double x1, double y1, double x2, double y2, double radius) = 0;
    virtual bool AddEllipse(double x1, double y1, double x2, double y2) = 0;
    virtual bool AddPolygon(const CGraphicsPoint* points, int count) = 0;
    virtual bool AddCurve(const CGraphicsPoint* points, int count) = 0;
    virtual bool AddBeziers(const CGraphicsPoint* points, int count) = 0;
    virtual bool AddArc(const CGraphicsRect& rect, float start, float sweep) = 0;
    virtual bool AddPie(const CGraphicsRect& rect, float start, float sweep) = 0;
};

} // namespace paint
