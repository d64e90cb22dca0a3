#include "base/core/Platform.h"

#include "plugins/Paint/tools/StandInTool.h"

#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CStandInTool::CStandInTool(int row) : m_row(row) {}

const wchar_t* CStandInTool::GetName() const
{
    const CToolInfo* info = GetToolInfo(m_row);
    return info != nullptr ? info->name : L"";
}

const wchar_t* CStandInTool::GetDisplayName() const
{
    return GetToolDisplayName(m_row);
}

HICON CStandInTool::GetIcon() const
{
    const CToolInfo* info = GetToolInfo(m_row);
    return info != nullptr ? LoadToolIcon(info->iconId) : nullptr;
}

HCURSOR CStandInTool::GetCursor(CCanvas*, POINT)
{
    const CToolInfo* info = GetToolInfo(m_row);
    return info != nullptr ? LoadToolCursor(info->cursorId) : nullptr;
}

bool CStandInTool::HasShortcutKey() const
{
    const CToolInfo* info = GetToolInfo(m_row);
    return info != nullptr && info->hasShortcutKey;
}

int CStandInTool::GetShortcutKey() const
{
    const CToolInfo* info = GetToolInfo(m_row);
    return info != nullptr ? info->shortcutKey : -1;
}

} // namespace paint
