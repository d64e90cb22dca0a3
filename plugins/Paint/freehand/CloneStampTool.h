#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/freehand/ControlPointHandler.h"
#include "plugins/Paint/freehand/FreeHandTool.h"

namespace paint {

// Paints with pixels of the active layer taken at a fixed offset. The first
// press (or a press with Shift) only sets the source point, shown by a
// blinking marker; the next press fixes where the destination starts, and
// the offset between the two holds for every later stroke until a press
// with Ctrl re-anchors the destination there. The source tiles: a block
// running past an edge of the layer goes on from the opposite edge. Keys
// "CloneStampTool.Brush", "CloneStampTool.Spacing" and
// "CloneStampTool.Pressure".
//
// Window thread only.
class CCloneStampTool : public CFreeHandTool, public CControlPointHandlerObserver
{
public:
    CCloneStampTool();
    ~CCloneStampTool() override = default;

    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }

    // Forgets the source and the destination; the marker is installed
    // hidden.
    void OnActivate() override;
    // Also takes the marker away.
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId) override;

    int GetColourMode() const override { return SStrokeParams::kModeClone; }
    void FillStrokeParams(SStrokeParams& params) override;
    void ShowPointerStatus(POINT point) override;

    // CControlPointHandlerObserver: the source point; drags are ignored (the
    // marker is never dragged).
    void OnSupplyControlPoints(CControlPoints& points) override;
    void OnControlPointMoved(int, POINT, POINT) override {}

    bool IsSourceSet() const { return m_sourceSet; }
    bool IsDestinationFixed() const { return m_destinationFixed; }
    // View points.
    POINT GetSourcePoint() const { return m_sourcePoint; }
    POINT GetDestinationStart() const { return m_destinationStart; }
    CControlPointHandler& GetMarker() { return m_marker; }

private:
    POINT m_sourcePoint{0, 0};
    bool m_sourceSet = false;
    POINT m_destinationStart{0, 0};
    bool m_destinationFixed = false;
    CControlPointHandler m_marker;
};

} // namespace paint
