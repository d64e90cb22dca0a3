// The details header on the real header control, with its layout stored in
// a real settings store under the test root: the default columns, showing
// and hiding, the display order, layouts saved, reloaded and broken by hand,
// a store that refuses writes, the column menu and the titles after a
// language change.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "browser/listview/header/ImageListViewHeaderCtrl.h"
#include "support/PumpMessages.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Header = CImageListViewHeaderCtrl;

const std::vector<int> kDefaultColumns = {0, 1, 2, 3, 5, 9, 10, 11};
const std::vector<int> kDefaultWidths = {180, 120, 120, 120, 120, 100, 100, 120};

std::wstring ItemText(const Header& header, int item)
{
    wchar_t text[128] = {};
    HDITEMW info{};
    info.mask = HDI_TEXT;
    info.pszText = text;
    info.cchTextMax = 128;
    SendMessageW(header.GetHandle(), HDM_GETITEMW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&info));
    return text;
}

int ItemFormat(const Header& header, int item)
{
    HDITEMW info{};
    info.mask = HDI_FORMAT;
    SendMessageW(header.GetHandle(), HDM_GETITEMW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&info));
    return info.fmt;
}

void SetItemWidth(const Header& header, int item, int width)
{
    HDITEMW info{};
    info.mask = HDI_WIDTH;
    info.cxy = width;
    SendMessageW(header.GetHandle(), HDM_SETITEMW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&info));
}

std::vector<int> Widths(const Header& header, const std::vector<int>& columns)
{
    std::vector<int> widths;
    for (int column : columns)
        widths.push_back(header.GetColumnWidth(column));
    return widths;
}

// The header's own layout: every shown item once, left to right without gaps
// or overlaps, in the order the header reports.
void ExpectItemsSideBySide(const Header& header, const char* what)
{
    const int count = header.GetItemCount();
    std::vector<int> order(static_cast<size_t>(count));
    ASSERT_TRUE(header.GetOrderArray(order.data(), count)) << what;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(static_cast<size_t>(count));
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(sorted, every) << what << ": each item once in the order";
    int left = 0;
    for (int item : order) {
        RECT rect{};
        SendMessageW(header.GetHandle(), HDM_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect.left, left) << what << ", item " << item;
        left = rect.right;
    }
}

uint32_t ReadDword(const test::CSettingsStore& store, const wchar_t* path, const wchar_t* name)
{
    std::vector<uint8_t> data;
    if (!store.Root().GetRaw(path, name, data) || data.size() != 4)
        return 0xDEADBEEF;
    return static_cast<uint32_t>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
}

// "DetailHeader\\1" for the first entry.
CString ColumnKey(size_t index)
{
    return CString((L"DetailHeader\\" + std::to_wstring(index + 1)).c_str());
}

struct StoredColumn
{
    int id;
    int order;
    int width;   // below -1000: not stored
    int visible; // -1: not stored
};

class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 1400, 100, nullptr, nullptr, nullptr));
    }

    bool Make(Header& header)
    {
        return header.Create(WS_VISIBLE | HDS_HORZ | HDS_BUTTONS | HDS_DRAGDROP, RECT{0, 0, 1400, 24},
                             &m_parent, 100);
    }

    void Store(const std::vector<StoredColumn>& columns, test::CSettingsStore* store = nullptr)
    {
        test::CSettingsStore& target = store != nullptr ? *store : m_store;
        for (size_t i = 0; i < columns.size(); ++i) {
            const CString path = ColumnKey(i);
            const StoredColumn& c = columns[i];
            ASSERT_TRUE(target.SetInt(L"ID", static_cast<DWORD>(c.id), path));
            ASSERT_TRUE(target.SetInt(L"Order", static_cast<DWORD>(c.order), path));
            if (c.width > -1000) {
                ASSERT_TRUE(target.SetInt(L"Width", static_cast<DWORD>(c.width), path));
            }
            if (c.visible >= 0) {
                ASSERT_TRUE(target.SetInt(L"Visible", static_cast<DWORD>(c.visible), path));
            }
        }
    }

    // Every column shown, 50 pixels wide, in id order.
    static std::vector<StoredColumn> AllShown()
    {
        std::vector<StoredColumn> columns;
        for (int id = 0; id < Header::kColumnCount; ++id)
            columns.push_back({id, id, 50, 1});
        return columns;
    }

    test::CSettingsStore m_store{L"header"};
    CTestWindow m_parent;
};

