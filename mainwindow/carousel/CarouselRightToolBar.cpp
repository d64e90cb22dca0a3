#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselRightToolBar.h"

#include <iterator>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {CCarouselToolBar::kNext, 1, 0},
    {CCarouselToolBar::kScrollForward, 1, CCoolBar::kAutoRepeat},
};

} // namespace

void CCarouselRightToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

bool CCarouselRightToolBar::CreateButtons()
{
    return CreateButtonsFromTable(kButtons, static_cast<int>(std::size(kButtons)), kScrollForward);
}
