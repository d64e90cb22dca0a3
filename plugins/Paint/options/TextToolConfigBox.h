#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintToolConfigBox.h"

namespace paint {

class CTextTool;

// The option box of the text tool: the inline draw mode, then the common
// paint items. Everything else about the text (font, size, style, angles) is
// chosen in the text input window beside the block.
//
// Window thread only.
class CTextToolConfigBox : public CPaintToolConfigBox
{
public:
    CTextToolConfigBox() = default;
    ~CTextToolConfigBox() override = default;

    // Null when the stored tool is no text tool.
    virtual CTextTool* GetTextTool() const;

    bool PopulateItems() override;
};

} // namespace paint
