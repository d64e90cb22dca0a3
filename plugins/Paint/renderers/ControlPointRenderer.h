#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPoints.h"
#include "plugins/Paint/renderers/MarkerRenderer.h"

namespace paint {

// One pulsing marker per control point, repainted where a point moves. The
// points are not owned; their owner (the tool) hands in null before it
// destroys them.
//
// Window thread only.
class CControlPointRenderer : public CMarkerRenderer, public CControlPointsObserver
{
public:
    explicit CControlPointRenderer(CRendererList* list = nullptr) : CMarkerRenderer(list) {}
    ~CControlPointRenderer() override;

    // Sets the canvas, stops observing the previous points and observes the
    // new ones (null allowed).
    void SetControlPoints(CComponent* canvas, CControlPoints* points);
    CControlPoints* GetControlPoints() const { return m_points; }

    void RenderOverlay(CSurface& target, const RECT& rect) override;
    void InvalidateMarkers() override;
    void OnVisibilityChanged() override;
    void OnControlPointChanged(int index, POINT oldPoint, POINT newPoint) override;

private:
    CControlPoints* m_points = nullptr;
};

} // namespace paint
