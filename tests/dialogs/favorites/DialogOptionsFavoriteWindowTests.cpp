// The options sheet's Favorites page over the real favorites manager and a
// registry store of its own: the rows, renames by label editing and deletes
// stored at once (and kept when the sheet is cancelled), Cancel turned into
// Close only by a stored change, and the row selected after a delete.
#include "base/core/Platform.h"

#include "browser/favorites/Favorite.h"
#include "browser/favorites/FavoriteMgr.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/favorites/DialogOptionsFavorite.h"
#include "dialogs/favorites/FavoritePageIds.h"
#include "support/ImageListPixels.h"
#include "support/SettingsStore.h"
#include "support/SheetDriver.h"
#include "support/TestRegistry.h"
#include "appcore/messages/MessageBoxes.h"
#include "window/dialogs/PropertySheet.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::CSettingsStore;
using test::CSheetDriver;

// The answer the replaced message box gives, and the text it was asked.
struct FavoritePageQuestion
{
    static inline int answer = IDYES;
    static inline int asked = 0;
    static inline std::wstring text;
    static int WINAPI Box(HWND, LPCWSTR message, LPCWSTR, UINT)
    {
        ++asked;
        text = message != nullptr ? message : L"";
        return answer;
    }
};

std::wstring FavoriteRowText(HWND list, int row, int column)
{
    wchar_t buffer[260] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 260;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

class OptionsFavoritePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FavoritePageQuestion::answer = IDYES;
        FavoritePageQuestion::asked = 0;
        MessageBoxSystem system;
        system.messageBox = &FavoritePageQuestion::Box;
        m_previousBoxes = SetMessageBoxSystem(system);
    }
    void TearDown() override { SetMessageBoxSystem(m_previousBoxes); }

    void Add(const wchar_t* name, std::initializer_list<const wchar_t*> addresses)
    {
        CFavorite favorite;
        favorite.SetName(name);
        for (const wchar_t* address : addresses)
            favorite.AddAddress(address);
        ASSERT_TRUE(m_manager.AddFavorite(favorite));
    }
    // The names a fresh manager loads from the store.
    std::vector<std::wstring> StoredNames()
    {
        CFavoriteMgr loaded(m_store.Settings());
        loaded.LoadFavorites();
        std::vector<std::wstring> names;
        for (const auto& favorite : loaded.GetFavorites())
            names.push_back(test::Text(favorite->GetNameText()));
        return names;
    }
    void RunPage(CDialogOptionsFavorite& page, std::vector<std::function<void(HWND page, HWND sheet)>> steps)
    {
        test::RunPageAlone(GetSettingDialogModule(), page, steps);
    }
    static HWND List(HWND page) { return GetDlgItem(page, IDC_OPTIONS_FAVORITE_LIST); }
    static int Selected(HWND page)
    {
        return static_cast<int>(
            SendMessageW(List(page), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    static void Select(HWND page, int row)
    {
        ListView_SetItemState(List(page), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static bool CancelEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)) != FALSE; }
    static bool DeleteEnabled(HWND page)
    {
        return IsWindowEnabled(GetDlgItem(page, IDC_OPTIONS_DELETE)) != FALSE;
    }
    // Edits the row's label as a user would: the edit box, the text, Enter.
    static void EditLabel(HWND page, int row, const wchar_t* text)
    {
        SetFocus(List(page));
        HWND edit =
            reinterpret_cast<HWND>(SendMessageW(List(page), LVM_EDITLABELW, static_cast<WPARAM>(row), 0));
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, text);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    }

    CSettingsStore m_store{L"optionsfavorite"};
    CFavoriteMgr m_manager{m_store.Settings()};
    MessageBoxSystem m_previousBoxes;
};

