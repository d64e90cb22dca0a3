#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

namespace paint {

// The borders of the image's pixels, drawn once a pixel is at least 8 view
// pixels wide: every second view pixel along each border has its colour
// inverted, so the dots show on any picture.
//
// Window thread only.
class CCellRenderer : public CRenderer
{
public:
    explicit CCellRenderer(CRendererList* list = nullptr) : CRenderer(list) {}
    ~CCellRenderer() override = default;

    void Render(CSurface& target, const RECT& rect) override;
    void OnVisibilityChanged() override;
};

} // namespace paint
