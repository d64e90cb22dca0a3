#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

class CBrushMgr;

// The brush tip of the brush, eraser and clone stamp tools: one item per
// tip of the frame's brush manager, in the manager's order. Each cell is two
// cells wide and shows the tip on white beside its width in figures; the
// popup is a roughly square grid with 2-pixel margins. No pictures, no tool
// tips. Without a manager the picker has no items.
//
// The manager is not owned; it lives as long as the frame, which outlives
// its option boxes. Window thread only.
class CBrushPicker : public CConfigDropDownPicker
{
public:
    CBrushPicker();
    ~CBrushPicker() override = default;

    // One item per brush of the manager (none for null), the popup's
    // columns the whole part of the square root of that count (at least 1),
    // then selects index as SetBrush does.
    void SetBrushes(CBrushMgr* brushes, int index);
    CBrushMgr* GetBrushes() const { return m_brushes; }

    // The selected brush's index; -1 while nothing is selected.
    int GetBrush() const { return GetSelectedItem(); }
    // Selects index; negative values are ignored, as are values past the
    // last brush.
    void SetBrush(int index);

    // Inset by 2 pixels and filled white: the tip fitted into the cell less
    // the number column, and the tip's width in grey in that column.
    void DrawItem(HDC dc, int index, const RECT& rect) override;

    // Popup columns for a number of brushes.
    static int GetColumnsFor(int count);

private:
    CBrushMgr* m_brushes = nullptr;
};

} // namespace paint
