#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

// The screen modes' edit commands with the plug-in editors and processors
// the user put on the default bar; laid out from the bar's right edge.
class CEditToolBar : public CScreenToolBar
{
public:
    explicit CEditToolBar(const CScreenBarEnvironment& environment);

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    void OnDropDown(POINT point, int index) override;
};
