#include "base/core/Platform.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "operations/explorers/FakeExplorers.h"
#include "operations/explorers/MenuHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CExplorerWorld;
using test::CTestExplorer;

// One menu item as the tests compare it: separators read as "-".
struct CItem
{
    int id;
    std::wstring text;
    bool operator==(const CItem& other) const { return id == other.id && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const CItem& item)
{
    return out << item.id << " '" << std::string(item.text.begin(), item.text.end()) << "'";
}

std::vector<CItem> ReadItems(HMENU menu)
{
    std::vector<CItem> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        if ((info.fType & MFT_SEPARATOR) != 0)
            items.push_back({0, L"-"});
        else
            items.push_back({static_cast<int>(info.wID), text});
    }
    return items;
}

class PopupMenu
{
public:
    PopupMenu() : m_menu(CreatePopupMenu()) {}
    ~PopupMenu() { DestroyMenu(m_menu); }
    operator HMENU() const { return m_menu; }
    void Fill(int count)
    {
        for (int index = 0; index < count; ++index)
            AppendMenuW(m_menu, MF_STRING, 100 + index, (L"fixed " + std::to_wstring(index)).c_str());
    }

private:
    HMENU m_menu;
};

class ProviderMenuTest : public ::testing::Test
{
protected:
    CExplorerWorld m_world;
    PopupMenu m_menu;
};

TEST_F(ProviderMenuTest, DisabledExplorersLeaveGapsAndDialogsGetTheMark)
{
    m_world.AddDisabled(kExplorerListOpen, L"A", test::kAnswersOpen);
    m_world.Add(kExplorerListOpen, L"B", test::kAnswersOpen);
    m_world.Add(kExplorerListOpen, L"C", test::kAnswersOpen, 1);
    // Answers no off-site interface: left out of an off-site kind's run.
    m_world.Add(kExplorerListOpen, L"D", 0);
    m_world.Add(kExplorerListOpen, L"E", test::kAnswersOpen);

    const int next = InsertProviderMenuItems(m_menu, kExplorerListOpen, 44001, 0, &m_world.catalog);

    EXPECT_EQ(next, 3);
    const std::vector<CItem> expected = {{44002, L"B"}, {44003, L"C..."}, {44005, L"E"}};
    EXPECT_EQ(ReadItems(m_menu), expected);
}

TEST_F(ProviderMenuTest, AServiceSwitchedOffHidesItsExplorers)
{
    m_world.Add(kExplorerListStorageFile, L"B", test::kAnswersStorageFile);
    m_world.Service().enabled = 0;

    EXPECT_EQ(InsertProviderMenuItems(m_menu, kExplorerListStorageFile, 44601, 0, &m_world.catalog), 0);
    EXPECT_TRUE(ReadItems(m_menu).empty());
}

TEST_F(ProviderMenuTest, OnSiteExplorersNeedNoOffSiteInterfaceAndGetNoMark)
{
    CTestExplorer& pane = m_world.Add(kExplorerListOnSite, L"Folders", 0);

    EXPECT_EQ(InsertProviderMenuItems(m_menu, kExplorerListOnSite, 45001, 0, &m_world.catalog), 1);
    const std::vector<CItem> expected = {{45001, L"Folders"}};
    EXPECT_EQ(ReadItems(m_menu), expected);
    EXPECT_EQ(pane.queries, 0);
}

TEST_F(ProviderMenuTest, APositionInsideTheMenuReplacesTheTailAndStartsWithASeparator)
{
    m_menu.Fill(5);
    m_world.AddDisabled(kExplorerListOpen, L"A", test::kAnswersOpen);

    // Nothing enabled: the separator comes all the same.
    EXPECT_EQ(InsertProviderMenuItems(m_menu, kExplorerListOpen, 44001, 3, &m_world.catalog), 4);
    const std::vector<CItem> expected = {{100, L"fixed 0"}, {101, L"fixed 1"}, {102, L"fixed 2"}, {0, L"-"}};
    EXPECT_EQ(ReadItems(m_menu), expected);
}

