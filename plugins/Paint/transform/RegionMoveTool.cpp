#include "base/core/Platform.h"

#include "plugins/Paint/transform/RegionMoveTool.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/surface/PixelRules.h"

namespace paint {

void CRegionMoveTool::ResetTransform()
{
    CMoveTool::ResetTransform();
    m_floating.Destroy();
    m_resizedCopy.Destroy();
    m_resized = false;
    GetBounds().ResetBounds();
}

bool CRegionMoveTool::DrawFloating(CSurface* target, const RECT& rect)
{
    const CSurface& source = m_resized ? m_resizedCopy : m_floating;
    if (target == nullptr || !source.IsValid())
        return false;
    // Blended, not copied: the lifted rectangle is transparent where the
    // selection was not, and a copy would wipe the pixels it floats over.
    return BlendToTarget(target, rect, source, RECT{0, 0, source.GetWidth(), source.GetHeight()},
                         kCompositeSourceOver);
}

bool CRegionMoveTool::DrawFloatingResized(CSurface* target, const RECT& rect)
{
    m_resized = true;
    const RECT normal = Normalized(rect);
    if (IsRectEmpty(&normal)) {
        m_resizedCopy.Destroy();
        return false;
    }
    if (target == nullptr || !m_resizedCopy.CopyFrom(m_floating))
        return false;
    const bool upsideDown = rect.top > rect.bottom;
    const bool mirrored = rect.left > rect.right;
    if (IsFlippedVertically() != upsideDown)
        m_resizedCopy.Flip(true);
    if (IsFlippedHorizontally() != mirrored)
        m_resizedCopy.Flip(false);
    const int width = normal.right - normal.left;
    const int height = normal.bottom - normal.top;
    if ((width != m_resizedCopy.GetWidth() || height != m_resizedCopy.GetHeight()) &&
        !m_resizedCopy.Resample(width, height, IsShiftKeyDown() ? 2 : 0))
        return false;
    return BlendToTarget(target, normal, m_resizedCopy, RECT{0, 0, width, height}, kCompositeSourceOver);
}

bool CRegionMoveTool::PlaceFloating(const CSurface& surface, const RECT& start, const RECT& rect)
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !m_floating.CopyFrom(surface))
        return false;
    m_startRect = start;
    SetCurrentRect(rect);
    BackupArea(rect);
    DrawFloating(target, rect);
    InvalidateImageRect(rect);
    GetBounds().SetBounds(rect);
    ForwardToCanvas();
    SetLifted(true);
    return true;
}

} // namespace paint
