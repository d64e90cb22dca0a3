// The options sheet's Categories page over the real category manager and a
// registry store of its own: the rows, adding and editing through the
// category dialog (run by a stand-in that answers like the dialog), deletes,
// each stored at once and kept when the sheet is cancelled, Cancel turned
// into Close only by a stored change, and the row selected after a delete.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "browser/categories/Category.h"
#include "browser/categories/CategoryMgr.h"
#include "dialogs/categories/DialogModifyCategory.h"
#include "dialogs/categories/DialogOptionsCategory.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/favorites/FavoritePageIds.h"
#include "support/ImageListPixels.h"
#include "support/SettingsStore.h"
#include "support/SheetDriver.h"
#include "support/TestRegistry.h"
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

struct CategoryPageQuestion
{
    static inline int answer = IDYES;
    static inline int asked = 0;
    static int WINAPI Box(HWND, LPCWSTR, LPCWSTR, UINT)
    {
        ++asked;
        return answer;
    }
};

std::wstring CategoryRowText(HWND list, int row, int column)
{
    wchar_t buffer[260] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 260;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// What the category dialog was given and what it answers.
struct CategoryDialogScript
{
    int result = IDOK;
    const wchar_t* name = L"";
    const wchar_t* folder = L"";
    const wchar_t* key = L"";
    int runs = 0;
    std::wstring givenName;
    std::wstring givenFolder;
    std::wstring givenKey;
    const CCategory* givenCategory = nullptr;
};

class OptionsCategoryPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CategoryPageQuestion::answer = IDYES;
        CategoryPageQuestion::asked = 0;
        MessageBoxSystem system;
        system.messageBox = &CategoryPageQuestion::Box;
        m_previousBoxes = SetMessageBoxSystem(system);
    }
    void TearDown() override { SetMessageBoxSystem(m_previousBoxes); }

    CCategory* Add(const wchar_t* name, const wchar_t* key, const wchar_t* path = L"C:\\Sorted")
    {
        CCategory category;
        category.SetName(name);
        category.SetPath(path);
        category.SetKey(key);
        EXPECT_TRUE(m_manager.AddCategory(category));
        return m_manager.GetCategories().back().get();
    }
    void Script(CDialogOptionsCategory& page, CategoryDialogScript& script)
    {
        page.SetCategoryDialogRunner([&script](CDialogModifyCategory& dialog) {
            ++script.runs;
            script.givenName = test::Text(dialog.GetName());
            script.givenFolder = test::Text(dialog.GetFolder());
            script.givenKey = test::Text(dialog.GetKey());
            script.givenCategory = dialog.GetCategory();
            if (script.result == IDOK) {
                dialog.SetName(script.name);
                dialog.SetFolder(script.folder);
                dialog.SetKey(script.key);
            }
            return script.result;
        });
    }
    // Categories a fresh manager loads: name, key and folder of each.
    std::vector<std::wstring> Stored()
    {
        CCategoryMgr loaded(m_store.Settings());
        loaded.LoadCategories();
        std::vector<std::wstring> out;
        for (const auto& category : loaded.GetCategories())
            out.push_back(test::Text(category->GetName()) + L"|" + test::Text(category->GetKey()) + L"|" +
                          test::Text(category->GetPath()));
        // The registry hands the keys back in the order of their ids.
        std::sort(out.begin(), out.end());
        return out;
    }
    void RunPage(CDialogOptionsCategory& page, std::vector<std::function<void(HWND page, HWND sheet)>> steps)
    {
        test::RunPageAlone(GetSettingDialogModule(), page, steps);
    }
    static HWND List(HWND page) { return GetDlgItem(page, IDC_OPTIONS_CATEGORY_LIST); }
    static int Selected(HWND page)
    {
        return static_cast<int>(
            SendMessageW(List(page), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    static void Select(HWND page, int row)
    {
        ListView_SetItemState(List(page), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static void Press(HWND page, int id) { SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0); }
    static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    static bool CancelEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)) != FALSE; }

    CSettingsStore m_store{L"optionscategory"};
    CCategoryMgr m_manager{m_store.Settings()};
    MessageBoxSystem m_previousBoxes;
};

