#pragma once

#include "base/core/Platform.h"

#include "mainwindow/floating/FloatingWindow.h"
#include "mainwindow/screenbars/ScreenBarEnvironment.h"

class CMainBarOwner;
class CToolBarCmdTarget;

// What the screen-mode windows (the screen status and tool windows and the
// information window) share over the floating machinery: the owner whose
// monitor every placement refers to, the stored attachment side or free
// position under the window's own setting names, the opacity range from
// the settings, and the context menu with each window's tail. Window thread
// only.
class CScreenWindow : public CFloatingWindow
{
public:
    // Attachment sides; 0 is a free position.
    enum AttachSide
    {
        kAttachFree = 0,
        kAttachTop = 1,
        kAttachBottom = 2,
        kAttachLeft = 3,
        kAttachRight = 4
    };

    CScreenWindow() = default;
    explicit CScreenWindow(CLayeredWindowAPI::SetAttributesProc function) : CFloatingWindow(function) {}
    ~CScreenWindow() override = default;

    // Creates the window at (0, 0) with the owner as parent, takes the
    // opacity range and, floating, places it. 1 on success.
    int CreateScreenWindow(HWND owner, DWORD style, int width, int height);

    virtual SIZE GetPreferredSize() = 0;
    // The prefix of the window's setting names ("ScreenToolBar" then
    // "Attach").
    virtual const wchar_t* GetSectionName() const = 0;
    virtual int GetDefaultAttachSide() const { return kAttachTop; }
    // The top-left corner for a side of the monitor; a slid-out window keeps
    // one pixel on it. Any other side gives (0, 0).
    static POINT ComputeAttachedPosition(const RECT& monitor, int side, int cx, int cy, bool slidOut);
    // The stored free position clamped so one pixel stays on the monitor.
    static POINT ClampFreePosition(const RECT& monitor, int packed, int cx, int cy);
    // Where the window goes: its stored side or free position, else the
    // default side.
    POINT ComputePosition(int cx, int cy, bool slidOut);
    virtual void AdjustPosition(POINT& topLeft, const RECT& monitor) {}
    // Places a floating window at its computed position and preferred size.
    void Reposition(bool slidOut);
    // A floating window to its preferred size, its bottom kept when it sits
    // at the monitor's bottom, else its top.
    void ResizeToPreferred();
    // Stores the attachment after a drag (see OnEndMove).
    void SavePosition();

    // "ScreenBar.MinTransparency" (default 1) and "ScreenBar.MaxTransparency"
    // (default 80), clamped: a minimum of 0 is 1, one out of range 100; a
    // maximum outside 1..100 is 100.
    virtual int GetMinTransparency();
    virtual int GetMaxTransparency();
    static int ClampMinTransparency(int value);
    static int ClampMaxTransparency(int value);

    virtual UINT GetLockCommand() const { return 0; }
    virtual UINT GetAutoHideCommand() const { return 0; }
    // Appends the window's items to the "Show" pop-up: the tool buttons and
    // thumbnail bar items in the modern style or full screen, the lock and
    // auto-hide items in full screen. frameStyle and screenMode as the
    // main frame context's; texts from the string table of resources.
    virtual void FillContextMenu(HMENU menu, int frameStyle, int screenMode, HMODULE resources);
    // While a menu runs for the window or a child bar the window counts as
    // hovered.
    void SetMenuTracking(bool on);
    bool IsMenuTracking() const { return m_menuTracking != 0; }

    // Where the context menu comes from and goes to: the resources and id
    // of the main menu, the window its commands go to, and the frame's
    // style, screen mode and settings. Lent; given before Create. Without it
    // the menu comes from the program's own resources, its commands go to
    // the owner, the window's floating stands for full screen and the
    // program's settings are used.
    void SetMenuEnvironment(const CScreenBarEnvironment& environment) { m_menuEnvironment = environment; }
    const CScreenBarEnvironment& GetMenuEnvironment() const { return m_menuEnvironment; }
    // The environment's settings, else the program's: where the window's
    // placement, opacity range and show state are stored.
    CAppContext* GetSettings() const;
    // The "Show" pop-up of the main menu (the first item 30160, "Menu Bar")
    // with the window's tail, run at point (screen coordinates) while the
    // window counts as hovered; the chosen command goes to the main frame.
    // The command, 0 when nothing was chosen or there is no such menu.
    virtual UINT ShowContextMenu(POINT point);
    // The pop-up of menu, at any depth, whose first item is command; null
    // when there is none.
    static HMENU FindPopupStartingWith(HMENU menu, UINT command);
    // The frame's style (1 modern) and screen mode (2 full screen) as the
    // menu's tail reads them.
    int GetMenuFrameStyle() const;
    int GetMenuScreenMode() const;

    // "ShowState" (default: the current one with auto-hide on, else shown)
    // and "SlideOut" (default: the current held-open flag) under the
    // section's names: read at creation, written at destruction.
    virtual void LoadState();
    virtual void SaveState();

    // The frame's "InteractionMode" is on: a concealed window then stays
    // concealed under the pointer.
    virtual bool IsInteractionModeOn();
    int CanAutoShow() override { return IsInteractionModeOn() ? 0 : 1; }
    // The pointer is over one of the window's child windows (its bars).
    bool IsPointerOverChild() const;

    // Who opens the files dropped on the window (the main frame); lent.
    // Null: the window takes no drops.
    void SetFileOpener(CMainBarOwner* opener);
    CMainBarOwner* GetFileOpener() const { return m_fileOpener; }

    // CFloatingEventHandler: the child bars' menus and right clicks.
    void OnFloatingMenuTracking(bool on) override { SetMenuTracking(on); }
    UINT OnFloatingContextMenu(POINT point) override { return ShowContextMenu(point); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Commands of the child bars go to this target's window.
    void SetCommandTarget(CToolBarCmdTarget* target) { m_commandTarget = target; }
    HWND GetOwner() const { return m_owner; }
    bool GetMonitorRect(RECT& rect) override;
    int HitTest() override;
    using CFloatingWindow::HitTest;
    int OnEndMove() override;

protected:
    // Runs the menu's loop with the main frame as owner; tests read the
    // menu here instead of tracking it.
    virtual UINT TrackContextMenu(HMENU menu, POINT point);
    // The reference monitor changed its size: placed again.
    void OnDisplayChange();

    CScreenBarEnvironment m_menuEnvironment;
    CMainBarOwner* m_fileOpener = nullptr;
    HWND m_owner = nullptr;
    int m_menuTracking = 0;
    SIZE m_monitorSize{0, 0};
    CToolBarCmdTarget* m_commandTarget = nullptr;
};
