// The category dialog: typed keys against the stored ones, OK offered only
// for a name, a folder that is no file and an acceptable key, a key another
// category has or a folder that cannot be made keeping the dialog open, the
// missing folder made with its parents, and the "..." chooser.
#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "browser/categories/Category.h"
#include "browser/categories/CategoryMgr.h"
#include "dialogs/categories/DialogModifyCategory.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dialog = CDialogModifyCategory;
using test::WindowText;

void Type(HWND window, int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(window, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (; *text != L'\0'; ++text)
        SendMessageW(edit, WM_CHAR, *text, 0);
}

bool OkEnabled(HWND window)
{
    return IsWindowEnabled(GetDlgItem(window, IDOK)) != FALSE;
}

class ModifyCategoryDialog : public ::testing::Test
{
protected:
    // Runs the dialog with the script; the dialog's end.
    int Run(Dialog& dialog, const std::function<void(HWND)>& script)
    {
        dialog.SetCategoryManager(&m_categories);
        CDialogAutoCloser closer(script);
        const int result = dialog.DoModal();
        EXPECT_TRUE(closer.Ran());
        return result;
    }
    CCategory* Add(const wchar_t* name, const wchar_t* key)
    {
        CCategory category;
        category.SetName(name);
        category.SetPath(m_folder.Path());
        category.SetKey(key);
        EXPECT_TRUE(m_categories.AddCategory(category));
        return m_categories.FindByKey(key);
    }

    test::CSettingsStore m_store{L"modifycategory"};
    CCategoryMgr m_categories{m_store.Settings()};
    test::CTempFolder m_folder;
};

TEST_F(ModifyCategoryDialog, TypedKeysAreStoredAsOneUpperCaseCharacterOrRefused)
{
    struct Case
    {
        const wchar_t* typed;
        bool accepted;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"b", true, L"B"},      {L"Z", true, L"Z"},  {L"7", true, L"7"},
        {L"", true, L""},        {L"#", false, L""},  {L" ", false, L""},
        {L"\u00e9", false, L""}, {L"xy", true, L"X"}, // one character only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.typed[0]));
        Dialog dialog(nullptr);
        dialog.SetName(L"Holidays");
        dialog.SetFolder(m_folder.Path().GetText());
        bool okEnabled = false;
        std::wstring shownKey;
        const int result = Run(dialog, [&](HWND window) {
            Type(window, Dialog::kKeyId, c.typed);
            okEnabled = OkEnabled(window);
            shownKey = WindowText(GetDlgItem(window, Dialog::kKeyId));
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(okEnabled, c.accepted);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_LE(shownKey.size(), 1u);
        if (c.accepted) {
            EXPECT_STREQ(dialog.GetKey().GetText(), c.stored);
        }
    }
}

TEST_F(ModifyCategoryDialog, OkNeedsANameAndAFolderThatIsNoFile)
{
    const CString file = m_folder / L"picture.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file.GetText(), {1, 2, 3}));
    struct Case
    {
        const char* name;
        const wchar_t* categoryName;
        CString folder;
        bool enabled;
    };
    const Case cases[] = {
        {"both", L"Work", m_folder.Path(), true},
        {"no name", L"", m_folder.Path(), false},
        {"no folder", L"Work", CString(L""), false},
        {"a file", L"Work", file, false},
        {"a folder to make", L"Work", m_folder / L"new\\deeper", true},
    };
    Dialog dialog(nullptr);
    std::vector<bool> enabled;
    const int result = Run(dialog, [&](HWND window) {
        for (const Case& c : cases) {
            Type(window, Dialog::kNameId, c.categoryName);
            Type(window, Dialog::kFolderId, c.folder.GetText());
            enabled.push_back(OkEnabled(window));
        }
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(enabled.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(enabled[i], cases[i].enabled) << cases[i].name;
}

TEST_F(ModifyCategoryDialog, AKeyAnotherCategoryHasKeepsTheDialogOpen)
{
    CCategory* owner = Add(L"First", L"B");
    ASSERT_NE(owner, nullptr);
    Dialog adding(nullptr);
    adding.SetName(L"Second");
    adding.SetFolder(m_folder.Path().GetText());
    bool openAfterTakenKey = false;
    EXPECT_EQ(Run(adding,
                  [&](HWND window) {
                      Type(window, Dialog::kKeyId, L"b");
                      CDialogAutoCloser::Press(window, IDOK);
                      openAfterTakenKey = IsWindowVisible(window) != FALSE;
                      Type(window, Dialog::kKeyId, L"c");
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(openAfterTakenKey);
    EXPECT_STREQ(adding.GetKey().GetText(), L"C");
    EXPECT_STREQ(adding.GetName().GetText(), L"Second");

    // The category being edited may keep its own key.
    Dialog editing(nullptr);
    editing.SetCategory(owner);
    editing.SetName(owner->GetName().GetText());
    editing.SetFolder(owner->GetPath().GetText());
    editing.SetKey(owner->GetKey().GetText());
    std::vector<std::wstring> shown;
    EXPECT_EQ(Run(editing,
                  [&](HWND window) {
                      for (int id : {Dialog::kNameId, Dialog::kFolderId, Dialog::kKeyId})
                          shown.push_back(WindowText(GetDlgItem(window, id)));
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"First", m_folder.Path().GetText(), L"B"}));
    EXPECT_STREQ(editing.GetKey().GetText(), L"B");
}

TEST_F(ModifyCategoryDialog, AMissingFolderIsMadeWithItsParentsOrTheDialogStaysOpen)
{
    const CString file = m_folder / L"blocker";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file.GetText(), {1, 2, 3}));
    const CString wanted = m_folder / L"one\\two\\three";
    const CString impossible = m_folder / L"blocker\\inside";
    Dialog dialog(nullptr);
    dialog.SetName(L"Deep");
    bool openAfterImpossible = false;
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      Type(window, Dialog::kFolderId, impossible.GetText());
                      CDialogAutoCloser::Press(window, IDOK);
                      openAfterImpossible = IsWindowVisible(window) != FALSE;
                      Type(window, Dialog::kFolderId, wanted.GetText());
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(openAfterImpossible);
    EXPECT_TRUE(FolderExists(wanted));
    EXPECT_STREQ(dialog.GetFolder().GetText(), wanted.GetText());
}

TEST_F(ModifyCategoryDialog, TheChooserFillsTheFolderAndCancelKeepsTheFields)
{
    Dialog dialog(nullptr);
    dialog.SetName(L"Kept");
    dialog.SetFolder(L"C:\\before");
    std::vector<std::wstring> offered;
    int answers = 0;
    dialog.SetFolderChooser([&](HWND, CString& folder) {
        offered.push_back(folder.GetText());
        if (answers++ > 0)
            return false;
        folder = m_folder.Path();
        return true;
    });
    std::vector<std::wstring> shown;
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      CDialogAutoCloser::Press(window, Dialog::kBrowseId);
                      shown.push_back(WindowText(GetDlgItem(window, Dialog::kFolderId)));
                      CDialogAutoCloser::Press(window, Dialog::kBrowseId);
                      shown.push_back(WindowText(GetDlgItem(window, Dialog::kFolderId)));
                      Type(window, Dialog::kNameId, L"Changed");
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"C:\\before", m_folder.Path().GetText()}));
    EXPECT_EQ(shown, (std::vector<std::wstring>{m_folder.Path().GetText(), m_folder.Path().GetText()}));
    EXPECT_STREQ(dialog.GetName().GetText(), L"Kept");
    EXPECT_STREQ(dialog.GetFolder().GetText(), L"C:\\before");
}

} // namespace
