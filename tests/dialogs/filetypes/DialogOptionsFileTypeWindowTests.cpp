// The options sheet's File Types page: the auto-create box against the
// stored "RegisterContextMenu" and the page's enabling against the setting
// mode the Setting Mode page has chosen, in a real sheet.
#include "base/core/Platform.h"

#include "operations/associations/AssociationTestSupport.h"
#include "dialogs/filetypes/DialogOptionsFileType.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "support/ProgramModule.h"
#include "support/SheetDriver.h"
#include "window/dialogs/PropertySheet.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <vector>

namespace {

using namespace test;

HWND OptionsFileTypeShow(HWND sheet, int index)
{
    PropSheet_SetCurSel(sheet, nullptr, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Whether the tree, the auto-create box and Restore are all enabled (1),
// all disabled (0) or mixed (-1).
int OptionsFileTypeEnabled(HWND page)
{
    int enabled = 0;
    for (int id : {IDC_FILETYPE_TREE, IDC_FILETYPE_AUTO_CREATE, IDC_FILETYPE_RESTORE})
        enabled += IsWindowEnabled(GetDlgItem(page, id)) ? 1 : 0;
    return enabled == 3 ? 1 : enabled == 0 ? 0 : -1;
}

class OptionsFileTypePageTest : public AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        m_services.Add(L"Basic", {{m_ext1, L"Pictures", kFileTypeDefaultMenuByDefault, 2}});
    }
    int Run(std::vector<CPropertyPage*> pages, std::vector<CSheetDriver::Step> steps)
    {
        CPropertySheet sheet(&test::ProgramModule());
        for (CPropertyPage* page : pages)
            sheet.AddPage(page);
        test::CSheetDriver driver(std::move(steps));
        const int result = sheet.DoModal();
        EXPECT_FALSE(driver.Forced());
        return result;
    }
    int StoredAutoCreate()
    {
        int value = -1;
        return m_settings->ReadInt(nullptr, L"RegisterContextMenu", &value) != 0 ? value : -1;
    }
};

// What the box shows for the stored value, and what is stored after the
// sheet ends: OK writes the box's state whether it changed or not, Cancel
// writes nothing.
TEST_F(OptionsFileTypePageTest, OkWritesTheAutoCreateBoxAsRegisterContextMenu)
{
    struct Case
    {
        const char* name;
        int stored; // -1: none
        bool toggle;
        int button;
        bool shownChecked;
        int storedAfter;
    } const cases[] = {
        {"nothing stored opens checked", -1, false, PSBTN_OK, true, 1},
        {"a stored 0 opens unchecked and is written again", 0, false, PSBTN_OK, false, 0},
        {"unchecking writes 0", 1, true, PSBTN_OK, true, 0},
        {"checking writes 1", 0, true, PSBTN_OK, false, 1},
        {"cancel writes nothing", -1, true, PSBTN_CANCEL, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings->DeleteValue(nullptr, L"RegisterContextMenu");
        if (c.stored >= 0)
            m_settings->WriteInt(nullptr, L"RegisterContextMenu", c.stored);
        const CAssociationEnvironment environment = Env();
        CDialogOptionsFileType page({}, &test::ProgramModule(), &environment);
        bool shownChecked = false;
        const int button = c.button;
        const bool toggle = c.toggle;
        Run({&page}, {
                         [&](HWND sheet) {
                             HWND window = OptionsFileTypeShow(sheet, 0);
                             shownChecked =
                                 IsDlgButtonChecked(window, IDC_FILETYPE_AUTO_CREATE) == BST_CHECKED;
                             if (toggle)
                                 CheckDlgButton(window, IDC_FILETYPE_AUTO_CREATE,
                                                shownChecked ? BST_UNCHECKED : BST_CHECKED);
                         },
                         [button](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, button, 0); },
                     });
        EXPECT_EQ(shownChecked, c.shownChecked);
        EXPECT_EQ(StoredAutoCreate(), c.storedAfter);
        if (c.storedAfter >= 0) {
            EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"RegisterContextMenu"),
                      static_cast<DWORD>(c.storedAfter))
                << "in the settings root of the registry store";
        }
        EXPECT_FALSE(page.IsChanged()) << "the box is no choice of a type";
    }
}

TEST_F(OptionsFileTypePageTest, ThePageIsDisabledOnActivationWhilePortableModeIsChosen)
{
    int chosenMode = kSettingModePortable;
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType other(&test::ProgramModule(), 365, nullptr, &environment);
    CDialogOptionsFileType page([&chosenMode] { return chosenMode; }, &test::ProgramModule(), &environment);
    std::vector<int> seen;
    Run({&other, &page},
        {
            [&](HWND sheet) { seen.push_back(OptionsFileTypeEnabled(OptionsFileTypeShow(sheet, 1))); },
            [&](HWND sheet) {
                OptionsFileTypeShow(sheet, 0);
                chosenMode = kSettingModeRegistry;
            },
            [&](HWND sheet) { seen.push_back(OptionsFileTypeEnabled(OptionsFileTypeShow(sheet, 1))); },
            [&](HWND sheet) {
                OptionsFileTypeShow(sheet, 0);
                chosenMode = kSettingModeLocal;
            },
            [&](HWND sheet) { seen.push_back(OptionsFileTypeEnabled(OptionsFileTypeShow(sheet, 1))); },
            [&](HWND sheet) {
                OptionsFileTypeShow(sheet, 0);
                chosenMode = kSettingModePortable;
            },
            [&](HWND sheet) { seen.push_back(OptionsFileTypeEnabled(OptionsFileTypeShow(sheet, 1))); },
            [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); },
        });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(OptionsFileTypePageTest, WithoutAModeChoiceThePageIsNeverDisabled)
{
    const CAssociationEnvironment environment = Env();
    CDialogOptionsFileType page({}, &test::ProgramModule(), &environment);
    int enabled = -2;
    Run({&page}, {
                     [&](HWND sheet) { enabled = OptionsFileTypeEnabled(OptionsFileTypeShow(sheet, 0)); },
                     [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); },
                 });
    EXPECT_EQ(enabled, 1);
}

} // namespace
