#pragma once

#include "base/core/Platform.h"

#include "window/images/MenuImageMgr.h"

#include <utility>
#include <vector>

class CImageMgrProvider;

// Gives menu items the pictures of their commands: from the provider's
// tool-bar images for ordinary commands, from its own managers (filled by
// the owner) for the generated ones above 40000, either as item bitmaps
// before a popup opens or drawn when the menu asks for owner drawing.
// Window thread only.
class CImageMenuHandler
{
public:
    // Generated commands (favorites, programs, ...) lie above this id.
    static constexpr UINT kLastOrdinaryCommand = 40000;

    CImageMenuHandler();
    virtual ~CImageMenuHandler();

    CImageMenuHandler(const CImageMenuHandler&) = delete;
    CImageMenuHandler& operator=(const CImageMenuHandler&) = delete;

    // Lent; null uses the handler's own fallback managers.
    void SetProvider(CImageMgrProvider* provider) { m_provider = provider; }
    void ClearImages();
    CMenuImageMgr* GetDynamicImageMgr() { return &m_dynamic; }
    CMenuImageMgr* GetDynamicMenuImageMgr() { return &m_dynamicMenu; }
    CMenuImageMgr* GetToolBarImageMgr(UINT id);
    CMenuImageMgr* GetMenuImageMgr(UINT id);
    // The manager and image index a menu item of id shows; false for none.
    bool FindImage(UINT id, CMenuImageMgr*& manager, int& index);

    // Gives the menu's own items (not its sub-menus') their bitmaps; when
    // any has one, the others get an empty picture of the same size, so
    // that every text and every shortcut of the popup share one column.
    void OnInitMenuPopup(HMENU menu);
    bool OnMeasureItem(MEASUREITEMSTRUCT* measure);
    bool OnDrawItem(HWND window, DRAWITEMSTRUCT* draw);

    // The OS version index that decides whether owner drawing is done and
    // which kind of item bitmap is set; the process's by default.
    void SetOsVersion(int osVersion) { m_osVersion = osVersion; }

private:
    int GetOsVersion() const;
    bool CanOwnerDraw() const;
    void DrawSilhouette(HDC dc, HIMAGELIST list, int index, int x, int y, SIZE size);
    void SetBlankColumn(UINT id, CSize column);
    bool FindBlankColumn(UINT id, CSize& column) const;

    CImageMgrProvider* m_provider = nullptr;
    CMenuImageMgr m_fallback;
    CMenuImageMgr m_dynamic;
    CMenuImageMgr m_fallbackMenu;
    CMenuImageMgr m_dynamicMenu;
    int m_osVersion = -1;
    // Items shown with an empty picture and the picture column they stand
    // in, by command id.
    std::vector<std::pair<UINT, CSize>> m_blanks;
};
