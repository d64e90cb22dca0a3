#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/NewDeleteLayerCommand.h"

namespace paint {

// Puts a copy of a layer (pixels, name, visibility and opacity) right above
// it, and toggles like the insert it is. Stream as CNewDeleteLayerCommand.
class CDuplicateLayerCommand : public CNewDeleteLayerCommand
{
public:
    CDuplicateLayerCommand() = default;
    ~CDuplicateLayerCommand() override = default;

    // False, the document untouched, when the layer does not exist.
    bool InitOperation(CPaintPaper* paper, int index);
};

} // namespace paint
