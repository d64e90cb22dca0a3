#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/LineSizePicker.h"
#include "plugins/Paint/options/PaintToolConfigBox.h"

namespace paint {

class CFreeLineTool;

// The option box of the free-line tools (the pencil): the inline draw mode
// (when the tool has one), the line width, then the common paint items.
//
// Window thread only.
class CFreeLineToolConfigBox : public CPaintToolConfigBox
{
public:
    CFreeLineToolConfigBox() = default;
    ~CFreeLineToolConfigBox() override = default;

    // Null when the stored tool is no free-line tool.
    virtual CFreeLineTool* GetFreeLineTool() const;

    bool PopulateItems() override;

    int GetLineSize() const { return m_lineSizePicker.GetLineSize(); }
    void SetLineSize(int size) { m_lineSizePicker.SetLineSize(size); }

    CLineSizePicker& GetLineSizePicker() { return m_lineSizePicker; }

private:
    CLineSizePicker m_lineSizePicker;
};

} // namespace paint
