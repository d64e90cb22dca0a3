#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/options/OptionSkin.h"
#include "window/bars/ItemPicker.h"

namespace paint {

// An item picker whose cells wear the option skin: the base of the inline
// option pickers. The skin is loaded each time the window is created, before
// the item picker's own creation. Window thread only.
class CPaintItemPicker : public CItemPicker
{
public:
    CPaintItemPicker() = default;
    ~CPaintItemPicker() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // For DrawItem of the derived pickers: fills the cell with the button-face
    // colour and draws the skin band of the item's state over it (selected or
    // pressed, hot), then insets rect by one pixel on each side, leaving the
    // content's rectangle.
    void DrawItemBackground(HDC dc, int index, RECT& rect);

    void SetLabel(const CString& label) { m_label = label; }
    const CString& GetLabel() const { return m_label; }

protected:
    COptionSkin m_skin;
    CString m_label;
};

} // namespace paint