TEST_F(ProviderMenuTest, AKindWithoutAListOnlyClearsTheTail)
{
    m_menu.Fill(4);
    for (int kind : {-1, 6, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(InsertProviderMenuItems(m_menu, kind, 44001, 2, &m_world.catalog), 2);
        EXPECT_EQ(GetMenuItemCount(m_menu), 2);
    }
}

TEST_F(ProviderMenuTest, AHandleThatIsNoMenuCountsTheAttemptsWithoutACrash)
{
    m_world.Add(kExplorerListOpen, L"B", test::kAnswersOpen);
    m_world.Add(kExplorerListOpen, L"C", test::kAnswersOpen);
    HMENU notAMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x7654));

    EXPECT_EQ(InsertProviderMenuItems(notAMenu, kExplorerListOpen, 44001, 2, &m_world.catalog), 5);
    EXPECT_EQ(InsertProviderMenuItems(nullptr, kExplorerListOpen, 44001, 0, &m_world.catalog), 2);
    EXPECT_EQ(InsertMenuSeparator(notAMenu, 7), 8);
    EXPECT_EQ(InsertStringMenuItem(notAMenu, 1103, 5, 7), 8);
}

// The main window's host: a location or none, and a selection of some size.
class CTestHost final : public CContextMenuExplorerHost
{
public:
    bool GetLocationUri(CString& uri) override
    {
        if (location.empty())
            return false;
        uri = location.c_str();
        return true;
    }
    CImageSourceSelection* GetSelection(int* count) override
    {
        ++selectionCalls;
        *count = selectedCount;
        return selection;
    }

    std::wstring location = L"C:\\Pictures";
    CImageSourceSelection* selection = reinterpret_cast<CImageSourceSelection*>(&selectedCount);
    int selectedCount = 2;
    int selectionCalls = 0;
};

class ContextMenuTest : public ProviderMenuTest
{
protected:
    CTestHost m_host;
};

TEST_F(ContextMenuTest, ApplicableExplorersKeepTheirListIndexAndEndWithASeparator)
{
    m_menu.Fill(18);
    CTestExplorer& mail = m_world.Add(kExplorerListContextMenu, L"Mail", test::kAnswersContextMenu, 1);
    CTestExplorer& wallpaper = m_world.Add(kExplorerListContextMenu, L"Wallpaper", test::kAnswersContextMenu);
    wallpaper.applicable = 0;
    m_world.AddDisabled(kExplorerListContextMenu, L"Off", test::kAnswersContextMenu);
    m_world.Add(kExplorerListContextMenu, L"Other kind", test::kAnswersOpen);
    m_world.Add(kExplorerListContextMenu, L"Print", test::kAnswersContextMenu);

    EXPECT_EQ(InsertContextMenuExplorerItems(&m_host, m_menu, 18, &m_world.catalog), 21);

    const std::vector<CItem> items = ReadItems(m_menu);
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[18], (CItem{45201, L"Mail..."}));
    EXPECT_EQ(items[19], (CItem{45205, L"Print"}));
    EXPECT_EQ(items[20], (CItem{0, L"-"}));
    ASSERT_EQ(mail.applicableCalls.size(), 1u);
    EXPECT_EQ(mail.applicableCalls[0].uri, L"C:\\Pictures");
    EXPECT_EQ(mail.applicableCalls[0].flag, 0);
    // Nobody asked for the selection: it is not built.
    EXPECT_EQ(m_host.selectionCalls, 0);
}

TEST_F(ContextMenuTest, TheSelectionIsBuiltOnceAndPassedOnlyWhenItHoldsItems)
{
    CTestExplorer& first = m_world.Add(kExplorerListContextMenu, L"First", test::kAnswersContextMenu);
    CTestExplorer& second = m_world.Add(kExplorerListContextMenu, L"Second", test::kAnswersContextMenu);
    CTestExplorer& blind = m_world.Add(kExplorerListContextMenu, L"Blind", test::kAnswersContextMenu);
    first.usesSelection = 1;
    second.usesSelection = 1;

    InsertContextMenuExplorerItems(&m_host, m_menu, 0, &m_world.catalog);
    EXPECT_EQ(m_host.selectionCalls, 1);
    EXPECT_EQ(first.applicableCalls.back().selection, m_host.selection);
    EXPECT_EQ(second.applicableCalls.back().selection, m_host.selection);
    EXPECT_EQ(blind.applicableCalls.back().selection, nullptr);

    m_host.selectedCount = 0;
    InsertContextMenuExplorerItems(&m_host, m_menu, 0, &m_world.catalog);
    EXPECT_EQ(first.applicableCalls.back().selection, nullptr);
}

