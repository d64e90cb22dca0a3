// The batch jobs' sheets and wizards driven as a user would, and the batch
// commands around them: what is copied back after OK or Finish, what keeps
// a page open, and which runs follow.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "dialogs/batch/BatchCommands.h"
#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/BatchDialogs.h"
#include "dialogs/FakeProcessorSteps.h"
#include "dialogs/settings/DialogTransformation.h"
#include "operations/selection/ItemSelection.h"
#include "support/DialogAutoCloser.h"
#include "support/TestRegistry.h"
#include "support/TestWindows.h"
#include "support/ProgramModule.h"
#include "support/PumpMessages.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"
#include "window/dialogs/FolderDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

HWND Page(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void SetField(HWND sheet, int id, const wchar_t* text)
{
    // An editable list is typed into through its edit box, and tells the
    // page its text changed, as it does when a user types.
    const HWND page = Page(sheet);
    const HWND control = GetDlgItem(page, id);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    SetWindowTextW(control, text);
    if (_wcsicmp(className, L"ComboBox") == 0)
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(control));
}

void Click(HWND sheet, int id)
{
    SendMessageW(GetDlgItem(Page(sheet), id), BM_CLICK, 0, 0);
}

bool IsEnabled(HWND sheet, int id)
{
    return IsWindowEnabled(GetDlgItem(Page(sheet), id)) != FALSE;
}

// The save filters the convert sheets list: entries 0 to 2 give jpe, png
// and no extension at all.
constexpr wchar_t kSaveFilters[] =
    L"JPEG image|*.jpg;*.jpeg;*.jpe|Portable Network Graphics|*.png|All files|*.*";

// Sets fields, presses OK or Finish; when the sheet is still there a tick
// later, records that and cancels.
struct SheetScript
{
    std::vector<std::pair<int, std::wstring>> fields;
    std::vector<int> clicks;
    // Runs on the current page after the fields are set.
    std::function<void(HWND page)> act;
    bool finish = false;
    bool stayedOpen = false;
    std::vector<int> disabled;
    int step = 0;

    void operator()(HWND sheet)
    {
        if (step++ == 0) {
            for (const auto& field : fields)
                SetField(sheet, field.first, field.second.c_str());
            if (act)
                act(Page(sheet));
            for (int id : clicks) {
                // A user cannot press a disabled button.
                if (!IsEnabled(sheet, id))
                    disabled.push_back(id);
                else
                    Click(sheet, id);
            }
            PropSheet_PressButton(sheet, finish ? PSBTN_FINISH : PSBTN_OK);
            return;
        }
        stayedOpen = true;
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
    }
};

int RunScripted(CDialog& dialog, SheetScript& script)
{
    CDialogAutoCloser closer([&](HWND sheet) { script(sheet); }, true);
    return dialog.DoModal();
}

CModule* Module()
{
    return &test::ProgramModule();
}

// The boxes the pages show, recorded, with a scripted answer to questions.
std::vector<std::wstring> g_boxes;
int g_questionAnswer = IDYES;

int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT flags)
{
    g_boxes.emplace_back(text != nullptr ? text : L"");
    return (flags & MB_YESNO) == MB_YESNO ? g_questionAnswer : IDOK;
}

// Moves the quality slider as a drag ending there does.
void MoveQuality(HWND page, int position)
{
    const HWND slider = GetDlgItem(page, IDC_BATCH_FIELD3);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

TEST(BatchSheets, ConvertCopiesTheFieldsAndTheScopeBackAfterOk)
{
    test::CTempFolder folder;
    CDialogBatchConvertOption sheet(nullptr, Module());
    sheet.SetSaveFilters(kSaveFilters);
    sheet.GetOptions().selection.GetPositions().Add(4);
    std::vector<std::wstring> types;
    int shownType = -1;
    std::wstring qualityBefore;
    std::wstring qualityAfter;
    int qualityAtOnce = 0;
    LRESULT sliderMin = -1;
    SheetScript script;
    script.fields = {{IDC_BATCH_FIELD2, folder.Path().GetText()}};
    script.act = [&](HWND page) {
        const HWND combo = GetDlgItem(page, IDC_BATCH_FIELD1);
        for (int i = 0; i < static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t text[64] = {};
            SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            types.emplace_back(text);
        }
        shownType = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
        sliderMin = SendDlgItemMessageW(page, IDC_BATCH_FIELD3, TBM_GETRANGEMIN, 0, 0);
        qualityBefore = test::WindowText(GetDlgItem(page, IDC_BATCH_QUALITY_TEXT));
        MoveQuality(page, 75);
        qualityAfter = test::WindowText(GetDlgItem(page, IDC_BATCH_QUALITY_TEXT));
        qualityAtOnce = sheet.GetOptions().quality;
    };
    script.clicks = {IDC_BATCH_SCOPE_SELECTED};
    EXPECT_EQ(RunScripted(sheet, script), IDOK);
    EXPECT_FALSE(script.stayedOpen);
    EXPECT_EQ(types, (std::vector<std::wstring>{L"JPEG image", L"Portable Network Graphics", L"All files"}));
    EXPECT_EQ(shownType, 0);
    EXPECT_EQ(sliderMin, 1);
    EXPECT_EQ(qualityBefore, L"90");
    EXPECT_EQ(qualityAfter, L"75");
    EXPECT_EQ(qualityAtOnce, 75);
    // The last pattern of the entry decides the extension.
    EXPECT_STREQ(sheet.GetOptions().format.GetText(), L"jpe");
    EXPECT_STREQ(sheet.GetOptions().targetFolder.GetText(), folder.Path().GetText());
    EXPECT_EQ(sheet.GetOptions().quality, 75);
    EXPECT_EQ(sheet.GetOptions().selection.GetKind(), CItemSelection::kKindSelected);
}

// "..." beside the output folder lists the storage-folder explorers under
// their commands, greyed where one may not run; the chosen explorer's folder
// replaces the text, and a greyed or dismissed entry changes nothing.
TEST(BatchSheets, ConvertDestinationMenuTakesTheChosenExplorersFolder)
{
    test::CTempFolder folder;
    struct Step
    {
        UINT chosen;
        bool chooserAnswers;
        std::wstring textAfter;
    };
    const std::wstring start = L"C:\\start";
    const std::wstring picked = folder.Path().GetText();
    const Step steps[] = {
        {0, true, start},                                   // dismissed
        {ID_BATCH_FIRST_STORAGE_EXPLORER + 1, true, start}, // greyed
        {ID_BATCH_FIRST_STORAGE_EXPLORER, false, start},    // the explorer was cancelled
        {ID_BATCH_FIRST_STORAGE_EXPLORER, true, picked},
    };
    std::vector<std::wstring> entries;
    std::vector<int> asked;
    size_t step = 0;
    CDestinationExplorers explorers;
    explorers.list = [] {
        return std::vector<CDestinationExplorers::CEntry>{{L"Folder", true}, {L"Mail", false}};
    };
    explorers.track = [&](HMENU menu, HWND, POINT) {
        entries.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[32] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            entries.push_back(std::to_wstring(GetMenuItemID(menu, i)) + L" " + text +
                              ((state & MF_GRAYED) != 0 ? L" grey" : L""));
        }
        return steps[step].chosen;
    };
    explorers.choose = [&](int index, HWND, CString& chosen) {
        asked.push_back(index);
        if (!steps[step].chooserAnswers)
            return false;
        chosen = picked.c_str();
        return true;
    };
    CDialogBatchConvertOption sheet(nullptr, Module());
    sheet.SetSaveFilters(kSaveFilters);
    sheet.SetDestinationExplorers(explorers);
    std::vector<std::wstring> texts;
    bool disabledOnLocation = false;
    SheetScript script;
    script.fields = {{IDC_BATCH_FIELD2, start}};
    script.act = [&](HWND page) {
        for (step = 0; step < std::size(steps); ++step) {
            SetDlgItemTextW(page, IDC_BATCH_FIELD2, start.c_str());
            SendMessageW(GetDlgItem(page, IDC_BATCH_DESTINATION_MENU), BM_CLICK, 0, 0);
            texts.push_back(test::WindowText(GetDlgItem(page, IDC_BATCH_FIELD2)));
        }
        SendMessageW(GetDlgItem(page, IDC_BATCH_ON_LOCATION), BM_CLICK, 0, 0);
        disabledOnLocation = IsWindowEnabled(GetDlgItem(page, IDC_BATCH_DESTINATION_MENU)) == FALSE;
        SendMessageW(GetDlgItem(page, IDC_BATCH_ON_LOCATION), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(RunScripted(sheet, script), IDOK);
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"44201 Folder", L"44202 Mail grey"}));
    std::vector<std::wstring> expected;
    for (const Step& s : steps)
        expected.push_back(s.textAfter);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(asked, (std::vector<int>{0, 0}));
    EXPECT_TRUE(disabledOnLocation);
    EXPECT_STREQ(sheet.GetOptions().targetFolder.GetText(), picked.c_str());
}

