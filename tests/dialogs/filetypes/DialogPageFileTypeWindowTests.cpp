// The File Types page in a real property sheet over fake services; a driver
// takes one step per timer tick against the sheet, so nothing waits for a
// person. Clicks are posted to the tree at the spot the control itself
// reports for the check mark, the icon or the label.
#include "base/core/Platform.h"

#include "operations/associations/AssociationTestSupport.h"
#include "base/system/Module.h"
#include "dialogs/filetypes/DialogPageFileType.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "support/ProgramModule.h"
#include "support/SheetDriver.h"
#include "support/TestCanvas.h"
#include "support/DialogAutoCloser.h"
#include "window/dialogs/PropertySheet.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace test;

constexpr UINT kFileTypePageTemplate = 365;

HWND FileTypeSheetPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND FileTypeSheetTree(HWND sheet)
{
    return GetDlgItem(FileTypeSheetPage(sheet), IDC_FILETYPE_TREE);
}

std::wstring FileTypeItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[260] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 260;
    TreeView_GetItem(tree, &data);
    return text;
}

// The child of parent (TVI_ROOT: a group) whose text starts with prefix.
HTREEITEM FileTypeFindChild(HWND tree, HTREEITEM parent, const std::wstring& prefix)
{
    HTREEITEM child = parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    for (; child != nullptr; child = TreeView_GetNextSibling(tree, child)) {
        if (FileTypeItemText(tree, child).compare(0, prefix.size(), prefix) == 0)
            return child;
    }
    return nullptr;
}

void FileTypeExpandAll(HWND tree, HTREEITEM parent = TVI_ROOT)
{
    HTREEITEM child = parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    for (; child != nullptr; child = TreeView_GetNextSibling(tree, child)) {
        TreeView_Expand(tree, child, TVE_EXPAND);
        FileTypeExpandAll(tree, child);
    }
}

// Posts a left click at the first spot of the item's row that the tree
// hit-tests as part (TVHT_ONITEMSTATEICON, TVHT_ONITEMICON, TVHT_ONITEMLABEL).
bool FileTypePostClick(HWND tree, HTREEITEM item, UINT part)
{
    RECT row{};
    *reinterpret_cast<HTREEITEM*>(&row) = item;
    if (!SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row)))
        return false;
    const int y = (row.top + row.bottom) / 2;
    for (int x = row.left; x < row.right; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        if (TreeView_HitTest(tree, &hit) == item && (hit.flags & part) != 0) {
            PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            return true;
        }
    }
    return false;
}

int FileTypeMark(HWND tree, HTREEITEM item)
{
    return item != nullptr ? CDialogPageFileType::GetMark(tree, item) : -9;
}

constexpr int kNo = CDialogPageFileType::kMarkUnchecked;
constexpr int kYes = CDialogPageFileType::kMarkChecked;
constexpr int kPartly = CDialogPageFileType::kMarkPartly;

