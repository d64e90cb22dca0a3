#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeLineTool.h"

namespace paint {

// The pencil: the free-line tool with its identity (name, icon, cursor,
// shortcut P from the tool table) and its stored line width
// ("PencilTool.LineSize"; a width the list does not hold reads as 1).
//
// Window thread only.
class CPencilTool : public CFreeLineTool
{
public:
    CPencilTool();
    ~CPencilTool() override = default;

    void LoadSettings() override;
    void SaveSettings() override;
};

} // namespace paint