TEST_F(OptionsCategoryPage, ListsNameKeyAndFolderAndOffersEditAndDeleteOnlyForASelectedRow)
{
    Add(L"Keep", L"1", L"C:\\Keep");
    Add(L"Trash", L"", L"C:\\Trash");
    CDialogOptionsCategory page(&m_manager);
    RunPage(page, {[](HWND window, HWND) {
                       ASSERT_EQ(ListView_GetItemCount(List(window)), 2);
                       EXPECT_EQ(CategoryRowText(List(window), 0, 0), L"Keep");
                       EXPECT_EQ(CategoryRowText(List(window), 0, 1), L"1");
                       EXPECT_EQ(CategoryRowText(List(window), 0, 2), L"C:\\Keep");
                       EXPECT_EQ(CategoryRowText(List(window), 1, 1), L"");
                       // The rows show the program's folder with a tag, clear at its corner.
                       HIMAGELIST rows = ListView_GetImageList(List(window), LVSIL_SMALL);
                       EXPECT_EQ(test::ImageListPixel(rows, 0, 12, 12, 0xFF00FF), 0xDC2828u);
                       EXPECT_EQ(test::ImageListPixel(rows, 0, 0, 0, 0xFF00FF), 0xFF00FFu);
                       EXPECT_FALSE(Enabled(window, IDC_OPTIONS_EDIT));
                       EXPECT_FALSE(Enabled(window, IDC_OPTIONS_DELETE));
                       EXPECT_TRUE(Enabled(window, IDC_OPTIONS_ADD));
                       Select(window, 1);
                   },
                   [](HWND window, HWND) {
                       EXPECT_TRUE(Enabled(window, IDC_OPTIONS_EDIT));
                       EXPECT_TRUE(Enabled(window, IDC_OPTIONS_DELETE));
                   }});
}

TEST_F(OptionsCategoryPage, AnAddedCategoryIsStoredAppendedAndSelected)
{
    Add(L"First", L"1");
    CDialogOptionsCategory page(&m_manager);
    CategoryDialogScript script;
    script.name = L"Birds";
    script.folder = L"C:\\Birds";
    script.key = L"B";
    Script(page, script);
    RunPage(page, {[](HWND window, HWND) { Press(window, IDC_OPTIONS_ADD); },
                   [](HWND window, HWND sheet) {
                       ASSERT_EQ(ListView_GetItemCount(List(window)), 2);
                       EXPECT_EQ(CategoryRowText(List(window), 1, 0), L"Birds");
                       EXPECT_EQ(CategoryRowText(List(window), 1, 1), L"B");
                       EXPECT_EQ(CategoryRowText(List(window), 1, 2), L"C:\\Birds");
                       EXPECT_EQ(Selected(window), 1);
                       EXPECT_TRUE(Enabled(window, IDC_OPTIONS_EDIT));
                       EXPECT_FALSE(CancelEnabled(sheet));
                   }});
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(script.givenName, L"");
    EXPECT_EQ(script.givenCategory, nullptr);
    EXPECT_EQ(Stored(), (std::vector<std::wstring>{L"Birds|B|C:\\Birds", L"First|1|C:\\Sorted"}));
}

TEST_F(OptionsCategoryPage, ACancelledDialogAddsNothing)
{
    CDialogOptionsCategory page(&m_manager);
    CategoryDialogScript script;
    script.result = IDCANCEL;
    Script(page, script);
    RunPage(page, {[](HWND window, HWND) { Press(window, IDC_OPTIONS_ADD); },
                   [](HWND window, HWND sheet) {
                       EXPECT_EQ(ListView_GetItemCount(List(window)), 0);
                       EXPECT_TRUE(CancelEnabled(sheet));
                   }});
    EXPECT_EQ(script.runs, 1);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(OptionsCategoryPage, EditingStoresOnlyARealChange)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* folder;
        const wchar_t* key;
        bool written;
    };
    const Case cases[] = {
        {L"Keep", L"C:\\Keep", L"1", false},
        {L"Kept", L"C:\\Keep", L"1", true},
        {L"Keep", L"C:\\keep", L"1", true}, // the folder is compared exactly
        {L"Keep", L"C:\\Keep", L"", true},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"optionscategory-edit");
        CCategoryMgr manager(store.Settings());
        CCategory category;
        category.SetName(L"Keep");
        category.SetPath(L"C:\\Keep");
        category.SetKey(L"1");
        ASSERT_TRUE(manager.AddCategory(category));
        const CString id = manager.GetCategories()[0]->GetId();
        CString path(L"Categories\\");
        path += id;
        // "Name" dropped behind the manager's back comes back only with a
        // write.
        ASSERT_EQ(::RegDeleteKeyValueW(HKEY_CURRENT_USER, store.Root().Sub(path), L"Name"), ERROR_SUCCESS);

        CDialogOptionsCategory page(&manager);
        CategoryDialogScript script;
        script.name = c.name;
        script.folder = c.folder;
        script.key = c.key;
        Script(page, script);
        bool closed = false;
        std::vector<std::wstring> shown;
        RunPage(page, {[](HWND window, HWND) {
                           Select(window, 0);
                           // A double click edits as the button does.
                           NMITEMACTIVATE click{};
                           click.hdr.hwndFrom = List(window);
                           click.hdr.idFrom = IDC_OPTIONS_CATEGORY_LIST;
                           click.hdr.code = NM_DBLCLK;
                           click.iItem = 0;
                           SendMessageW(window, WM_NOTIFY, IDC_OPTIONS_CATEGORY_LIST,
                                        reinterpret_cast<LPARAM>(&click));
                       },
                       [&](HWND window, HWND sheet) {
                           closed = !CancelEnabled(sheet);
                           for (int column = 0; column < 3; ++column)
                               shown.push_back(CategoryRowText(List(window), 0, column));
                       }});
        EXPECT_EQ(script.runs, 1);
        EXPECT_EQ(script.givenName, L"Keep");
        EXPECT_EQ(script.givenFolder, L"C:\\Keep");
        EXPECT_EQ(script.givenKey, L"1");
        EXPECT_EQ(script.givenCategory, manager.GetCategories()[0].get());
        EXPECT_EQ(closed, c.written) << c.name << c.folder << c.key;
        EXPECT_EQ(store.Has(L"Name", path), c.written) << c.name << c.folder << c.key;
        EXPECT_EQ(shown, (std::vector<std::wstring>{c.name, c.key, c.folder}));
    }
}

