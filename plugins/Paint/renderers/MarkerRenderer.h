#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CanvasRenderer.h"
#include "plugins/Paint/surface/Surface.h"

namespace paint {

// Square 8 x 8 handles (white, a black ring, white centre) drawn over the
// view with an opacity that pulses with a phase counter. The counter moves
// only when the owner calls OnTimer, so the animation is driven by whoever
// owns the timer (and by tests, tick by tick).
//
// Window thread only.
class CMarkerRenderer : public CCanvasRenderer
{
public:
    // Markers keep their size in view pixels at every zoom.
    static constexpr int kMarkerSize = 8;
    // One full pulse in phase units.
    static constexpr int kPulseCycle = 2000;

    explicit CMarkerRenderer(CRendererList* list = nullptr) : CCanvasRenderer(list) {}
    ~CMarkerRenderer() override = default;

    // Moves the pulse on by a tenth of a cycle, then InvalidateMarkers.
    virtual void OnTimer();
    // Invalidates every marker's area; nothing by default.
    virtual void InvalidateMarkers() {}

    // The marker centred on view point centre, over target with its alpha
    // scaled by opacity (0..255); only its part inside the covered rectangle
    // is drawn.
    void DrawMarker(CSurface& target, const RECT& covered, POINT centre, int opacity);
    // The image area a marker on image point may cover: the point inflated
    // by 4 / zoom + 1 image pixels on each side.
    void InvalidateMarker(POINT point);
    // Marker i of n: opacity from 63 to 255 along one sine cycle, the n
    // markers spread evenly over it. n below 1 is taken as 1.
    int PulseOpacity(int i, int n) const;

    int GetPhase() const { return m_phase; }

protected:
    // Keeps the counter inside one cycle, where only its remainder counts.
    void AdvancePhase(int step) { m_phase = (m_phase + step) % kPulseCycle; }

private:
    bool EnsureMarkerImage();

    int m_phase = 0;
    CSurface m_marker;
};

} // namespace paint