// --- defaults ------------------------------------------------------------------

TEST_F(HeaderTest, AFirstRunShowsTheDefaultColumnsInIdOrderWithTheirWidths)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    EXPECT_EQ(header.GetColumnCount(), 28);
    EXPECT_EQ(header.GetItemCount(), 8);
    EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns);
    EXPECT_EQ(Widths(header, kDefaultColumns), kDefaultWidths);
    const wchar_t* titles[] = {L"Name",       L"File Size",      L"Type",         L"Modified Date",
                               L"Image Size", L"Equipment Make", L"Camera Model", L"Date Time"};
    for (int item = 0; item < 8; ++item) {
        EXPECT_EQ(header.GetColumnIdAt(item), kDefaultColumns[item]);
        EXPECT_EQ(ItemText(header, item), titles[item]) << item;
        const bool right = item == 1 || item == 4;
        EXPECT_EQ((ItemFormat(header, item) & HDF_JUSTIFYMASK) == HDF_RIGHT, right) << item;
    }
    // The default orders are the column ids, which lie beyond the eight
    // items for the metadata columns: the header must still show each
    // item once, side by side.
    ExpectItemsSideBySide(header, "first run");
    EXPECT_EQ(header.GetColumnIdAt(8), -1);
    EXPECT_EQ(header.GetColumnIdAt(-1), -1);
    EXPECT_EQ(header.LoadLayout(), 0) << "nothing stored";
}

TEST(HeaderColumns, FixedFactsOfTheColumns)
{
    EXPECT_EQ(Header::GetBaseColumnCount(), 7);
    const int sortKinds[][2] = {{0, 2}, {1, 3}, {2, 4},  {3, 5},  {4, 9}, {5, 6},
                                {6, 7}, {7, 8}, {27, 8}, {-1, 2}, {28, 2}};
    for (const auto& c : sortKinds)
        EXPECT_EQ(Header::GetSortKind(c[0]), c[1]) << c[0];
    const int attributes[][2] = {{7, 0}, {8, 1}, {9, 7}, {13, 26}, {14, 11}, {27, 24}, {6, -1}, {28, -1}};
    for (const auto& c : attributes)
        EXPECT_EQ(Header::GetAttributeId(c[0]), c[1]) << c[0];
    CString title;
    EXPECT_TRUE(Header::GetColumnTitle(4, title));
    EXPECT_STREQ(title, L"Created Date");
    EXPECT_TRUE(Header::GetColumnTitle(13, title));
    EXPECT_STREQ(title, L"Artist");
    EXPECT_FALSE(Header::GetColumnTitle(28, title));
    EXPECT_TRUE(title.IsEmpty());
}

// --- showing and hiding --------------------------------------------------------

TEST_F(HeaderTest, HidingAndShowingAColumnPutsItBackWithTheWidthItHad)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    SetItemWidth(header, header.FindHeaderItem(2), 150);
    EXPECT_EQ(header.ShowColumn(2, false), 1);
    EXPECT_EQ(header.IsColumnShown(2), 0);
    EXPECT_EQ(header.FindHeaderItem(2), -1);
    EXPECT_EQ(header.GetItemCount(), 7);
    EXPECT_EQ(header.GetColumnIdAt(2), 3) << "the item map closed the gap";
    EXPECT_EQ(header.GetColumnWidth(2), 150) << "kept while hidden";
    EXPECT_EQ(header.ShowColumn(2, false), 0) << "already hidden";
    ExpectItemsSideBySide(header, "hidden");

    EXPECT_EQ(header.ShowColumn(2, true), 1);
    EXPECT_EQ(header.IsColumnShown(2), 1);
    EXPECT_EQ(header.FindHeaderItem(2), 2) << "after the shown columns with smaller ids";
    EXPECT_EQ(header.GetColumnWidth(2), 150);
    EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns);
    EXPECT_EQ(header.ShowColumn(2, true), 0) << "already shown";
    ExpectItemsSideBySide(header, "shown again");
}