TEST(BatchSheets, TheTargetExtensionIsTheLastPatternOfTheChosenType)
{
    struct Case
    {
        const wchar_t* filter;
        int entry;
        const wchar_t* extension;
    };
    const Case cases[] = {
        {kSaveFilters, 0, L"jpe"},
        {kSaveFilters, 1, L"png"},
        {kSaveFilters, 2, L""},
        {kSaveFilters, 3, L""},
        {L"Bitmap|*.bmp;*.d*", 0, L""},
        {L"Bitmap|*.d*;*.bmp", 0, L"bmp"},
        {L"Short|*;x|Tiff|*.tif", 1, L"tif"},
        {L"", 0, L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(TargetExtensionOfFilter(c.filter, c.entry).GetText(), c.extension)
            << c.filter << " " << c.entry;

    // A type that gives no extension keeps the sheet open.
    CDialogBatchConvertOption sheet(nullptr, Module());
    sheet.SetSaveFilters(kSaveFilters);
    SheetScript script;
    script.act = [](HWND page) { SendDlgItemMessageW(page, IDC_BATCH_FIELD1, CB_SETCURSEL, 2, 0); };
    EXPECT_EQ(RunScripted(sheet, script), IDCANCEL);
    EXPECT_TRUE(script.stayedOpen);
    EXPECT_STREQ(sheet.GetOptions().format.GetText(), L"png");
}

TEST(BatchSheets, ThePagesRangeMustLieInsideTheItemsAndRunForwards)
{
    struct Case
    {
        const wchar_t* from;
        const wchar_t* to;
        int expected;
        const wchar_t* box;
    };
    const Case cases[] = {
        {L"2", L"5", IDOK, nullptr},
        {L"10", L"10", IDOK, nullptr},
        {L"5", L"3", IDCANCEL, L"The 'From' value cannot be greater than 'To' value."},
        {L"0", L"3", IDCANCEL, L"The page number is not in the range. Enter a number between 1 and 10."},
        {L"3", L"11", IDCANCEL, L"The page number is not in the range. Enter a number between 1 and 10."},
        {L"", L"3", IDCANCEL, L"The page number is not in the range. Enter a number between 1 and 10."},
    };
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordBox;
    const MessageBoxSystem previous = SetMessageBoxSystem(boxes);
    test::CTempFolder folder;
    for (const Case& c : cases) {
        g_boxes.clear();
        CDialogBatchConvertOption sheet(nullptr, Module());
        sheet.SetSaveFilters(kSaveFilters);
        sheet.GetOptions().targetFolder = folder.Path().GetText();
        CItemSelection& selection = sheet.GetOptions().selection;
        selection.SetAllowedRange(CIndexRange(1, 10));
        selection.SetRange(CIndexRange(1, 10));
        bool fromEnabledBefore = true;
        bool fromEnabledAfter = false;
        std::wstring toShown;
        SheetScript script;
        script.act = [&](HWND page) {
            fromEnabledBefore = IsWindowEnabled(GetDlgItem(page, IDC_BATCH_PAGE_FROM)) != FALSE;
            toShown = test::WindowText(GetDlgItem(page, IDC_BATCH_PAGE_TO));
            SendMessageW(GetDlgItem(page, IDC_BATCH_SCOPE_PAGES), BM_CLICK, 0, 0);
            fromEnabledAfter = IsWindowEnabled(GetDlgItem(page, IDC_BATCH_PAGE_FROM)) != FALSE;
            SetDlgItemTextW(page, IDC_BATCH_PAGE_FROM, c.from);
            SetDlgItemTextW(page, IDC_BATCH_PAGE_TO, c.to);
        };
        EXPECT_EQ(RunScripted(sheet, script), c.expected) << c.from << "-" << c.to;
        EXPECT_FALSE(fromEnabledBefore);
        EXPECT_TRUE(fromEnabledAfter);
        EXPECT_EQ(toShown, L"10");
        ASSERT_FALSE(g_boxes.empty() && c.box != nullptr) << c.from << "-" << c.to;
        if (c.box != nullptr)
            EXPECT_EQ(g_boxes.front(), c.box) << c.from << "-" << c.to;
        else
            EXPECT_TRUE(g_boxes.empty()) << c.from << "-" << c.to;
        if (c.expected == IDOK) {
            EXPECT_EQ(selection.GetKind(), CItemSelection::kKindRange);
            EXPECT_EQ(selection.GetRange().GetFirst(), _wtoi(c.from));
            EXPECT_EQ(selection.GetRange().GetLast(), _wtoi(c.to));
        } else {
            EXPECT_EQ(selection.GetKind(), CItemSelection::kKindAll);
            EXPECT_EQ(selection.GetRange().GetFirst(), 1);
        }
    }
    SetMessageBoxSystem(previous);

    // Without the range on offer "Pages" cannot be chosen.
    CDialogBatchConvertOption sheet(nullptr, Module());
    sheet.SetSaveFilters(kSaveFilters);
    sheet.GetOptions().targetFolder = folder.Path().GetText();
    sheet.GetOptions().selection.SetFlag(CItemSelection::kFlagNoRange, true);
    SheetScript script;
    script.clicks = {IDC_BATCH_SCOPE_PAGES};
    EXPECT_EQ(RunScripted(sheet, script), IDOK);
    EXPECT_EQ(script.disabled, std::vector<int>{IDC_BATCH_SCOPE_PAGES});
    EXPECT_EQ(sheet.GetOptions().selection.GetKind(), CItemSelection::kKindAll);
}

TEST(BatchSheets, ConvertTakesOnLocationAndKeepOriginalFromTheGeneralPage)
{
    CDialogBatchConvertOption sheet(nullptr, Module());
    sheet.SetSaveFilters(kSaveFilters);
    SheetScript script;
    script.fields = {{IDC_BATCH_FIELD2, L"C:\\no such folder\\ignored on location"}};
    script.clicks = {IDC_BATCH_ON_LOCATION, IDC_BATCH_KEEP_ORIGINAL};
    EXPECT_EQ(RunScripted(sheet, script), IDOK);
    EXPECT_TRUE(script.disabled.empty());
    EXPECT_EQ(sheet.GetOptions().destinationKind, CBatchConvertOption::kOnLocation);
    EXPECT_TRUE(sheet.GetOptions().keepOriginal);
}

// The Advanced page: the script turns to it before it types and presses OK.
struct AdvancedScript
{
    SheetScript inner;
    std::wstring tab;
    void operator()(HWND sheet)
    {
        if (inner.step == 0) {
            PropSheet_SetCurSel(sheet, nullptr, 1);
            TCITEMW item{};
            wchar_t text[64] = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            TabCtrl_GetItem(PropSheet_GetTabControl(sheet), 1, &item);
            tab = text;
        }
        inner(sheet);
    }
};

TEST(BatchSheets, ConvertAdvancedPageTakesNamingAndTheConflictActionAndRefusesUnsafePrefixes)
{
    struct Case
    {
        const wchar_t* prefix;
        const wchar_t* next;
        const wchar_t* zeros;
        int conflict;
        int expected;
    };
    const Case cases[] = {
        {L"IMG_", L"7", L"3", IDC_BATCH_CONFLICT_SKIP, IDOK},
        {L"", L"12", L"0", IDC_BATCH_CONFLICT_REPLACE, IDOK},
        {L"..\\up", L"1", L"0", IDC_BATCH_CONFLICT_FREE, IDCANCEL},
        {L"a:b", L"1", L"0", IDC_BATCH_CONFLICT_FREE, IDCANCEL},
        {L"COM", L"1", L"0", IDC_BATCH_CONFLICT_FREE, IDCANCEL},
        {L"x", L"-1", L"0", IDC_BATCH_CONFLICT_FREE, IDCANCEL},
    };
    test::CTempFolder folder;
    for (const Case& c : cases) {
        CDialogBatchConvertOption sheet(nullptr, Module());
        sheet.SetSaveFilters(kSaveFilters);
        sheet.GetOptions().targetFolder = folder.Path().GetText();
        AdvancedScript script;
        script.inner.fields = {
            {IDC_BATCH_FIELD1, c.prefix}, {IDC_BATCH_FIELD2, c.next}, {IDC_BATCH_FIELD3, c.zeros}};
        script.inner.clicks = {IDC_BATCH_CHECK, c.conflict};
        CDialogAutoCloser closer([&](HWND window) { script(window); }, true);
        EXPECT_EQ(sheet.DoModal(), c.expected) << c.prefix;
        EXPECT_EQ(script.tab, L"Advanced");
        EXPECT_TRUE(script.inner.disabled.empty()) << c.prefix;
        const CBatchConvertOption& option = sheet.GetOptions();
        if (c.expected == IDOK) {
            EXPECT_TRUE(option.rename) << c.prefix;
            EXPECT_STREQ(option.prefix.GetText(), c.prefix);
            EXPECT_EQ(option.nextIndex, _wtoi(c.next));
            EXPECT_EQ(option.leadingZeros, _wtoi(c.zeros));
            EXPECT_EQ(option.conflictAction,
                      c.conflict == IDC_BATCH_CONFLICT_SKIP ? kConflictActionSkip : kConflictActionReplace);
        } else {
            EXPECT_TRUE(script.inner.stayedOpen) << c.prefix;
            EXPECT_FALSE(option.rename) << c.prefix;
        }
    }
}

// The visible dialog of this thread with that caption; null without one.
HWND FindThreadDialog(const wchar_t* caption)
{
    struct Search
    {
        const wchar_t* caption;
        HWND found;
    } search{caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (IsWindowVisible(window) && wcscmp(text, search->caption) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(BatchSheets, TheTransformationSheetEditsTheConvertChainAndOnlyOkKeepsIt)
{
    test::CTempFolder folder;
    for (const bool confirm : {false, true}) {
        test::CServiceLog log;
        test::CFakeProcessor sharpen(L"Sharpen", L"Makes edges crisp", true, &log);
        test::CFakeProcessor blur(L"Blur", L"Softens the picture", false, &log);
        CDialogBatchConvertOption sheet(nullptr, Module());
        sheet.SetSaveFilters(kSaveFilters);
        sheet.GetOptions().targetFolder = folder.Path().GetText();
        ASSERT_TRUE(sheet.GetOptions().transformation.processors.Add(new test::CFakeStep(&sharpen, &log)));
        IProcessorService* original = sheet.GetOptions().transformation.processors.GetAt(0);
        int sourceAsked = 0;
        sheet.SetProcessorSource([&] {
            ++sourceAsked;
            return std::vector<IProcessor*>{&sharpen, &blur};
        });
        bool transformed = false;
        bool clicked = false;
        bool sheetStillOpen = false;
        CDialogAutoCloser closer(
            [&](HWND window) {
                if (HWND transform = FindThreadDialog(L"Transformation")) {
                    if (transformed)
                        return;
                    transformed = true;
                    PropSheet_SetCurSel(transform, nullptr, 1);
                    test::SelectLine(Page(transform), CDialogTransformation::kAvailableId, 1);
                    CDialogAutoCloser::Press(Page(transform), CDialogTransformation::kAddId);
                    PropSheet_PressButton(transform, confirm ? PSBTN_OK : PSBTN_CANCEL);
                    return;
                }
                if (clicked || window == nullptr)
                    return;
                clicked = true;
                PropSheet_SetCurSel(window, nullptr, 1);
                // Returns once the transformation sheet has closed.
                Click(window, IDC_BATCH_TRANSFORM);
                sheetStillOpen = IsWindowVisible(window) != FALSE;
                PropSheet_PressButton(window, PSBTN_OK);
            },
            true);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(transformed);
        EXPECT_TRUE(sheetStillOpen);
        EXPECT_EQ(sourceAsked, 1);
        const CProcessorServiceArray& chain = sheet.GetOptions().transformation.processors;
        if (confirm) {
            ASSERT_EQ(chain.GetCount(), 2);
            EXPECT_EQ(chain.GetAt(0)->GetProcessor(), &sharpen);
            EXPECT_EQ(chain.GetAt(1)->GetProcessor(), &blur);
        } else {
            ASSERT_EQ(chain.GetCount(), 1);
            EXPECT_EQ(chain.GetAt(0), original);
        }
    }
}

TEST(BatchSheets, InvalidFieldsKeepThePageOpenAndChangeNothing)
{
    struct Case
    {
        std::vector<std::pair<int, std::wstring>> fields;
    };
    const Case cases[] = {
        {{{IDC_BATCH_FIELD2, L"C:\\no such folder\\here"}}},
        // Writing to a location needs one: an empty box is refused, not taken as "beside each image".
        {{{IDC_BATCH_FIELD2, L""}}},
        {{{IDC_BATCH_FIELD2, L"   "}}},
    };
    for (const Case& c : cases) {
        CDialogBatchConvertOption sheet(nullptr, Module());
        sheet.SetSaveFilters(kSaveFilters);
        SheetScript script;
        script.fields = c.fields;
        EXPECT_EQ(RunScripted(sheet, script), IDCANCEL);
        EXPECT_TRUE(script.stayedOpen);
        EXPECT_STREQ(sheet.GetOptions().format.GetText(), L"png");
        EXPECT_EQ(sheet.GetOptions().quality, 90);
    }
}

std::wstring ListText(HWND list, int row, int column)
{
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST(BatchSheets, TheRenamePreviewShowsAtMostTenNamesAndFollowsTheTemplate)
{
    CDialogBatchRenameWizard wizard(nullptr, Module());
    std::vector<CString> names;
    for (int i = 0; i < 12; ++i) {
        CString name;
        name.Format(L"beach%d.png", i);
        names.push_back(name);
    }
    wizard.SetPreviewNames(names);
    int rows = -1;
    std::vector<std::wstring> seen;
    std::vector<std::wstring> lists;
    // The script pumps messages itself, in which the closer's next tick
    // would run it again.
    bool running = false;
    CDialogAutoCloser closer(
        [&](HWND sheet) {
            if (running)
                return;
            running = true;
            const HWND page = Page(sheet);
            const HWND list = GetDlgItem(page, IDC_BATCH_PREVIEW_LIST);
            rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
            seen.push_back(ListText(list, 0, 0) + L" " + ListText(list, 9, 1));
            // Every refresh starts the numbers again.
            SetField(sheet, IDC_BATCH_FIELD1, L"IMG_<##>");
            seen.push_back(ListText(list, 0, 1) + L" " + ListText(list, 9, 1));
            SetField(sheet, IDC_BATCH_FIELD1, L"IMG_<##>");
            seen.push_back(ListText(list, 0, 1));
            SetField(sheet, IDC_BATCH_FIELD1, L"<bad");
            seen.push_back(ListText(list, 3, 0) + L"|" + ListText(list, 3, 1));
            // An entry picked from the extension list, with its switch on.
            Click(sheet, IDC_BATCH_RENAME_EXTENSION);
            SetField(sheet, IDC_BATCH_FIELD1, L"<@*:Uppercase>");
            const HWND extensions = GetDlgItem(page, IDC_BATCH_FIELD2);
            for (int id : {IDC_BATCH_FIELD1, IDC_BATCH_FIELD2, IDC_BATCH_FIELD3}) {
                const HWND box = GetDlgItem(page, id);
                std::wstring entries;
                const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    wchar_t entry[64] = {};
                    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
                    entries += std::wstring(i > 0 ? L" " : L"") + entry;
                }
                lists.push_back(entries);
            }
            SendMessageW(extensions, CB_SETCURSEL, 1, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BATCH_FIELD2, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(extensions));
            test::PumpMessagesUntil([&] { return ListText(list, 2, 1) == L"BEACH2.PNG"; }, 100);
            seen.push_back(ListText(list, 2, 1));
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
        },
        true);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"beach0.png beach9_010.png", L"IMG_01.png IMG_10.png",
                                               L"IMG_01.png", L"beach3.png|", L"BEACH2.PNG"}));
    EXPECT_EQ(lists, (std::vector<std::wstring>{
                         L"IMAGE_<#> IMAGE_<##> IMAGE_<###> IMAGE_<####> <@*:Lowercase> <@*:Uppercase>",
                         L"<@.:Lowercase> <@.:Uppercase>", L"<&><#>.<*> <&> <#>.<*> <&>_<#>.<*>"}));
}

// Each template list works only while its switch is on, and "Don't rename
// if doesn't match" goes with the reference.
TEST(BatchSheets, TheRenameSwitchesEnableTheirTemplates)
{
    CDialogBatchRenameWizard wizard(nullptr, Module());
    std::vector<std::vector<bool>> states;
    CDialogAutoCloser closer(
        [&](HWND sheet) {
            const auto record = [&] {
                std::vector<bool> state;
                for (int id : {IDC_BATCH_FIELD1, IDC_BATCH_FIELD2, IDC_BATCH_FIELD3, IDC_BATCH_RENAME_SKIP})
                    state.push_back(IsEnabled(sheet, id));
                states.push_back(state);
            };
            record();
            Click(sheet, IDC_BATCH_RENAME_REFERENCE);
            record();
            Click(sheet, IDC_BATCH_RENAME_NAME);
            Click(sheet, IDC_BATCH_RENAME_EXTENSION);
            record();
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
        },
        true);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(states,
              (std::vector<std::vector<bool>>{
                  {true, false, false, false}, {true, false, true, true}, {false, true, true, true}}));
}

TEST(BatchSheets, WizardsTakeTheirFieldsOnFinishAndRefuseInvalidOnes)
{
    {
        CDialogBatchRenameWizard wizard(nullptr, Module());
        SheetScript script;
        script.finish = true;
        script.fields = {{IDC_BATCH_FIELD1, L"trip_<@1>_<###:10>"},
                         {IDC_BATCH_FIELD2, L"<@2:lowercase>"},
                         {IDC_BATCH_FIELD3, L"<&>.<&>"}};
        script.clicks = {IDC_BATCH_RENAME_EXTENSION, IDC_BATCH_RENAME_REFERENCE};
        EXPECT_EQ(RunScripted(wizard, script), IDOK);
        CRenamingTemplate& renaming = wizard.GetOptions().renaming;
        EXPECT_STREQ(renaming.m_nameTemplate.GetText().GetText(), L"trip_<@1>_<###:10>");
        EXPECT_TRUE(renaming.m_changeExtension);
        EXPECT_TRUE(renaming.m_referenceOldName);
        CString name;
        ASSERT_TRUE(renaming.MakeNewName(L"Beach.JPG", name));
        EXPECT_STREQ(name.GetText(), L"trip_Beach_010.jpg");
        // "Don't rename if doesn't match" is on by default: a name the
        // reference does not match gets no new name.
        EXPECT_TRUE(renaming.m_skipWhenNoMatch);
        EXPECT_FALSE(renaming.MakeNewName(L"no_match_here", name));
    }
    {
        // With the box cleared the name is made all the same.
        CDialogBatchRenameWizard wizard(nullptr, Module());
        SheetScript script;
        script.finish = true;
        script.fields = {{IDC_BATCH_FIELD1, L"x<@1>"}, {IDC_BATCH_FIELD3, L"<#>.<&>"}};
        script.clicks = {IDC_BATCH_RENAME_REFERENCE, IDC_BATCH_RENAME_SKIP};
        EXPECT_EQ(RunScripted(wizard, script), IDOK);
        CRenamingTemplate& renaming = wizard.GetOptions().renaming;
        EXPECT_FALSE(renaming.m_skipWhenNoMatch);
        CString name;
        ASSERT_TRUE(renaming.MakeNewName(L"abc.png", name));
        EXPECT_STREQ(name.GetText(), L"x.png");
    }
    // Nothing to change, a template the language refuses, and references
    // without a pattern to take them from keep the page open; a refused
    // template is named.
    struct Refused
    {
        std::vector<std::pair<int, std::wstring>> fields;
        std::vector<int> clicks;
        const wchar_t* part; // null: no box
    };
    const Refused refused[] = {
        {{{IDC_BATCH_FIELD1, L"x"}}, {IDC_BATCH_RENAME_NAME}, nullptr},
        {{{IDC_BATCH_FIELD1, L""}}, {}, L"name"},
        {{{IDC_BATCH_FIELD1, L"<##a>"}}, {}, L"name"},
        {{{IDC_BATCH_FIELD1, L"x"}, {IDC_BATCH_FIELD2, L"<@"}}, {IDC_BATCH_RENAME_EXTENSION}, L"extension"},
        {{{IDC_BATCH_FIELD1, L"x"}, {IDC_BATCH_FIELD3, L"<*><*>"}},
         {IDC_BATCH_RENAME_REFERENCE},
         L"reference"},
        // A pattern typed in but switched off is not taken.
        {{{IDC_BATCH_FIELD1, L"<@1>"}, {IDC_BATCH_FIELD3, L"<&>.<&>"}}, {}, nullptr},
    };
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordBox;
    const MessageBoxSystem previous = SetMessageBoxSystem(boxes);
    for (const Refused& c : refused) {
        g_boxes.clear();
        CDialogBatchRenameWizard wizard(nullptr, Module());
        wizard.GetOptions().renaming.m_pattern.SetPattern(L"");
        SheetScript script;
        script.finish = true;
        script.fields = c.fields;
        script.clicks = c.clicks;
        EXPECT_EQ(RunScripted(wizard, script), IDCANCEL) << c.fields[0].second;
        EXPECT_TRUE(script.stayedOpen) << c.fields[0].second;
        std::vector<std::wstring> expected;
        if (c.part != nullptr)
            expected.push_back(L"Invalid format for " + std::wstring(c.part) +
                               L" template. Please check and enter again.");
        // Only the first box counts: the check may run once more when the
        // wizard is left.
        if (g_boxes.size() > 1)
            g_boxes.resize(1);
        EXPECT_EQ(g_boxes, expected) << c.fields[0].second;
    }
    SetMessageBoxSystem(previous);
}

// A wizard driven a page at a time: each step fills its page and presses
// Next, the last one Finish. When the wizard is still there afterwards, the
// page it stayed on is recorded and the wizard cancelled.
struct WizardScript
{
    struct Step
    {
        std::vector<std::pair<int, std::wstring>> fields;
        std::vector<int> clicks;
        std::function<void(HWND page)> act;
    };
    std::vector<Step> steps;
    int stayedOn = -1;
    size_t step = 0;

    void operator()(HWND sheet)
    {
        const int page =
            static_cast<int>(SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(Page(sheet)), 0));
        if (step >= steps.size() || page != static_cast<int>(step)) {
            stayedOn = page;
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
            return;
        }
        const Step& current = steps[step++];
        for (const auto& field : current.fields)
            SetField(sheet, field.first, field.second.c_str());
        if (current.act)
            current.act(Page(sheet));
        for (int id : current.clicks)
            Click(sheet, id);
        PropSheet_PressButton(sheet, step == steps.size() ? PSBTN_FINISH : PSBTN_NEXT);
    }
};

int RunWizard(CDialog& wizard, WizardScript& script)
{
    CDialogAutoCloser closer([&](HWND sheet) { script(sheet); }, true);
    return wizard.DoModal();
}

// The size search's pages in order: the range, the rule, the list file.
WizardScript SizeSearchScript(std::vector<std::pair<int, std::wstring>> limits, const wchar_t* file)
{
    WizardScript script;
    script.steps.resize(3);
    script.steps[1].fields = std::move(limits);
    script.steps[2].fields = {{IDC_BATCH_FILE, file}};
    return script;
}

TEST(BatchSheets, TheSizeSearchWizardTakesRangeRuleAndListFileOnThreePages)
{
    {
        CDialogSearchByImageSizeWizard wizard(nullptr, Module());
        wizard.GetOptions().selection.GetPositions().Add(2);
        wizard.GetOptions().selection.GetPositions().Add(5);
        std::vector<std::wstring> titles;
        WizardScript script = SizeSearchScript(
            {{IDC_BATCH_FIELD1, L"100"}, {IDC_BATCH_FIELD2, L""}, {IDC_BATCH_FIELD4, L"800"}},
            L" C:\\found.lst ");
        script.steps[0].clicks = {IDC_BATCH_SCOPE_SELECTED};
        script.steps[0].act = [&](HWND page) {
            const HWND sheet = GetParent(page);
            for (int i = 0; i < 3; ++i) {
                TCITEMW item{};
                wchar_t text[64] = {};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = 64;
                SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMW, i,
                             reinterpret_cast<LPARAM>(&item));
                titles.emplace_back(text);
            }
        };
        EXPECT_EQ(RunWizard(wizard, script), IDOK);
        EXPECT_EQ(script.stayedOn, -1);
        EXPECT_EQ(titles, std::vector<std::wstring>(3, L"Search By Image Size"));
        const CSearchByImageSizeOption& option = wizard.GetOptions();
        EXPECT_EQ(option.selection.GetKind(), CItemSelection::kKindSelected);
        EXPECT_EQ(option.size.rule, CImageSizeSearchOption::kRuleArea);
        EXPECT_EQ(option.size.minWidth, 100);
        EXPECT_EQ(option.size.minHeight, 0);
        EXPECT_EQ(option.size.maxWidth, 0);
        EXPECT_EQ(option.size.maxHeight, 800);
        EXPECT_STREQ(option.outputFile.GetText(), L"C:\\found.lst");
    }
    // The area rule compares the products of the limits, the side rules
    // each side; a refused rule page stays without a box, its values
    // already stored.
    struct RuleCase
    {
        int rule;
        const wchar_t* minWidth;
        const wchar_t* minHeight;
        const wchar_t* maxWidth;
        const wchar_t* maxHeight;
        bool accepted;
    };
    const RuleCase rules[] = {
        {CImageSizeSearchOption::kRuleArea, L"900", L"600", L"1000", L"500", false},
        {CImageSizeSearchOption::kRuleArea, L"100", L"900", L"1000", L"500", true},
        // No product without both maxima.
        {CImageSizeSearchOption::kRuleArea, L"5000", L"5000", L"1000", L"", true},
        // Products beyond 32 bits still compare right.
        {CImageSizeSearchOption::kRuleArea, L"100000", L"100000", L"99999", L"100000", false},
        {CImageSizeSearchOption::kRuleWidthOrHeight, L"100", L"900", L"1000", L"500", false},
        {CImageSizeSearchOption::kRuleWidthAndHeight, L"1000", L"500", L"1000", L"500", true},
        {CImageSizeSearchOption::kRuleWidthAndHeight, L"100", L"", L"50", L"", false},
    };
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordBox;
    const MessageBoxSystem previous = SetMessageBoxSystem(boxes);
    for (const RuleCase& c : rules) {
        g_boxes.clear();
        CDialogSearchByImageSizeWizard wizard(nullptr, Module());
        wizard.GetOptions().size.rule = c.rule;
        WizardScript script = SizeSearchScript({{IDC_BATCH_FIELD1, c.minWidth},
                                                {IDC_BATCH_FIELD2, c.minHeight},
                                                {IDC_BATCH_FIELD3, c.maxWidth},
                                                {IDC_BATCH_FIELD4, c.maxHeight}},
                                               L"C:\\x.lst");
        EXPECT_EQ(RunWizard(wizard, script), c.accepted ? IDOK : IDCANCEL) << c.rule << " " << c.minHeight;
        EXPECT_EQ(script.stayedOn, c.accepted ? -1 : 1) << c.rule << " " << c.minHeight;
        EXPECT_TRUE(g_boxes.empty()) << c.rule << " " << c.minHeight;
        EXPECT_EQ(wizard.GetOptions().size.rule, c.rule);
        EXPECT_EQ(wizard.GetOptions().size.minWidth, _wtoi(c.minWidth));
        EXPECT_EQ(wizard.GetOptions().size.maxWidth, _wtoi(c.maxWidth));
    }
    {
        // The rule is chosen from the list, in the list's order.
        CDialogSearchByImageSizeWizard wizard(nullptr, Module());
        WizardScript script = SizeSearchScript({}, L"C:\\x.lst");
        std::vector<std::wstring> offered;
        script.steps[1].act = [&](HWND page) {
            const HWND list = GetDlgItem(page, IDC_BATCH_RULE);
            for (int i = 0; i < static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i) {
                wchar_t text[64] = {};
                SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                offered.emplace_back(text);
            }
            SendMessageW(list, CB_SETCURSEL, 2, 0);
        };
        EXPECT_EQ(RunWizard(wizard, script), IDOK);
        EXPECT_EQ(offered, (std::vector<std::wstring>{L"Image Area", L"Image Width and Height",
                                                      L"Image Width or Height"}));
        EXPECT_EQ(wizard.GetOptions().size.rule, CImageSizeSearchOption::kRuleWidthOrHeight);
    }
    {
        // Without a list file Finish names what is missing and stays.
        g_boxes.clear();
        CDialogSearchByImageSizeWizard wizard(nullptr, Module());
        WizardScript script = SizeSearchScript({}, L"  ");
        EXPECT_EQ(RunWizard(wizard, script), IDCANCEL);
        EXPECT_EQ(script.stayedOn, 2);
        ASSERT_FALSE(g_boxes.empty());
        EXPECT_EQ(g_boxes[0], L"No output file specified. Please specify the output file.");
    }
    SetMessageBoxSystem(previous);
}