// One type's three choices: verb, default verb, icon.
struct FileTypeChoices
{
    int verb;
    int defaultMenu;
    int icon;
    bool operator==(const FileTypeChoices&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileTypeChoices& choices)
{
    return out << "{" << choices.verb << "," << choices.defaultMenu << "," << choices.icon << "}";
}

// Two picture types in one group (the first with an icon, the second
// without) and a folder class in a group of its own.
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
    void Set(CDialogPageFileType& page, const std::wstring& extension, FileTypeChoices choices)
    {
        CFileTypeRegister& record = Working(page, extension);
        record.SetShowContextMenu(choices.verb);
        record.SetDefaultMenu(choices.defaultMenu);
        record.SetDefaultIcon(choices.icon);
    }
    FileTypeChoices Get(CDialogPageFileType& page, const std::wstring& extension)
    {
        CFileTypeRegister& record = Working(page, extension);
        return {record.GetShowContextMenu(), record.GetDefaultMenu(), record.GetDefaultIcon()};
    }
    // The label prefix of a type's node: its extension in capitals.
    static std::wstring Label(const std::wstring& extension)
    {
        std::wstring label = extension[0] == L'.' ? extension.substr(1) : extension;
        for (wchar_t& c : label)
            c = static_cast<wchar_t>(towupper(c));
        return label + L" (";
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

TEST_F(FileTypePageTest, TheTreeGroupsTypesByDescriptionAndOffersOnlyTheirOptions)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    const std::wstring ext1 = Label(m_ext1);
    const std::wstring ext2 = Label(m_ext2);
    const std::wstring folder = Label(m_class);
    Run(page, {
                  [&](HWND sheet) {
                      HWND tree = FileTypeSheetTree(sheet);
                      HTREEITEM pictures = TreeView_GetRoot(tree);
                      ASSERT_NE(pictures, nullptr);
                      EXPECT_EQ(FileTypeItemText(tree, pictures), L"Pictures");
                      EXPECT_NE(TreeView_GetItemState(tree, pictures, TVIS_EXPANDED) & TVIS_EXPANDED, 0u)
                          << "the first group opens expanded";
                      HTREEITEM folders = TreeView_GetNextSibling(tree, pictures);
                      ASSERT_NE(folders, nullptr);
                      EXPECT_EQ(FileTypeItemText(tree, folders), L"Folders");
                      EXPECT_EQ(TreeView_GetNextSibling(tree, folders), nullptr);

                      struct
                      {
                          HTREEITEM group;
                          const std::wstring& label;
                          std::vector<std::wstring> options;
                      } const types[] = {
                          {pictures,
                           ext1,
                           {L"Show context menu", L"Open with this program by default", L"Associate icon"}},
                          {pictures, ext2, {L"Show context menu", L"Open with this program by default"}},
                          {folders, folder, {L"Show context menu"}},
                      };
                      for (const auto& type : types) {
                          HTREEITEM item = FileTypeFindChild(tree, type.group, type.label);
                          ASSERT_NE(item, nullptr) << std::string(type.label.begin(), type.label.end());
                          EXPECT_EQ(FileTypeItemText(tree, item).back(), L')');
                          std::vector<std::wstring> options;
                          for (HTREEITEM option = TreeView_GetChild(tree, item); option != nullptr;
                               option = TreeView_GetNextSibling(tree, option))
                              options.push_back(FileTypeItemText(tree, option));
                          EXPECT_EQ(options, type.options);
                      }
                  },
                  [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); },
              });
    EXPECT_FALSE(page.IsChanged());
}

// The marks are the module's check-box icons (the picture set's plain ones
// here), not boxes the page draws itself: clear at the corners, white when
// unchecked, a dark tick when checked and a blue square when partly checked.
// State image 0 is unused: each mark shows image mark + 1.
TEST_F(FileTypePageTest, TheMarksAreTheModulesCheckBoxIcons)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    constexpr uint32_t kBehind = 0xFF00FF;
    struct
    {
        int image;
        uint32_t centre;
    } const marks[] = {{kNo + 1, 0xFFFFFF}, {kYes + 1, 0x141414}, {kPartly + 1, 0x285AC8}};
    int count = -1;
    std::vector<std::pair<uint32_t, uint32_t>> drawn;
    Run(page, {[&](HWND sheet) {
            HIMAGELIST states = TreeView_GetImageList(FileTypeSheetTree(sheet), TVSIL_STATE);
            count = states != nullptr ? ImageList_GetImageCount(states) : -1;
            for (const auto& mark : marks) {
                test::Canvas canvas(16, 16, 32, kBehind);
                if (states != nullptr)
                    ImageList_Draw(states, mark.image, canvas.Dc(), 0, 0, ILD_NORMAL);
                drawn.emplace_back(canvas.At(0, 0), canvas.At(8, 8));
            }
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }});
    EXPECT_EQ(count, 4);
    ASSERT_EQ(drawn.size(), std::size(marks));
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].first, kBehind) << marks[i].image;
        EXPECT_EQ(drawn[i].second, marks[i].centre) << marks[i].image;
    }
}

