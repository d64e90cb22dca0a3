#include "base/core/Platform.h"

#include "mainwindow/screenbars/ViewToolBar.h"

#include <iterator>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {0, 0, CScreenToolBar::kSpacerEntry},
    {0, 0, 0},
    {30454, 0, CCoolBar::kDropDown},
    {0, 0, 0},
    {30456, 0, CCoolBar::kDropDown},
    {30115, 0, 0},
    {30116, 0, 0},
    {0, 0, 0},
    {30123, 0, 0},
    {30117, 0, 0},
    {30368, 0, 0},
    {30369, 0, 0},
    {0, 0, 0},
};

} // namespace

CViewToolBar::CViewToolBar(const CScreenBarEnvironment& environment) : CScreenToolBar(environment) {}

void CViewToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

void CViewToolBar::OnDropDown(POINT point, int index)
{
    const UINT id = GetButtonID(index);
    if (id == 30454)
        ShowMenuAt(id, 2);
    else if (id == 30456)
        ShowMenuAt(id, 3);
}
