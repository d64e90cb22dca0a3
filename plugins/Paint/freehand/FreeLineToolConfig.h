#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeLineToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

// The option object of the free-line tools (the pencil): the common paint
// options and the line width, all held by its box's pickers.
//
// Window thread only.
class CFreeLineToolConfig : public CPaintToolConfig
{
public:
    CFreeLineToolConfig() = default;
    ~CFreeLineToolConfig() override = default;

    CFreeLineToolConfigBox* GetBox() override { return &m_box; }
    // One of the line-size list's widths.
    virtual int GetLineSize() { return m_box.GetLineSize(); }
    // Selects that width, or the first (1) when the list does not hold it.
    virtual void SetLineSize(int size) { m_box.SetLineSize(size); }

private:
    CFreeLineToolConfigBox m_box;
};

} // namespace paint
