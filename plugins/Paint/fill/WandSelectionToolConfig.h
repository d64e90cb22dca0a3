#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodToolConfig.h"
#include "plugins/Paint/options/WandSelectionToolConfigBox.h"

namespace paint {

// The magic wand's option object: the flood options on the wand's box,
// whose own picker holds the selection mode (0 replace, 1 add, 2 subtract).
//
// Window thread only.
class CWandSelectionToolConfig : public CFloodToolConfig
{
public:
    CWandSelectionToolConfig() = default;
    ~CWandSelectionToolConfig() override = default;

    CWandSelectionToolConfigBox* GetBox() override { return &m_box; }
    int GetSelectionMode() override { return m_box.GetWandSelectionMode(); }
    void SetSelectionMode(int mode) override { m_box.SetWandSelectionMode(mode); }

private:
    CWandSelectionToolConfigBox m_box;
};

} // namespace paint
