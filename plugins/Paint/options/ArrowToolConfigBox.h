#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ArrowStylePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The arrow's box: the shape items, then the head styles at the start
// (mirrored icons) and at the end, and the head's half-width and length as
// multiples of the line width (1 to 100 each).
//
// Window thread only.
class CArrowToolConfigBox : public CShapeToolConfigBox
{
public:
    static constexpr int kMaxFactor = 100;
    static constexpr int kDefaultWidth = 3;
    static constexpr int kDefaultLength = 6;

    CArrowToolConfigBox();
    ~CArrowToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    // The selected head style; -1 when none is selected.
    int GetStartStyle() const { return m_startPicker.GetValue(); }
    int GetEndStyle() const { return m_endPicker.GetValue(); }
    // The value as given (a negative one selects nothing).
    void SetStartStyle(int style) { m_startPicker.SetValue(style); }
    void SetEndStyle(int style) { m_endPicker.SetValue(style); }
    // Empty text, 0 or below: 3; above 100: 100.
    int GetArrowWidth() const;
    void SetArrowWidth(int width) { WriteEditValue(m_widthItem, width); }
    // Empty text, 0 or below: 6; above 100: 100.
    int GetArrowLength() const;
    void SetArrowLength(int length) { WriteEditValue(m_lengthItem, length); }

    CArrowStylePicker& GetStartPicker() { return m_startPicker; }
    CArrowStylePicker& GetEndPicker() { return m_endPicker; }
    CEditConfigItem& GetWidthItem() { return m_widthItem; }
    CEditConfigItem& GetLengthItem() { return m_lengthItem; }

private:
    CArrowStylePicker m_startPicker;
    CArrowStylePicker m_endPicker;
    CEditConfigItem m_widthItem;
    CEditConfigItem m_lengthItem;
};

} // namespace paint
