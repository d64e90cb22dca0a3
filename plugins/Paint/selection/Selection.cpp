#include "base/core/Platform.h"

#include "plugins/Paint/selection/Selection.h"

#include "image/raster/Image.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/surface/OpacityThresholdFilter.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/SplitRGBAFilter.h"
#include "services/processors/filters/InvertOpacityFilter.h"

#include <algorithm>

namespace paint {

namespace {

constexpr RECT kNoBounds{0, 0, 0, 0};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Normalised(const RECT& rect)
{
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// Blurs the mask's strength. Only the alpha byte of a mask means anything
// and its colours are all black, so the blur runs on the alpha plane alone,
// a quarter of the bytes of the whole pixels, and gives the same strengths.
bool BlurMask(CSelectionSurface& mask, float radius)
{
    if (!mask.Is32Bit())
        return false;
    CImage plane;
    CSplitRGBAFilter split;
    if (!split.Run(&mask, 3, true, false, &plane))
        return false;
    CGaussianBlurFilter blur;
    if (!blur.Run(&plane, radius))
        return false;
    return mask.SetAlphaFromGrey8(plane);
}

bool HardenMask(CSelectionSurface& mask, int threshold)
{
    COpacityThresholdFilter filter;
    return filter.Run(&mask, threshold);
}

} // namespace

bool CSelection::ResetMask(const CMultiLayerImage& layers)
{
    m_bounds = kNoBounds;
    const SIZE size = layers.GetSize();
    if (size.cx <= 0 || size.cy <= 0) {
        // A stack that has never had a layer has no picture to select in.
        m_mask.Destroy();
        return false;
    }
    if (!m_mask.Create(size.cx, size.cy)) {
        m_mask.Destroy();
        return false;
    }
    return m_mask.Clear();
}

bool CSelection::SelectRect(const RECT& rect)
{
    // The bounds name selected pixels, so the part of the rectangle outside
    // the picture is no part of them: a rectangle dragged past the edge
    // selects up to the edge, and one wholly outside selects nothing.
    RECT bounds = Normalised(rect);
    const RECT canvas = GetCanvasRect();
    if (!IntersectRect(&bounds, &bounds, &canvas))
        bounds = kNoBounds;
    if (!m_mask.IsValid()) {
        // Nothing to clear; only an empty selection can be made.
        if (!IsRectEmpty(&bounds))
            return false;
        SetBounds(bounds);
        return true;
    }
    if (!m_mask.Clear())
        return false;
    if (!IsRectEmpty(&bounds) && !m_mask.FillRect(bounds))
        return false;
    SetBounds(bounds);
    return true;
}

bool CSelection::SelectAll()
{
    if (!m_mask.IsValid())
        return false;
    return SelectRect(GetCanvasRect());
}

bool CSelection::Clear()
{
    return SelectRect(kNoBounds);
}

bool CSelection::SelectNone()
{
    return SelectRect(kNoBounds);
}

bool CSelection::Invert()
{
    CInvertOpacityFilter filter;
    if (!m_mask.Is32Bit() || !filter.Apply(&m_mask))
        return false;
    return UpdateBounds();
}

bool CSelection::Expand(int radius)
{
    // Any strength counts as selected; the blur spreads it outwards and any
    // strength it leaves counts again. The blur reaches radius pixels
    // (its sigma is half its radius), so the selection grows by radius.
    if (!HardenMask(m_mask, 0) || !BlurMask(m_mask, static_cast<float>(radius)) || !HardenMask(m_mask, 0))
        return false;
    return UpdateBounds();
}

bool CSelection::Contract(int radius)
{
    // As Expand, but only pixels the blur leaves fully selected stay: those
    // at least radius pixels inside the edge.
    if (!HardenMask(m_mask, 0) || !BlurMask(m_mask, static_cast<float>(radius)) || !HardenMask(m_mask, 254))
        return false;
    return UpdateBounds();
}

bool CSelection::Feather(int radius)
{
    if (!BlurMask(m_mask, static_cast<float>(radius)))
        return false;
    return UpdateBounds();
}

bool CSelection::Threshold(int threshold)
{
    if (!HardenMask(m_mask, threshold))
        return false;
    return UpdateBounds();
}

bool CSelection::SelectFromImage(const CImage& image, int kind, int mode)
{
    if (mode < CSelectionSurface::kCombineReplace || mode > CSelectionSurface::kCombineIntersect)
        return false;
    CSelectionSurface other;
    if (!CSelectionSurface::FromImage(image, kind, other) || !m_mask.Combine(other, mode))
        return false;
    return UpdateBounds();
}

bool CSelection::UpdateBounds()
{
    if (!m_mask.Is32Bit())
        return false;
    SetBounds(m_mask.GetOpaqueBounds());
    return true;
}

void CSelection::SetBounds(const RECT& bounds, bool quiet)
{
    if (SameRect(bounds, m_bounds))
        return;
    const RECT old = m_bounds;
    m_bounds = bounds;
    if (quiet)
        return;
    // Copies: an observer may change the bounds again while others still
    // wait to hear of this change.
    const RECT now = bounds;
    NotifyObservers<CSelectionObserver>(
        [&old, &now](CSelectionObserver* observer) { observer->OnSelectionChanged(old, now); });
}

bool CSelection::IsEmpty() const
{
    return m_bounds.right == m_bounds.left || m_bounds.bottom == m_bounds.top;
}

RECT CSelection::GetCanvasRect() const
{
    if (m_paper) {
        const SIZE size = m_paper->GetImageSize();
        return RECT{0, 0, size.cx, size.cy};
    }
    // Without a paper the mask has the image's size.
    return RECT{0, 0, m_mask.GetWidth(), m_mask.GetHeight()};
}

RECT CSelection::GetViewBounds() const
{
    // Without a paper the view shows the image at its own size.
    const double zoom = m_paper != nullptr ? m_paper->GetZoom() : 1.0;
    const RECT bounds = Normalised(m_bounds);
    return RECT{static_cast<LONG>(bounds.left * zoom), static_cast<LONG>(bounds.top * zoom),
                static_cast<LONG>(bounds.right * zoom), static_cast<LONG>(bounds.bottom * zoom)};
}

void CSelection::InvalidateChange(const RECT& oldBounds, const RECT& newBounds)
{
    // The old outline goes and the new one shows: both areas are repainted
    // (the view merges them into one invalid area).
    if (m_paper == nullptr)
        return;
    const RECT areas[] = {Normalised(oldBounds), Normalised(newBounds)};
    m_paper->RecomposeMaskRects(areas, 2);
}

void CSelection::FreeMask()
{
    m_mask.Destroy();
}

} // namespace paint
