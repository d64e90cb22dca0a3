#pragma once

#include "base/core/Platform.h"

#include "window/controls/ComboBox.h"

namespace paint {

class CSystemFont;
class CSystemFonts;

// The text tool bar's drop-down list of the installed fonts in the order of
// the font list; each entry's data is its CSystemFont, borrowed from the
// list, which lives as long as the library. Window thread only.
class CFontComboBox : public CComboBox
{
public:
    static constexpr UINT kId = 30000;

    // A drop-down list with a vertical scroll bar, dropHeight tall when
    // dropped, in the UI font.
    bool Create(CWindow* parent, const RECT& rect);
    // Replaces the entries with every font of fonts (none for null).
    void Fill(const CSystemFonts* fonts);
    // Selects the first entry named face, compared case-insensitively; false,
    // nothing changed, when there is none.
    bool SelectFace(const wchar_t* face);
    // The selected entry's font; null without a selection.
    const CSystemFont* GetSelectedFont() const;
};

} // namespace paint
