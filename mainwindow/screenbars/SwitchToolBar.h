#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

// The screen modes' switches: each owner-drawn button shows the picture and
// tip of the command the main window's state makes it run next.
class CSwitchToolBar : public CScreenToolBar
{
public:
    explicit CSwitchToolBar(const CScreenBarEnvironment& environment);

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    void OnDropDown(POINT point, int index) override {}
    void DrawButtonText(HDC dc, int index, const RECT& rect) override;
    bool GetToolTipText(UINT id, CString& text) override;
    // The command whose picture and tip a button shows; the id itself for a
    // button that follows no state.
    UINT GetShownCommand(UINT id) const;
};