TEST_F(HeaderTest, AHiddenColumnShowsAfterTheShownColumnsWithSmallerIds)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    struct Case
    {
        int column;
        int item;
        int width;
    };
    const Case cases[] = {{4, 4, 120}, {27, 9, 100}, {6, 6, 240}, {7, 7, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(header.ShowColumn(c.column, true), 1) << c.column;
        EXPECT_EQ(header.FindHeaderItem(c.column), c.item) << c.column;
        EXPECT_EQ(header.GetColumnWidth(c.column), c.width) << c.column;
        CString title;
        ASSERT_TRUE(Header::GetColumnTitle(c.column, title));
        EXPECT_EQ(ItemText(header, c.item), std::wstring(title)) << c.column;
    }
    ExpectItemsSideBySide(header, "shown");
}

TEST_F(HeaderTest, ColumnsOutsideTheTableChangeNothing)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    for (int column : {-1, 28, 1000, INT_MIN}) {
        EXPECT_EQ(header.ShowColumn(column, true), 0) << column;
        EXPECT_EQ(header.ShowColumn(column, false), 0) << column;
        EXPECT_EQ(header.IsColumnShown(column), 0) << column;
        EXPECT_EQ(header.FindHeaderItem(column), -1) << column;
    }
    EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns);
}

TEST_F(HeaderTest, WithoutAWindowNothingIsShownOrSaved)
{
    Header header(&m_store.Settings());
    EXPECT_EQ(header.ShowColumn(4, true), 0);
    EXPECT_EQ(header.ShowColumn(0, false), 0);
    EXPECT_EQ(header.SaveLayout(), 0);
    EXPECT_FALSE(m_store.Root().Exists(L"DetailHeader"));
}

// --- saving and loading ----------------------------------------------------------

