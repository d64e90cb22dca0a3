#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/graphics/GdiOwners.h"
#include "window/bars/ControlBar.h"

// Up to five child windows in the splitter's client area: a centre window and
// one pane on each side. Between a side pane and the rest lies a bar the user
// drags to resize the pane; a grip in the middle of the bar collapses or
// restores a collapsible pane with a click. Sides: 0 left, 1 top, 2 right,
// 3 bottom. The event model's items are the four bars.
//
// A bar drag draws an inverted tracking line on the desktop with window
// updates of the desktop locked. It ends at the button release, and also
// when the splitter loses the capture or is told to cancel (Alt+Tab, a
// pop-up): then the line is erased, the desktop unlocked and its DC given
// back without resizing anything.
//
// Window thread only; the splitter never destroys the windows it arranges.
class CSplitter : public CControlBar
{
public:
    enum : int
    {
        kLeft = 0,
        kTop = 1,
        kRight = 2,
        kBottom = 3,
    };
    enum : int
    {
        kResizable = 1,
        kCollapsible = 2,
        kFillsWhenCollapsed = 4,
        kCollapsed = 16,
    };
    enum : int
    {
        kIdle = 0,
        kDraggingBar = 1,
        kPressingGrip = 2,
    };

    struct Pane
    {
        CWindow* window = nullptr;
        int flags = kResizable | kCollapsible;
        int size = 200;
        CRect pane{0, 0, 0, 0};
        CRect bar{0, 0, 0, 0};
    };

    CSplitter() = default;
    ~CSplitter() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(WPARAM type, LPARAM size) override;

    virtual int HasVisiblePanes();
    virtual int GetGripRect(int side, RECT& rect);
    virtual HCURSOR GetGripCursor();
    virtual HCURSOR GetSplitCursor(int side);
    virtual void OnDraw(HDC dc);
    virtual void DrawBar(HDC dc, int side, const RECT& rect);

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateBar(item); }
    void OnHotLeave(int item) override { InvalidateBar(item); }
    void OnPressed(POINT point, int item) override { InvalidateBar(item); }
    void OnUnpressed(int item) override { InvalidateBar(item); }

    int CreateSplitter(CWindow* parent);
    // SetParent of the window to the splitter; 0 for none.
    int AttachWindow(CWindow* window);
    int AdoptWindow(CWindow* window) { return AttachWindow(window); }
    int SetCenterWindow(CWindow* window);
    int SetPane(int side, CWindow* window);
    int SetCenterAndPane(CWindow* centre, int side, CWindow* window);
    int SetWindows(CWindow* centre, CWindow* left, CWindow* top, CWindow* right, CWindow* bottom);
    CWindow* GetCenterWindow() const { return m_center; }
    const CRect& GetCenterRect() const { return m_centerRect; }
    CWindow* GetPane(int side) const;
    CRect GetPaneRect(int side) const;
    CRect GetBarRect(int side) const;
    int GetPaneSize(int side) const;
    int HasPane(int side) const { return GetPane(side) != nullptr; }
    int FindPane(const CWindow* window) const;
    void SetPaneSize(int side, int size, bool collapsed);
    void ResizePane(int side, int size);
    void SetPaneResizable(int side, bool on) { SetPaneFlag(side, kResizable, on); }
    void SetPaneCollapsible(int side, bool on) { SetPaneFlag(side, kCollapsible, on); }
    void SetPaneFilling(int side, bool on) { SetPaneFlag(side, kFillsWhenCollapsed, on); }
    void SetPaneCollapsed(int side, bool on) { SetPaneFlag(side, kCollapsed, on); }
    bool IsPaneResizable(int side) const { return HasFlag(side, kResizable); }
    bool IsPaneCollapsible(int side) const { return HasFlag(side, kCollapsible); }
    bool IsPaneFilling(int side) const { return HasFlag(side, kFillsWhenCollapsed); }
    bool IsPaneCollapsed(int side) const { return HasFlag(side, kCollapsed); }
    void ToggleCollapsed(int side) { SetPaneCollapsed(side, !IsPaneCollapsed(side)); }
    // Exchanges the two records (window, flags, size, rectangles), so no pane
    // is lost; nothing for the same side.
    void SwapPanes(int side, int other);
    void ExchangePanes(int side, int other) { SwapPanes(side, other); }
    int HasBarOnSide(const CWindow* window, int side) const;
    // The layout that would result with the window as the pane of the side;
    // the live layout is unchanged.
    int PreviewDock(CWindow* window, int side, RECT& centre, RECT& pane) const;
    int ComputePlacement(CWindow* window, int side, RECT& centre, RECT& pane) const
    {
        return PreviewDock(window, side, centre, pane);
    }
    void Relayout();
    void InvalidateBar(int side);
    void InvalidateWindows();
    // Takes ownership of the cursor; none puts the system hand back.
    void SetGripCursor(HCURSOR cursor) { m_gripCursor.Attach(cursor); }

    int GetBarWidth() const { return m_barWidth; }
    int GetMouseMode() const { return m_mouseMode; }
    int GetTrackedSide() const { return m_trackedSide; }
    int GetTrackingPos() const { return m_trackingPos; }
    HDC GetTrackingDC() const { return m_trackingDC; }

    // The layout of the panes over rect around the centre window; rect ends
    // as the centre's rectangle.
    static void LayoutPanes(RECT& rect, const CWindow* centre, Pane* panes, int barWidth);

protected:
    void ComputeLayout();
    void UpdateCursor(int side, POINT point);
    void BeginBarDrag(int side, POINT point);
    void MoveBarDrag(POINT point);
    void EndBarDrag(POINT point);
    // Erases the line and gives the desktop back without resizing.
    void CancelBarDrag();
    void EndGripClick(POINT point);
    int ClampTrackingPos(int side, POINT point) const;
    void DrawTrackLine(int position);
    void ReleaseTracking();
    void SetPaneFlag(int side, int flag, bool on);
    bool HasFlag(int side, int flag) const;

    CWindow* m_owner = nullptr;
    CIcon m_gripCursor;
    CWindow* m_center = nullptr;
    CRect m_centerRect{0, 0, 0, 0};
    Pane m_panes[4];
    int m_barWidth = 6;
    int m_trackingPos = 0;
    int m_trackedSide = 0;
    int m_mouseMode = kIdle;
    HWND m_trackingWindow = nullptr;
    HDC m_trackingDC = nullptr;
};
