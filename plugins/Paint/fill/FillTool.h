#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodTool.h"

namespace paint {

// The fill tool (the paint bucket): the flood tool with its identity from
// the tool table (shortcut F).
//
// Window thread only.
class CFillTool : public CFloodTool
{
public:
    CFillTool();
    ~CFillTool() override = default;
};

} // namespace paint
