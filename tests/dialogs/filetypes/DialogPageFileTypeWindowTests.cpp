// The File Types page in a real property sheet over fake services; a driver
// takes one step per timer tick against the sheet, so nothing waits for a
// person.
#include "base/core/Platform.h"

#include "operations/associations/AssociationTestSupport.h"
#include "base/system/Module.h"
#include "dialogs/filetypes/DialogPageFileType.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "support/ProgramModule.h"
#include "support/SheetDriver.h"
#include "support/DialogAutoCloser.h"
#include "window/dialogs/PropertySheet.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <functional>
#include <vector>

namespace {

using namespace test;

constexpr UINT kPageTemplate = 365;

HWND PageOf(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

class FileTypePageTest : public AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        m_services.Add(L"Basic", {{m_ext1, L"Pictures",
                                   kFileTypeDefaultMenuByDefault | kFileTypeDefaultIconByDefault, 2},
                                  {m_ext2, L"Pictures", 0, -1},
                                  {m_class, L"Folders", kFileTypeFolderClass, -1}});
    }
    int Run(CDialogPageFileType& page, std::vector<CSheetDriver::Step> steps)
    {
        CPropertySheet sheet(&test::ProgramModule());
        sheet.AddPage(&page);
        test::CSheetDriver driver(std::move(steps));
        const int result = sheet.DoModal();
        EXPECT_FALSE(driver.Forced());
        return result;
    }
    CFileTypeRegister& Working(CDialogPageFileType& page, const std::wstring& extension)
    {
        CFileTypeRegisterArray& list = page.GetHelper().GetWorkingList();
        return *list[list.Find(extension.c_str())];
    }
};

TEST(FileTypePageRulesTest, TheVerbLeadsTheDefaultAndFoldersNeverDefault)
{
    CFileTypeRegister file(L"", L".x", 0, 1, 1, 0, 1, L"");
    CDialogPageFileType::SetOption(file, CDialogPageFileType::kOptionShowContextMenu, false);
    EXPECT_EQ(file.GetDefaultMenu(), 0);
    CDialogPageFileType::SetOption(file, CDialogPageFileType::kOptionShowContextMenu, true);
    EXPECT_EQ(file.GetDefaultMenu(), 0) << "checking the verb again does not bring the default back";
    CDialogPageFileType::SetOption(file, CDialogPageFileType::kOptionShowContextMenu, false);
    CDialogPageFileType::SetOption(file, CDialogPageFileType::kOptionDefaultMenu, true);
    EXPECT_EQ(file.GetDefaultMenu(), 0) << "no default without the verb";
    CDialogPageFileType::SetAllOptions(file, true);
    EXPECT_EQ(file.GetShowContextMenu(), 1);
    EXPECT_EQ(file.GetDefaultMenu(), 1);
    EXPECT_EQ(file.GetDefaultIcon(), 1);

    CFileTypeRegister folder(L"", L"Directory", kFileTypeFolderClass, 0, 0, -1, 0, L"");
    CDialogPageFileType::SetAllOptions(folder, true);
    EXPECT_EQ(folder.GetShowContextMenu(), 1);
    EXPECT_EQ(folder.GetDefaultMenu(), 0);
    EXPECT_FALSE(CDialogPageFileType::IsOptionOffered(folder, CDialogPageFileType::kOptionDefaultMenu));
    EXPECT_FALSE(CDialogPageFileType::IsOptionOffered(folder, CDialogPageFileType::kOptionDefaultIcon));
}

TEST_F(FileTypePageTest, UncheckingAGroupClearsItsTypesAndApplyRemovesThem)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kPageTemplate, nullptr, &environment);
    ASSERT_EQ(page.GetHelper().GetWorkingList().GetCount(), 3);
    ASSERT_EQ(Working(page, m_class).GetShowContextMenu(), 1);
    const int result = Run(
        page, {
                  [](HWND sheet) {
                      HWND tree = GetDlgItem(PageOf(sheet), IDC_FILETYPE_TREE);
                      HTREEITEM group = TreeView_GetRoot(tree);
                      ASSERT_NE(group, nullptr);
                      // The first type wants everything; the second not the default verb, so the
                      // group as a whole is not checked.
                      EXPECT_EQ(TreeView_GetCheckState(tree, TreeView_GetChild(tree, group)), 1u);
                      EXPECT_EQ(TreeView_GetCheckState(tree, group), 0u);
                      TreeView_SetCheckState(tree, group, FALSE);
                      PostMessageW(PageOf(sheet), CDialogPageFileType::kApplyMarkMessage, 0,
                                   reinterpret_cast<LPARAM>(group));
                  },
                  [](HWND sheet) { CheckDlgButton(PageOf(sheet), IDC_FILETYPE_AUTO_CREATE, BST_UNCHECKED); },
                  [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); },
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(page.IsChanged());
    EXPECT_EQ(page.GetAutoCreate(), 0);
    EXPECT_EQ(Working(page, m_ext1).GetShowContextMenu(), 0);
    EXPECT_EQ(Working(page, m_ext1).GetDefaultIcon(), 0);
    EXPECT_EQ(Working(page, m_ext2).GetShowContextMenu(), 0);
    EXPECT_EQ(Working(page, m_class).GetShowContextMenu(), 1) << "another group";

    ASSERT_TRUE(page.ApplyRegistry());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Verb(m_class)));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"ShowContextMenu"), 0u);
}

TEST_F(FileTypePageTest, RestoreBringsBackTheProposedChoicesAndApplyPortableOnlySavesThem)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kPageTemplate, nullptr, &environment);
    Working(page, m_ext1).SetShowContextMenu(0);
    Working(page, m_ext1).SetDefaultMenu(0);
    const int result =
        Run(page, {
                      [](HWND sheet) { CDialogAutoCloser::Press(PageOf(sheet), IDC_FILETYPE_RESTORE); },
                      [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); },
                  });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(page.IsChanged());
    EXPECT_EQ(Working(page, m_ext1).GetShowContextMenu(), 1);
    EXPECT_EQ(Working(page, m_ext1).GetDefaultMenu(), 1);
    EXPECT_EQ(page.GetAutoCreate(), 1);
    ASSERT_TRUE(page.ApplyPortable());
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"DefaultMenu"), 1u);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
    EXPECT_EQ(page.GetIconChanges(), 0);
}

} // namespace
