#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RectangleBounds.h"
#include "plugins/Paint/renderers/ResizeRenderer.h"
#include "plugins/Paint/transform/TransformTool.h"

namespace paint {

// A transform tool with a bounds rectangle shown by a resize renderer: eight
// handles to hit, their cursors, and the arrow keys (plain: move by one
// pixel; Ctrl: the right or bottom edge; Shift: the left or top edge).
//
// Window thread only.
class CResizableTool : public CTransformTool
{
public:
    enum : int
    {
        kDragNone = 0,
        kDragMove = 1,
        kDragResize = 2,
    };
    // Hit kinds: 0 nothing, 1 inside, then the renderer's handle numbers
    // (2 top-left .. 7 bottom-right, 8 left, 9 right).
    enum : int
    {
        kHitNone = 0,
        kHitInside = 1,
    };

    CResizableTool() = default;
    ~CResizableTool() override;

    std::unique_ptr<CMarkerRenderer> CreateOverlayRenderer() override;
    void OnActivate() override;
    void OnDeactivate() override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override;

    virtual void Offset(int dx, int dy) = 0;
    virtual void ResizeBy(int dleft, int dtop, int dright, int dbottom) = 0;

    // The hit kind of a view point.
    int HitTest(POINT viewPoint) const;
    CRectangleBounds& GetBounds() { return m_bounds; }
    const CRectangleBounds& GetBounds() const { return m_bounds; }
    bool IsResizable() const { return m_resizable; }

protected:
    // The tool's own cursor, away from the bounds: its row's.
    virtual HCURSOR GetToolCursor() const { return GetRowCursor(); }

    int m_dragMode = kDragNone;
    int m_handle = kHitNone;
    POINT m_lastDragPoint{0, 0};
    bool m_aspectLocked = false;
    double m_aspectRatio = 1.0;

private:
    CRectangleBounds m_bounds;
    bool m_resizable = true;
};

} // namespace paint
