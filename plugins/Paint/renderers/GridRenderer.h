#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"

namespace paint {

// A layout grid of dark grey lines over the view. Spacing 1 or less asks for
// the automatic grid: squares of the shorter side on an image at least twice
// as long as it is wide (or the other way round), none otherwise. A larger
// spacing draws lines that far apart, when it is smaller than a side.
//
// Window thread only.
class CGridRenderer : public CRenderer
{
public:
    explicit CGridRenderer(CRendererList* list = nullptr) : CRenderer(list) {}
    ~CGridRenderer() override = default;

    void Render(CSurface& target, const RECT& rect) override;
    void OnVisibilityChanged() override;

    // A changed spacing of a shown grid invalidates the whole image, so the
    // old lines go at once.
    void SetSpacing(int spacing);
    int GetSpacing() const { return m_spacing; }
    // The distance between lines in image pixels for an image of size; 0
    // for no grid.
    int GetStep(SIZE image) const;

private:
    int m_spacing = 0;
};

} // namespace paint
