#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"
#include "window/drawing/MemDC.h"

namespace paint {

class CGraphicsContext;

// What every back end shares: the public drawings as BeginDraw, primitive,
// EndDraw, and the compositing of one drawing. The back end draws the shape
// in black into a white 24-bit memory bitmap of the target rectangle's size
// (its DC's viewport origin set so that target coordinates draw in place);
// EndDraw turns each pixel's darkness (255 - blue) into coverage, multiplies
// it by the context's mask and composites the colour through it onto the
// target with the composite mode. Pixels the shape did not touch keep the
// target as it was, whatever the mode.
class CGraphics2DBase : public CGraphics2D
{
public:
    CGraphics2DBase() = default;
    // Leaves its bitmaps to the next drawing.
    ~CGraphics2DBase() override;
    CGraphics2DBase(const CGraphics2DBase&) = delete;
    CGraphics2DBase& operator=(const CGraphics2DBase&) = delete;

    void SetSmoothingMode(int mode) override { m_smoothing = mode; }
    void SetCompositeMode(int mode) override { m_composite = mode; }
    int GetSmoothingMode() const { return m_smoothing; }
    int GetCompositeMode() const { return m_composite; }

    bool DrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool DrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool DrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool DrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                       double radius) override;
    bool DrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2) override;
    bool DrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool DrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool DrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count) override;
    bool DrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) override;
    bool DrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep) override;
    bool StrokePath(const CGraphicsPen& pen) override;

    bool FillRectangle(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) override;
    bool FillRoundRect(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2,
                       double radius) override;
    bool FillEllipse(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2) override;
    bool FillPolygon(const CGraphicsBrush& brush, const CGraphicsPoint* points, int count) override;
    bool FillPie(const CGraphicsBrush& brush, const CGraphicsRect& rect, float start, float sweep) override;
    bool FillPath(const CGraphicsBrush& brush) override;

    // False without a target or with an empty target rectangle; otherwise the
    // memory bitmap is white and drawing may start.
    bool BeginDraw() override;
    // Composites what was drawn since BeginDraw in color; false when no
    // drawing was begun or compositing failed (the target is then as it was).
    bool EndDraw(uint32_t color) override;

    // Binds to the context and its rectangle; an empty rectangle binds
    // without a bitmap (every drawing then answers false).
    virtual bool AttachContext(CGraphicsContext* context, const RECT& rect);

    // The black-on-white drawing, for diagnosis and tests.
    const CMemDC& GetDrawing() const { return m_dc; }
    const RECT& GetTargetRect() const { return m_rect; }

protected:
    bool IsReady() const { return m_ready; }
    int GetPathState() const { return m_pathState; }
    void SetPathState(int state) { m_pathState = state; }
    CMemDC& GetDrawingDC() { return m_dc; }

    // Path states.
    static constexpr int kNoPath = -1;
    static constexpr int kPathBuilding = 0;
    static constexpr int kPathClosed = 1;

private:
    bool Finish(bool drawn, uint32_t color);

    CGraphicsContext* m_context = nullptr;
    RECT m_rect{};
    int m_smoothing = kSmoothingNone;
    int m_composite = kCompositeSourceOver;
    CSurface m_coverageSurface;
    // At least the target rectangle's size: a bitmap kept from an earlier
    // drawing may be larger, and only its top-left part is used.
    CMemDC m_dc;
    int m_width = 0;
    int m_height = 0;
    int m_pending = 0;
    bool m_ready = false;
    int m_pathState = kNoPath;
};

} // namespace paint
