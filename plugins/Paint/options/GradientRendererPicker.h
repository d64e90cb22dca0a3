#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

#include <memory>
#include <vector>

namespace paint {

class CGradientRenderer;
class CSurface;

// The gradient tool's shape, as an inline row of live previews: linear
// clamped, linear reflected, linear diamond, radial, in that order. The
// picker owns the four renderers; the tool draws with the selected one
// (GetRenderer). Each cell paints its renderer from black to the cell's
// background colour. No tool tips. Item 0 is selected at construction.
//
// Window thread only.
class CGradientRendererPicker : public CConfigItemPicker
{
public:
    CGradientRendererPicker();
    ~CGradientRendererPicker() override;

    // The renderer of item index; null outside the items.
    CGradientRenderer* GetRendererAt(int index) const;
    // The selected item's renderer; null while nothing is selected.
    CGradientRenderer* GetRenderer() const { return GetRendererAt(GetSelection()); }

    // The selected index; -1 while nothing is selected.
    int GetValue() const { return GetSelection(); }
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    // The skinned background, then the preview one pixel further in: the
    // background the window colour for the selected or pressed item, the
    // button face otherwise; the gradient from the left edge's middle (item
    // 0) or the centre (the others) to the right edge's middle, opaque black
    // to the background.
    void DrawItem(HDC dc, int index, const RECT& rect) override;

    // The preview of item index as the cell of that size shows it, drawn
    // into surface (made anew); false when the surface cannot be made or
    // there is no such item.
    bool RenderPreview(int index, SIZE size, COLORREF background, CSurface& surface);

private:
    std::vector<std::unique_ptr<CGradientRenderer>> m_renderers;
};

} // namespace paint