// The marks at every level for choices set before the page opens.
TEST_F(FileTypePageTest, MarksAreCheckedPartlyOrUncheckedFromTheChoicesUp)
{
    struct Case
    {
        const char* name;
        FileTypeChoices ext1;
        FileTypeChoices ext2;
        int group;
        int type1;
        int type2;
        std::vector<int> options1; // verb, default, icon of the first type
    } const cases[] = {
        {"all on", {1, 1, 1}, {1, 1, 0}, kYes, kYes, kYes, {kYes, kYes, kYes}},
        {"some", {1, 0, 1}, {0, 0, 0}, kPartly, kPartly, kNo, {kYes, kNo, kYes}},
        {"none", {0, 0, 0}, {0, 0, 0}, kNo, kNo, kNo, {kNo, kNo, kNo}},
        // A default kept without its verb does not count as checked.
        {"default without verb", {0, 1, 0}, {1, 1, 0}, kPartly, kNo, kYes, {kNo, kNo, kNo}},
        {"one type all, one none", {1, 1, 1}, {0, 0, 0}, kPartly, kYes, kNo, {kYes, kYes, kYes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CAssociationEnvironment environment = Env();
        CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
        Set(page, m_ext1, c.ext1);
        Set(page, m_ext2, c.ext2);
        int group = -1;
        int type1 = -1;
        int type2 = -1;
        int folders = -1;
        std::vector<int> options1;
        Run(page, {
                      [&](HWND sheet) {
                          HWND tree = FileTypeSheetTree(sheet);
                          HTREEITEM pictures = TreeView_GetRoot(tree);
                          group = FileTypeMark(tree, pictures);
                          HTREEITEM first = FileTypeFindChild(tree, pictures, Label(m_ext1));
                          type1 = FileTypeMark(tree, first);
                          type2 = FileTypeMark(tree, FileTypeFindChild(tree, pictures, Label(m_ext2)));
                          folders = FileTypeMark(tree, TreeView_GetNextSibling(tree, pictures));
                          for (HTREEITEM option = TreeView_GetChild(tree, first); option != nullptr;
                               option = TreeView_GetNextSibling(tree, option))
                              options1.push_back(FileTypeMark(tree, option));
                      },
                      [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); },
                  });
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(type1, c.type1);
        EXPECT_EQ(type2, c.type2);
        EXPECT_EQ(options1, c.options1);
        EXPECT_EQ(folders, kYes) << "the folder class's verb is on by default";
        EXPECT_FALSE(page.IsChanged()) << "opening changes nothing";
    }
}

// Clicks on the parts of the tree's items, from set choices: what the
// choices and the marks become and whether the page counts as changed.
TEST_F(FileTypePageTest, ClicksApplyMarksDownTheTreeWithinTheChoiceRules)
{
    enum Target
    {
        kGroup,
        kType1,
        kVerb1,
        kDefault1,
        kIcon1,
    };
    struct Click
    {
        Target target;
        UINT part;
    };
    struct Case
    {
        const char* name;
        FileTypeChoices ext1;
        FileTypeChoices ext2;
        std::vector<Click> clicks;
        FileTypeChoices ext1After;
        FileTypeChoices ext2After;
        int groupAfter;
        int defaultMarkAfter;
        bool changed;
    } const cases[] = {
        {"a partly checked group checks everything below it",
         {1, 0, 0},
         {0, 0, 0},
         {{kGroup, TVHT_ONITEMSTATEICON}},
         {1, 1, 1},
         {1, 1, 0},
         kYes,
         kYes,
         true},
        {"a checked group clears everything below it",
         {1, 1, 1},
         {1, 1, 0},
         {{kGroup, TVHT_ONITEMSTATEICON}},
         {0, 0, 0},
         {0, 0, 0},
         kNo,
         kNo,
         true},
        {"a type's mark sets only that type",
         {0, 0, 0},
         {0, 0, 0},
         {{kType1, TVHT_ONITEMSTATEICON}},
         {1, 1, 1},
         {0, 0, 0},
         kPartly,
         kYes,
         true},
        {"a type's label is no toggle",
         {0, 0, 0},
         {0, 0, 0},
         {{kType1, TVHT_ONITEMLABEL}},
         {0, 0, 0},
         {0, 0, 0},
         kNo,
         kNo,
         false},
        {"the default is refused while the verb is off",
         {0, 0, 1},
         {0, 0, 0},
         {{kDefault1, TVHT_ONITEMLABEL}},
         {0, 0, 1},
         {0, 0, 0},
         kPartly,
         kNo,
         true},
        {"the default follows the verb when it is on",
         {1, 0, 0},
         {0, 0, 0},
         {{kDefault1, TVHT_ONITEMSTATEICON}},
         {1, 1, 0},
         {0, 0, 0},
         kPartly,
         kYes,
         true},
        {"clearing the verb clears the default and checking it does not bring it back",
         {1, 1, 1},
         {1, 1, 0},
         {{kVerb1, TVHT_ONITEMSTATEICON}, {kVerb1, TVHT_ONITEMLABEL}},
         {1, 0, 1},
         {1, 1, 0},
         kPartly,
         kNo,
         true},
        {"an option toggles from its icon",
         {1, 1, 1},
         {1, 1, 0},
         {{kIcon1, TVHT_ONITEMICON}},
         {1, 1, 0},
         {1, 1, 0},
         kPartly,
         kYes,
         true},
        {"a change taken back still leaves the page changed",
         {1, 1, 1},
         {1, 1, 0},
         {{kIcon1, TVHT_ONITEMLABEL}, {kIcon1, TVHT_ONITEMLABEL}},
         {1, 1, 1},
         {1, 1, 0},
         kYes,
         kYes,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CAssociationEnvironment environment = Env();
        CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
        Set(page, m_ext1, c.ext1);
        Set(page, m_ext2, c.ext2);
        auto find = [&](HWND tree, Target target) -> HTREEITEM {
            HTREEITEM group = TreeView_GetRoot(tree);
            HTREEITEM type = FileTypeFindChild(tree, group, Label(m_ext1));
            switch (target) {
            case kGroup:
                return group;
            case kType1:
                return type;
            case kVerb1:
                return FileTypeFindChild(tree, type, L"Show context menu");
            case kDefault1:
                return FileTypeFindChild(tree, type, L"Open with this program by default");
            case kIcon1:
                return FileTypeFindChild(tree, type, L"Associate icon");
            }
            return nullptr;
        };
        std::vector<CSheetDriver::Step> steps;
        steps.push_back([](HWND sheet) { FileTypeExpandAll(FileTypeSheetTree(sheet)); });
        for (const Click& click : c.clicks)
            steps.push_back([&, click](HWND sheet) {
                HWND tree = FileTypeSheetTree(sheet);
                EXPECT_TRUE(FileTypePostClick(tree, find(tree, click.target), click.part));
            });
        int group = -1;
        int defaultMark = -1;
        steps.push_back([&](HWND sheet) {
            HWND tree = FileTypeSheetTree(sheet);
            group = FileTypeMark(tree, find(tree, kGroup));
            defaultMark = FileTypeMark(tree, find(tree, kDefault1));
        });
        steps.push_back([](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); });
        EXPECT_EQ(Run(page, std::move(steps)), IDOK);
        EXPECT_EQ(Get(page, m_ext1), c.ext1After);
        EXPECT_EQ(Get(page, m_ext2), c.ext2After);
        EXPECT_EQ(group, c.groupAfter);
        EXPECT_EQ(defaultMark, c.defaultMarkAfter);
        EXPECT_EQ(page.IsChanged() != 0, c.changed);
        EXPECT_EQ(Working(page, m_class).GetShowContextMenu(), 1) << "another group";
    }
}

TEST_F(FileTypePageTest, SpaceSwapsACheckedOrUncheckedMarkAndLeavesAPartlyOne)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    Set(page, m_ext1, {1, 1, 1});
    Set(page, m_ext2, {0, 0, 0});
    auto press = [](HWND tree, HTREEITEM item) {
        TreeView_SelectItem(tree, item);
        PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
        PostMessageW(tree, WM_KEYUP, VK_SPACE, 0xC0000000);
    };
    int groupAfterSpace = -1;
    Run(page, {
                  [&](HWND sheet) {
                      // The group is partly checked: space leaves it so.
                      HWND tree = FileTypeSheetTree(sheet);
                      press(tree, TreeView_GetRoot(tree));
                  },
                  [&](HWND sheet) {
                      HWND tree = FileTypeSheetTree(sheet);
                      groupAfterSpace = FileTypeMark(tree, TreeView_GetRoot(tree));
                      press(tree, FileTypeFindChild(tree, TreeView_GetRoot(tree), Label(m_ext1)));
                  },
                  [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); },
              });
    EXPECT_EQ(groupAfterSpace, kPartly);
    EXPECT_EQ(Get(page, m_ext1), (FileTypeChoices{0, 0, 0}));
    EXPECT_EQ(Get(page, m_ext2), (FileTypeChoices{0, 0, 0}));
    EXPECT_TRUE(page.IsChanged());
}