TEST(BatchSheets, TheSizeSearchListFileButtonPutsTheChosenFileIntoTheField)
{
    struct Case
    {
        const char* name;
        bool choose;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"chosen", true, L"D:\\lists\\big.lst"},
        {"cancelled", false, L"C:\\typed.lst"},
    };
    for (const Case& c : cases) {
        CDialogSearchByImageSizeWizard wizard(nullptr, Module());
        std::vector<std::wstring> asked;
        wizard.SetFileChooser([&](HWND owner, const CString& filter, CString& path) {
            EXPECT_NE(owner, nullptr);
            asked.push_back(std::wstring(filter.GetText()) + L" " + path.GetText());
            if (c.choose)
                path = L"D:\\lists\\big.lst";
            return c.choose;
        });
        WizardScript script = SizeSearchScript({}, L"C:\\typed.lst");
        script.steps[2].clicks = {IDC_BATCH_BROWSE};
        EXPECT_EQ(RunWizard(wizard, script), IDOK) << c.name;
        EXPECT_EQ(asked, std::vector<std::wstring>{L"List File(*.lst)|*.lst| C:\\typed.lst"}) << c.name;
        EXPECT_STREQ(wizard.GetOptions().outputFile.GetText(), c.expected) << c.name;
    }
}

// The services' open filters as the type list's source.
constexpr wchar_t kOpenFilters[] = L"JPEG image (*.jpg;*.jpeg)|*.jpg;*.jpeg|||PNG image (*.png)|*.png";

