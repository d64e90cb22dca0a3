#pragma once

#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselToolBar.h"

// The carousel's right end: the next image and scroll forward (repeating).
class CCarouselRightToolBar : public CCarouselToolBar
{
public:
    explicit CCarouselRightToolBar(const CScreenBarEnvironment& environment) : CCarouselToolBar(environment)
    {}

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    bool CreateButtons() override;
};
