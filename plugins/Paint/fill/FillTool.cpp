#include "base/core/Platform.h"

#include "plugins/Paint/fill/FillTool.h"

#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

namespace {

const CToolInfo& FillInfo()
{
    return *GetToolInfo(kToolFill);
}

} // namespace

const wchar_t* CFillTool::GetName() const
{
    return FillInfo().name;
}

const wchar_t* CFillTool::GetDisplayName() const
{
    return GetToolDisplayName(kToolFill);
}

HICON CFillTool::GetIcon() const
{
    return LoadToolIcon(FillInfo().iconId);
}

HCURSOR CFillTool::GetCursor(CCanvas*, POINT)
{
    return LoadToolCursor(FillInfo().cursorId);
}

bool CFillTool::HasShortcutKey() const
{
    return FillInfo().hasShortcutKey;
}

int CFillTool::GetShortcutKey() const
{
    return FillInfo().shortcutKey;
}

} // namespace paint