TEST_F(HeaderTest, ASavedLayoutListsShownColumnsInDisplayOrderThenHiddenOnesAndReloadsWhole)
{
    std::vector<int> displayed;
    {
        Header header(&m_store.Settings());
        ASSERT_TRUE(Make(header));
        ASSERT_EQ(header.ShowColumn(3, false), 1);
        ASSERT_EQ(header.ShowColumn(13, true), 1);
        SetItemWidth(header, header.FindHeaderItem(0), 222);
        SetItemWidth(header, header.FindHeaderItem(13), 66);
        // The user dragged "Artist" to the front and "Name" to the end.
        const int count = header.GetItemCount();
        std::vector<int> order(static_cast<size_t>(count));
        ASSERT_TRUE(header.GetOrderArray(order.data(), count));
        const int artist = header.FindHeaderItem(13);
        const int name = header.FindHeaderItem(0);
        order.erase(std::find(order.begin(), order.end(), artist));
        order.erase(std::find(order.begin(), order.end(), name));
        order.insert(order.begin(), artist);
        order.push_back(name);
        ASSERT_TRUE(header.SetOrderArray(count, order.data()));
        displayed = header.GetDisplayedColumns();
        ASSERT_EQ(displayed.front(), 13);
        ASSERT_EQ(displayed.back(), 0);
        ASSERT_EQ(header.SaveLayout(), 1);
    }
    // Shown columns first, each at its display position; then the hidden
    // ones in id order with order -1 and their last widths.
    std::vector<int> hidden;
    for (int column = 0; column < Header::kColumnCount; ++column) {
        if (std::find(displayed.begin(), displayed.end(), column) == displayed.end())
            hidden.push_back(column);
    }
    ASSERT_EQ(displayed.size() + hidden.size(), 28u);
    for (size_t i = 0; i < 28; ++i) {
        const CString path = ColumnKey(i);
        const bool shown = i < displayed.size();
        const int column = shown ? displayed[i] : hidden[i - displayed.size()];
        EXPECT_EQ(ReadDword(m_store, path, L"ID"), static_cast<uint32_t>(column)) << i;
        EXPECT_EQ(ReadDword(m_store, path, L"Visible"), shown ? 1u : 0u) << i;
        EXPECT_EQ(ReadDword(m_store, path, L"Order"), shown ? static_cast<uint32_t>(i) : 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(ReadDword(m_store, L"DetailHeader\\1", L"Width"), 66u);
    EXPECT_FALSE(m_store.Root().Exists(L"DetailHeader\\29"));

    Header reloaded(&m_store.Settings());
    ASSERT_TRUE(Make(reloaded));
    EXPECT_EQ(reloaded.GetDisplayedColumns(), displayed);
    EXPECT_EQ(reloaded.GetColumnWidth(0), 222);
    EXPECT_EQ(reloaded.GetColumnWidth(13), 66);
    EXPECT_EQ(reloaded.IsColumnShown(3), 0);
    EXPECT_EQ(reloaded.GetColumnWidth(3), 120) << "the hidden column's last width";
    ExpectItemsSideBySide(reloaded, "reloaded");
}

TEST_F(HeaderTest, SavingAgainReplacesWhatTheKeyHeld)
{
    Store(AllShown());
    ASSERT_TRUE(m_store.SetInt(L"ID", 5, L"DetailHeader\\40"));
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    ASSERT_EQ(header.SaveLayout(), 1);
    EXPECT_FALSE(m_store.Root().Exists(L"DetailHeader\\40"));
    EXPECT_TRUE(m_store.Root().Exists(L"DetailHeader\\28"));
}

TEST_F(HeaderTest, StoredEntriesWithoutVisibleKeepTheDefaultVisibility)
{
    std::vector<StoredColumn> columns = AllShown();
    for (StoredColumn& column : columns) {
        column.visible = -1;
        column.width = 77;
    }
    Store(columns);
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns);
    EXPECT_EQ(Widths(header, kDefaultColumns), std::vector<int>(8, 77));
    EXPECT_EQ(header.GetColumnWidth(4), 77) << "a hidden column takes its stored width too";
}

TEST_F(HeaderTest, StoredValuesBelowTheirRangeKeepTheDefaults)
{
    // A width of 0 or less keeps the default width; a negative order means
    // the column's own id.
    std::vector<StoredColumn> columns = AllShown();
    columns[0] = {0, -1, 0, 1};
    columns[1] = {1, -7, -30, 1};
    Store(columns);
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    EXPECT_EQ(header.GetColumnWidth(0), 180);
    EXPECT_EQ(header.GetColumnWidth(1), 120);
    EXPECT_EQ(header.GetColumnWidth(2), 50);
    EXPECT_EQ(header.GetColumnOrder(0), 0);
    EXPECT_EQ(header.GetColumnOrder(1), 1);
    std::vector<int> all(28);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(header.GetDisplayedColumns(), all);
}

TEST_F(HeaderTest, HandBrokenLayoutsAreIgnoredWholeAndTheDefaultsApply)
{
    struct Case
    {
        const char* name;
        std::function<void(std::vector<StoredColumn>&)> breakIt;
    };
    const Case cases[] = {
        {"the layout as stored is taken", nullptr},
        {"27 entries", [](auto& c) { c.pop_back(); }},
        {"29 entries",
         [](auto& c) {
             c.push_back({3, 3, 50, 1});
         }},
        {"an id past the last column", [](auto& c) { c[5].id = 28; }},
        {"a negative id", [](auto& c) { c[5].id = -1; }},
        {"a huge id", [](auto& c) { c[27].id = 0x7FFFFFFF; }},
        {"a repeated id", [](auto& c) { c[6].id = 5; }},
        {"an entry without its width in the middle", [](auto& c) { c[10].width = -2000; }},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"broken");
        std::vector<StoredColumn> columns = AllShown();
        if (c.breakIt)
            c.breakIt(columns);
        Store(columns, &store);
        Header header(&store.Settings());
        ASSERT_TRUE(Make(header)) << c.name;
        if (!c.breakIt) {
            EXPECT_EQ(header.LoadLayout(), 1) << c.name;
            EXPECT_EQ(header.GetItemCount(), 28) << c.name;
            EXPECT_EQ(header.GetColumnWidth(27), 50) << c.name;
            continue;
        }
        EXPECT_EQ(header.LoadLayout(), 0) << c.name;
        EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns) << c.name;
        EXPECT_EQ(Widths(header, kDefaultColumns), kDefaultWidths) << c.name;
        for (int column = 0; column < Header::kColumnCount; ++column)
            EXPECT_EQ(header.GetColumnOrder(column), column) << c.name;
    }
}