TEST_F(FileTypePageTest, UncheckingAGroupClearsItsTypesAndApplyRemovesThem)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    ASSERT_EQ(page.GetHelper().GetWorkingList().GetCount(), 3);
    ASSERT_EQ(Working(page, m_class).GetShowContextMenu(), 1);
    const int result =
        Run(page, {
                      [](HWND sheet) {
                          HWND tree = FileTypeSheetTree(sheet);
                          HTREEITEM group = TreeView_GetRoot(tree);
                          ASSERT_NE(group, nullptr);
                          // The first type wants everything; the second not the default verb, so the
                          // group as a whole is partly checked.
                          EXPECT_EQ(TreeView_GetCheckState(tree, TreeView_GetChild(tree, group)), 1u);
                          EXPECT_EQ(TreeView_GetCheckState(tree, group), 2u);
                          TreeView_SetCheckState(tree, group, FALSE);
                          PostMessageW(FileTypeSheetPage(sheet), CDialogPageFileType::kApplyMarkMessage, 0,
                                       reinterpret_cast<LPARAM>(group));
                      },
                      [](HWND sheet) {
                          CheckDlgButton(FileTypeSheetPage(sheet), IDC_FILETYPE_AUTO_CREATE, BST_UNCHECKED);
                      },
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

    ASSERT_TRUE(page.UnregisterAll());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(m_class)));
}

