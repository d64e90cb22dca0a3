#include "base/core/Platform.h"

#include "window/core/CmdUI.h"

#include "window/core/CmdTarget.h"
#include "window/core/PopupMenuHandler.h"
#include "window/core/ToolBarCmdUI.h"

void CCmdTarget::OnUpdateCmdUI(CCmdUI* commandUI)
{
    commandUI->Enable(false);
}

void CCmdUI::Enable(bool enable)
{
    if (m_menu == nullptr || m_subMenu != nullptr)
        return;
    EnableMenuItem(m_menu, m_index, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void CCmdUI::SetCheck(int state)
{
    if (m_menu == nullptr || m_subMenu != nullptr)
        return;
    CheckMenuItem(m_menu, m_index, MF_BYPOSITION | (state != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const wchar_t* text)
{
    if (m_menu == nullptr || m_subMenu != nullptr)
        return;
    UINT state = GetMenuState(m_menu, m_index, MF_BYPOSITION);
    state &= ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
    ModifyMenuW(m_menu, m_index, state | MF_BYPOSITION, m_id, text);
}

void CCmdUI::DoUpdate(CCmdTarget* target)
{
    if (m_id == 0 || LOWORD(m_id) == 0xFFFF || target == nullptr)
        return;
    target->OnUpdateCmdUI(this);
}

void CToolBarCmdUI::Enable(bool enable)
{
    if (m_toolBar == nullptr)
        return;
    DWORD style = m_toolBar->GetButtonStyle(m_index);
    if (enable)
        style &= ~kDisabled;
    else
        style = (style | kDisabled) & ~kPressed;
    m_toolBar->SetButtonStyle(m_index, style);
}

void CToolBarCmdUI::SetCheck(int state)
{
    if (m_toolBar == nullptr)
        return;
    DWORD style = m_toolBar->GetButtonStyle(m_index) & ~(kChecked | kIndeterminate);
    if (state == 1)
        style |= kChecked;
    else if (state == 2)
        style |= kIndeterminate;
    m_toolBar->SetButtonStyle(m_index, style | kCheckBoxStyle);
}

LRESULT CPopupMenuHandler::UpdatePopupMenu(HMENU menu, LPARAM info)
{
    if (HIWORD(info) != 0)
        return 0;
    OnPopupMenu(menu, LOWORD(info));
    CCmdUI record;
    record.m_menu = menu;
    const int initial = GetMenuItemCount(menu);
    record.m_count = initial > 0 ? static_cast<UINT>(initial) : 0;
    // Signed: removals before the current item may step it back to -1.
    for (int index = 0; index < static_cast<int>(record.m_count); ++index) {
        record.m_index = static_cast<UINT>(index);
        UINT id = GetMenuItemID(menu, index);
        if (id == 0)
            continue;
        if (id == static_cast<UINT>(-1)) {
            HMENU subMenu = GetSubMenu(menu, index);
            if (subMenu == nullptr)
                continue;
            id = GetMenuItemID(subMenu, 0);
            if (id == 0 || id == static_cast<UINT>(-1))
                continue;
            record.m_subMenu = subMenu;
        } else {
            record.m_subMenu = nullptr;
        }
        record.m_id = id;
        record.DoUpdate(this);
        // The target may have removed items, the one being updated among
        // them: step back by what went, then past what still has this id.
        const int now = GetMenuItemCount(menu);
        const int count = now > 0 ? now : 0;
        if (count < static_cast<int>(record.m_count)) {
            index -= static_cast<int>(record.m_count) - count;
            if (index < -1)
                index = -1;
            while (index >= 0 && index < count && GetMenuItemID(menu, index) == record.m_id)
                ++index;
        }
        record.m_count = static_cast<UINT>(count);
    }
    return 0;
}
