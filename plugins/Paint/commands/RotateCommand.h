#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ReplaceCommand.h"

namespace paint {

// Turns every layer by a quarter, half or three-quarter turn clockwise; 90
// and 270 exchange the image's width and height.
class CRotateCommand : public CReplaceCommand
{
public:
    CRotateCommand() = default;
    ~CRotateCommand() override = default;

    // angle 0, 90, 180 or 270; false, the document untouched, for any other
    // or without layers to turn.
    bool InitOperation(CPaintPaper* paper, int angle);
};

} // namespace paint
