#include "base/core/Platform.h"

#include "mainwindow/screenbars/NavigationToolBar.h"

#include "base/text/String.h"
#include "controls/visual/VisualManager.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {30447, 0, CCoolBar::kDropDown}, {0, 0, 0}, {30373, 0, 0}, {30374, 0, 0}, {30377, 0, 0}, {0, 0, 0},
};
const UINT_PTR kStripIds[] = {30447, 30373, 30374, 30377};
const CScreenImageBarLayout kLayout = {{27, 33, 39, 45}, {1, 1, 1, 1}, {0, 0}};
const CScreenImageStrips kStrips = {kStripIds, 4, 380, 381, 384, 382};

// One entry of the start menu as it will be appended.
struct StartEntry
{
    UINT flags = 0;
    UINT_PTR id = 0;
    CString text;
};

bool ReadEntry(HMENU menu, int position, StartEntry& entry)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return false;
    if ((info.fType & MFT_SEPARATOR) != 0) {
        entry.flags = MF_SEPARATOR;
        return true;
    }
    std::vector<wchar_t> text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return false;
    entry.text = CString(text.data());
    if (info.hSubMenu != nullptr) {
        entry.flags = MF_STRING | MF_POPUP;
        entry.id = reinterpret_cast<UINT_PTR>(info.hSubMenu);
    } else {
        entry.flags = MF_STRING;
        entry.id = info.wID;
    }
    return true;
}

// Takes the borrowed sub-menus out of menu so destroying it leaves them to
// the menu they came from.
void DetachSubMenus(HMENU menu)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (GetSubMenu(menu, i) != nullptr)
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    }
}

} // namespace

void CNavigationToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

const CScreenImageBarLayout& CNavigationToolBar::GetImageLayout() const
{
    return kLayout;
}

const CScreenImageStrips& CNavigationToolBar::GetImageStrips() const
{
    return kStrips;
}

void CNavigationToolBar::OnDropDown(POINT point, int index)
{
    if (GetButtonID(index) == kStartMenu)
        ShowMenuAt(kStartMenu, 0);
}

bool CNavigationToolBar::OnCreateBar()
{
    CScreenImageToolBar::OnCreateBar();
    if (m_environment.visual != nullptr)
        m_environment.visual->LoadNavigationBackground();
    return true;
}

void CNavigationToolBar::DrawBackground(HDC dc, const RECT& rect)
{
    CScreenImageToolBar::DrawBackground(dc, rect);
    if (m_environment.visual != nullptr)
        m_environment.visual->DrawNavigationBackground(dc, rect);
}

int CNavigationToolBar::ShowStartMenu()
{
    const int index = FindButton(kStartMenu);
    if (index < 0)
        return 0;
    CMenuHandle bar(LoadBarMenu());
    HMENU file = bar.Get() != nullptr ? GetSubMenu(bar.Get(), 0) : nullptr;
    if (file == nullptr)
        return 0;

    CMenuHandle all(CreatePopupMenu());
    CMenuHandle popup(CreatePopupMenu());
    if (all.Get() == nullptr || popup.Get() == nullptr)
        return 0;
    const int topCount = GetMenuItemCount(bar.Get());
    for (int position = 1; position <= 7 && position < topCount; ++position) {
        StartEntry entry;
        if (!ReadEntry(bar.Get(), position, entry))
            continue;
        if (GetMenuItemCount(all.Get()) > 0)
            AppendMenuW(all.Get(), MF_SEPARATOR, 0, nullptr);
        AppendMenuW(all.Get(), entry.flags, entry.id, entry.text);
    }

    std::vector<StartEntry> entries;
    StartEntry menuEntry;
    menuEntry.flags = MF_STRING | MF_POPUP;
    menuEntry.id = reinterpret_cast<UINT_PTR>(all.Get());
    wchar_t text[128] = {};
    menuEntry.text =
        m_environment.resources != nullptr &&
                LoadStringW(m_environment.resources, kMenuText, text, static_cast<int>(std::size(text))) > 0
            ? CString(text)
            : CString(L"Menu");
    entries.push_back(menuEntry);
    StartEntry separator;
    separator.flags = MF_SEPARATOR;
    entries.push_back(separator);
    const int fileCount = GetMenuItemCount(file);
    for (int i = 0; i < fileCount; ++i) {
        StartEntry entry;
        if (ReadEntry(file, i, entry))
            entries.push_back(entry);
    }

    // The height decides the direction, and the direction the order.
    const int row = GetSystemMetrics(SM_CYMENU);
    int height = 2 * GetSystemMetrics(SM_CYEDGE);
    for (const StartEntry& entry : entries)
        height += (entry.flags & MF_SEPARATOR) != 0 ? row / 2 : row;
    POINT point{};
    bool downward = true;
    if (!GetMenuPlacement(index, height, point, downward))
        return 0;
    if (!downward)
        std::reverse(entries.begin(), entries.end());
    for (const StartEntry& entry : entries)
        AppendMenuW(popup.Get(), entry.flags, entry.id,
                    (entry.flags & MF_SEPARATOR) != 0 ? nullptr : static_cast<const wchar_t*>(entry.text));

    ShowDropDownMenu(index, popup.Get());

    // The "Menu" entry's list and the File entries' sub-menus are borrowed
    // from the loaded menu; only the two made here are destroyed here.
    DetachSubMenus(popup.Get());
    DetachSubMenus(all.Get());
    return 1;
}
