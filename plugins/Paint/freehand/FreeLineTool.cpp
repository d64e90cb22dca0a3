#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeLineTool.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/surface/Surface.h"

#include <algorithm>

namespace paint {

namespace {

void CALLBACK CollectLinePixel(int x, int y, LPARAM data)
{
    reinterpret_cast<std::vector<POINT>*>(data)->push_back(POINT{x, y});
}

} // namespace

CFreeLineTool::CFreeLineTool()
{
    m_config.SetTool(this);
}

void CFreeLineTool::WalkSegment(POINT from, POINT to, std::vector<POINT>& pixels)
{
    pixels.clear();
    // LineDDA leaves out the end point, so it is added once at the end.
    LineDDA(from.x, from.y, to.x, to.y, CollectLinePixel, reinterpret_cast<LPARAM>(&pixels));
    pixels.push_back(to);
}

RECT CFreeLineTool::StampRect(POINT pixel, int width)
{
    const int half = width / 2;
    return RECT{pixel.x - half, pixel.y - half, pixel.x - half + width, pixel.y - half + width};
}

RECT CFreeLineTool::GrowByHalfWidths(const RECT& box) const
{
    const int half = m_lineWidth / 2;
    return RECT{box.left - half, box.top - half, box.right + half + 1, box.bottom + half + 1};
}

RECT CFreeLineTool::GetLineRect() const
{
    return GrowByHalfWidths(m_dirty);
}

int CFreeLineTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CDrawingTool::OnLButtonDown(canvas, point);
    CacheDrawSettings();
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return 0;
    // A press while a line is pending (a lost release) settles that line
    // first, so no change is left outside the history.
    if (m_pending)
        Commit();
    m_pending = true;
    m_lineWidth = std::max(1, m_config.GetLineSize());
    m_last = paper->ViewToCanvas(point);
    m_current = m_last;
    m_dirty = RECT{m_last.x, m_last.y, m_last.x, m_last.y};
    if (IsPaintingMask()) {
        // The mask has no undo record of its own: Esc puts this back.
        if (CSurface* target = GetTargetSurface())
            BeginEdit(target->GetBounds());
    }
    return 1;
}

int CFreeLineTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    CDrawingTool::OnMouseMove(canvas, point);
    DrawTo(point);
    ShowPointColorStatus(point);
    return 1;
}

int CFreeLineTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CDrawingTool::OnLButtonUp(canvas, point);
    if (!m_pending)
        return 0;
    DrawTo(point);
    Commit();
    return 1;
}

int CFreeLineTool::OnKeyDown(CCanvas* canvas, UINT key, UINT flags)
{
    if (key == VK_ESCAPE && m_pending) {
        CancelEdit();
        return 1;
    }
    return CDrawingTool::OnKeyDown(canvas, key, flags);
}

void CFreeLineTool::OnDeactivate()
{
    if (m_pending)
        Commit();
    ClearStatus();
    CDrawingTool::OnDeactivate();
}

bool CFreeLineTool::CancelEdit()
{
    if (!m_pending)
        return false;
    m_pending = false;
    if (IsPaintingMask()) {
        RestoreBackup();
        return true;
    }
    const RECT rect = GetLineRect();
    RevertRegion(rect);
    InvalidateImageRegion2(rect);
    return true;
}

void CFreeLineTool::Commit()
{
    m_pending = false;
    if (IsPaintingMask()) {
        DiscardBackup();
        return;
    }
    CommitRegion(GetLineRect());
}

void CFreeLineTool::DrawTo(POINT viewPoint)
{
    if (!m_pending)
        return;
    CPaintPaper* paper = GetPaper();
    CSurface* target = GetTargetSurface();
    if (paper == nullptr || target == nullptr || !target->Is32Bit())
        return;
    const POINT point = paper->ViewToCanvas(viewPoint);
    const RECT span{std::min(m_last.x, point.x), std::min(m_last.y, point.y), std::max(m_last.x, point.x),
                    std::max(m_last.y, point.y)};
    RECT rect = GrowByHalfWidths(span);
    const RECT bounds = target->GetBounds();
    IntersectRect(&rect, &rect, &bounds);
    m_current = point;
    if (!IsRectEmpty(&rect))
        DrawOnTarget(target, rect, IsPaintingImage(), kSmoothingNone);
    m_dirty.left = std::min(m_dirty.left, point.x);
    m_dirty.top = std::min(m_dirty.top, point.y);
    m_dirty.right = std::max(m_dirty.right, point.x);
    m_dirty.bottom = std::max(m_dirty.bottom, point.y);
    if (!IsRectEmpty(&rect))
        InvalidateImageRegion2(rect);
    m_last = m_current;
}

bool CFreeLineTool::DrawWith(CGraphics2D* graphics)
{
    graphics->SetSmoothingMode(kSmoothingNone);
    graphics->SetCompositeMode(GetBlendMode());
    const CGraphicsBrush brush{GetForeColor()};
    if (!graphics->BeginDraw())
        return false;
    std::vector<POINT> pixels;
    WalkSegment(m_last, m_current, pixels);
    // All squares go into one coverage picture, composited once at the end,
    // so a half-transparent colour is not laid twice where squares overlap.
    for (const POINT& pixel : pixels) {
        const RECT square = StampRect(pixel, m_lineWidth);
        graphics->PrimFillRectangle(brush, square.left, square.top, square.right, square.bottom);
    }
    return graphics->EndDraw(brush.color);
}

} // namespace paint
