#pragma once

#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselToolBar.h"

// The carousel's left end: scroll back (repeating) and the previous image.
class CCarouselLeftToolBar : public CCarouselToolBar
{
public:
    explicit CCarouselLeftToolBar(const CScreenBarEnvironment& environment) : CCarouselToolBar(environment) {}

    void GetButtonTable(std::vector<CCoolToolBarEntry>& table) override;
    bool CreateButtons() override;
};
