#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarkerRenderer.h"
#include "plugins/Paint/renderers/RectangleBounds.h"

namespace paint {

// The rectangle a move, image or transform tool acts on: a dashed outline
// one pixel inside it and eight pulsing resize handles on its corners and
// edge middles. Repaints exactly what a change of the rectangle touches. The
// bounds are not owned; their owner hands in null before destroying them.
//
// Window thread only.
class CResizeRenderer : public CMarkerRenderer, public CRectangleBoundsObserver
{
public:
    // Handle numbers: 2 top-left, 3 top middle, 4 top-right, 5 bottom-left,
    // 6 bottom middle, 7 bottom-right, 8 left middle, 9 right middle.
    static constexpr int kFirstHandle = 2;
    static constexpr int kLastHandle = 9;

    CResizeRenderer(CRendererList* list, bool handles, bool outline)
        : CMarkerRenderer(list), m_handles(handles), m_outline(outline)
    {}
    ~CResizeRenderer() override;

    // Sets the canvas, stops observing the previous bounds and observes the
    // new ones (null allowed).
    void SetBounds(CComponent* canvas, CRectangleBounds* bounds);
    CRectangleBounds* GetBounds() const { return m_bounds; }

    // Where handle number sits on a normalised rectangle; (0, 0) for any
    // other number. Halves truncate.
    static POINT GetHandlePosition(const RECT& rect, int number);

    void RenderOverlay(CSurface& target, const RECT& rect) override;
    // Half the other markers' step: the handles pulse at half speed.
    void OnTimer() override;
    void InvalidateMarkers() override;
    void OnVisibilityChanged() override;
    void OnRectangleBoundsChanged(const RECT& oldBounds, const RECT& newBounds) override;

private:
    void InvalidateHandles(const RECT& imageRect);
    // The rectangle with room for the handles around it, in image pixels.
    void InvalidateInflated(const RECT& imageRect);
    void DrawOutline(CSurface& target, const RECT& covered, const RECT& view);

    CRectangleBounds* m_bounds = nullptr;
    bool m_handles;
    bool m_outline;
};

} // namespace paint
