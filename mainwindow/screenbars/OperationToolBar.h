#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

// The screen modes' file commands: exit, open (with its sub-menu), save, print and delete.
class COperationToolBar : public CScreenToolBar
{
public:
    explicit COperationToolBar(const CScreenBarEnvironment& environment);

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    void OnDropDown(POINT point, int index) override;
};
