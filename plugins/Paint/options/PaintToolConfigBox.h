#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/DrawModePicker.h"
#include "plugins/Paint/options/PaintModePicker.h"
#include "plugins/Paint/options/SelectionModePicker.h"
#include "plugins/Paint/options/ToolConfigWindow.h"
#include "plugins/Paint/options/WideDrawModePicker.h"

namespace paint {

class CPaintTool;

// The option box of every tool that paints pixels. It owns the three common
// options: where the tool paints (the image or the selection mask), how a
// painted selection combines with the old one, and how paint meets the
// pixels below (replace, blend over, erase). The draw mode is shown either
// as an inline row of buttons or, in the narrower shape boxes, as a drop-down.
//
// The pickers hold the values, with or without windows: the tool's
// configuration reads and writes them through the value access below, and
// the tool's settings are loaded into them before the box is shown and saved
// from them after it is hidden.
//
// Window thread only.
class CPaintToolConfigBox : public CToolConfigWindow
{
public:
    CPaintToolConfigBox();
    ~CPaintToolConfigBox() override;

    // Stores the tool and fills the row with the items it needs (anew on
    // every call); true.
    bool SetTool(CAbstractTool* tool) override;
    // The selection-mode picker is shown only while a tool without a draw
    // mode paints the selection mask.
    bool IsItemShown(CToolConfigItem* item) const override;
    // A change of the paint mode shows or hides the selection mode at once.
    void OnItemChanged(CToolConfigItem* item, int index) override;

    // Labels and adds the common items a tool needs (the derived boxes add
    // their own before calling this); true.
    virtual bool PopulateItems();
    // Null when the stored tool is no painting tool.
    virtual CPaintTool* GetTool() const;
    // Whether the draw mode is the inline picker (true) or the drop-down.
    virtual bool UsesWideDrawMode() const;

    // 0 paint the image, 1 paint the selection mask; negative values set 0.
    int GetPaintMode() const;
    void SetPaintMode(int mode);
    // 0 replace, 1 add, 2 subtract; negative values set 0.
    int GetSelectionMode() const;
    void SetSelectionMode(int mode);
    // 0 replace, 1 blend over, 2 erase, on the picker in use; negative
    // values set 0.
    int GetDrawMode() const;
    void SetDrawMode(int mode);

    CPaintModePicker& GetPaintModePicker() { return m_paintModePicker; }
    CSelectionModePicker& GetSelectionModePicker() { return m_selectionModePicker; }
    // The draw-mode picker in use.
    CToolConfigItem& GetDrawModeItem();

protected:
    // Labels and adds the draw-mode picker in use when the tool has a draw
    // mode; otherwise adds nothing.
    void AddDrawModeItem();
    bool SupportsMaskPainting() const;
    bool SupportsDrawMode() const;

private:
    CPaintModePicker m_paintModePicker;
    CSelectionModePicker m_selectionModePicker;
    CDrawModePicker m_drawModePicker;
    CWideDrawModePicker m_wideDrawModePicker;
    CPaintTool* m_paintTool = nullptr;
};

} // namespace paint
