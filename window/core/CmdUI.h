#pragma once

#include "base/core/Platform.h"

class CCmdTarget;

// One command-update record: the owner of a menu (or, through
// CToolBarCmdUI, a tool bar) fills it for one item and asks a target with
// DoUpdate; the target's answers change the item in place. Window thread only.
class CCmdUI
{
public:
    virtual void Enable(bool enable);
    // Any non-zero state checks a menu item.
    virtual void SetCheck(int state);
    virtual void SetText(const wchar_t* text);
    // Asks target, unless the id is 0 or its low 16 bits are 0xFFFF.
    virtual void DoUpdate(CCmdTarget* target);

    // The item's command id (for a sub-menu item, that of its first item).
    UINT m_id = 0;
    // The item's position in its menu, or the button's index.
    UINT m_index = 0;
    HMENU m_menu = nullptr;
    // The sub-menu the item opens; such items are never changed through the record.
    HMENU m_subMenu = nullptr;
    UINT m_count = 0;
};
