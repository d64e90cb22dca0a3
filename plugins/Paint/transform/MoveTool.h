#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/transform/ResizableTool.h"

namespace paint {

// A resizable tool whose content is dragged: a press inside the bounds (or
// anywhere off the handles) moves, a press on a handle resizes (Ctrl keeps a
// square, Shift the ratio at the press). Content is lifted at the first
// drag movement or nudge. A resize that ends inverted toggles the flip
// flags, so the content stays mirrored after the bounds are normalised.
//
// Window thread only.
class CMoveTool : public CResizableTool
{
public:
    CMoveTool() = default;
    ~CMoveTool() override = default;

    void OnDeactivate() override;
    bool CancelEdit() override;
    void ResetTransform() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;

    void Offset(int dx, int dy) override;
    void ResizeBy(int dleft, int dtop, int dright, int dbottom) override;
    virtual void OnDrag(POINT viewPoint);
    virtual void OnBeginDrag(POINT viewPoint);
    virtual void OnEndDrag();
    virtual bool AcceptPress(POINT viewPoint) = 0;
    virtual bool Lift() = 0;
    virtual bool CanNudge() = 0;
    virtual bool DrawFloating(CSurface* target, const RECT& rect) = 0;
    virtual bool DrawFloatingResized(CSurface* target, const RECT& rect) = 0;

    const RECT& GetCurrentRect() const { return m_rect; }
    bool IsFlippedVertically() const { return m_flipVertical; }
    bool IsFlippedHorizontally() const { return m_flipHorizontal; }
    int GetDragMode() const { return m_dragMode; }

    // rect with the edges a handle moves placed at point.
    static RECT MoveHandle(const RECT& rect, int handle, POINT point);
    static RECT Normalized(const RECT& rect);

protected:
    void RedrawMoved(const RECT& rect);
    void RedrawResized(const RECT& rect);
    void SetCurrentRect(const RECT& rect) { m_rect = rect; }
    void EndDrag();

private:
    RECT ConstrainResize(const RECT& rect) const;

    RECT m_rect{0, 0, 0, 0};
    bool m_flipVertical = false;
    bool m_flipHorizontal = false;
};

} // namespace paint
