#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/components/Container.h"

namespace paint {

class CTool;

// A component that shows an image at a zoom factor and hands pointer, key
// and timer input to the current tool. The paper is the concrete canvas: it
// says what the image is, who the tool is and how image areas are rebuilt
// and repainted.
//
// Input arrives in the canvas's parent space, like every component's, and
// reaches the tool in the canvas's own space: the origin subtracted, not
// divided by the zoom (the tool converts with ViewToCanvas when it needs
// image pixels). Children of a canvas get no pointer events.
//
// Zoom conversions truncate every resulting coordinate toward zero.
//
// Window thread only.
class CCanvas : public CContainer
{
public:
    CCanvas() = default;
    explicit CCanvas(const RECT& bounds) : CContainer(bounds) {}

    int OnLButtonDown(POINT point) override;
    int OnLButtonUp(POINT point) override;
    int OnLButtonDblClk(POINT point) override;
    int OnRButtonDown(POINT point) override;
    int OnRButtonUp(POINT point) override;
    int OnMouseMove(POINT point) override;
    // 0 without a current tool.
    int OnKeyDown(UINT key, UINT flags) override;
    HCURSOR GetCursor(POINT point) override;

    // Width and height of the image shown, in image pixels.
    virtual SIZE GetImageSize() const = 0;
    // Work surface -> active layer in the rectangles.
    virtual bool LoadWorkRects(const RECT* rects, int count) = 0;
    virtual bool LoadWorkRect(const RECT& rect) = 0;
    // Active layer -> work surface in the rectangles, then recomposed and
    // repainted.
    virtual bool StoreWorkRects(const RECT* rects, int count) = 0;
    virtual bool StoreWorkRect(const RECT& rect) = 0;
    // The composed picture of these image areas must be rebuilt from the
    // layers; they are invalidated on screen.
    virtual void RecomposeRects(const RECT* rects, int count) = 0;
    virtual void RecomposeRect(const RECT& rect) = 0;
    virtual void RecomposeAll() = 0;
    // Image areas invalidated on screen without rebuilding the composed
    // picture: overlays such as the selection outline and tool feedback.
    virtual void RecomposeMaskRects(const RECT* rects, int count) = 0;
    virtual void RecomposeMaskRect(const RECT& rect) = 0;
    virtual void RecomposeMaskAll() = 0;
    // Repaints the view's pending invalid area at once.
    virtual void UpdateOverlays() = 0;
    // A tick of a tool's timer, with the current mouse position in the
    // canvas's parent space; forwarded to the current tool. 0 without one.
    virtual int OnTimer(POINT point, UINT_PTR timerId);
    // Null when no tool is current.
    virtual CTool* GetCurrentTool() const = 0;

    // The same operations followed by UpdateOverlays, for callers that want
    // the screen to show the change before they go on.
    bool StoreWorkRectsAndUpdate(const RECT* rects, int count);
    bool StoreWorkRectAndUpdate(const RECT& rect);
    void RecomposeRectsAndUpdate(const RECT* rects, int count);
    void RecomposeRectAndUpdate(const RECT& rect);
    void RecomposeAllAndUpdate();
    void RecomposeMaskRectsAndUpdate(const RECT* rects, int count);
    void RecomposeMaskRectAndUpdate(const RECT& rect);
    void RecomposeMaskAllAndUpdate();

    // 1.0 at construction; 2.0 means one image pixel covers two view pixels.
    double GetZoom() const { return m_zoom; }
    // A factor of 0 or below is ignored.
    void SetZoom(double zoom);

    // Canvas space -> image pixels: divided by the zoom.
    POINT ViewToCanvas(POINT point) const;
    RECT ViewToCanvasRect(const RECT& rect) const;
    // Image pixels -> canvas space: multiplied by the zoom.
    POINT CanvasToView(POINT point) const;
    RECT CanvasToViewRect(const RECT& rect) const;
    // Image pixels -> root space: multiplied by the zoom, then ComponentToRoot.
    POINT CanvasToRoot(POINT point) const;
    RECT CanvasToRoot(const RECT& rect) const;
    // Root space -> image pixels: RootToComponent, then divided by the zoom.
    POINT RootToCanvas(POINT point) const;
    RECT RootToCanvas(const RECT& rect) const;
    // GetImageSize multiplied by the zoom.
    SIZE GetZoomedSize() const;

private:
    double m_zoom = 1.0;
};

} // namespace paint
