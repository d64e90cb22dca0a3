#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ReplaceCommand.h"

namespace paint {

// Mirrors every layer, upside down or left to right.
class CFlipCommand : public CReplaceCommand
{
public:
    CFlipCommand() = default;
    ~CFlipCommand() override = default;

    // False, the document untouched, without layers to flip.
    bool InitOperation(CPaintPaper* paper, bool vertical);
};

} // namespace paint
