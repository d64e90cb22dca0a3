#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

namespace paint {

class CComponent;

// A renderer that draws over the picture of one canvas (the paper): marker
// handles, outlines, the selection. Render hands the work to RenderOverlay.
//
// The zoom comes from the renderer list's view and image sizes, the one
// mapping every renderer draws with; the canvas is not asked.
//
// Window thread only.
class CCanvasRenderer : public CRenderer
{
public:
    explicit CCanvasRenderer(CRendererList* list = nullptr) : CRenderer(list) {}
    ~CCanvasRenderer() override = default;

    void Render(CSurface& target, const RECT& rect) final { RenderOverlay(target, rect); }

    virtual void SetCanvas(CComponent* canvas) { m_canvas = canvas; }
    CComponent* GetCanvas() const { return m_canvas; }
    virtual void RenderOverlay(CSurface& target, const RECT& rect) = 0;

    // The list's zoom; 1 without a list.
    double GetZoom() const;

private:
    CComponent* m_canvas = nullptr;
};

} // namespace paint
