#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenImageToolBar.h"

// The navigation bar of the screen modes: the start menu and the way back,
// forward and up, on its own pictures over the navigation background.
class CNavigationToolBar : public CScreenImageToolBar
{
public:
    static constexpr UINT kStartMenu = 30447;
    static constexpr UINT kMenuText = 2104;

    explicit CNavigationToolBar(const CScreenBarEnvironment& environment) : CScreenImageToolBar(environment)
    {}

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    const CScreenImageBarLayout& GetImageLayout() const override;
    const CScreenImageStrips& GetImageStrips() const override;
    void OnDropDown(POINT point, int index) override;
    bool OnCreateBar() override;
    void DrawBackground(HDC dc, const RECT& rect) override;
    void DrawSeparator(HDC, int, const RECT&) override {}
    // The File entries under a "Menu" entry that holds every other top-level
    // menu, the "Menu" entry next to the button whichever way the menu
    // opens. 0 without the start button or the menu, else 1.
    int ShowStartMenu();
};
