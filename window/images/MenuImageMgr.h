#pragma once

#include "base/core/Platform.h"

#include "window/images/ToolBarImageMgr.h"
#include "window/platform/GdiObjectTable.h"

// Tool-bar images that also go into menus as item bitmaps: premultiplied
// 32-bit bitmaps on Vista and later, owner-drawn callbacks before. The
// bitmaps live until the manager goes and are shared by every menu given
// them. Window thread only.
class CMenuImageMgr : public CToolBarImageMgr
{
public:
    CMenuImageMgr() = default;
    ~CMenuImageMgr() override { m_bitmaps.Clear(); }

    // The 32-bit bitmap of the normal image at index, made once.
    bool GetMenuBitmap(int index, HBITMAP* bitmap);
    // Gives the menu's items (and, with recurse, one level of sub-menus)
    // their bitmaps and sets MNS_CHECKORBMP when no imaged item is checked.
    // osVersion: the OS version index (the one without it asks the system).
    void ApplyToMenu(HMENU menu, bool recurse, int osVersion);
    void ApplyToMenu(HMENU menu, bool recurse);

private:
    CGdiObjectTable m_bitmaps;
};