TEST_F(OptionsFavoritePage, ListsEveryFavoriteWithItsFirstAddressInTheManagersOrder)
{
    Add(L"Holidays", {L"C:\\Pictures\\Holidays", L"D:\\More"});
    Add(L"Nothing", {L"C:\\n"});
    // A favorite without an address still shows, with an empty folder.
    CFavorite bare;
    bare.SetName(L"Bare");
    ASSERT_TRUE(m_manager.AddFavorite(bare));
    CDialogOptionsFavorite page(&m_manager);
    RunPage(page, {[](HWND window, HWND sheet) {
                ASSERT_EQ(ListView_GetItemCount(List(window)), 3);
                EXPECT_EQ(FavoriteRowText(List(window), 0, 0), L"Holidays");
                EXPECT_EQ(FavoriteRowText(List(window), 0, 1), L"C:\\Pictures\\Holidays");
                EXPECT_EQ(FavoriteRowText(List(window), 1, 0), L"Nothing");
                EXPECT_EQ(FavoriteRowText(List(window), 2, 0), L"Bare");
                EXPECT_EQ(FavoriteRowText(List(window), 2, 1), L"");
                EXPECT_EQ(Selected(window), -1);
                EXPECT_FALSE(DeleteEnabled(window));
                EXPECT_NE(ListView_GetExtendedListViewStyle(List(window)) & LVS_EX_FULLROWSELECT, 0u);
                // The rows show the program's folder with a star, clear at its corner.
                HIMAGELIST rows = ListView_GetImageList(List(window), LVSIL_SMALL);
                EXPECT_EQ(test::ImageListPixel(rows, 0, 11, 11, 0xFF00FF), 0xFABE00u);
                EXPECT_EQ(test::ImageListPixel(rows, 0, 0, 0, 0xFF00FF), 0xFF00FFu);
                EXPECT_TRUE(CancelEnabled(sheet));
            }});
}

TEST_F(OptionsFavoritePage, ATypedNameIsStoredAtOnceAndOnlyARealChangeTurnsCancelIntoClose)
{
    struct Case
    {
        const wchar_t* typed;
        const wchar_t* stored;
        bool closes;
    };
    const Case cases[] = {
        {L"Summer 2026", L"Summer 2026", true},
        {L"holidays", L"holidays", true}, // another case is another name
        {L"Holidays", L"Holidays", false},
        {L"", L"Holidays", false},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"optionsfavorite-rename");
        CFavoriteMgr manager(store.Settings());
        CFavorite favorite;
        favorite.SetName(L"Holidays");
        favorite.AddAddress(L"C:\\h");
        ASSERT_TRUE(manager.AddFavorite(favorite));
        CDialogOptionsFavorite page(&manager);
        bool closed = false;
        std::wstring shown;
        RunPage(page, {[&](HWND window, HWND) { EditLabel(window, 0, c.typed); },
                       [&](HWND window, HWND sheet) {
                           closed = !CancelEnabled(sheet);
                           shown = FavoriteRowText(List(window), 0, 0);
                       }});
        EXPECT_EQ(closed, c.closes) << c.typed;
        EXPECT_EQ(shown, c.stored) << c.typed;
        // Stored at once: the sheet was cancelled afterwards.
        CFavoriteMgr loaded(store.Settings());
        loaded.LoadFavorites();
        ASSERT_EQ(loaded.GetFavorites().size(), 1u);
        EXPECT_EQ(test::Text(loaded.GetFavorites()[0]->GetNameText()), c.stored) << c.typed;
    }
}

TEST_F(OptionsFavoritePage, ADoubleClickStartsEditingTheSelectedRowsName)
{
    Add(L"First", {L"C:\\1"});
    Add(L"Second", {L"C:\\2"});
    CDialogOptionsFavorite page(&m_manager);
    bool editing = false;
    RunPage(page,
            {[](HWND window, HWND) { Select(window, 1); },
             [&](HWND window, HWND) {
                 NMITEMACTIVATE click{};
                 click.hdr.hwndFrom = List(window);
                 click.hdr.idFrom = IDC_OPTIONS_FAVORITE_LIST;
                 click.hdr.code = NM_DBLCLK;
                 click.iItem = 1;
                 SendMessageW(window, WM_NOTIFY, IDC_OPTIONS_FAVORITE_LIST, reinterpret_cast<LPARAM>(&click));
                 HWND edit = reinterpret_cast<HWND>(SendMessageW(List(window), LVM_GETEDITCONTROL, 0, 0));
                 editing = edit != nullptr;
                 if (edit == nullptr)
                     return;
                 SetWindowTextW(edit, L"Renamed");
                 SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
             },
             [](HWND window, HWND sheet) {
                 EXPECT_EQ(FavoriteRowText(List(window), 1, 0), L"Renamed");
                 EXPECT_FALSE(CancelEnabled(sheet));
             }});
    EXPECT_TRUE(editing);
    std::vector<std::wstring> names = StoredNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L"Renamed"}));
}

