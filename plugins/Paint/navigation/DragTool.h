#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/PaintToolResources.h"
#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

// Pans the paint view with the mouse: while the left button is held, the
// view scrolls by the pointer's movement in the opposite direction, so the
// picture moves with the pointer. It keeps no edit and changes no pixels.
//
// Window thread only.
class CDragTool : public CAbstractTool
{
public:
    // Closed hand while dragging, the open hand otherwise.
    static constexpr UINT kDraggingCursor = IDC_TOOL_CLOSED_HAND;
    static constexpr UINT kIdleCursor = IDC_TOOL_OPEN_HAND;

    CDragTool();

    // Leaving the tool in the middle of a drag ends the drag.
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    // -1 when no drag was under way.
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;

    bool IsDragging() const { return m_dragging; }

private:
    // The pointer's screen position for a point in the canvas's space.
    POINT ToScreen(CCanvas* canvas, POINT point) const;

    bool m_dragging = false;
    POINT m_lastScreenPoint{0, 0};
};

} // namespace paint
