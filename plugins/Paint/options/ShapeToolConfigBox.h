#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/EditConfigItem.h"
#include "plugins/Paint/options/FillModePicker.h"
#include "plugins/Paint/options/LineSizePicker.h"
#include "plugins/Paint/options/PaintToolConfigBox.h"
#include "plugins/Paint/options/SmoothingModePicker.h"

namespace paint {

class CShapeTool;

// The option box of the shape tools: the drop-down draw mode, the fill mode
// (only for shapes with an interior), the line width and the smoothing, then
// the common paint items. Boxes of tools with more options derive from it and
// add theirs in PopulateShapeItems after calling it.
//
// Window thread only.
class CShapeToolConfigBox : public CPaintToolConfigBox
{
public:
    CShapeToolConfigBox() = default;
    ~CShapeToolConfigBox() override = default;

    // Null when the stored tool is no shape tool.
    virtual CShapeTool* GetShapeTool() const;
    // Labels and adds the shape items; true.
    virtual bool PopulateShapeItems();

    bool UsesWideDrawMode() const override { return false; }
    // PopulateShapeItems, then the common items.
    bool PopulateItems() override;

    int GetLineSize() const { return m_lineSizePicker.GetLineSize(); }
    void SetLineSize(int size) { m_lineSizePicker.SetLineSize(size); }
    int GetFillMode() const { return m_fillModePicker.GetFillMode(); }
    void SetFillMode(int mode) { m_fillModePicker.SetFillMode(mode); }
    // 0 anti-aliasing, 1 none.
    int GetSmoothingMode() const { return m_smoothingModePicker.GetValue(); }
    // Negative values select 0.
    void SetSmoothingMode(int mode) { m_smoothingModePicker.SetValue(mode < 0 ? 0 : mode); }

    CLineSizePicker& GetLineSizePicker() { return m_lineSizePicker; }
    CFillModePicker& GetFillModePicker() { return m_fillModePicker; }
    CSmoothingModePicker& GetSmoothingModePicker() { return m_smoothingModePicker; }

protected:
    // The library's string, empty when it cannot be loaded.
    static CString LoadLabel(UINT id);
    // The field's text read as a decimal number: empty text reads
    // emptyValue, text that does not start with a number reads 0; a value
    // below minimum reads belowValue, one above maximum reads maximum.
    static int ReadEditValue(const CEditConfigItem& item, int emptyValue, int minimum, int belowValue,
                             int maximum);
    // The value in decimal, not clamped.
    static void WriteEditValue(CEditConfigItem& item, int value);

private:
    CLineSizePicker m_lineSizePicker;
    CFillModePicker m_fillModePicker;
    CSmoothingModePicker m_smoothingModePicker;
};

} // namespace paint
