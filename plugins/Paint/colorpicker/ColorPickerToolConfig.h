#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ColorPickerToolConfigBox.h"
#include "plugins/Paint/tools/AbstractToolConfig.h"

namespace paint {

// The option object of the colour picker: the picking mode, held by its
// box's picker.
//
// Window thread only.
class CColorPickerToolConfig : public CAbstractToolConfig
{
public:
    enum : int
    {
        kPickRepeat = 0,
        kPickAlternate = 1,
    };

    CColorPickerToolConfig() = default;
    ~CColorPickerToolConfig() override = default;

    // Stores the tool and hands it to the box, which adds its picker.
    bool SetTool(CAbstractTool* tool) override;

    // 0 repeat, 1 alternate.
    virtual int GetPickingMode() { return m_box.GetPickingMode(); }
    // A negative value counts as 0.
    virtual void SetPickingMode(int mode) { m_box.SetPickingMode(mode < 0 ? 0 : mode); }

    CColorPickerToolConfigBox& GetBox() { return m_box; }

protected:
    CToolConfigWindow* GetConfigWindow() override { return &m_box; }

private:
    CColorPickerToolConfigBox m_box;
};

} // namespace paint
