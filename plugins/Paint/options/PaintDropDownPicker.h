#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/options/OptionSkin.h"
#include "plugins/Paint/pickers/DropDownPicker.h"

namespace paint {

// A drop-down picker whose face and popup cells wear the option skin: the
// base of the drop-down option pickers. The skin is loaded each time the
// window is created, before the drop-down picker's own creation. The band of
// a cell comes from the popup's selection; its hot and pressed states are
// the popup's while the popup is open and the face's otherwise. Window
// thread only.
class CPaintDropDownPicker : public CDropDownPicker
{
public:
    CPaintDropDownPicker() = default;
    ~CPaintDropDownPicker() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Fills the cell with the button-face colour and draws the item's skin
    // band over the whole cell.
    void DrawItemBackground(HDC dc, int index, const RECT& rect) override;

    void SetLabel(const CString& label) { m_label = label; }
    const CString& GetLabel() const { return m_label; }

protected:
    COptionSkin m_skin;
    CString m_label;
};

} // namespace paint