TEST_F(OptionsFavoritePage, DeletingSelectsTheRowAtTheSameIndexOrTheNewLastOne)
{
    struct Case
    {
        int rows;
        int deleted;
        int selectedAfter;
    };
    const Case cases[] = {{3, 1, 1}, {3, 2, 1}, {3, 0, 0}, {1, 0, -1}};
    for (const Case& c : cases) {
        CSettingsStore store(L"optionsfavorite-delete");
        CFavoriteMgr manager(store.Settings());
        std::vector<std::wstring> expected;
        for (int i = 0; i < c.rows; ++i) {
            CFavorite favorite;
            const std::wstring name = L"F" + std::to_wstring(i);
            favorite.SetName(name.c_str());
            favorite.AddAddress(L"C:\\f");
            ASSERT_TRUE(manager.AddFavorite(favorite));
            if (i != c.deleted)
                expected.push_back(name);
        }
        CDialogOptionsFavorite page(&manager);
        int selected = -2;
        bool deleteEnabled = false;
        bool closed = false;
        RunPage(page, {[&](HWND window, HWND) {
                           Select(window, c.deleted);
                           EXPECT_TRUE(DeleteEnabled(window));
                           SendMessageW(GetDlgItem(window, IDC_OPTIONS_DELETE), BM_CLICK, 0, 0);
                       },
                       [&](HWND window, HWND sheet) {
                           selected = Selected(window);
                           deleteEnabled = DeleteEnabled(window);
                           closed = !CancelEnabled(sheet);
                           EXPECT_EQ(ListView_GetItemCount(List(window)), c.rows - 1);
                       }});
        EXPECT_EQ(selected, c.selectedAfter) << c.rows << " " << c.deleted;
        EXPECT_EQ(deleteEnabled, c.selectedAfter >= 0);
        EXPECT_TRUE(closed);
        EXPECT_EQ(FavoritePageQuestion::text, L"Are you sure that you want to delete the selected item(s)?");
        CFavoriteMgr loaded(store.Settings());
        loaded.LoadFavorites();
        std::vector<std::wstring> names;
        for (const auto& favorite : loaded.GetFavorites())
            names.push_back(test::Text(favorite->GetNameText()));
        // The registry hands the keys back in the order of their ids.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(OptionsFavoritePage, AnsweringNoDeletesNothing)
{
    Add(L"Keep", {L"C:\\k"});
    FavoritePageQuestion::answer = IDNO;
    CDialogOptionsFavorite page(&m_manager);
    RunPage(page, {[](HWND window, HWND) {
                       Select(window, 0);
                       SendMessageW(GetDlgItem(window, IDC_OPTIONS_DELETE), BM_CLICK, 0, 0);
                   },
                   [](HWND window, HWND sheet) {
                       EXPECT_EQ(ListView_GetItemCount(List(window)), 1);
                       EXPECT_EQ(Selected(window), 0);
                       EXPECT_TRUE(CancelEnabled(sheet));
                   }});
    EXPECT_EQ(FavoritePageQuestion::asked, 1);
    EXPECT_EQ(StoredNames(), std::vector<std::wstring>{L"Keep"});
}

TEST_F(OptionsFavoritePage, AChangeTheStoreRefusesLeavesTheRowsAndCancelAsTheyWere)
{
    // Without a store the manager keeps its favorites in memory and refuses
    // to remove or save them.
    CSettingsStore none(L"optionsfavorite-none", kRunModeScreenSaver);
    CFavoriteMgr manager(none.Settings());
    CFavorite favorite;
    favorite.SetName(L"Memory");
    favorite.AddAddress(L"C:\\m");
    EXPECT_FALSE(manager.AddFavorite(favorite));
    ASSERT_EQ(manager.GetFavorites().size(), 1u);
    CDialogOptionsFavorite page(&manager);
    RunPage(page, {[](HWND window, HWND) {
                       Select(window, 0);
                       SendMessageW(GetDlgItem(window, IDC_OPTIONS_DELETE), BM_CLICK, 0, 0);
                   },
                   [](HWND window, HWND) { EditLabel(window, 0, L"Renamed"); },
                   [](HWND window, HWND sheet) {
                       ASSERT_EQ(ListView_GetItemCount(List(window)), 1);
                       EXPECT_EQ(FavoriteRowText(List(window), 0, 0), L"Memory");
                       EXPECT_TRUE(CancelEnabled(sheet));
                   }});
    EXPECT_EQ(manager.GetFavorites().size(), 1u);
}

TEST(OptionsListPageTest, TheRowAfterADeleteIsTheSameIndexOrTheNewLast)
{
    EXPECT_EQ(COptionsListPage::RowAfterDelete(0, 0), -1);
    EXPECT_EQ(COptionsListPage::RowAfterDelete(2, 2), 1);
    EXPECT_EQ(COptionsListPage::RowAfterDelete(1, 2), 1);
    EXPECT_EQ(COptionsListPage::RowAfterDelete(0, 5), 0);
    EXPECT_EQ(COptionsListPage::RowAfterDelete(-1, 5), -1);
}

} // namespace
