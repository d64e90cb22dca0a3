#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/colorpicker/ColorPickerToolConfig.h"
#include "plugins/Paint/tools/AbstractTool.h"

#include <memory>

namespace paint {

// The colour picker: the pixel of the active layer's work surface under the
// pointer (strokes not yet committed included, other layers not) becomes
// the colour box's active colour, on the press and on every move while the
// button is down. In the picking mode "Alternate" the release hands back to
// the tool that was current before the picker; in "Repeat" the picker stays.
//
// The tool before is remembered by its place in the tool manager, never by
// its name: two tools may share a name, and a lookup by name would then
// return to the wrong one.
//
// Window thread only.
class CColorPickerTool : public CAbstractTool
{
public:
    static constexpr const wchar_t* kPickingModeKey = L"ColorPickierTool.PickingMode";

    CColorPickerTool();
    ~CColorPickerTool() override;

    void* GetConfig() override { return static_cast<CToolConfig*>(GetPickerConfig()); }
    // Made and bound on first use.
    CColorPickerToolConfig* GetPickerConfig();

    // Remembers the tool current before this one (none when no tool is
    // current); true.
    bool CanActivate() override;
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    // -1 when no pick was under way.
    int OnLButtonUp(CCanvas* canvas, POINT point) override;

    // "ColorPickierTool.PickingMode" (spelt as stored settings have it).
    void LoadSettings() override;
    void SaveSettings() override;

    // The colour under the view point to the colour box's active colour and
    // the status; false, with nothing changed, outside the image.
    virtual bool PickAt(POINT viewPoint);

    // The tool manager's index of the tool to hand back to; -1 for none.
    int GetPreviousToolIndex() const { return m_previousTool; }
    bool IsPicking() const { return m_picking; }

private:
    std::unique_ptr<CColorPickerToolConfig> m_config;
    int m_previousTool = -1;
    bool m_picking = false;
};

} // namespace paint
