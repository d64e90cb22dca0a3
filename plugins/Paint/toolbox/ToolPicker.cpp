#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolPicker.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/toolbox/ToolBox.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "window/drawing/IconConversions.h"

namespace paint {

CToolPicker::CToolPicker()
{
    // Rows of one or two cells: the palette is a column or two wide.
    SetOrientation(1);
    SetMargins(kMargins);
    SetItemSpacing(kSpacing);
    SetItemsPerLine(1);
}

bool CToolPicker::Create(CToolBox* toolBox)
{
    if (toolBox == nullptr || toolBox->GetHandle() == nullptr || m_window != nullptr)
        return false;
    m_toolBox = toolBox;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, toolBox->GetHandle(), nullptr,
                    nullptr);
}

CToolMgr* CToolPicker::GetToolMgr() const
{
    CPaintToolFrame* frame = m_toolBox != nullptr ? m_toolBox->GetFrame() : nullptr;
    return frame != nullptr ? frame->GetToolMgr() : nullptr;
}

int CToolPicker::GetToolCount() const
{
    const CToolMgr* manager = GetToolMgr();
    return manager != nullptr ? manager->GetCount() : 0;
}

CTool* CToolPicker::GetTool(int index) const
{
    const CToolMgr* manager = GetToolMgr();
    return manager != nullptr ? manager->GetAt(index) : nullptr;
}

CTool* CToolPicker::GetCurrentTool() const
{
    return GetTool(GetSelection());
}

int CToolPicker::IndexOfTool(const CTool* tool) const
{
    const CToolMgr* manager = GetToolMgr();
    if (tool == nullptr || manager == nullptr)
        return -1;
    for (int i = 0; i < manager->GetCount(); ++i) {
        if (manager->GetAt(i) == tool)
            return i;
    }
    return -1;
}

CTool* CToolPicker::SelectToolByName(const wchar_t* name)
{
    const CToolMgr* manager = GetToolMgr();
    if (manager == nullptr)
        return nullptr;
    const int index = manager->IndexOfName(name);
    return index >= 0 ? SelectToolByIndex(index) : nullptr;
}

CTool* CToolPicker::SelectToolByIndex(int index)
{
    if (index < 0 || index >= GetToolCount())
        return nullptr;
    // The manager may have re-created its tools since the cells were laid
    // out; the cells follow it before one of them is selected.
    if (GetItemCount() != GetToolCount())
        RefreshTools();
    if (SelectItem(index) == 0)
        return nullptr;
    return GetTool(index);
}

void CToolPicker::RefreshTools()
{
    const int count = GetToolCount();
    const int step = m_toolBox != nullptr ? m_toolBox->GetUiScaleStep() : 0;
    const int cell = CToolBox::GetToolCellWidthFor(step);
    SetItemSize(SIZE{cell, cell});
    SetItemsPerLine(count < kTwoColumnToolCount ? 1 : 2);
    SetItemCount(count);
    SyncSelection();
    RefreshToolTips();
}

void CToolPicker::SyncSelection()
{
    CPaintToolFrame* frame = m_toolBox != nullptr ? m_toolBox->GetFrame() : nullptr;
    CPaintEditor* editor = frame != nullptr ? frame->GetEditor() : nullptr;
    const int index = IndexOfTool(editor != nullptr ? editor->GetCurrentTool() : nullptr);
    if (index == m_selection)
        return;
    const int old = m_selection;
    m_selection = index;
    InvalidateItem(old);
    InvalidateItem(index);
}

LRESULT CToolPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CPaintItemPicker::HandleMessage(message, wParam, lParam);
    const LRESULT result = CPaintItemPicker::HandleMessage(message, wParam, lParam);
    if (result == -1)
        return -1;
    RefreshTools();
    return result;
}

void CToolPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    RECT content = rect;
    DrawItemBackground(dc, index, content);
    const CTool* tool = GetTool(index);
    const HICON icon = tool != nullptr ? tool->GetIcon() : nullptr;
    if (icon != nullptr)
        DrawIconCentered(dc, content, icon, SIZE{kIconSize, kIconSize});
}

bool CToolPicker::GetItemToolTip(int index, CString& text)
{
    const CTool* tool = GetTool(index);
    const wchar_t* name = tool != nullptr ? tool->GetDisplayName() : nullptr;
    if (name == nullptr)
        return false;
    text = name;
    return true;
}

bool CToolPicker::OnSelectionChanging(int, int newIndex)
{
    // The editor decides before the cell is selected: a tool it refuses
    // leaves the selection where it was. The same tool again is
    // deactivated and activated (re-activation).
    CTool* tool = GetTool(newIndex);
    CPaintToolFrame* frame = m_toolBox != nullptr ? m_toolBox->GetFrame() : nullptr;
    CPaintEditor* editor = frame != nullptr ? frame->GetEditor() : nullptr;
    return tool != nullptr && editor != nullptr && editor->SetCurrentTool(tool);
}

void CToolPicker::OnSelectionChanged(int)
{
    if (m_toolBox != nullptr)
        m_toolBox->OnToolChanged();
}

} // namespace paint
