#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

// The screen modes' view and zoom commands, laid out after a spacer.
class CViewToolBar : public CScreenToolBar
{
public:
    explicit CViewToolBar(const CScreenBarEnvironment& environment);

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    void OnDropDown(POINT point, int index) override;
};