TEST_F(OptionsCategoryPage, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowLeavesNoSelection)
{
    struct Case
    {
        int rows;
        int deleted;
        int selectedAfter;
    };
    const Case cases[] = {{3, 2, 1}, {3, 1, 1}, {1, 0, -1}};
    for (const Case& c : cases) {
        CSettingsStore store(L"optionscategory-delete");
        CCategoryMgr manager(store.Settings());
        std::vector<std::wstring> expected;
        for (int i = 0; i < c.rows; ++i) {
            CCategory category;
            const std::wstring name = L"C" + std::to_wstring(i);
            category.SetName(name.c_str());
            category.SetPath(L"C:\\c");
            category.SetKey(std::to_wstring(i).c_str());
            ASSERT_TRUE(manager.AddCategory(category));
            if (i != c.deleted)
                expected.push_back(name + L"|" + std::to_wstring(i) + L"|C:\\c");
        }
        CDialogOptionsCategory page(&manager);
        int selected = -2;
        bool editEnabled = true;
        bool deleteEnabled = true;
        bool closed = false;
        RunPage(page, {[&](HWND window, HWND) {
                           Select(window, c.deleted);
                           Press(window, IDC_OPTIONS_DELETE);
                       },
                       [&](HWND window, HWND sheet) {
                           selected = Selected(window);
                           editEnabled = Enabled(window, IDC_OPTIONS_EDIT);
                           deleteEnabled = Enabled(window, IDC_OPTIONS_DELETE);
                           closed = !CancelEnabled(sheet);
                       }});
        EXPECT_EQ(selected, c.selectedAfter) << c.rows << " " << c.deleted;
        EXPECT_EQ(editEnabled, c.selectedAfter >= 0);
        EXPECT_EQ(deleteEnabled, c.selectedAfter >= 0);
        EXPECT_TRUE(closed);
        CCategoryMgr loaded(store.Settings());
        loaded.LoadCategories();
        std::vector<std::wstring> names;
        for (const auto& category : loaded.GetCategories())
            names.push_back(test::Text(category->GetName()) + L"|" + test::Text(category->GetKey()) + L"|" +
                            test::Text(category->GetPath()));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(OptionsCategoryPage, AnsweringNoOrAStoreThatRefusesChangesNothing)
{
    Add(L"Keep", L"1");
    CategoryPageQuestion::answer = IDNO;
    CDialogOptionsCategory page(&m_manager);
    RunPage(page, {[](HWND window, HWND) {
                       Select(window, 0);
                       Press(window, IDC_OPTIONS_DELETE);
                   },
                   [](HWND window, HWND sheet) {
                       EXPECT_EQ(ListView_GetItemCount(List(window)), 1);
                       EXPECT_TRUE(CancelEnabled(sheet));
                   }});
    EXPECT_EQ(CategoryPageQuestion::asked, 1);
    EXPECT_EQ(Stored(), std::vector<std::wstring>{L"Keep|1|C:\\Sorted"});

    // Without a store the manager refuses to delete what it holds.
    CategoryPageQuestion::answer = IDYES;
    CSettingsStore none(L"optionscategory-none", kRunModeScreenSaver);
    CCategoryMgr memory(none.Settings());
    CCategory category;
    category.SetName(L"Memory");
    category.SetPath(L"C:\\m");
    EXPECT_FALSE(memory.AddCategory(category));
    ASSERT_EQ(memory.GetCategories().size(), 1u);
    CDialogOptionsCategory refused(&memory);
    RunPage(refused, {[](HWND window, HWND) {
                          Select(window, 0);
                          Press(window, IDC_OPTIONS_DELETE);
                      },
                      [](HWND window, HWND sheet) {
                          EXPECT_EQ(ListView_GetItemCount(List(window)), 1);
                          EXPECT_TRUE(CancelEnabled(sheet));
                      }});
    EXPECT_EQ(memory.GetCategories().size(), 1u);
}

} // namespace
