#pragma once

#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"

namespace paint {

// The look of the option pickers' cells: the plug-in's skin bitmap, four
// equal bands stacked top to bottom (normal, selected or pressed, hot, hot
// and selected or pressed), each drawn as a nine-grid with 3-pixel borders.
// Loaded premultiplied from the library's own module (pictures are not in
// the language packs). A skin that failed to load draws nothing, so a cell
// still shows its button-face fill and its content. Window thread only.
class COptionSkin
{
public:
    enum Band : int
    {
        kNormal = 0,
        kSelected = 1,
        kHot = 2,
        kHotSelected = 3,
        kBandCount = 4,
    };
    static constexpr int kBorder = 3;

    // The band for a cell's state: selected covers "selected or pressed".
    static int ChooseBand(bool selected, bool hot);

    // Loads the skin (again); false leaves the skin empty.
    bool Load();
    bool IsLoaded() const { return !m_image.IsEmpty(); }
    // The band's rectangle in the skin bitmap; empty when not loaded or the
    // band is out of range.
    RECT GetBandRect(int band) const;
    // The band stretched over rect with its borders kept, fully opaque.
    bool DrawBand(HDC dc, const RECT& rect, int band);

private:
    CSkinImage m_image;
};

} // namespace paint
