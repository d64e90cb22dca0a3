#include "base/core/Platform.h"

#include "base/shell/ShellMenus.h"

#include <vector>

namespace {

// A copy of item position of the menu, appended at position at. Returns
// false when the item cannot be read or inserted.
bool CopyMenuItem(HMENU menu, int position, int at)
{
    const UINT mask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING | MIIM_DATA |
                      MIIM_BITMAP | MIIM_CHECKMARKS;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    // Asked first without a buffer, the item gives its text length, so long
    // texts are copied whole.
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return false;
    std::vector<wchar_t> text(static_cast<size_t>(info.cch) + 1, L'\0');
    if ((info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) == 0) {
        info = {};
        info.cbSize = sizeof(info);
        info.fMask = mask;
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            return false;
        info.dwTypeData = text.data();
    } else {
        info.fMask &= ~static_cast<UINT>(MIIM_STRING);
    }
    return ::InsertMenuItemW(menu, static_cast<UINT>(at), TRUE, &info) != FALSE;
}

} // namespace

int FindSubMenuByFirstCommand(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU subMenu = ::GetSubMenu(menu, i);
        // GetMenuItemID answers -1 for an item with a submenu, which must not
        // pass for the command -1.
        if (subMenu != nullptr && ::GetMenuItemCount(subMenu) > 0 && ::GetSubMenu(subMenu, 0) == nullptr &&
            ::GetMenuItemID(subMenu, 0) == command)
            return i;
    }
    return -1;
}

int GetFirstMenuCommand(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (::GetSubMenu(menu, i) != nullptr)
            continue;
        const UINT id = ::GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1))
            return static_cast<int>(id);
    }
    return -1;
}

bool ReverseMenuItems(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    if (count < 0)
        return false;
    // Each copy goes to the same position, just after the originals, so the
    // copies come out in reverse order; the originals are then removed from
    // the front. RemoveMenu, unlike DeleteMenu, leaves the submenus alive for
    // the copies.
    for (int i = 0; i < count; ++i) {
        if (!CopyMenuItem(menu, i, count)) {
            for (int made = 0; made < i; ++made)
                ::RemoveMenu(menu, static_cast<UINT>(count), MF_BYPOSITION);
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
        ::RemoveMenu(menu, 0, MF_BYPOSITION);
    return true;
}

int TrackPopupMenuAt(HMENU menu, POINT point, HWND owner, UINT flags)
{
    return static_cast<int>(::TrackPopupMenu(menu, flags, point.x, point.y, 0, owner, nullptr));
}

int TrackPopupMenuFromTemplate(HMENU menu, int position, int command, POINT point, HWND owner, UINT flags,
                               bool reverse)
{
    if (menu == nullptr)
        return 0;
    HMENU popup = position < 0 ? menu : ::GetSubMenu(menu, position);
    if (popup != nullptr && command > 0) {
        const int found = FindSubMenuByFirstCommand(popup, static_cast<UINT>(command));
        popup = found >= 0 ? ::GetSubMenu(popup, found) : nullptr;
    }
    int result = 0;
    if (popup != nullptr) {
        if (reverse)
            ReverseMenuItems(popup);
        result = TrackPopupMenuAt(popup, point, owner, flags);
    }
    ::DestroyMenu(menu);
    return result;
}
