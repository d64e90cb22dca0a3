#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/status/StatusIndicatorIcons.h"
#include "window/bars/StatusBar.h"

// The main window's status bar: six text panes, the first with an optional
// icon, and the search and load indicators in the last two. Window thread
// only.
class CMainStatusBar : public CStatusBar
{
public:
    enum : int
    {
        kPaneCount = 8,
        kSearchPane = 6,
        kLoadPane = 7,
        kIndicatorWidth = 26,
    };

    CMainStatusBar() = default;
    ~CMainStatusBar() override = default;

    // The panes, the indicator icons from the current language module (the
    // program's own resources without one), both indicators off. False when
    // the control cannot be made.
    bool Create(CWindow* parent, UINT id);
    bool Create(CWindow* parent, UINT id, HMODULE resources);

    using CStatusBar::SetPaneText;
    // Panes 0 to 5; pane 0 shows a copy of icon (none when null). True.
    bool SetPaneText(int pane, const wchar_t* text, HICON icon);

    // Repaint the indicator only when its state changes.
    void SetSearchIndicator(bool on);
    void SetLoadIndicator(bool on);

    const CStatusIndicatorIcons& GetIndicators() const { return m_indicators; }

private:
    void ShowIndicator(int pane, HICON icon);

    CIcon m_paneIcon;
    CStatusIndicatorIcons m_indicators;
};