// The encrypt wizard a page at a time: the folder page's fields and Next,
// then the password page's fields and Finish.
struct EncryptScript
{
    std::vector<std::pair<int, std::wstring>> folderPage;
    std::vector<int> folderClicks;
    std::vector<std::pair<int, std::wstring>> passwordPage;
    bool stayedOpen = false;
    bool confirmEnabled = false;
    int step = 0;

    void operator()(HWND sheet)
    {
        switch (step++) {
        case 0:
            for (const auto& field : folderPage)
                SetField(sheet, field.first, field.second.c_str());
            for (int id : folderClicks)
                Click(sheet, id);
            PropSheet_PressButton(sheet, PSBTN_NEXT);
            return;
        case 1:
            confirmEnabled = IsEnabled(sheet, IDC_BATCH_FIELD3);
            for (const auto& field : passwordPage)
                SetField(sheet, field.first, field.second.c_str());
            PropSheet_PressButton(sheet, PSBTN_FINISH);
            return;
        default:
            stayedOpen = true;
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
        }
    }
};

TEST(BatchSheets, TheEncryptWizardTakesTheFolderThenThePasswordAndAsksBeforeEncrypting)
{
    test::CTempFolder folder;
    const std::wstring question =
        L"The data cannot be restored if you forget the password. Are you sure that you want to encrypt the "
        L"selected file types in folder " +
        std::wstring(folder.Path().GetText()) + L"?";
    struct Case
    {
        const char* name;
        bool encrypt;
        const wchar_t* folder;
        const wchar_t* password;
        const wchar_t* confirmation;
        int answer;
        int expected;
        std::vector<std::wstring> boxes; // "?" stands for the question
    };
    const Case cases[] = {
        {"encrypt, confirmed, yes", true, nullptr, L"secret", L"secret", IDYES, IDOK, {L"?"}},
        {"encrypt, confirmed, no", true, nullptr, L"secret", L"secret", IDNO, IDCANCEL, {L"?"}},
        {"encrypt, confirmation differs",
         true,
         nullptr,
         L"secret",
         L"other",
         IDYES,
         IDCANCEL,
         {L"The password and its confirmation is not the same."}},
        {"encrypt, no password",
         true,
         nullptr,
         L"",
         L"",
         IDYES,
         IDCANCEL,
         {L"Please enter a valid password. Empty password is not allowed."}},
        {"decrypt asks nothing", false, nullptr, L"secret", L"", IDNO, IDOK, {}},
        {"no folder",
         true,
         L"C:\\no such folder",
         L"secret",
         L"secret",
         IDYES,
         IDCANCEL,
         {L"No source folder specified. Please specify the folder."}},
    };
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordBox;
    const MessageBoxSystem previous = SetMessageBoxSystem(boxes);
    for (const Case& c : cases) {
        g_boxes.clear();
        g_questionAnswer = c.answer;
        CDialogBatchEncrypt wizard(nullptr, c.encrypt, Module());
        wizard.SetOpenFilters(kOpenFilters);
        wizard.SetFolder(folder.Path());
        EncryptScript script;
        if (c.folder != nullptr)
            script.folderPage.push_back({IDC_BATCH_FIELD1, c.folder});
        script.folderPage.push_back({IDC_BATCH_TYPES, L" jpg;*.png "});
        script.folderClicks = {IDC_BATCH_CHECK, IDC_BATCH_FAST_DECISION};
        script.passwordPage = {{IDC_BATCH_FIELD2, c.password},
                               {IDC_BATCH_FIELD3, c.confirmation},
                               {IDC_BATCH_FIELD4, L"Holiday"}};
        CDialogAutoCloser closer([&](HWND sheet) { script(sheet); }, true);
        EXPECT_EQ(wizard.DoModal(), c.expected) << c.name;
        EXPECT_EQ(script.stayedOpen, c.expected != IDOK) << c.name;
        std::vector<std::wstring> expected = c.boxes;
        for (std::wstring& box : expected)
            if (box == L"?")
                box = question;
        // A refused folder may be reported again when Finish is pressed on
        // its page: only the first box counts.
        if (!g_boxes.empty() && !expected.empty())
            g_boxes.resize(1);
        EXPECT_EQ(g_boxes, expected) << c.name;
        const CBatchEncryptOption& option = wizard.GetOptions();
        if (c.folder == nullptr) {
            EXPECT_EQ(script.confirmEnabled, c.encrypt) << c.name;
        }
        if (c.expected == IDOK) {
            EXPECT_STREQ(option.password.GetText(), L"secret");
            EXPECT_STREQ(option.identifier.GetText(), L"Holiday");
            EXPECT_STREQ(option.types.GetText(), L"jpg;*.png");
            EXPECT_STREQ(option.folder.GetText(), folder.Path().GetText());
            EXPECT_FALSE(option.includeSubfolders);
            EXPECT_TRUE(option.countFirst);
            EXPECT_TRUE(option.fastDecision);
            EXPECT_EQ(option.encrypt, c.encrypt);
        } else {
            EXPECT_TRUE(option.password.IsEmpty()) << c.name;
        }
    }
    SetMessageBoxSystem(previous);
}

