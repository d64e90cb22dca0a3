#pragma once

#include "base/core/Platform.h"

#include <functional>
#include <memory>

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "mainwindow/floating/ScreenAddressBar.h"
#include "mainwindow/floating/ScreenBar.h"
#include "mainwindow/screenbars/ScreenBarEnvironment.h"
#include "mainwindow/status/StatusIndicatorIcons.h"
#include "window/controls/ToolTipCtrl.h"

class CHelpToolBar;
class CMainBarOwner;
class CMainFrameContext;
class CNavigationToolBar;

// The screen status window: the navigation bar, the current address, nine
// panes about the current image and the help bar, in a row the main window
// shows at the top of its client area in the modern style and floats at a
// screen edge in full screen. The panes, in order: file name, selected
// items, scale, image size, file size, position, image total, and the
// search and load indicators. Window thread only; the object destroys its
// window at the latest.
class CScreenStatusWindow : public CScreenBar
{
public:
    // One pane of the row: where it lies, what it shows and how wide its
    // sample text measured. The label names the pane in its tooltip.
    struct CScreenStatusPane
    {
        RECT rect{};
        CString text;
        CIcon icon;
        int width = 0;
        int labelId = 0;
        UINT alignment = DT_CENTER;
    };

    static constexpr int kFieldCount = 9;
    static constexpr int kSearchField = 7;
    static constexpr int kLoadField = 8;
    static constexpr int kHeightStep = 4;
    // The close button's handler (the frame turns the bar off).
    using CloseHandler = std::function<void()>;

    CScreenStatusWindow();
    ~CScreenStatusWindow() override;

    // What the child bars work with; given before Create.
    void SetBarEnvironment(const CScreenBarEnvironment& environment)
    {
        m_environment = environment;
        SetMenuEnvironment(environment);
    }
    // Who opens what the address bar's box gives and the files dropped on
    // the window (the main window) and where the box takes its history and
    // source icons; given before Create, all lent.
    void SetAddressOpener(CMainBarOwner* opener)
    {
        m_addressBar.SetOpener(opener);
        SetFileOpener(opener);
    }
    void SetAddressSources(const CAddressComboBox::Sources& sources) { m_addressBar.SetSources(sources); }
    // owner: the owning (popup) or parent (child) window. Lock and auto-hide
    // come from the context's status-bar bit. False on failure, a child bar
    // that could not be made included.
    virtual bool Create(HWND owner, DWORD style, const CMainFrameContext& context);
    using CFloatingWindow::Create;
    virtual void ApplyFrameContext(const CMainFrameContext& context);
    // Pane 0 to 8; the icon is copied (null: none). 0 for an index out of
    // range.
    virtual int SetPane(int field, const wchar_t* text, HICON icon);
    // The icon alone, copied; 0 for an index out of range.
    virtual int SetPaneIcon(int field, HICON icon);
    // Pane 7 (searching) or 8 (loading) takes the state's icon; 0 when the
    // state did not change.
    virtual int SetSearchingState(bool busy);
    virtual int SetLoadingState(bool on);
    void SetToolSize(int size);
    int GetToolSize() const { return m_toolSize; }
    // The address bar's: the address shown between the navigation bar and
    // the panes, and the one put at the top of its list.
    int SetAddress(const wchar_t* text);
    int RecordAddress(const wchar_t* text);
    CString GetAddressText() const;
    void SetCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }

    const CString& GetFieldText(int field) const;
    bool HasFieldIcon(int field) const;
    HICON GetFieldIcon(int field) const;
    bool IsSearching() const { return m_stateIcons.GetSearchState(); }
    bool IsLoading() const { return m_stateIcons.GetLoadState(); }
    const CStatusIndicatorIcons& GetStateIcons() const { return m_stateIcons; }
    // The pane's label, then " : " and its text when it has one; false (no
    // tooltip) for an index out of range, a pane without a label, or while
    // the frame is in full screen.
    virtual bool GetPaneToolTip(int field, CString& text) const;
    HWND GetToolTipHandle() const { return m_toolTip.GetHandle(); }
    // The strip height the frame gives the docked window.
    int GetBarHeight() const;

    // Width of the panes in a strip: the measured sum plus a third of the
    // surplus (at most 250 pixels), or the whole strip when it is narrower.
    static int ComputePanesWidth(int strip, int measured);
    // Lays the panes from the right of row: pane 0 takes the row's left,
    // the others never start less than 20 pixels from it.
    static void LayoutPanes(const RECT& row, const int* widths, int count, RECT* rects);

    CNavigationToolBar* GetNavigationBar() const { return m_navigation.get(); }
    CHelpToolBar* GetHelpBar() const { return m_help.get(); }
    const RECT& GetPaneRect(int field) const;
    const RECT& GetAddressRect() const { return m_addressRect; }
    CScreenAddressBar& GetAddressBar() { return m_addressBar; }

    SIZE GetPreferredSize() override;
    const wchar_t* GetSectionName() const override { return L"ScreenStatusBar"; }
    void AdjustPosition(POINT& topLeft, const RECT& monitor) override { topLeft.x = monitor.left; }
    UINT GetLockCommand() const override { return 30458; }
    UINT GetAutoHideCommand() const override { return 30459; }
    SIZE GetCloseButtonSize() override { return SIZE{0, 0}; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetTitle(CString& title) override;
    void DrawBody(HDC dc, const RECT& rect) override;
    void OnClose() override;
    // The pointer over the window, its address bar or the bar's box.
    int HitTest() override;
    using CScreenBar::HitTest;

protected:
    void Refresh();
    bool CreateChildren();
    void MeasurePanes();
    void Layout();
    void ResetToolTips();
    LRESULT OnToolTipText(NMTTDISPINFOW& info) const;

    CScreenBarEnvironment m_environment;
    std::unique_ptr<CNavigationToolBar> m_navigation;
    CScreenAddressBar m_addressBar;
    std::unique_ptr<CHelpToolBar> m_help;
    CScreenStatusPane m_panes[kFieldCount];
    CToolTipCtrl m_toolTip;
    CStatusIndicatorIcons m_stateIcons;
    // The frame's, which outlives this window; null before Create.
    const CMainFrameContext* m_context = nullptr;
    RECT m_addressRect{};
    int m_paneHeight = 22;
    int m_toolSize = 1;
    CloseHandler m_closeHandler;
};
