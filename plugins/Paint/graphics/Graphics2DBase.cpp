#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DBase.h"

#include "plugins/Paint/graphics/GraphicsContext.h"

#include <cstring>

namespace paint {

namespace {

// The drawing bitmap and the coverage of the last drawing, kept for the
// next one. A shape dragged across a large image draws a slightly larger
// area at every mouse move, and fresh bitmaps of that size cost more than
// the drawing itself. Drawing happens on the window thread only.
struct SSpareBuffers
{
    CMemDC dc;
    CSurface coverage;
};

SSpareBuffers& Spares()
{
    static SSpareBuffers spares;
    return spares;
}

bool HoldsArea(const CMemDC& dc, int width, int height)
{
    return dc.IsValid() && dc.GetWidth() >= width && dc.GetHeight() >= height;
}

bool HoldsArea(const CSurface& surface, int width, int height)
{
    return surface.Is32Bit() && surface.GetWidth() >= width && surface.GetHeight() >= height;
}

} // namespace

CGraphics2DBase::~CGraphics2DBase()
{
    SSpareBuffers& spares = Spares();
    if (m_dc.IsValid() &&
        (!spares.dc.IsValid() || m_dc.GetWidth() * static_cast<int64_t>(m_dc.GetHeight()) >=
                                     spares.dc.GetWidth() * static_cast<int64_t>(spares.dc.GetHeight())))
        spares.dc.TakeOver(m_dc);
    if (m_coverageSurface.Is32Bit() &&
        (!spares.coverage.Is32Bit() ||
         m_coverageSurface.GetWidth() * static_cast<int64_t>(m_coverageSurface.GetHeight()) >=
             spares.coverage.GetWidth() * static_cast<int64_t>(spares.coverage.GetHeight())))
        spares.coverage.TakeOver(m_coverageSurface, false);
}

bool CGraphics2DBase::AttachContext(CGraphicsContext* context, const RECT& rect)
{
    m_context = context;
    m_rect = rect;
    m_ready = false;
    m_width = 0;
    m_height = 0;
    if (IsRectEmpty(&rect)) {
        m_dc.Destroy();
        return true;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    SSpareBuffers& spares = Spares();
    if (!HoldsArea(m_dc, width, height) && HoldsArea(spares.dc, width, height))
        m_dc.TakeOver(spares.dc);
    // A quarter more than asked, so that a growing shape finds room in the
    // bitmap of its last move.
    if (!HoldsArea(m_dc, width, height) && !m_dc.Create(width + width / 4, height + height / 4) &&
        !m_dc.Create(width, height))
        return false;
    if (!HoldsArea(m_coverageSurface, width, height) && HoldsArea(spares.coverage, width, height))
        m_coverageSurface.TakeOver(spares.coverage, false);
    m_width = width;
    m_height = height;
    // Drawing then uses target coordinates: the bitmap's pixel (0, 0) is the
    // target rectangle's top-left corner.
    return ::SetViewportOrgEx(m_dc.GetDC(), -rect.left, -rect.top, nullptr) != FALSE;
}

bool CGraphics2DBase::BeginDraw()
{
    m_ready = false;
    if (m_context == nullptr || m_context->GetTarget() == nullptr || IsRectEmpty(&m_rect) || !m_dc.IsValid())
        return false;
    const int width = m_width;
    const int height = m_height;
    ::GdiFlush();
    for (int y = 0; y < height; ++y)
        std::memset(m_dc.GetRowPtr(y), 0xFF, static_cast<size_t>(width) * 3);
    m_pending = 0;
    m_ready = true;
    return true;
}

bool CGraphics2DBase::EndDraw(uint32_t color)
{
    if (!m_ready)
        return false;
    m_ready = false;
    CSurface* target = m_context != nullptr ? m_context->GetTarget() : nullptr;
    if (target == nullptr || !m_dc.IsValid())
        return false;
    const int width = m_width;
    const int height = m_height;
    if (!HoldsArea(m_coverageSurface, width, height) &&
        !m_coverageSurface.Create(width + width / 4, height + height / 4) &&
        !m_coverageSurface.Create(width, height))
        return false;

    // GDI and GDI+ may still hold drawing in their batches. Only the
    // coverage's alpha is read, so every pixel's alpha is written and the
    // colour bytes are left as they are.
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        const BYTE* drawn = m_dc.GetRowPtr(y);
        uint8_t* coverage = m_coverageSurface.GetRow(m_coverageSurface.RowOfLine(y));
        for (int x = 0; x < width; ++x)
            coverage[x * 4 + 3] = static_cast<uint8_t>(255 - drawn[x * 3]);
    }

    const RECT local{0, 0, width, height};
    if (const CBGRAImage* mask = m_context->GetMask()) {
        if (!m_coverageSurface.CompositeRect(local, *mask, m_context->GetMaskRect(), kCompositeDestinationIn))
            return false;
    }
    m_pending = 0;
    return target->CompositeColorMasked(m_rect, m_coverageSurface, local, color, m_composite);
}

bool CGraphics2DBase::Finish(bool drawn, uint32_t color)
{
    if (!drawn) {
        // Nothing reaches the target: a failed shape is "not drawn".
        m_ready = false;
        return false;
    }
    ++m_pending;
    return EndDraw(color);
}

bool CGraphics2DBase::DrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return Finish(BeginDraw() && PrimDrawLine(pen, x1, y1, x2, y2), pen.color);
}

