#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselLeftToolBar.h"

#include <iterator>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {CCarouselToolBar::kScrollBack, 1, CCoolBar::kAutoRepeat},
    {CCarouselToolBar::kPrevious, 1, 0},
};

} // namespace

void CCarouselLeftToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

bool CCarouselLeftToolBar::CreateButtons()
{
    return CreateButtonsFromTable(kButtons, static_cast<int>(std::size(kButtons)), kScrollBack);
}