TEST_F(FileTypePageTest, RestoreBringsBackTheProposedChoicesAndApplyPortableOnlySavesThem)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    Set(page, m_ext1, {0, 0, 0});
    int groupAfterRestore = -1;
    const int result =
        Run(page,
            {
                [](HWND sheet) { CDialogAutoCloser::Press(FileTypeSheetPage(sheet), IDC_FILETYPE_RESTORE); },
                [&](HWND sheet) {
                    HWND tree = FileTypeSheetTree(sheet);
                    groupAfterRestore = FileTypeMark(tree, TreeView_GetRoot(tree));
                },
                [](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); },
            });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(page.IsChanged()) << "Restore alone marks the page changed, so the owner writes";
    EXPECT_EQ(Get(page, m_ext1), (FileTypeChoices{1, 1, 1}));
    EXPECT_EQ(groupAfterRestore, kPartly) << "the second type is proposed without its default";
    EXPECT_EQ(page.GetAutoCreate(), 1);
    ASSERT_TRUE(page.ApplyPortable());
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"DefaultMenu"), 1u);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
    EXPECT_EQ(page.GetIconChanges(), 0);
}

TEST_F(FileTypePageTest, ARegistryThatRefusesTheVerbMakesApplyRegistryFail)
{
    const CAssociationEnvironment environment = Env();
    CDialogPageFileType page(&test::ProgramModule(), kFileTypePageTemplate, nullptr, &environment);
    m_faults.Fail(IRegistryFaults::kWrite, L"\\shell");
    EXPECT_FALSE(page.ApplyRegistry());
    EXPECT_GT(m_faults.hits, 0);
    m_faults.Clear();
    EXPECT_TRUE(page.ApplyRegistry()) << "the choices are still there to write";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Verb(m_class)));
}

} // namespace
