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
    CFillTool() = default;
    ~CFillTool() override = default;

    const wchar_t* GetName() const override;
    const wchar_t* GetDisplayName() const override;
    HICON GetIcon() const override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    bool HasShortcutKey() const override;
    int GetShortcutKey() const override;
};

} // namespace paint
