#include "base/core/Platform.h"

#include "window/images/MenuImageMgr.h"

#include "base/graphics/GdiOwners.h"
#include "base/system/SystemModule.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/IconConversions.h"

namespace {

bool IsVistaOrLater(int osVersion)
{
    return osVersion > 4 && osVersion != 9;
}

// GetMenuInfo and SetMenuInfo of the USER32 every window program has loaded:
// looked up there, never loaded by a bare name.
struct CMenuInfoFunctions
{
    CMenuInfoFunctions()
    {
        HMODULE user32 = FindSystemModule(L"user32.dll", m_loaded);
        FindProc(user32, "GetMenuInfo", getMenuInfo);
        FindProc(user32, "SetMenuInfo", setMenuInfo);
    }
    BOOL(WINAPI* getMenuInfo)(HMENU, LPMENUINFO) = nullptr;
    BOOL(WINAPI* setMenuInfo)(HMENU, LPCMENUINFO) = nullptr;

private:
    CLibraryHandle m_loaded;
};

} // namespace

bool CMenuImageMgr::GetMenuBitmap(int index, HBITMAP* bitmap)
{
    if (index < 0)
        return false;
    HBITMAP found = static_cast<HBITMAP>(m_bitmaps.Get(index));
    if (found == nullptr) {
        HIMAGELIST list = GetImageList(Normal);
        if (list == nullptr)
            return false;
        CIcon icon(ImageList_GetIcon(list, index, ILD_TRANSPARENT));
        if (!icon)
            return false;
        CGdiObject<HBITMAP> made = CreateAlphaBitmapFromIcon(icon);
        if (!made)
            return false;
        found = made.Get();
        // The table deletes the bitmap itself when it cannot keep it.
        if (m_bitmaps.Add(index, made.Detach()) < 0)
            return false;
    }
    if (bitmap != nullptr)
        *bitmap = found;
    return true;
}

void CMenuImageMgr::ApplyToMenu(HMENU menu, bool recurse)
{
    ApplyToMenu(menu, recurse, GetProcessSystemInfo().GetOsVersion());
}

void CMenuImageMgr::ApplyToMenu(HMENU menu, bool recurse, int osVersion)
{
    if (menu == nullptr || !(osVersion == 1 || (osVersion >= 3 && osVersion != 9)))
        return;
    bool hasBitmaps = false;
    bool hasChecked = false;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU sub = GetSubMenu(menu, position);
        if (sub != nullptr) {
            if (recurse)
                ApplyToMenu(sub, false, osVersion);
            continue;
        }
        const UINT id = GetMenuItemID(menu, position);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        const int index = GetImageIndex(Normal, id);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        if (index < 0) {
            if (!GetMenuItemInfoW(menu, position, TRUE, &item) || item.hbmpItem == nullptr)
                continue;
        } else {
            item.hbmpItem = HBMMENU_CALLBACK;
            HBITMAP bitmap = nullptr;
            if (IsVistaOrLater(osVersion) && GetMenuBitmap(index, &bitmap))
                item.hbmpItem = bitmap;
            SetMenuItemInfoW(menu, position, TRUE, &item);
        }
        hasBitmaps = true;
        if (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED)
            hasChecked = true;
    }
    static const CMenuInfoFunctions functions;
    if (functions.getMenuInfo == nullptr || functions.setMenuInfo == nullptr)
        return;
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    if (!functions.getMenuInfo(menu, &info))
        return;
    // With a checked item among the imaged ones, the menu needs room for both.
    if (hasBitmaps && !hasChecked)
        info.dwStyle |= MNS_CHECKORBMP;
    else
        info.dwStyle &= ~MNS_CHECKORBMP;
    functions.setMenuInfo(menu, &info);
}