TEST_F(ContextMenuTest, NothingAtAllWithoutALocationOrWithoutAnApplicableExplorer)
{
    m_menu.Fill(2);
    CTestExplorer& explorer = m_world.Add(kExplorerListContextMenu, L"Mail", test::kAnswersContextMenu);

    m_host.location.clear();
    EXPECT_EQ(InsertContextMenuExplorerItems(&m_host, m_menu, 1, &m_world.catalog), 1);
    EXPECT_TRUE(explorer.applicableCalls.empty());
    EXPECT_EQ(InsertContextMenuExplorerItems(nullptr, m_menu, 1, &m_world.catalog), 1);

    m_host.location = L"C:\\Pictures";
    explorer.applicable = 0;
    EXPECT_EQ(InsertContextMenuExplorerItems(&m_host, m_menu, 1, &m_world.catalog), 1);
    EXPECT_EQ(GetMenuItemCount(m_menu), 2);
}

class HistoryMenuTest : public ::testing::Test
{
protected:
    CStorageFolderHistory m_history;
    PopupMenu m_menu;
};

TEST_F(HistoryMenuTest, EntriesAreNumberedNewestFirstAndKeepTheirHistoryIndex)
{
    m_menu.Fill(6);
    for (const wchar_t* folder : {L"C:\\a", L"C:\\b", L"C:\\c", L"C:\\d", L"C:\\e"})
        m_history.Add(folder);

    EXPECT_EQ(InsertStorageFolderHistoryItems(m_menu, m_history, 45301, 4), 10);

    const std::vector<CItem> items = ReadItems(m_menu);
    const std::vector<CItem> expected = {{100, L"fixed 0"},
                                         {101, L"fixed 1"},
                                         {102, L"fixed 2"},
                                         {103, L"fixed 3"},
                                         {0, L"-"},
                                         {45305, L"&1 C:\\e"},
                                         {45304, L"&2 C:\\d"},
                                         {45303, L"&3 C:\\c"},
                                         {45302, L"&4 C:\\b"},
                                         {45301, L"&5 C:\\a"}};
    EXPECT_EQ(items, expected);
}

TEST_F(HistoryMenuTest, AnEmptyHistoryOnlyClearsTheTail)
{
    m_menu.Fill(3);
    EXPECT_EQ(InsertStorageFolderHistoryItems(m_menu, m_history, 45301, 1), 1);
    EXPECT_EQ(GetMenuItemCount(m_menu), 1);
}

TEST_F(HistoryMenuTest, FoldersAreShortenedToThirtyNineCharacters)
{
    const std::wstring fits = L"C:\\" + std::wstring(36, L's');
    const std::wstring oneTooLong = L"C:\\" + std::wstring(36, L'l') + L"\\x";
    const std::wstring deep = L"C:\\Users\\Somebody\\Pictures\\Holidays\\2026\\Summer\\Beach";
    ASSERT_EQ(fits.size(), 39u);
    for (const std::wstring& folder : {deep, oneTooLong, fits})
        m_history.Add(folder.c_str());

    EXPECT_EQ(InsertStorageFolderHistoryItems(m_menu, m_history, 45401, 0), 3);

    const std::vector<CItem> items = ReadItems(m_menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, L"&1 " + fits);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        const std::wstring shown = items[index].text.substr(3);
        EXPECT_LE(shown.size(), 39u);
        EXPECT_NE(shown.find(L"..."), std::wstring::npos);
    }
    EXPECT_EQ(items[2].id, 45401);
}

TEST(StringMenuItemTest, AStringTheTablesLackGivesAnEmptyItem)
{
    PopupMenu menu;
    menu.Fill(1);
    EXPECT_EQ(InsertStringMenuItem(menu, 64999, 300, 0), 1);
    EXPECT_EQ(InsertMenuSeparator(menu, 1), 2);
    const std::vector<CItem> expected = {{300, L""}, {0, L"-"}, {100, L"fixed 0"}};
    EXPECT_EQ(ReadItems(menu), expected);
}

} // namespace
