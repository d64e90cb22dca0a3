#include "base/core/Platform.h"

#include "browser/listview/header/ImageListViewHeaderCtrl.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/shell/ShellMenus.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "browser/context/ListHeaderContext.h"

#include <algorithm>
#include <numeric>

namespace {

struct ColumnInfo
{
    UINT stringId;
    int attribute; // -1 for the fixed columns
    int width;
    int shown;
};

constexpr ColumnInfo kColumns[CImageListViewHeaderCtrl::kColumnCount] = {
    {1234, -1, 180, 1}, {1310, -1, 120, 1}, {1311, -1, 120, 1}, {1312, -1, 120, 1}, {2161, -1, 120, 0},
    {1313, -1, 120, 1}, {1314, -1, 240, 0}, {1823, 0, 80, 0},   {1824, 1, 80, 0},   {1830, 7, 100, 1},
    {1831, 8, 100, 1},  {1832, 9, 120, 1},  {1833, 10, 100, 0}, {1849, 26, 100, 0}, {1834, 11, 100, 0},
    {1835, 12, 100, 0}, {1836, 13, 100, 0}, {1837, 14, 100, 0}, {1838, 15, 100, 0}, {1839, 16, 100, 0},
    {1840, 17, 100, 0}, {1841, 18, 100, 0}, {1842, 19, 100, 0}, {1843, 20, 100, 0}, {1844, 21, 100, 0},
    {1845, 22, 100, 0}, {1846, 23, 100, 0}, {1847, 24, 100, 0},
};

// The fixed columns' texts until a language module carries them.
constexpr CTextEntry kEnglishTitles[] = {
    {1234, L"Name"},         {1310, L"File Size"},  {1311, L"Type"},     {1312, L"Modified Date"},
    {2161, L"Created Date"}, {1313, L"Image Size"}, {1314, L"Location"},
};

// Sort kinds of the fixed columns; the attribute columns sort by kind 8.
constexpr int kSortKinds[CImageListViewHeaderCtrl::kBaseColumnCount] = {2, 3, 4, 5, 9, 6, 7};
constexpr int kAttributeSortKind = 8;

bool IsColumn(int column)
{
    return column >= 0 && column < CImageListViewHeaderCtrl::kColumnCount;
}

} // namespace

CImageListViewHeaderCtrl::CImageListViewHeaderCtrl(CAppContext* settings) : m_settings(settings)
{
    SetDefaults();
}

CImageListViewHeaderCtrl::~CImageListViewHeaderCtrl() = default;

CAppContext* CImageListViewHeaderCtrl::GetSettings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

int CImageListViewHeaderCtrl::GetAttributeId(int column)
{
    return IsColumn(column) ? kColumns[column].attribute : -1;
}

int CImageListViewHeaderCtrl::GetSortKind(int column)
{
    if (column >= 0 && column < kBaseColumnCount)
        return kSortKinds[column];
    return IsColumn(column) ? kAttributeSortKind : kSortKinds[0];
}

bool CImageListViewHeaderCtrl::GetColumnTitle(int column, CString& title)
{
    title = CString();
    if (!IsColumn(column))
        return false;
    if (column < kBaseColumnCount)
        return LoadTextWithFallback(GetAppTextModule(), kColumns[column].stringId, kEnglishTitles, title);
    return LoadAttributeName(kColumns[column].attribute, title);
}

int CImageListViewHeaderCtrl::GetDefaultWidth(int column)
{
    return IsColumn(column) ? kColumns[column].width : 0;
}

bool CImageListViewHeaderCtrl::IsRightAligned(int column)
{
    return column == 1 || column == 5;
}

void CImageListViewHeaderCtrl::SetDefaults()
{
    m_columns.assign(kColumnCount, Column{});
    for (int i = 0; i < kColumnCount; ++i) {
        m_columns[i].shown = kColumns[i].shown;
        m_columns[i].width = kColumns[i].width;
        m_columns[i].order = i;
    }
}

int CImageListViewHeaderCtrl::GetColumnIdAt(int item) const
{
    if (item < 0 || item >= static_cast<int>(m_itemMap.size()))
        return -1;
    return m_itemMap[static_cast<size_t>(item)];
}

int CImageListViewHeaderCtrl::FindHeaderItem(int column) const
{
    const auto found = std::find(m_itemMap.begin(), m_itemMap.end(), column);
    return found == m_itemMap.end() ? -1 : static_cast<int>(found - m_itemMap.begin());
}

int CImageListViewHeaderCtrl::IsColumnShown(int column) const
{
    return IsColumn(column) ? m_columns[column].shown : 0;
}

