#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

namespace paint {

class CSurface;

// The composed image, scaled by nearest pixel into the view and made opaque
// over a checkerboard (or over white with the checkerboard off). The
// checkerboard's 8 x 8 cells are view pixels counted from the paper's
// top-left, so they keep their size at every zoom.
//
// Window thread only.
class CBaseRenderer : public CRenderer
{
public:
    explicit CBaseRenderer(CRendererList* list = nullptr) : CRenderer(list) {}
    ~CBaseRenderer() override = default;

    void Render(CSurface& target, const RECT& rect) override;

    // Not owned; null draws nothing.
    void SetImage(CSurface* image) { m_image = image; }
    CSurface* GetImage() const { return m_image; }
    // Nothing when unchanged; otherwise stored and the whole image
    // invalidated.
    void SetCheckerboard(bool checkerboard);
    bool GetCheckerboard() const { return m_checkerboard; }

private:
    CSurface* m_image = nullptr;
    bool m_checkerboard = true;
};

} // namespace paint
