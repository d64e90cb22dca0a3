#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

// Holds the place of a tool that is not built yet: it answers the identity
// of its row of the tool table (name, display name, icon, cursor, shortcut)
// and otherwise behaves as CAbstractTool, so the tool box and the
// accelerators are complete before every tool exists.
//
// Window thread only.
class CStandInTool : public CAbstractTool
{
public:
    // row: an EToolRow; a row outside the table answers an empty identity.
    explicit CStandInTool(int row);
};

} // namespace paint
