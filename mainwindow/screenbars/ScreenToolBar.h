#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "mainwindow/floating/FloatingEventHandler.h"
#include "mainwindow/screenbars/MainCoolToolBar.h"

#include <vector>

using CMenuHandle = CMenuOwner;

// The base of the tool bars in the screen windows: buttons from the bar's
// own table with the pictures of the main bar's current image manager, and
// the drop-down menus shown at a button. Window thread only.
class CScreenToolBar : public CMainCoolToolBar
{
public:
    // A table entry's style for a spacer (its id is 0).
    static constexpr DWORD kSpacerEntry = 1;

    explicit CScreenToolBar(const CScreenBarEnvironment& environment) : CMainCoolToolBar(environment) {}
    ~CScreenToolBar() override = default;

    // The bar's buttons in order; ids of 0 are separators, or spacers with
    // kSpacerEntry.
    virtual void GetButtonTable(std::vector<CCoolToolBarEntry>& table) = 0;
    bool CreateButtons() override;

    // Menu 109 of the resources (the environment's id); null when missing.
    HMENU LoadBarMenu() const;
    // Shows the top-level pop-up at position of the bar's menu at the button
    // with id; false when there is no such button or menu.
    bool ShowMenuAt(UINT id, int position);
    // Below the button when the menu fits under it on the button's monitor,
    // else above it; the button looks pressed until the menu closes. The
    // chosen command goes to the owner; 0 when nothing was shown.
    UINT ShowDropDownMenu(int index, HMENU menu);
    // The anchor of a menu of menuHeight pixels at the button, and whether
    // it drops downward; false without the button.
    bool GetMenuPlacement(int index, int menuHeight, POINT& point, bool& downward);
    // A pixel height for a menu that has not been shown: the system's menu
    // rows, half a row for a separator.
    static int EstimateMenuHeight(HMENU menu);

    void DrawButtonState(HDC dc, int index, const RECT& rect) override;
    int GetOpenMenuButton() const { return m_menuButton; }

    // The screen window the bar lives in: told of button releases, of the
    // pointer coming and going, of the bar's menus, and asked for its
    // context menu on a right click. Lent; may be null.
    void SetEventHandler(CFloatingEventHandler* handler) { m_handler = handler; }
    CFloatingEventHandler* GetEventHandler() const { return m_handler; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(POINT point) override;
    bool OnMouseEnter(POINT point) override;
    void OnMouseLeave() override;

protected:
    // Runs the menu's loop; tests read the menu here instead of tracking it.
    virtual UINT TrackMenu(HMENU menu, UINT flags, POINT point);

private:
    int m_menuButton = -1;
    CFloatingEventHandler* m_handler = nullptr;
    // The release that ends the capture of a right or middle press.
    UINT m_captureRelease = 0;
};
