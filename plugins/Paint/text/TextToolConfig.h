#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/TextToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

// The option object of the text tool: the common paint options (draw mode,
// paint mode), held by its box's pickers.
//
// Window thread only.
class CTextToolConfig : public CPaintToolConfig
{
public:
    CTextToolConfig() = default;
    ~CTextToolConfig() override = default;

    CTextToolConfigBox* GetBox() override { return &m_box; }

private:
    CTextToolConfigBox m_box;
};

} // namespace paint
