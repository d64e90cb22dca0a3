#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PickingModePicker.h"
#include "plugins/Paint/options/ToolConfigWindow.h"

namespace paint {

class CColorPickerTool;

// The option box of the colour picker: only the picking mode (stay the
// current tool, or hand back to the tool used before). The picker paints
// nothing, so it has none of the paint boxes' items.
//
// Window thread only.
class CColorPickerToolConfigBox : public CToolConfigWindow
{
public:
    CColorPickerToolConfigBox() = default;
    ~CColorPickerToolConfigBox() override = default;

    // Stores the tool, then labels and adds the picking-mode picker (anew on
    // every call); true.
    virtual bool SetToolAndPopulate(CAbstractTool* tool);
    // Null when the stored tool is no colour picker.
    CColorPickerTool* GetColorPickerTool() const;

    // 0 repeat, 1 alternate.
    int GetPickingMode() const { return m_pickingModePicker.GetValue(); }
    // A negative value selects 0; one past the last leaves the mode as it is.
    void SetPickingMode(int mode) { m_pickingModePicker.SetValue(mode); }

    CPickingModePicker& GetPickingModePicker() { return m_pickingModePicker; }

private:
    CPickingModePicker m_pickingModePicker;
};

} // namespace paint
