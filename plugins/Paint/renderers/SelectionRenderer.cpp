#include "base/core/Platform.h"

#include "plugins/Paint/renderers/SelectionRenderer.h"

#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/MarchingAntsRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ViewArea.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>

namespace paint {

namespace {

// A fully selected pixel gets about a quarter of pure blue over it.
constexpr int kTintStrength = 60;
constexpr uint8_t kTintBlue[4] = {255, 0, 0, 255};

RECT NormalisedSelectionRect(const RECT& rect)
{
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

} // namespace

CSelectionRenderer::~CSelectionRenderer()
{
    if (m_selection != nullptr)
        m_selection->RemoveObserver(this);
}

void CSelectionRenderer::SetPaper(CPaintPaper* paper)
{
    m_paper = paper;
    SetSelection(paper != nullptr ? &paper->GetSelection() : nullptr);
}

void CSelectionRenderer::SetSelection(CSelection* selection)
{
    if (selection == m_selection)
        return;
    if (m_selection != nullptr)
        m_selection->RemoveObserver(this);
    m_selection = selection;
    if (m_selection != nullptr)
        m_selection->AddObserver(this);
}

RECT CSelectionRenderer::GetSelectionBounds() const
{
    return m_selection != nullptr ? NormalisedSelectionRect(m_selection->GetBounds()) : RECT{0, 0, 0, 0};
}

void CSelectionRenderer::SetRenderMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const RECT bounds = GetSelectionBounds();
    if (GetList() != nullptr && !IsRectEmpty(&bounds))
        Invalidate(bounds);
}

bool CSelectionRenderer::Tick()
{
    if (m_mode == kTint)
        return false;
    if (m_phase == 0) {
        m_phase = 1;
        return false;
    }
    const RECT bounds = GetSelectionBounds();
    if (IsRectEmpty(&bounds))
        return false;
    ++m_phase;
    Invalidate(bounds);
    return true;
}

void CSelectionRenderer::OnVisibilityChanged()
{
    const RECT bounds = GetSelectionBounds();
    if (!IsRectEmpty(&bounds))
        Invalidate(bounds);
}

void CSelectionRenderer::OnSelectionChanged(const RECT& oldBounds, const RECT& newBounds)
{
    if (!IsVisible())
        return;
    Invalidate(NormalisedSelectionRect(oldBounds));
    Invalidate(NormalisedSelectionRect(newBounds));
}

void CSelectionRenderer::DrawTint(CSurface& target, const RECT& covered, const RECT& area,
                                  const CSurface& mask)
{
    CRendererList* list = GetList();
    const int32_t* columns = list->GetViewToImageX();
    const int32_t* rows = list->GetViewToImageY();
    if (columns == nullptr || rows == nullptr)
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        if (rows[y] >= mask.GetHeight())
            continue;
        const uint8_t* maskRow = mask.GetRow(mask.RowOfLine(rows[y]));
        uint8_t* out = BufferPixel(target, covered, area.left, y);
        for (int x = area.left; x < area.right; ++x, out += 4) {
            if (columns[x] >= mask.GetWidth())
                continue;
            const int m = maskRow[4 * columns[x] + 3];
            if (m > 0)
                OverPixel(kTintBlue, Mul255(m, kTintStrength), out, out);
        }
    }
}

void CSelectionRenderer::RenderOverlay(CSurface& target, const RECT& rect)
{
    CRendererList* list = GetList();
    if (list == nullptr || m_selection == nullptr)
        return;
    const CSurface& mask = m_selection->GetMask();
    const SIZE image = list->GetImageSize();
    RECT bounds = GetSelectionBounds();
    const RECT imageRect{0, 0, image.cx, image.cy};
    if (!mask.Is32Bit() || !IntersectRect(&bounds, &bounds, &imageRect))
        return;
    // The selection's bounds in view pixels, by the same mapping the
    // picture is drawn with, one pixel wider for the outline.
    const SIZE viewSize = list->GetViewSize();
    RECT view{ImageToView(bounds.left, image.cx, viewSize.cx), ImageToView(bounds.top, image.cy, viewSize.cy),
              ImageToView(bounds.right, image.cx, viewSize.cx),
              ImageToView(bounds.bottom, image.cy, viewSize.cy)};
    InflateRect(&view, 1, 1);
    RECT covered;
    if (!IntersectRect(&covered, &view, &rect))
        return;
    const ViewArea area = ClipViewArea(target, rect, viewSize);
    RECT drawn;
    if (area.empty || !IntersectRect(&drawn, &covered, &area.view))
        return;
    if (m_mode != kOutline)
        DrawTint(target, rect, drawn, mask);
    if (m_mode != kTint)
        CMarchingAntsRenderer(*list, m_phase).Render(target, rect, drawn, mask);
}

} // namespace paint
