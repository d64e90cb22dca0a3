#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarkerRenderer.h"

namespace paint {

// The gradient tool's line while it is dragged: a pulsing marker on the
// start and on the end point and a faint white line between them. Points
// are image pixels; moving one repaints only the areas of the old and the
// new line.
//
// Window thread only.
class CGradientMarkerRenderer : public CMarkerRenderer
{
public:
    // The line's colour: white at alpha 100, over the picture.
    static constexpr uint32_t kLineColor = 0x64FFFFFF;

    explicit CGradientMarkerRenderer(CRendererList* list = nullptr) : CMarkerRenderer(list) {}
    ~CGradientMarkerRenderer() override = default;

    // Nothing for an unchanged point; otherwise, when visible, the old and
    // the new line's areas are invalidated.
    void SetStartPoint(POINT point);
    void SetEndPoint(POINT point);
    POINT GetStartPoint() const { return m_start; }
    POINT GetEndPoint() const { return m_end; }

    void RenderOverlay(CSurface& target, const RECT& rect) override;
    // The two markers' areas, so that the pulse shows.
    void InvalidateMarkers() override;
    void OnVisibilityChanged() override;

    // The image area the line from start to end may cover on screen: its
    // normalised bounds inflated by 5 / zoom + 1 image pixels.
    RECT GetLineArea(POINT start, POINT end) const;

private:
    void MovePoint(POINT& point, POINT to);

    POINT m_start{0, 0};
    POINT m_end{0, 0};
};

} // namespace paint
