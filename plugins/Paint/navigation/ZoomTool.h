#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/PaintToolResources.h"
#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

// Zooms the paint view in, or out while Ctrl is held, around the clicked
// image point, one standard step at the press and one at every tick of its
// repeating timer until the button is released. Ctrl is read again at each
// tick, so pressing it during the hold turns the next step into a zoom out.
// A step at a point outside the image does nothing, but the timer keeps
// running until the release. It keeps no edit and changes no pixels.
//
// Window thread only.
class CZoomTool : public CAbstractTool
{
public:
    static constexpr UINT_PTR kRepeatTimer = 200;
    static constexpr UINT kRepeatPeriod = 100;
    static constexpr UINT kToolCursor = IDC_TOOL_ZOOM;
    static constexpr UINT kZoomInCursor = IDC_TOOL_ZOOM_IN;
    static constexpr UINT kZoomOutCursor = IDC_TOOL_ZOOM_OUT;

    CZoomTool();

    // Leaving the tool during a hold stops the repeat, which would otherwise
    // tick on with nobody to release it.
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId) override;
    // -1 when no zoom was under way.
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    // The image point and its colour in the status panes.
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;

    bool IsZooming() const { return m_zooming; }

private:
    // The press action: the cursor for the direction, then one step at the
    // point when it lies inside the image.
    void ZoomStep(CCanvas* canvas, POINT point);

    bool m_zooming = false;
};

} // namespace paint
