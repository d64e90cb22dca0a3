#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// The line width of the shape and line tools, chosen from a fixed list of
// widths (1 to 300 pixels). Each cell is three cells wide and shows a black
// bar as tall as the width beside the width in figures; the popup has
// 2-pixel margins. No pictures, no tool tips. Item 0 (width 1) is selected
// at construction.
//
// Window thread only.
class CLineSizePicker : public CConfigDropDownPicker
{
public:
    static constexpr int kWidthCount = 19;
    // In item order.
    static constexpr int kWidths[kWidthCount] = {1,  2,  3,  4,  5,  6,  7,   8,   9,  11,
                                                 13, 15, 17, 30, 40, 50, 100, 200, 300};

    CLineSizePicker();
    ~CLineSizePicker() override = default;

    // The width of item index; 0 outside the list.
    static int GetWidthAt(int index);

    // The selected item's width; 1 (the first width) while nothing is
    // selected.
    int GetLineSize() const;
    // Selects the item of exactly that width, or the first item (width 1)
    // when no item has it.
    void SetLineSize(int width);

    // The bar and the figures; the skinned background is drawn before.
    void DrawItem(HDC dc, int index, const RECT& rect) override;
};

} // namespace paint