bool CGraphics2DBase::DrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return Finish(BeginDraw() && PrimDrawLines(pen, points, count), pen.color);
}

bool CGraphics2DBase::DrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return Finish(BeginDraw() && PrimDrawRectangle(pen, x1, y1, x2, y2), pen.color);
}

bool CGraphics2DBase::DrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2, double y2,
                                    double radius)
{
    return Finish(BeginDraw() && PrimDrawRoundRect(pen, x1, y1, x2, y2, radius), pen.color);
}

bool CGraphics2DBase::DrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return Finish(BeginDraw() && PrimDrawEllipse(pen, x1, y1, x2, y2), pen.color);
}

bool CGraphics2DBase::DrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return Finish(BeginDraw() && PrimDrawPolygon(pen, points, count), pen.color);
}

bool CGraphics2DBase::DrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return Finish(BeginDraw() && PrimDrawCurve(pen, points, count), pen.color);
}

bool CGraphics2DBase::DrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return Finish(BeginDraw() && PrimDrawBeziers(pen, points, count), pen.color);
}

bool CGraphics2DBase::DrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep)
{
    return Finish(BeginDraw() && PrimDrawArc(pen, rect, start, sweep), pen.color);
}

bool CGraphics2DBase::DrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start, float sweep)
{
    return Finish(BeginDraw() && PrimDrawPie(pen, rect, start, sweep), pen.color);
}

bool CGraphics2DBase::StrokePath(const CGraphicsPen& pen)
{
    return Finish(BeginDraw() && PrimStrokePath(pen), pen.color);
}

bool CGraphics2DBase::FillRectangle(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2)
{
    return Finish(BeginDraw() && PrimFillRectangle(brush, x1, y1, x2, y2), brush.color);
}

bool CGraphics2DBase::FillRoundRect(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2,
                                    double radius)
{
    return Finish(BeginDraw() && PrimFillRoundRect(brush, x1, y1, x2, y2, radius), brush.color);
}

bool CGraphics2DBase::FillEllipse(const CGraphicsBrush& brush, double x1, double y1, double x2, double y2)
{
    return Finish(BeginDraw() && PrimFillEllipse(brush, x1, y1, x2, y2), brush.color);
}

bool CGraphics2DBase::FillPolygon(const CGraphicsBrush& brush, const CGraphicsPoint* points, int count)
{
    return Finish(BeginDraw() && PrimFillPolygon(brush, points, count), brush.color);
}

bool CGraphics2DBase::FillPie(const CGraphicsBrush& brush, const CGraphicsRect& rect, float start,
                              float sweep)
{
    return Finish(BeginDraw() && PrimFillPie(brush, rect, start, sweep), brush.color);
}

bool CGraphics2DBase::FillPath(const CGraphicsBrush& brush)
{
    return Finish(BeginDraw() && PrimFillPath(brush), brush.color);
}

} // namespace paint
