#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "window/bars/MenuBar.h"
#include "window/bars/ReBarCtrl.h"
#include "window/bars/ToolBar.h"
#include "window/bars/ToolBarEx.h"

class CToolBarCmdTarget;

// The ready-made top bar of a frame that is not the main window: a rebar with
// the menu in band 102 and a tool bar on its own row in band 103. Subclasses
// supply the menu, the buttons and images and the tip texts through the
// hooks; the owner creates the bar as a child of its frame and calls Recalc
// from its own layout. A height change of the rebar comes back to the parent
// as a posted WM_SIZE, so the parent lays out after the rebar has finished
// sizing itself. Window thread only; the object does not destroy its windows,
// they go with their parent.
class CSimpleBar : public CReBarCtrl
{
public:
    // The bar only creates the menu bar, gives it its command target and
    // sizes its band; the owner fills it from its menu in LoadMenu.
    using CMenuBand = CMenuBar;

    static constexpr UINT kMenuBandId = 102;
    static constexpr UINT kToolBandId = 103;
    static constexpr DWORD kMenuBarStyle =
        TBSTYLE_TRANSPARENT | TBSTYLE_CUSTOMERASE | TBSTYLE_LIST | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;
    static constexpr DWORD kToolBarStyle =
        WS_CHILD | WS_VISIBLE | TBSTYLE_TRANSPARENT | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;

    CSimpleBar() = default;
    ~CSimpleBar() override = default;

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The hooks: the bar itself has no tips, no menu and no buttons.
    virtual bool GetToolTipText(UINT id, CString& text) { return false; }
    // Creates both bars; true whatever happened, a bar that failed is simply
    // missing.
    virtual bool CreateBars();
    // False when the menu band cannot be inserted (the tool band is then not
    // tried); else whether the tool band was.
    virtual bool InsertBands();
    virtual bool LoadMenu() { return true; }
    virtual bool LoadToolBar() { return true; }
    virtual void GetImageSize(SIZE* size) const;
    // The space around a tool button's image, from the small-icon size.
    virtual int GetButtonMargin() const;

    // The margin for a small-icon height: its caption padding and 4 more.
    static int GetButtonMarginFor(int smallIconHeight);

    // Before the window is created: both bars are given the target then.
    void SetCmdTarget(CToolBarCmdTarget* target) { m_target = target; }
    CMenuBand& GetMenuBar() { return m_menuBar; }
    CToolBarEx& GetToolBar() { return m_toolBar; }

    // Fills the top of the parent's client area; the bar is hidden when no
    // band takes any height. The answer of ShowWindow: whether the bar was
    // visible before.
    BOOL Recalc();
    bool ShowBand(UINT id, bool show);
    void ShowMenuBand(bool show) { ShowBand(kMenuBandId, show); }
    void ShowToolBand(bool show) { ShowBand(kToolBandId, show); }
    // A solid brush of the rebar's background colour, made at the first call
    // and owned by the bar; null without a window.
    HBRUSH GetBackgroundBrush();

    // Buttons from command ids (0: separator) with images of GetImageSize
    // from one bitmap resource; the control then keeps drop-down arrows as
    // its only extended style. False for missing ids or a negative count.
    bool LoadToolBarFromIds(CToolBar& toolBar, const WORD* ids, int count, UINT bitmapId, HINSTANCE instance);
    // The images of GetImageSize from one bitmap resource; the disabled ones
    // are the normal ones in grey.
    bool LoadToolBarImages(CToolBar& toolBar, UINT bitmapId, HINSTANCE instance);

private:
    ToolBitmapDesc GetBitmapDesc(UINT bitmapId, HINSTANCE instance) const;

    CMenuBand m_menuBar;
    CToolBarEx m_toolBar;
    CToolBarCmdTarget* m_target = nullptr;
    CGdiObject<HBRUSH> m_backgroundBrush;
};