int CImageListViewHeaderCtrl::GetColumnWidth(int column) const
{
    if (!IsColumn(column))
        return 0;
    const int item = FindHeaderItem(column);
    if (item >= 0 && m_window != nullptr) {
        const int width = GetItemWidth(item);
        if (width >= 0)
            return width;
    }
    return m_columns[column].width;
}

int CImageListViewHeaderCtrl::GetColumnOrder(int column) const
{
    return IsColumn(column) ? m_columns[column].order : -1;
}

int CImageListViewHeaderCtrl::GetItemWidth(int item) const
{
    HDITEMW info{};
    info.mask = HDI_WIDTH;
    if (!SendMessageW(m_window, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)))
        return -1;
    return info.cxy;
}

std::vector<int> CImageListViewHeaderCtrl::GetDisplayedColumns() const
{
    std::vector<int> columns;
    const int count = static_cast<int>(m_itemMap.size());
    if (m_window == nullptr || count == 0)
        return columns;
    std::vector<int> order(static_cast<size_t>(count));
    if (!GetOrderArray(order.data(), count))
        return m_itemMap;
    for (int item : order)
        columns.push_back(GetColumnIdAt(item));
    return columns;
}

LRESULT CImageListViewHeaderCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_CONTEXTMENU:
        OnContextMenu(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    return CHeaderCtrl::HandleMessage(message, wParam, lParam);
}

int CImageListViewHeaderCtrl::OnCreate(CREATESTRUCTW* create)
{
    const LRESULT created = CHeaderCtrl::HandleMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(create));
    if (created == -1)
        return -1;
    SetDefaults();
    m_itemMap.clear();
    LoadLayout();
    for (int column = 0; column < kColumnCount; ++column) {
        if (m_columns[column].shown)
            InsertColumn(column, static_cast<int>(m_itemMap.size()));
    }
    ApplyDisplayOrder();
    return static_cast<int>(created);
}

bool CImageListViewHeaderCtrl::InsertColumn(int column, int position)
{
    CString title;
    GetColumnTitle(column, title);
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(title));
    item.cxy = m_columns[column].width;
    item.fmt = HDF_STRING | (IsRightAligned(column) ? HDF_RIGHT : HDF_LEFT);
    const int inserted = InsertItem(position, item);
    if (inserted < 0)
        return false;
    const size_t at = std::min(static_cast<size_t>(inserted), m_itemMap.size());
    m_itemMap.insert(m_itemMap.begin() + static_cast<ptrdiff_t>(at), column);
    return true;
}

void CImageListViewHeaderCtrl::ApplyDisplayOrder()
{
    const int count = static_cast<int>(m_itemMap.size());
    if (count < 2)
        return;
    std::vector<int> current(static_cast<size_t>(count));
    if (!GetOrderArray(current.data(), count))
        return;
    // Each item is placed at the slot its column stored, or keeps the slot
    // the header gave it when the stored one lies outside the items. Placing
    // by a stable sort on those slots, rather than writing each item into
    // its slot, keeps the array a permutation: the default orders are the
    // column ids, so on a first run "Image Size" (item 4) claims slot 5
    // while slot 4 still holds it, and the header would draw one item twice
    // and lose another.
    std::vector<int> slot(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position) {
        const int item = current[static_cast<size_t>(position)];
        if (item < 0 || item >= count)
            return;
        const int stored = m_columns[m_itemMap[static_cast<size_t>(item)]].order;
        slot[static_cast<size_t>(item)] = stored >= 0 && stored < count ? stored : position;
    }
    std::vector<int> order = current;
    std::stable_sort(order.begin(), order.end(), [&slot](int a, int b) {
        return slot[static_cast<size_t>(a)] < slot[static_cast<size_t>(b)];
    });
    SetOrderArray(count, order.data());
}

int CImageListViewHeaderCtrl::ShowColumn(int column, bool show)
{
    if (!IsColumn(column))
        return 0;
    Column& record = m_columns[column];
    if (record.shown) {
        if (show)
            return 0;
        const int item = FindHeaderItem(column);
        if (item < 0 || m_window == nullptr)
            return 0;
        const int width = GetItemWidth(item);
        if (!SendMessageW(m_window, HDM_DELETEITEM, static_cast<WPARAM>(item), 0))
            return 0;
        m_itemMap.erase(m_itemMap.begin() + item);
        if (width >= 0)
            record.width = width;
        record.shown = 0;
        return 1;
    }
    if (!show || m_window == nullptr)
        return 0;
    int position = 0;
    for (int other = 0; other < column; ++other) {
        if (m_columns[other].shown)
            ++position;
    }
    position = std::min(position, GetItemCount());
    if (!InsertColumn(column, position))
        return 0;
    record.shown = 1;
    return 1;
}