// The shell's folder browser played: it records where it was told to start
// and answers a folder, or nothing for a cancel.
struct CBrowsePlay
{
    CTestWindow window;
    std::vector<std::wstring> startedAt;
    CString answer;
};
CBrowsePlay* g_browse = nullptr;

PIDLIST_ABSOLUTE WINAPI PlayBrowse(BROWSEINFOW* info)
{
    info->lpfn(g_browse->window.GetHandle(), BFFM_INITIALIZED, 0, info->lParam);
    PIDLIST_ABSOLUTE item = nullptr;
    if (!g_browse->answer.IsEmpty())
        SHParseDisplayName(g_browse->answer, nullptr, &item, 0, nullptr);
    return item;
}

TEST(BatchSheets, TheEncryptFolderPageOffersTheServicesTypesAndChoosesTheFolder)
{
    CoInitialize(nullptr);
    test::CTempFolder temp;
    const CString first = temp / L"first";
    const CString second = temp / L"second";
    ASSERT_TRUE(CreateDirectoryW(first, nullptr));
    ASSERT_TRUE(CreateDirectoryW(second, nullptr));
    test::CTestRegistryRoot root{L"encrypt"};
    CAppContext settings{temp / L"none.xml", root.Path()};
    ASSERT_EQ(settings.OpenStore(), 1);

    CBrowsePlay play;
    ASSERT_TRUE(play.window.CreateHidden());
    play.window.m_handler = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == BFFM_SETSELECTIONW && wParam != FALSE) {
            play.startedAt.push_back(reinterpret_cast<const wchar_t*>(lParam));
            result = 1;
            return true;
        }
        return false;
    };
    g_browse = &play;
    const CFolderDialog::BrowseFunction previous = CFolderDialog::SetBrowseFunction(&PlayBrowse);

    struct Case
    {
        const char* name;
        const wchar_t* typed; // into the folder edit before "..."
        bool choose;
    };
    const Case cases[] = {
        {"chosen", L"C:\\typed but not taken", true},
        {"cancelled", nullptr, false},
    };
    for (const Case& c : cases) {
        play.startedAt.clear();
        play.answer = c.choose ? second : CString();
        settings.SetCurrentDirectory(L"");
        CDialogBatchEncrypt wizard(nullptr, true, Module());
        wizard.SetOpenFilters(kOpenFilters);
        wizard.SetSettings(&settings);
        wizard.SetFolder(first);
        wizard.GetOptions().types = L"png";
        std::vector<std::wstring> types;
        std::wstring typesText;
        std::wstring folderText;
        WizardScript script;
        script.steps.resize(2);
        if (c.typed != nullptr)
            script.steps[0].fields = {{IDC_BATCH_FIELD1, c.typed}};
        script.steps[0].act = [&](HWND page) {
            const HWND list = GetDlgItem(page, IDC_BATCH_TYPES);
            for (int i = 0; i < static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i) {
                wchar_t text[64] = {};
                SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                types.emplace_back(text);
            }
            typesText = test::WindowText(list);
            SendMessageW(GetDlgItem(page, IDC_BATCH_BROWSE), BM_CLICK, 0, 0);
            folderText = test::WindowText(GetDlgItem(page, IDC_BATCH_FIELD1));
            if (!c.choose)
                SetWindowTextW(GetDlgItem(page, IDC_BATCH_FIELD1), first);
        };
        script.steps[1].fields = {{IDC_BATCH_FIELD2, L"secret"}, {IDC_BATCH_FIELD3, L"secret"}};
        MessageBoxSystem boxes;
        boxes.messageBox = &RecordBox;
        const MessageBoxSystem previousBoxes = SetMessageBoxSystem(boxes);
        g_questionAnswer = IDYES;
        EXPECT_EQ(RunWizard(wizard, script), IDOK) << c.name;
        SetMessageBoxSystem(previousBoxes);
        EXPECT_EQ(types, (std::vector<std::wstring>{L"JPEG image (*.jpg;*.jpeg)", L"PNG image (*.png)"}))
            << c.name;
        EXPECT_EQ(typesText, L"png") << c.name;
        // The chooser starts at the folder the page was given, whatever the
        // edit holds now.
        EXPECT_EQ(play.startedAt, std::vector<std::wstring>{first.GetText()}) << c.name;
        if (c.choose) {
            EXPECT_EQ(folderText, second.GetText());
            EXPECT_STREQ(wizard.GetOptions().folder.GetText(), second.GetText());
            EXPECT_STREQ(settings.GetCurrentDirectory().GetText(), second.GetText());
        } else {
            EXPECT_EQ(folderText, first.GetText());
            EXPECT_TRUE(settings.GetCurrentDirectory().IsEmpty());
        }
    }
    CFolderDialog::SetBrowseFunction(previous);
    g_browse = nullptr;
    CoUninitialize();
}

