#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ReplaceCommand.h"

namespace paint {

// Resamples every layer to a new image size (interpolating).
class CStretchCommand : public CReplaceCommand
{
public:
    CStretchCommand() = default;
    ~CStretchCommand() override = default;

    // False, the document untouched, for the current size, a side of 0 or
    // less, or a layer that cannot be resampled.
    bool InitOperation(CPaintPaper* paper, SIZE size);
};

} // namespace paint
