#include "base/core/Platform.h"

#include "operations/explorers/ExplorerCatalog.h"
#include "dialogs/prompts/DialogControls.h"
#include "dialogs/prompts/Prompts.h"
#include "appcore/settings/AppContext.h"
#include "base/text/String.h"
#include "operations/selection/ItemSelection.h"
#include "services/model/WorkerInterfaces.h"
#include "support/DialogAutoCloser.h"
#include "support/TemplateDialog.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"
#include "support/TestWindows.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/FolderDialog.h"
#include "window/images/RelativePosition.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kCombo = 0x85;

using CTestDialog = test::CTemplateDialog;
using test::ReadCombo;
using test::StartTemplate;

// The four margin edits and the two alignment drop-downs.
void BuildMarginDialog(CDlgTemplate& dialogTemplate)
{
    StartTemplate(dialogTemplate);
    dialogTemplate.AddItem(10, 10, 40, 12, kMarginLeftId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(60, 10, 40, 12, kMarginTopId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(110, 10, 40, 12, kMarginRightId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(160, 10, 40, 12, kMarginBottomId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(10, 30, 80, 80, kVerticalAlignId, kChild | CBS_DROPDOWNLIST, kCombo, L"");
    dialogTemplate.AddItem(100, 30, 80, 80, kHorizontalAlignId, kChild | CBS_DROPDOWNLIST, kCombo, L"");
}

// The range group: three radio buttons and the from and to edits.
void BuildRangeDialog(CDlgTemplate& dialogTemplate)
{
    StartTemplate(dialogTemplate);
    dialogTemplate.AddItem(10, 10, 60, 10, kRangeAllId, kChild | WS_GROUP | BS_AUTORADIOBUTTON, kButton,
                           L"&All");
    dialogTemplate.AddItem(10, 22, 60, 10, kRangeSelectionId, kChild | BS_AUTORADIOBUTTON, kButton,
                           L"S&election");
    dialogTemplate.AddItem(10, 34, 60, 10, kRangePagesId, kChild | BS_AUTORADIOBUTTON, kButton, L"&Pages");
    dialogTemplate.AddItem(80, 34, 40, 12, kRangeFromId, kChild | WS_GROUP | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(130, 34, 40, 12, kRangeToId, kChild | ES_AUTOHSCROLL, kEdit, L"");
}

class CFilterCatalog final : public CExplorerCatalog
{
public:
    void CollectFilters(bool save, CString& filter) override
    {
        calls.push_back(save);
        filter = save ? saveFilter : openFilter;
    }
    CString openFilter;
    CString saveFilter;
    std::vector<bool> calls;
};

TEST(ComboControlsTest, FileTypesListTheDescriptionsAndSkipEmptyOnes)
{
    CDlgTemplate dialogTemplate;
    BuildMarginDialog(dialogTemplate);
    CTestDialog dialog(dialogTemplate);
    HWND combo = GetDlgItem(dialog, kHorizontalAlignId);
    CFilterCatalog catalog;
    catalog.openFilter = L"JPEG|*.jpg|||PNG|*.png|GIF|*.gif";
    catalog.saveFilter = L"BMP|*.bmp";

    CString filter;
    ASSERT_TRUE(FillFileTypeCombo(combo, true, &filter, &catalog));
    using Entries = std::vector<std::pair<std::wstring, LPARAM>>;
    EXPECT_EQ(ReadCombo(combo), (Entries{{L"JPEG", 0}, {L"PNG", 1}, {L"GIF", 2}}));
    EXPECT_STREQ(filter.GetText(), L"JPEG|*.jpg|||PNG|*.png|GIF|*.gif");

    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ASSERT_TRUE(FillFileTypeCombo(combo, false, nullptr, &catalog));
    EXPECT_EQ(ReadCombo(combo), (Entries{{L"BMP", 0}}));
    EXPECT_EQ(catalog.calls, (std::vector<bool>{false, true}));

    catalog.saveFilter = L"";
    filter = L"kept";
    EXPECT_FALSE(FillFileTypeCombo(combo, false, &filter, &catalog));
    EXPECT_STREQ(filter.GetText(), L"kept");
}

class CCountController final : public IImageController
{
public:
    explicit CCountController(int count) : m_count(count) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int GetCount() override { return m_count; }
    CImageItem* GetItem(int) override { return nullptr; }
    IImage* GetImage(int) override { return nullptr; }
    int Subscribe(CImageControllerObserver*) override { return -1; }
    int Unsubscribe(CImageControllerObserver*) override { return -1; }
    int Initialize() override { return 0; }
    int Uninitialize() override { return 0; }
    HWND GetOwnerWindow() override { return nullptr; }

private:
    int m_count;
};

class ItemSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        ASSERT_TRUE(m_parent.CreateHidden());
        // Only a view on the screen counts.
        ShowWindow(m_parent, SW_SHOWNA);
        m_list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 100, 100,
                                 m_parent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_list, nullptr);
        for (int index = 0; index < 40; ++index) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = index;
            item.pszText = const_cast<wchar_t*>(L"item");
            SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    void Select(std::initializer_list<int> positions)
    {
        for (int position : positions) {
            LVITEMW state{};
            state.stateMask = LVIS_SELECTED;
            state.state = LVIS_SELECTED;
            SendMessageW(m_list, LVM_SETITEMSTATE, position, reinterpret_cast<LPARAM>(&state));
        }
    }
    std::vector<int> Positions(const CItemSelection& selection)
    {
        std::vector<int> positions;
        for (int index = 0; index < selection.GetPositions().GetSize(); ++index)
            positions.push_back(selection.GetPositions().GetAt(index));
        return positions;
    }

    CTestWindow m_parent;
    HWND m_list = nullptr;
    CCountController m_controller{40};
};

TEST_F(ItemSelectionTest, WithoutAViewAllItemsAreTheScopeAndTheSelectionChoiceIsOff)
{
    CItemSelection selection;
    InitItemSelection(&m_controller, selection, nullptr);
    EXPECT_EQ(selection.GetKind(), CItemSelection::kKindAll);
    EXPECT_EQ(selection.GetAllowedRange().GetFirst(), 1);
    EXPECT_EQ(selection.GetAllowedRange().GetLast(), 40);
    EXPECT_EQ(selection.GetRange().GetFirst(), 1);
    EXPECT_EQ(selection.GetRange().GetLast(), 40);
    EXPECT_EQ(selection.GetFlags() & CItemSelection::kFlagNoSelection, CItemSelection::kFlagNoSelection);

    // A view with nothing selected, or a hidden one, changes nothing.
    InitItemSelection(&m_controller, selection, m_list);
    EXPECT_EQ(selection.GetFlags() & CItemSelection::kFlagNoSelection, CItemSelection::kFlagNoSelection);
    Select({3});
    ShowWindow(m_list, SW_HIDE);
    InitItemSelection(&m_controller, selection, m_list);
    EXPECT_EQ(selection.GetFlags() & CItemSelection::kFlagNoSelection, CItemSelection::kFlagNoSelection);
    EXPECT_TRUE(Positions(selection).empty());
}

TEST_F(ItemSelectionTest, OneSelectedItemIsRecordedAndSeveralBecomeTheScope)
{
    Select({7});
    CItemSelection one;
    InitItemSelection(&m_controller, one, m_list);
    EXPECT_EQ(one.GetKind(), CItemSelection::kKindAll);
    EXPECT_EQ(one.GetFlags() & CItemSelection::kFlagNoSelection, 0);
    EXPECT_EQ(Positions(one), std::vector<int>{7});

    Select({30, 2});
    CItemSelection several;
    InitItemSelection(&m_controller, several, m_list);
    EXPECT_EQ(several.GetKind(), CItemSelection::kKindSelected);
    EXPECT_EQ(Positions(several), (std::vector<int>{2, 7, 30}));
}

class RangeGroupTest : public ::testing::Test
{
protected:
    RangeGroupTest()
    {
        BuildRangeDialog(m_template);
        m_dialog = std::make_unique<CTestDialog>(m_template);
        m_selection.SetAllowedRange(CIndexRange(1, 10));
    }
    void ChoosePages(const wchar_t* from, const wchar_t* to)
    {
        CheckRadioButton(*m_dialog, kRangeAllId, kRangePagesId, kRangePagesId);
        m_dialog->SetText(kRangeFromId, from);
        m_dialog->SetText(kRangeToId, to);
    }
    // Runs GetRangeFromDialog and answers the error box's text, if one showed.
    bool ReadBack(std::wstring& shown)
    {
        CDialogAutoCloser closer([&shown](HWND box) {
            wchar_t text[512] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            shown = text;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        return GetRangeFromDialog(*m_dialog, m_selection);
    }

    CDlgTemplate m_template;
    std::unique_ptr<CTestDialog> m_dialog;
    CItemSelection m_selection;
};

TEST_F(RangeGroupTest, TheScopeIsWrittenIntoTheGroup)
{
    m_selection.SetKind(CItemSelection::kKindRange);
    m_selection.SetRange(CIndexRange(3, 8));
    SetSelectionScopeControls(*m_dialog, m_selection);
    EXPECT_EQ(IsDlgButtonChecked(*m_dialog, kRangePagesId), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(*m_dialog, kRangeAllId), BST_UNCHECKED);
    EXPECT_EQ(m_dialog->Text(kRangeFromId), L"3");
    EXPECT_EQ(m_dialog->Text(kRangeToId), L"8");
    EXPECT_EQ(m_dialog->Send(kRangeFromId, EM_GETLIMITTEXT), 9);
    EXPECT_EQ(m_dialog->Send(kRangeToId, EM_GETLIMITTEXT), 9);
}

TEST_F(RangeGroupTest, TheEditsFollowThePagesChoiceAndTheFlagsDisableTheirChoices)
{
    struct Case
    {
        int checked;
        int flags;
        bool edits;
        bool selection;
        bool pages;
    };
    const Case cases[] = {
        {kRangeAllId, 0, false, true, true},
        {kRangePagesId, 0, true, true, true},
        {kRangeAllId, CItemSelection::kFlagNoSelection, false, false, true},
        {kRangeSelectionId, CItemSelection::kFlagNoRange, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked * 10 + c.flags);
        for (int id : {kRangeSelectionId, kRangePagesId})
            EnableWindow(GetDlgItem(*m_dialog, id), TRUE);
        CheckRadioButton(*m_dialog, kRangeAllId, kRangePagesId, c.checked);
        m_selection.SetFlags(c.flags);
        EnableRangeControls(*m_dialog, m_selection);
        EXPECT_EQ(m_dialog->Enabled(kRangeFromId), c.edits);
        EXPECT_EQ(m_dialog->Enabled(kRangeToId), c.edits);
        EXPECT_EQ(m_dialog->Enabled(kRangeSelectionId), c.selection);
        EXPECT_EQ(m_dialog->Enabled(kRangePagesId), c.pages);
    }
}

TEST_F(RangeGroupTest, AllAndSelectionAreTakenAsTheKind)
{
    for (int id : {kRangeAllId, kRangeSelectionId}) {
        CheckRadioButton(*m_dialog, kRangeAllId, kRangePagesId, id);
        std::wstring shown;
        EXPECT_TRUE(ReadBack(shown));
        EXPECT_EQ(m_selection.GetKind(), id - kRangeAllId);
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(RangeGroupTest, AValidPageRangeIsStored)
{
    ChoosePages(L"2", L"9");
    std::wstring shown;
    ASSERT_TRUE(ReadBack(shown));
    EXPECT_EQ(m_selection.GetKind(), CItemSelection::kKindRange);
    EXPECT_EQ(m_selection.GetRange().GetFirst(), 2);
    EXPECT_EQ(m_selection.GetRange().GetLast(), 9);
    EXPECT_TRUE(shown.empty());
}

TEST_F(RangeGroupTest, BadRangesAreRefusedWithTheirMessage)
{
    const std::wstring outside = L"The page number is not in the range. Enter a number between 1 and 10.";
    const std::wstring reversed = L"The 'From' value cannot be greater than 'To' value.";
    struct Case
    {
        const wchar_t* from;
        const wchar_t* to;
        const std::wstring* message;
    };
    const Case cases[] = {
        {L"3", L"2", &reversed},       {L"0", L"5", &outside}, {L"5", L"11", &outside},
        {L"abc", L"5", &outside},      {L"", L"", &outside},   {L"-2", L"4", &outside},
        {L"99999999", L"1", &outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.from) + L"-" + c.to);
        m_selection.SetKind(CItemSelection::kKindAll);
        m_selection.SetRange(CIndexRange(4, 4));
        ChoosePages(c.from, c.to);
        std::wstring shown;
        EXPECT_FALSE(ReadBack(shown));
        EXPECT_EQ(shown, *c.message);
        EXPECT_EQ(m_selection.GetKind(), CItemSelection::kKindAll);
        EXPECT_EQ(m_selection.GetRange().GetFirst(), 4);
    }
}

TEST_F(RangeGroupTest, ADialogWithoutTheGroupIsRefusedQuietly)
{
    CDlgTemplate empty;
    StartTemplate(empty);
    CTestDialog dialog(empty);
    std::wstring shown;
    m_selection.SetKind(CItemSelection::kKindSelected);
    EXPECT_FALSE(GetRangeFromDialog(dialog, m_selection));
    EXPECT_EQ(m_selection.GetKind(), CItemSelection::kKindSelected);
}

// The shell's folder browser played: it reports where it was told to start
// and answers a folder or nothing.
struct CBrowsePlay
{
    CTestWindow* window = nullptr;
    std::vector<std::wstring> startedAt;
    std::wstring title;
    CString answer;
};
CBrowsePlay* g_play = nullptr;

PIDLIST_ABSOLUTE WINAPI PlayBrowse(BROWSEINFOW* info)
{
    g_play->title = info->lpszTitle != nullptr ? info->lpszTitle : L"";
    info->lpfn(g_play->window->GetHandle(), BFFM_INITIALIZED, 0, info->lParam);
    PIDLIST_ABSOLUTE item = nullptr;
    if (!g_play->answer.IsEmpty())
        SHParseDisplayName(g_play->answer, nullptr, &item, 0, nullptr);
    return item;
}

class BrowseForFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(m_window.CreateHidden());
        m_window.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message == BFFM_SETSELECTIONW && wParam != FALSE) {
                m_play.startedAt.push_back(reinterpret_cast<const wchar_t*>(lParam));
                result = 1;
                return true;
            }
            return false;
        };
        m_play.window = &m_window;
        g_play = &m_play;
        m_previous = CFolderDialog::SetBrowseFunction(&PlayBrowse);
        ASSERT_EQ(m_settings.OpenStore(), 1);
        m_first = Folder(L"first");
        m_second = Folder(L"second");
    }
    void TearDown() override
    {
        CFolderDialog::SetBrowseFunction(m_previous);
        g_play = nullptr;
        CoUninitialize();
    }
    CString Folder(const wchar_t* name)
    {
        CString path = m_temp / name;
        CreateDirectoryW(path, nullptr);
        return path;
    }

    test::CTempFolder m_temp;
    test::CTestRegistryRoot m_root{L"browse"};
    CAppContext m_settings{m_temp / L"none.xml", m_root.Path()};
    CTestWindow m_window;
    CBrowsePlay m_play;
    CFolderDialog::BrowseFunction m_previous = nullptr;
    CString m_first;
    CString m_second;
};

TEST_F(BrowseForFolderTest, AnEmptyFolderStartsAtTheRememberedOneAndAChoiceIsRemembered)
{
    m_settings.SetCurrentDirectory(m_first);
    m_play.answer = m_second;

    CString folder;
    ASSERT_TRUE(BrowseForFolder(m_window, folder, nullptr, &m_settings));
    EXPECT_STREQ(folder.GetText(), m_second.GetText());
    EXPECT_STREQ(m_settings.GetCurrentDirectory().GetText(), m_second.GetText());
    EXPECT_EQ(m_play.title, L"Please select a folder below.");

    CString next;
    m_play.answer = m_first;
    ASSERT_TRUE(BrowseForFolder(m_window, next, L"Where to?", &m_settings));
    ASSERT_EQ(m_play.startedAt.size(), 2u);
    EXPECT_EQ(m_play.startedAt[0], std::wstring(m_first.GetText()));
    EXPECT_EQ(m_play.startedAt[1], std::wstring(m_second.GetText()));
    EXPECT_EQ(m_play.title, L"Where to?");
}

TEST_F(BrowseForFolderTest, AGivenFolderIsTheStartAndACancelChangesNothing)
{
    m_settings.SetCurrentDirectory(m_first);
    CString folder = m_second;
    m_play.answer = L"";

    EXPECT_FALSE(BrowseForFolder(m_window, folder, nullptr, &m_settings));
    EXPECT_STREQ(folder.GetText(), m_second.GetText());
    EXPECT_STREQ(m_settings.GetCurrentDirectory().GetText(), m_first.GetText());
    ASSERT_EQ(m_play.startedAt.size(), 1u);
    EXPECT_EQ(m_play.startedAt[0], std::wstring(m_second.GetText()));
}

TEST(PopupMenuTest, AMenuTheResourcesLackShowsNothingAndAnswersZero)
{
    CTestWindow owner;
    ASSERT_TRUE(owner.CreateHidden());
    EXPECT_EQ(TrackPopupMenuResource(64123, 0, 0, POINT{10, 10}, owner, TPM_RETURNCMD, true), 0);
    EXPECT_EQ(TrackPopupMenuResourceAt(64123, POINT{10, 10}, owner, TPM_RETURNCMD), 0);
    EXPECT_EQ(TrackToolBarDropDownMenu(owner, nullptr, 64123, 0, 0), 0);
}

TEST(PopupMenuTest, RedundantSeparatorsGoAtEveryLevel)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(sub, MF_STRING, 20, L"x");
    AppendMenuW(sub, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 1, L"a");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"sub");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);

    StripRedundantSeparators(menu);

    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 1u);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    ASSERT_EQ(GetMenuItemCount(sub), 1);
    EXPECT_EQ(GetMenuItemID(sub, 0), 20u);
    DestroyMenu(menu);
    // Not a menu: nothing happens.
    StripRedundantSeparators(reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x4321)));
    StripRedundantSeparators(nullptr);
}

TEST(ProcessorOptionsTest, ANullServiceAnswersZero)
{
    EXPECT_EQ(ShowProcessorOptions(nullptr, nullptr, nullptr), 0);
}

} // namespace
