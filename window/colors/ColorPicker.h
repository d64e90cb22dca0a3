#pragma once

#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"
#include "window/bars/ItemPicker.h"

#include <cstdint>

class CColorBox;

// The swatches at the bottom of the colour box: 65 cells, eight to a row,
// over one palette that every picker of the process shares (the last swatch
// is transparent). A click makes the swatch the colour box's active colour;
// a double-click replaces the swatch with a colour from the system colour
// dialog. Palette changes last until the process ends. Window thread only.
class CColorPicker : public CItemPicker
{
public:
    static constexpr int kSwatchCount = 65;

    CColorPicker() = default;
    ~CColorPicker() override;

    void SetOwner(CColorBox* owner) { m_owner = owner; }
    bool Create();
    // The swatch as a BGRA colour and as a COLORREF; 0 for an index outside
    // the palette.
    static uint32_t GetSwatchColor(int index);
    static COLORREF GetSwatchColorRef(int index);
    // Stores the colour opaque, repaints the swatch and makes it the owner's
    // active colour; an index outside the palette is ignored.
    void SetSwatch(int index, COLORREF color);
    // 1 when the dialog answered OK and the swatch took the colour.
    int EditSwatch(int index);
    void SetSwatchCursor(HCURSOR cursor) { m_cursor = cursor; }

    // CItemPicker.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool UseDefaultWindowClass() override { return true; }
    bool OnItemDoubleClick(int index) override;
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    bool ClickItem(int index) override;

private:
    CColorBox* m_owner = nullptr;
    HCURSOR m_cursor = nullptr;
    // Kept between paints.
    CBGRAImage m_checker;
};
