#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ReplaceCommand.h"

#include <cstdint>

namespace paint {

// Changes the canvas size of every layer without scaling: the old pictures
// keep their place by the anchor flags of CMultiLayerImage::ResizeCanvas,
// the bottom layer's new area takes the fill colour, the others' stays
// transparent. Each layer keeps its name, visibility and opacity.
class CResizeCommand : public CReplaceCommand
{
public:
    CResizeCommand() = default;
    ~CResizeCommand() override = default;

    using CReplaceCommand::Init;
    // False, the document untouched, for the current size, a side of 0 or
    // less, or a stack that cannot be resized.
    bool Init(CPaintPaper* paper, SIZE size, uint32_t anchor, uint32_t color);
};

} // namespace paint
