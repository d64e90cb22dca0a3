#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "window/bars/MenuBarEventHandler.h"
#include "window/bars/ToolBar.h"

class CSystemInfo;

// A frame's menu as a tool bar inside a rebar band: one button per top-level
// item in the system's menu font and colours, its own keyboard menu mode
// (F10, Alt, Alt+mnemonic, arrows, Escape, Space), the sub-menus tracked under
// the buttons with a message filter that moves to the neighbouring popup, and
// a chevron menu for the buttons the band cuts off. The owner frame feeds it
// five messages through CMenuBarEventHandler.
//
// The bar needs a command target: the target's window owns every popup and
// receives the commands, WM_CANCELMODE and the system-menu request.
// Window thread only; only one menu bar of the process tracks a menu at a
// time. Owns its menu and its font.
class CMenuBar : public CToolBar, public CMenuBarEventHandler
{
public:
    // Drop-downs stay ignored this long after a popup closed on its own, so
    // the click that closed it does not open it again.
    static constexpr UINT_PTR kDropDownTimer = 1;
    static constexpr UINT kDropDownDelay = 50;
    // Command ids of the buttons that open a sub-menu: this plus the position.
    static constexpr UINT kFirstPopupId = 65000;
    // Longest item text read from the menu.
    static constexpr int kMaxItemText = 260;

    CMenuBar() = default;
    ~CMenuBar() override = default;

    bool PreTranslateMessage(MSG* message) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enables every button; the mnemonic underlines follow the keyboard cues.
    void UpdateButtons(CCmdTarget* target) override;
    virtual int GetHotIndex() const { return -1; }

    bool OnSysCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMenuChar(WPARAM wParam, LPARAM lParam) override;
    void OnNcActivate(WPARAM wParam) override;
    void OnInitMenuPopup(HMENU popup, LPARAM lParam) override;
    void OnMenuSelect(WPARAM wParam, LPARAM lParam) override;

    // Takes menu (null for none) and makes the buttons from its items; true.
    // Without a window the menu is only held.
    bool SetMenu(HMENU menu);
    HMENU GetMenu() const { return m_menu; }
    // The font from the system's menu font, the button height and the band
    // size; the band's answer, 0 without a window.
    LRESULT UpdateMenuFont();
    LRESULT SetButtonWidth(UINT id, int width);
    void EnterMenuMode(int index);
    void ExitMenuMode();

    // A double click on the first button closes this window; none by default.
    void SetCloseTarget(HWND window) { m_closeTarget = window; }
    // The system information the bar consults; the process's by default.
    void SetSystemInfo(const CSystemInfo* info) { m_systemInfo = info; }

    bool IsMenuMode() const { return m_menuMode != 0; }
    bool IsTracking() const { return m_tracking != 0; }
    bool IsFrameActive() const { return m_frameActive != 0; }
    bool IsDropDownSuppressed() const { return m_dropDownSuppressed != 0; }
    int GetCurrentIndex() const { return m_currentIndex; }
    bool IsButtonClipped(int index);

protected:
    // The input the bar makes or reads; tests stand in for the keyboard and
    // for the system's popup tracking.
    virtual void InjectKey(BYTE key);
    virtual bool IsKeyDown(int key) const { return GetKeyState(key) < 0; }
    virtual BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* params)
    {
        return TrackPopupMenuEx(menu, flags, x, y, owner, params);
    }

private:
    using CMenuOwner = CMenuOwner;

    static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);

    const CSystemInfo& SystemInfo() const;
    // Windows 98, or 2000 and later.
    bool HasMenuAnimation() const;
    HWND GetTargetWindowHandle() const;
    int GetBandIndex() const;
    void TrackSubMenu(int index, LPARAM lParam);
    void RunTrackingLoop();
    void OnFilteredMessage(const MSG& message);
    LRESULT OnHotItemChange(const NMTBHOTITEM* change);
    LRESULT OnCustomDraw(NMTBCUSTOMDRAW* draw) const;
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsOverOwnChevron(POINT client) const;
    void ShowChevronFor(int index);
    void ShowChevronMenu(const RECT& chevron, int index);

    CGdiObject<HFONT> m_menuFont;
    POINT m_lastMousePoint{};
    HWND m_closeTarget = nullptr;
    HWND m_savedFocus = nullptr;
    CMenuOwner m_menu;
    HMENU m_openPopup = nullptr;
    int m_currentIndex = 0;
    BYTE m_menuMode = 0;
    BYTE m_tracking = 0;
    BYTE m_topLevelPopup = 0;
    BYTE m_itemOpensSubMenu = 0;
    BYTE m_escapePressed = 0;
    BYTE m_openNext = 0;
    BYTE m_selectFirst = 0;
    BYTE m_frameActive = 1;
    BYTE m_dropDownSuppressed = 0;
    const CSystemInfo* m_systemInfo = nullptr;
};
