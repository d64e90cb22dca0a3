#include "base/core/Platform.h"

#include "mainwindow/screenbars/HelpToolBar.h"

#include <iterator>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {0, 0, 0},
    {30457, 0, CCoolBar::kDropDown},
    {30455, 0, CCoolBar::kDropDown},
    {30453, 0, CCoolBar::kDropDown},
};
const UINT_PTR kStripIds[] = {30457, 30455, 30453};
const CScreenImageBarLayout kLayout = {{18, 22, 26, 30}, {6, 6, 6, 6}, {4, 0}};
const CScreenImageStrips kStrips = {kStripIds, 3, 387, 389, 388, 386};

} // namespace

CHelpToolBar::CHelpToolBar(const CScreenBarEnvironment& environment) : CScreenImageToolBar(environment) {}

void CHelpToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

const CScreenImageBarLayout& CHelpToolBar::GetImageLayout() const
{
    return kLayout;
}

const CScreenImageStrips& CHelpToolBar::GetImageStrips() const
{
    return kStrips;
}

void CHelpToolBar::OnDropDown(POINT point, int index)
{
    const UINT id = GetButtonID(index);
    if (id == 30457)
        ShowMenuAt(id, 5);
    else if (id == 30455)
        ShowMenuAt(id, 6);
    else if (id == 30453)
        ShowMenuAt(id, 7);
}
