#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// The arrow tool's head style at one end of the line: 0 none, 1 open (two
// strokes), 2 closed (outlined triangle), 3 solid. The pictures show a head
// at a line's end; the picker for the start of the line is made mirrored, so
// its heads point left. Cells are one and a half cells wide, the popup has
// 2-pixel margins, and there are no tool tips. Item 0 is selected at
// construction.
//
// Window thread only.
class CArrowStylePicker : public CConfigDropDownPicker
{
public:
    static constexpr int kStyleCount = 4;

    explicit CArrowStylePicker(bool mirror);
    ~CArrowStylePicker() override = default;

    bool IsMirrored() const { return m_mirror; }

    // The selected style; -1 while no item is selected.
    int GetValue() const;
    // Unlike the other pickers the value is not clamped: a negative value
    // leaves no item selected (the option reads -1 then), a value past the
    // last style leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;

private:
    bool m_mirror;
};

} // namespace paint
