#include "base/core/Platform.h"

#include "mainwindow/screenbars/OperationToolBar.h"

#include <iterator>

namespace {

constexpr UINT kOpen = 30104;

const CCoolToolBarEntry kButtons[] = {
    {30105, 0, 0}, {0, 0, 0}, {kOpen, 0, CCoolBar::kDropDown}, {30245, 0, 0}, {30168, 0, 0}, {30172, 0, 0},
};

bool HoldsCommand(HMENU menu, UINT id)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(menu, i) == id)
            return true;
    return false;
}

// The deepest sub-menu under menu (itself included) that lists id.
HMENU FindMenuHolding(HMENU menu, UINT id, int depth)
{
    if (menu == nullptr || depth > 8)
        return nullptr;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU found = FindMenuHolding(GetSubMenu(menu, i), id, depth + 1))
            return found;
    }
    return HoldsCommand(menu, id) ? menu : nullptr;
}

} // namespace

COperationToolBar::COperationToolBar(const CScreenBarEnvironment& environment) : CScreenToolBar(environment)
{}

void COperationToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

void COperationToolBar::OnDropDown(POINT point, int index)
{
    if (GetButtonID(index) != kOpen)
        return;
    CMenuHandle menu(LoadBarMenu());
    HMENU file = menu.Get() != nullptr ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (HMENU open = FindMenuHolding(file, kOpen, 0))
        ShowDropDownMenu(index, open);
}