TEST_F(HeaderTest, ColumnsClaimingTheSameOrOutOfRangePlacesAreEachShownOnce)
{
    struct Case
    {
        const char* name;
        std::function<int(int)> order;
    };
    const Case cases[] = {
        {"all at the front", [](int) { return 0; }},
        {"all far beyond the items", [](int id) { return 500 + id; }},
        {"pairs on one place", [](int id) { return id / 2; }},
        {"reversed", [](int id) { return 27 - id; }},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"orders");
        std::vector<StoredColumn> columns = AllShown();
        for (StoredColumn& column : columns)
            column.order = c.order(column.id);
        Store(columns, &store);
        Header header(&store.Settings());
        ASSERT_TRUE(Make(header)) << c.name;
        ASSERT_EQ(header.GetItemCount(), 28) << c.name;
        ExpectItemsSideBySide(header, c.name);
    }
    // A consistent reversal is taken exactly.
    test::CSettingsStore store(L"reversed");
    std::vector<StoredColumn> columns = AllShown();
    for (StoredColumn& column : columns)
        column.order = 27 - column.id;
    Store(columns, &store);
    Header header(&store.Settings());
    ASSERT_TRUE(Make(header));
    std::vector<int> reversed(28);
    std::iota(reversed.rbegin(), reversed.rend(), 0);
    EXPECT_EQ(header.GetDisplayedColumns(), reversed);
}

TEST_F(HeaderTest, AStoreThatRefusesWritesAnswersZeroAndLeavesTheDefaults)
{
    test::CSettingsStore refusing(L"refusing", kRunModeScreenSaver);
    Header header(&refusing.Settings());
    ASSERT_TRUE(Make(header));
    EXPECT_EQ(header.GetDisplayedColumns(), kDefaultColumns);
    EXPECT_EQ(header.SaveLayout(), 0);
    EXPECT_EQ(header.LoadLayout(), 0);
    EXPECT_FALSE(refusing.Root().Exists(L"DetailHeader"));
}

// --- the column menu and the titles ----------------------------------------

std::vector<std::pair<UINT, std::wstring>> MenuItems(HMENU menu)
{
    std::vector<std::pair<UINT, std::wstring>> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.emplace_back((info.fType & MFT_SEPARATOR) ? 0u : info.wID, text);
    }
    return items;
}

