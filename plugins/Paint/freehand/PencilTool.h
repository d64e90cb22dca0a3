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
    CPencilTool() = default;
    ~CPencilTool() override = default;

    const wchar_t* GetName() const override;
    const wchar_t* GetDisplayName() const override;
    HICON GetIcon() const override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    bool HasShortcutKey() const override;
    int GetShortcutKey() const override;

    void LoadSettings() override;
    void SaveSettings() override;
};

} // namespace paint
