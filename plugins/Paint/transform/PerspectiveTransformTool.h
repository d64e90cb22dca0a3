#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/ControlPointTransformTool.h"

namespace paint {

// "Perspective Tool": four control points at the corners of the selection
// (or of the whole layer). Dragging one lifts the selected pixels and warps
// them so the corners of the lifted rectangle follow the points, transparent
// outside the quadrilateral. Leaving the tool records one move command; Esc
// puts the pixels back and the points at their start.
//
// Window thread only.
class CPerspectiveTransformTool : public CControlPointTransformTool
{
public:
    CPerspectiveTransformTool();
    ~CPerspectiveTransformTool() override = default;

    void OnActivate() override;
    bool LiftForPoints() override;
    void RedrawPoints() override;
    void CommitTransform() override;
    void CancelTransform() override;
    void ResetTransform() override;

    const RECT& GetStartRect() const { return m_startRect; }
    const RECT& GetCurrentRect() const { return m_currentRect; }
    bool IsWarped() const { return m_isWarped; }
    const CSurface& GetFloating() const { return m_floating; }

    // The four corners of rect in the order the tool keeps them: top-left,
    // top-right, bottom-right, bottom-left.
    void SetCorners(const RECT& rect);
    // The corners of what the next lift takes: the selection's bounds, or
    // the whole target without a selection.
    void SetCornersForLift();

private:
    // m_floating warped onto the points; false when the filter refuses.
    bool Warp(const POINT corners[4]);

    CSurface m_floating;
    CSurface m_warped;
    CSurface m_saved;
    RECT m_startRect{0, 0, 0, 0};
    RECT m_currentRect{0, 0, 0, 0};
    bool m_isWarped = false;
};

} // namespace paint
