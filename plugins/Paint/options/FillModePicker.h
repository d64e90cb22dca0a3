#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

namespace paint {

// How the shape tools draw a closed shape, as an inline row of three drawn
// cells: fill only (value 1), outline only (value 0), outline and fill
// (value 2), in that order. No pictures; each cell draws its own small
// rectangle. Item 0 (fill, value 1) is selected at construction.
//
// Window thread only.
class CFillModePicker : public CConfigItemPicker
{
public:
    static constexpr int kFillOnly = 1;
    static constexpr int kOutlineOnly = 0;
    static constexpr int kOutlineAndFill = 2;
    static constexpr int kModeCount = 3;

    CFillModePicker();
    ~CFillModePicker() override = default;

    // The value of item index; -1 outside the items.
    static int GetValueAt(int index);
    // Where a cell's rectangle goes inside the content rectangle left by the
    // skinned background: inset 4 pixels at the left and top and 2 at the
    // right and bottom in cells narrower than 24 pixels, 8 and 6 otherwise.
    static RECT GetShapeRect(const RECT& content, int cellWidth);

    // The selected item's value; fill only (1) while nothing is selected.
    int GetFillMode() const;
    // 2 selects outline and fill, 0 outline only, anything else fill only.
    void SetFillMode(int value);

    // The skinned background, then the item's rectangle: grey fill without
    // an outline, a 2-pixel black outline without fill, or both.
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