bool CImageListViewHeaderCtrl::BuildLayout(CListHeaderContext& layout) const
{
    layout.DeleteAll();
    const int count = static_cast<int>(m_itemMap.size());
    for (int position = 0; position < count; ++position) {
        const int item =
            static_cast<int>(SendMessageW(m_window, HDM_ORDERTOINDEX, static_cast<WPARAM>(position), 0));
        const int column = GetColumnIdAt(item);
        if (column < 0)
            continue;
        const int width = GetItemWidth(item);
        if (!layout.SetColumn(column, 1, position, width >= 0 ? width : m_columns[column].width))
            return false;
    }
    for (int column = 0; column < kColumnCount; ++column) {
        if (m_columns[column].shown && FindHeaderItem(column) >= 0)
            continue;
        if (!layout.SetColumn(column, 0, -1, m_columns[column].width))
            return false;
    }
    return true;
}

int CImageListViewHeaderCtrl::SaveLayout()
{
    CAppContext* settings = GetSettings();
    if (m_window == nullptr || settings == nullptr)
        return 0;
    CListHeaderContext layout;
    if (!BuildLayout(layout))
        return 0;
    return settings->SaveColumns(layout.GetColumns());
}

bool CImageListViewHeaderCtrl::ApplyLayout(const CListHeaderContext& layout)
{
    if (layout.GetCount() != kColumnCount)
        return false;
    // The ids index the records: every one must name a column, and each
    // column once, or a hand-edited store would write outside the records
    // or leave a column with two layouts. Checked before anything changes.
    bool seen[kColumnCount] = {};
    for (int i = 0; i < kColumnCount; ++i) {
        const CListHeaderColumnContext* entry = layout.GetAt(i);
        if (entry == nullptr || !IsColumn(entry->GetId()) || seen[entry->GetId()])
            return false;
        seen[entry->GetId()] = true;
    }
    for (int i = 0; i < kColumnCount; ++i) {
        const CListHeaderColumnContext* entry = layout.GetAt(i);
        Column& record = m_columns[entry->GetId()];
        record.order = entry->GetOrder() < 0 ? entry->GetId() : entry->GetOrder();
        if (entry->GetWidth() > 0)
            record.width = entry->GetWidth();
        if (entry->GetVisible() != 2)
            record.shown = entry->GetVisible() != 0 ? 1 : 0;
    }
    return true;
}

int CImageListViewHeaderCtrl::LoadLayout()
{
    CAppContext* settings = GetSettings();
    if (settings == nullptr)
        return 0;
    CListHeaderContext layout;
    if (!settings->LoadColumns(layout.GetColumns()))
        return 0;
    return ApplyLayout(layout) ? 1 : 0;
}

void CImageListViewHeaderCtrl::ReloadTitles()
{
    if (m_window == nullptr)
        return;
    const int count = static_cast<int>(m_itemMap.size());
    for (int item = 0; item < count; ++item) {
        CString title;
        GetColumnTitle(m_itemMap[static_cast<size_t>(item)], title);
        HDITEMW info{};
        info.mask = HDI_TEXT;
        info.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(title));
        SendMessageW(m_window, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
    }
}

bool CImageListViewHeaderCtrl::FillColumnMenu(HMENU menu, int position, UINT firstId)
{
    if (menu == nullptr || position < 0)
        return false;
    for (int count = GetMenuItemCount(menu); count > position; --count)
        DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
    UINT at = static_cast<UINT>(std::min(position, std::max(0, GetMenuItemCount(menu))));
    if (position > 0) {
        InsertMenuW(menu, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        ++at;
    }
    for (int column = 0; column < kColumnCount; ++column, ++at) {
        CString title;
        GetColumnTitle(column, title);
        if (!InsertMenuW(menu, at, MF_BYPOSITION | MF_STRING, firstId + static_cast<UINT>(column), title))
            return false;
    }
    return true;
}

void CImageListViewHeaderCtrl::OnContextMenu(POINT point)
{
    const CModule* language = GetAppTextModule();
    CMenuOwner loaded(language != nullptr
                          ? language->LoadMenu(kColumnMenuId)
                          : LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kColumnMenuId)));
    if (!loaded)
        return;
    HMENU columns = GetSubMenu(loaded.Get(), 0);
    if (columns != nullptr && FillColumnMenu(columns, 0, kFirstColumnCommand)) {
        if (point.x == -1 && point.y == -1) {
            // From the keyboard: under the header's top-left corner.
            RECT rect{};
            GetWindowRect(m_window, &rect);
            point = POINT{rect.left, rect.bottom};
        }
        TrackPopupMenuAt(columns, point, GetAncestor(m_window, GA_ROOT), TPM_RIGHTBUTTON);
    }
}
