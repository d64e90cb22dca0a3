#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenImageToolBar.h"

// The small tool bars at the two ends of the carousel: two buttons each on
// the carousel's own pictures, one of them repeating while held. Their
// commands go to the main frame like every screen bar's. Window thread only.
class CCarouselToolBar : public CScreenImageToolBar
{
public:
    static constexpr UINT kScrollBack = 30465;
    static constexpr UINT kPrevious = 30106;
    static constexpr UINT kNext = 30107;
    static constexpr UINT kScrollForward = 30466;
    static constexpr int kRepeatInterval = 100;

    explicit CCarouselToolBar(const CScreenBarEnvironment& environment) : CScreenImageToolBar(environment) {}
    ~CCarouselToolBar() override = default;

    const CScreenImageBarLayout& GetImageLayout() const override;
    const CScreenImageStrips& GetImageStrips() const override;
    bool OnCreateBar() override;
    void DrawSeparator(HDC, int, const RECT&) override {}
    // The pictures at the bar's image size (the cells 4 pixels larger for the
    // two large sizes), the buttons of the table, and the repeat of
    // autoRepeat's button. False when the pictures or the buttons cannot be
    // made.
    bool CreateButtonsFromTable(const CCoolToolBarEntry* table, int count, UINT autoRepeat);
    // The cell side for an image size.
    static int CellSizeFor(int imageSize);
};
