#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/LassoSelectionToolConfigBox.h"
#include "plugins/Paint/shapes/FreeformShapeToolConfig.h"

namespace paint {

// The lasso's option object: the freeform shape options and the selection
// mode, all held by its box's pickers.
//
// Window thread only.
class CLassoSelectionToolConfig : public CFreeformShapeToolConfig
{
public:
    CLassoSelectionToolConfig() = default;
    ~CLassoSelectionToolConfig() override = default;

    CLassoSelectionToolConfigBox* GetBox() override { return &m_lassoBox; }
    // 0 replace, 1 add, 2 subtract: the box's own picker.
    int GetSelectionMode() override { return m_lassoBox.GetLassoSelectionMode(); }
    void SetSelectionMode(int mode) override { m_lassoBox.SetLassoSelectionMode(mode); }

private:
    CLassoSelectionToolConfigBox m_lassoBox;
};

} // namespace paint