TEST(HeaderMenu, TheColumnMenuReplacesTheItemsFromItsPosition)
{
    struct Case
    {
        int position;
        int before;     // items in the menu beforehand
        int kept;       // items kept in front
        bool separator; // a separator between them and the columns
    };
    const Case cases[] = {{0, 1, 0, false}, {0, 0, 0, false}, {2, 4, 2, true}, {1, 1, 1, true}};
    for (const Case& c : cases) {
        HMENU menu = CreatePopupMenu();
        for (int i = 0; i < c.before; ++i)
            AppendMenuW(menu, MF_STRING, 900 + i, L"old");
        ASSERT_TRUE(Header::FillColumnMenu(menu, c.position, 46801)) << c.position;
        const auto items = MenuItems(menu);
        const size_t first = static_cast<size_t>(c.kept) + (c.separator ? 1 : 0);
        ASSERT_EQ(items.size(), first + 28) << c.position << "/" << c.before;
        for (int i = 0; i < c.kept; ++i)
            EXPECT_EQ(items[i].first, static_cast<UINT>(900 + i));
        if (c.separator) {
            EXPECT_EQ(items[c.kept].first, 0u);
        }
        for (int column = 0; column < 28; ++column) {
            EXPECT_EQ(items[first + column].first, static_cast<UINT>(46801 + column));
            CString title;
            Header::GetColumnTitle(column, title);
            EXPECT_EQ(items[first + column].second, std::wstring(title)) << column;
        }
        DestroyMenu(menu);
    }
    EXPECT_FALSE(Header::FillColumnMenu(nullptr, 0, 46801));
}

// Keys a user would press: down to the second entry, then Enter. They go in
// once the menu loop first waits for input (WM_ENTERIDLE), so a slow start of
// the menu cannot see them early; a menu that never took them is closed after
// a bounded wait.
HWND s_owner = nullptr;
int s_ticks = 0;

void PressKeys()
{
    PostMessageW(s_owner, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(s_owner, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(s_owner, WM_KEYDOWN, VK_RETURN, 0);
}

void CALLBACK CloseStuckMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (++s_ticks == 300) {
        EndMenu();
    }
}

TEST_F(HeaderTest, TheContextMenuOffersTheColumnsAndSendsTheChosenCommandToTheMainWindow)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    std::vector<UINT> commands;
    int offered = -1;
    UINT firstOffered = 0;
    bool pressed = false;
    m_parent.m_handler = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !pressed) {
            pressed = true;
            PressKeys();
        } else if (message == WM_INITMENUPOPUP) {
            HMENU menu = reinterpret_cast<HMENU>(wParam);
            offered = GetMenuItemCount(menu);
            firstOffered = GetMenuItemID(menu, 0);
        } else if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
        }
        return false;
    };
    s_owner = m_parent.GetHandle();
    s_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &CloseStuckMenu);
    SendMessageW(header.GetHandle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(header.GetHandle()),
                 MAKELPARAM(30, 10));
    KillTimer(nullptr, timer);
    test::PumpMessagesUntil([&] { return !commands.empty(); }, 20);
    EXPECT_TRUE(pressed) << "the menu loop never waited for input";
    EXPECT_EQ(offered, 28) << "the placeholder went";
    EXPECT_EQ(firstOffered, 46801u);
    EXPECT_EQ(commands, std::vector<UINT>{46802});
}

TEST_F(HeaderTest, TitlesComeAgainFromTheNewLanguageModule)
{
    Header header(&m_store.Settings());
    ASSERT_TRUE(Make(header));
    ASSERT_EQ(ItemText(header, 0), L"Name");
    // This test program's string table names column 0 and attribute 7
    // differently: it stands in for another language module.
    CModule language;
    language.Initialize(GetModuleHandleW(nullptr));
    SetAppTextModule(&language);
    header.ReloadTitles();
    EXPECT_EQ(ItemText(header, 0), L"Nom");
    EXPECT_EQ(ItemText(header, 5), L"Fabricant");
    EXPECT_EQ(ItemText(header, 1), L"File Size") << "texts the module lacks stay built in";
    SetAppTextModule(nullptr);
    header.ReloadTitles();
    EXPECT_EQ(ItemText(header, 0), L"Name");
    EXPECT_EQ(ItemText(header, 5), L"Equipment Make");
}

} // namespace
