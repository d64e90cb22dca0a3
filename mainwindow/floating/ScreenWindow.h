#pragma once

#include "base/core/Platform.h"

#include "mainwindow/floating/FloatingWindow.h"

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

    // Commands of the child bars go to this target's window.
    void SetCommandTarget(CToolBarCmdTarget* target) { m_commandTarget = target; }
    HWND GetOwner() const { return m_owner; }
    bool GetMonitorRect(RECT& rect) override;
    int HitTest() override;
    using CFloatingWindow::HitTest;
    int OnEndMove() override;

protected:
    HWND m_owner = nullptr;
    int m_menuTracking = 0;
    SIZE m_monitorSize{0, 0};
    CToolBarCmdTarget* m_commandTarget = nullptr;
};
