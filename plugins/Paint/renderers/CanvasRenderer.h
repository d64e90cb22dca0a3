#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

namespace paint {

class CCanvas;
class CComponent;

// A renderer that draws over the picture of one canvas (the paper): marker
// handles, outlines, the selection. Render hands the work to RenderOverlay.
//
// The zoom is the canvas's when the canvas was handed in as one (CCanvas);
// otherwise it comes from the renderer list's view and image sizes.
//
// Window thread only.
class CCanvasRenderer : public CRenderer
{
public:
    explicit CCanvasRenderer(CRendererList* list = nullptr) : CRenderer(list) {}
    ~CCanvasRenderer() override = default;

    void Render(CSurface& target, const RECT& rect) final { RenderOverlay(target, rect); }

    virtual void SetCanvas(CComponent* canvas)
    {
        m_canvas = canvas;
        m_zoomCanvas = nullptr;
    }
    // The same for a canvas proper, whose zoom the renderer then draws with.
    void SetCanvas(CCanvas* canvas);
    CComponent* GetCanvas() const { return m_canvas; }
    virtual void RenderOverlay(CSurface& target, const RECT& rect) = 0;

    // The canvas's zoom; without a canvas the list's, 1 without a list.
    double GetZoom() const;

private:
    CComponent* m_canvas = nullptr;
    // Set only through the canvas overload: a component handed in as such is
    // never asked for a zoom.
    const CCanvas* m_zoomCanvas = nullptr;
};

} // namespace paint