TEST(BatchSheets, ThePrintOptionsTakeTheDocumentNameOnOk)
{
    CDialogBatchPrintOption dialog(nullptr, Module());
    CDialogAutoCloser closer([](HWND window) {
        SetDlgItemTextW(window, IDC_BATCH_FIELD1, L"Holiday");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetOptions().documentName.GetText(), L"Holiday");
}

// The batch commands with every run recorded instead of run.
class CRecordingCommands : public CBatchCommands
{
public:
    CRecordingCommands() : CBatchCommands(&test::ProgramModule()) {}
    CString GetSaveFilters() override { return kSaveFilters; }
    std::vector<std::wstring> runs;
    CBatchConvertOption convert;
    CPackageJobOption package;

    int RunBatchConvert(const CFrameJobContext&, const CBatchConvertOption& options) override
    {
        runs.push_back(L"convert");
        convert = options;
        return kResultOk;
    }
    int RunBatchRename(const CFrameJobContext&, const CBatchRenameOption&) override
    {
        runs.push_back(L"rename");
        return kResultOk;
    }
    int RunCreatePackage(const CFrameJobContext&, CPackageJobOption& options) override
    {
        runs.push_back(L"package");
        package = options;
        return kResultOk;
    }
};

CFrameJobContext Context(int items, std::vector<int> selected)
{
    CFrameJobContext context;
    context.locationOpen = items > 0;
    context.itemCount = items;
    context.thumbnailShown = true;
    context.selectedPositions = std::move(selected);
    context.isLocationOpen = [items] { return items > 0; };
    context.hasItems = [items] { return items > 0; };
    context.confirmStopSearch = [] { return true; };
    return context;
}

TEST(BatchCommands, TheScopeStartsWithTheSelectionAndOnlyTheChosenScopeKeepsItsPositions)
{
    CItemSelection selection;
    CBatchCommands::FillSelection(selection, Context(5, {3, 1}));
    EXPECT_EQ(selection.GetKind(), CItemSelection::kKindSelected);
    ASSERT_EQ(selection.GetPositions().GetSize(), 2);
    EXPECT_EQ(selection.GetPositions().GetAt(0), 1);
    EXPECT_EQ(selection.GetRange().GetLast(), 5);
    CBatchCommands::FillSelection(selection, Context(5, {3}));
    EXPECT_EQ(selection.GetKind(), CItemSelection::kKindAll);
    EXPECT_EQ(selection.GetPositions().GetSize(), 1);

    test::CTempFolder folder;
    CRecordingCommands commands;
    SheetScript keep;
    keep.fields = {{IDC_BATCH_FIELD2, folder.Path().GetText()}};
    {
        CDialogAutoCloser closer([&](HWND sheet) { keep(sheet); }, true);
        EXPECT_EQ(commands.RunBatchCommand(IFrameJobs::kBatchConvert, Context(5, {3, 1})), kResultOk);
    }
    EXPECT_EQ(commands.convert.selection.GetKind(), CItemSelection::kKindSelected);
    EXPECT_EQ(commands.convert.selection.GetPositions().GetSize(), 2);

    SheetScript all;
    all.fields = keep.fields;
    all.clicks = {IDC_BATCH_SCOPE_ALL};
    {
        CDialogAutoCloser closer([&](HWND sheet) { all(sheet); }, true);
        EXPECT_EQ(commands.RunBatchCommand(IFrameJobs::kBatchConvert, Context(5, {3, 1})), kResultOk);
    }
    EXPECT_EQ(commands.convert.selection.GetKind(), CItemSelection::kKindAll);
    EXPECT_EQ(commands.convert.selection.GetPositions().GetSize(), 0);
    EXPECT_EQ(commands.runs, (std::vector<std::wstring>{L"convert", L"convert"}));
}

TEST(BatchCommands, NothingOpensWithoutItemsAndACancelledDialogRunsNothing)
{
    CRecordingCommands commands;
    {
        CDialogAutoCloser closer([](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_CANCEL); });
        for (UINT id : {IFrameJobs::kBatchConvert, IFrameJobs::kBatchRename, IFrameJobs::kSearchByImageSize,
                        IFrameJobs::kBatchPrint, IFrameJobs::kCreatePackage})
            EXPECT_EQ(commands.RunBatchCommand(id, Context(0, {})), 1) << id;
        EXPECT_FALSE(closer.Ran());
    }
    {
        CDialogAutoCloser closer([](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_CANCEL); });
        EXPECT_EQ(commands.RunBatchCommand(IFrameJobs::kBatchRename, Context(3, {})), 1);
        EXPECT_TRUE(closer.Ran());
    }
    EXPECT_EQ(commands.RunBatchCommand(12345, Context(3, {})), 1);
    EXPECT_TRUE(commands.runs.empty());
}

} // namespace
