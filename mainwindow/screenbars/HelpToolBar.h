#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenImageToolBar.h"

// The screen modes' favorites, tools and help menus, on their own pictures.
class CHelpToolBar : public CScreenImageToolBar
{
public:
    explicit CHelpToolBar(const CScreenBarEnvironment& environment);

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    void OnDropDown(POINT point, int index) override;
    const CScreenImageBarLayout& GetImageLayout() const override;
    const CScreenImageStrips& GetImageStrips() const override;
};
