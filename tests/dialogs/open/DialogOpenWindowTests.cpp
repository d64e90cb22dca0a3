#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "dialogs/open/DialogOpen.h"
#include "dialogs/open/DialogOpenIds.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace dialog_open_tests {
namespace {

// A program side with two file types and a browse menu of "Open..." and two
// explorers, of which only the first is enabled and answers an address.
class CFakeOpenHost : public COpenDialogHost
{
public:
    void FillTypes(HWND combo) override
    {
        for (const wchar_t* type : {L"PNG (*.png)", L"JPEG (*.jpg;*.jpeg)"})
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    }
    HMENU PrepareBrowseMenu() override
    {
        ++menusPrepared;
        m_menu = CMenuOwner(::CreatePopupMenu());
        ::AppendMenuW(m_menu.Get(), MF_STRING, 30104, L"&Open...");
        ::AppendMenuW(m_menu.Get(), MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m_menu.Get(), MF_STRING, 44001, L"Folder...");
        ::AppendMenuW(m_menu.Get(), MF_STRING, 44002, L"Camera...");
        return m_menu.Get();
    }
    bool IsBrowseCommandEnabled(UINT id) override { return id == 44001; }
    bool RunBrowseCommand(UINT id, HWND, CString& address) override
    {
        runs.push_back(id);
        address = answer.c_str();
        return !answer.empty();
    }

    HMENU Menu() const { return m_menu.Get(); }

    std::wstring answer = L"C:\\picked";
    std::vector<UINT> runs;
    int menusPrepared = 0;

private:
    CMenuOwner m_menu;
};

std::vector<std::wstring> OpenTestTexts(const CStringArray& array)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < array.GetSize(); ++i)
        texts.emplace_back(array[i].GetText());
    return texts;
}

std::vector<std::wstring> OpenTestComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

bool OpenTestEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

int OpenTestHeight(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

// Types into the address box as a person does: the text, then the edit's
// change notification.
void OpenTestTypeAddress(HWND dialog, const wchar_t* text)
{
    ::SetDlgItemTextW(dialog, IDC_OPEN_ADDRESS, text);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPEN_ADDRESS, CBN_EDITCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_OPEN_ADDRESS)));
}

// Runs the dialog with the script, then presses OK through the command (as
// Enter does) and Cancel when it stayed open.
int RunOpenTestDialog(CDialogOpen& dialog, const std::function<void(HWND)>& script)
{
    CDialogAutoCloser closer([&](HWND window) {
        script(window);
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        if (::IsWindowVisible(window))
            ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

TEST(ReadSizeBoundTest, ReadsTheLeadingDigitsIn64Bits)
{
    struct Case
    {
        const wchar_t* text;
        int64_t value;
    };
    const Case cases[] = {
        {nullptr, 0},
        {L"", 0},
        {L"x1", 0},
        {L"12", 12},
        {L" 7kb", 7},
        {L"-5", 0},
        {L"4294967297", 4294967297LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSizeBound(c.text), c.value) << (c.text != nullptr ? c.text : L"(null)");
    // A row of digits far past any size stays positive.
    EXPECT_GT(ReadSizeBound(L"99999999999999999999999999"), 0);
}

TEST(DialogOpenTest, TheHistoryIsOfferedNewestFirstAsStoredAndReadBack)
{
    test::CSettingsStore store(L"open-history");
    {
        COpenHistory* history = store.Settings().GetOpenHistory();
        ASSERT_NE(history, nullptr);
        for (const wchar_t* address : {L"C:\\older", L"D:\\middle", L"c:\\OLDER", L"E:\\newest"})
            history->Add(address);
        ASSERT_TRUE(store.Settings().SaveHistories());
    }
    // A second facade on the same store reads the saved list.
    test::CTempFolder folder;
    CAppContext reread(folder / L"Pixavon.xml", store.Root().Path());
    ASSERT_TRUE(reread.OpenStore());
    CDialogOpen dialog(nullptr, &reread);
    std::vector<std::wstring> items;
    std::wstring shown;
    bool okOffered = false;
    const int result = RunOpenTestDialog(dialog, [&](HWND window) {
        items = OpenTestComboItems(::GetDlgItem(window, IDC_OPEN_ADDRESS));
        shown = test::WindowText(::GetDlgItem(window, IDC_OPEN_ADDRESS));
        okOffered = OpenTestEnabled(window, IDOK);
    });
    // The equal entry typed again counts as new and leaves its old place.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"E:\\newest", L"c:\\OLDER", L"D:\\middle"}));
    EXPECT_EQ(shown, L"E:\\newest");
    EXPECT_TRUE(okOffered);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(OpenTestTexts(dialog.GetAddresses()), std::vector<std::wstring>{L"E:\\newest"});
}

TEST(DialogOpenTest, OkIsOfferedOnlyForAnAddressAndAChosenEntryCountsOnceItArrives)
{
    test::CSettingsStore store(L"open-ok");
    store.Settings().GetOpenHistory()->Add(L"C:\\chosen");
    std::vector<bool> offered;
    CDialogOpen dialog(nullptr, &store.Settings());
    const int result = RunOpenTestDialog(dialog, [&](HWND window) {
        OpenTestTypeAddress(window, L"");
        offered.push_back(OpenTestEnabled(window, IDOK));
        // Enter with nothing typed keeps the dialog.
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        offered.push_back(::IsWindowVisible(window) != FALSE);
        OpenTestTypeAddress(window, L"x");
        offered.push_back(OpenTestEnabled(window, IDOK));
        OpenTestTypeAddress(window, L"");
        // A choice in the list: the state follows once the text has arrived.
        HWND box = ::GetDlgItem(window, IDC_OPEN_ADDRESS);
        ::SendMessageW(box, CB_SETCURSEL, 0, 0);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_OPEN_ADDRESS, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box));
        MSG message;
        while (::PeekMessageW(&message, window, CDialogOpen::kAddressChosenMessage,
                              CDialogOpen::kAddressChosenMessage, PM_REMOVE))
            ::DispatchMessageW(&message);
        offered.push_back(OpenTestEnabled(window, IDOK));
    });
    EXPECT_EQ(offered, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(OpenTestTexts(dialog.GetAddresses()), std::vector<std::wstring>{L"C:\\chosen"});
}

TEST(DialogOpenTest, QuotedAddressesSplitIntoOneAddressEach)
{
    test::CSettingsStore store(L"open-quotes");
    struct Case
    {
        const wchar_t* typed;
        std::vector<std::wstring> addresses; // empty: the dialog stays open
    };
    const Case cases[] = {
        {L"C:\\one", {L"C:\\one"}},
        {L"C:\\with space\\a b.png", {L"C:\\with space\\a b.png"}},
        {L"\"C:\\a b\" \"D:\\c\"", {L"C:\\a b", L"D:\\c"}},
        {L"\"C:\\a\" D:\\outside \"E:\\e\"", {L"C:\\a", L"E:\\e"}},
        {L"\"C:\\a\"\"\" \"D:\\d\"", {L"C:\\a", L"D:\\d"}},
        {L"\"C:\\a\" \"D:\\unbalanced", {L"C:\\a"}},
        {L"\"\"", {}},
        {L"\"unbalanced", {}},
        {L"\" \"", {L" "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        CDialogOpen dialog(nullptr, &store.Settings());
        const int result =
            RunOpenTestDialog(dialog, [&](HWND window) { OpenTestTypeAddress(window, c.typed); });
        EXPECT_EQ(result, c.addresses.empty() ? IDCANCEL : IDOK);
        EXPECT_EQ(OpenTestTexts(dialog.GetAddresses()), c.addresses);
    }
}

TEST(DialogOpenTest, TheSearchOptionsFoldAwayWhileTheyDoNotApply)
{
    test::CSettingsStore store(L"open-fold");
    CFilter stored;
    stored.SetEnabled(true);
    stored.SetNamePatterns(L"cat");
    ASSERT_TRUE(store.Settings().SaveSearchFilter(stored));
    ASSERT_TRUE(store.Settings().WriteInt(L"Filter", L"Filter", 1));

    struct Step
    {
        int click; // 0: as opened
        bool expanded;
        bool searchEnabled;
    };
    const Step steps[] = {
        {0, true, true},
        {IDC_OPEN_NEW_WINDOW, false, false},
        {IDC_OPEN_NEW_WINDOW, true, true},
        {IDC_OPEN_SEARCH_OPTIONS, false, true},
        {IDC_OPEN_NEW_WINDOW, false, false},
        {IDC_OPEN_NEW_WINDOW, false, true},
        {IDC_OPEN_SEARCH_OPTIONS, true, true},
    };
    CDialogOpen dialog(nullptr, &store.Settings());
    int fullHeight = 0;
    int foldedHeight = 0;
    const int result = RunOpenTestDialog(dialog, [&](HWND window) {
        OpenTestTypeAddress(window, L"C:\\x");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.click);
            if (step.click != 0)
                CDialogAutoCloser::Press(window, step.click);
            EXPECT_EQ(dialog.IsExpanded(), step.expanded);
            EXPECT_EQ(OpenTestEnabled(window, IDC_OPEN_SEARCH_OPTIONS), step.searchEnabled);
            for (int id : {IDC_OPEN_NAME, IDC_OPEN_TYPE, IDC_OPEN_SIZE_FROM, IDC_OPEN_SIZE_TO,
                           IDC_OPEN_DATE_FROM, IDC_OPEN_DATE_TO})
                EXPECT_EQ(OpenTestEnabled(window, id), step.expanded) << id;
            (step.expanded ? fullHeight : foldedHeight) = OpenTestHeight(window);
        }
        // Leave it as it opened: new window off, search options on.
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_GT(fullHeight, foldedHeight);
    EXPECT_GT(foldedHeight, 0);
    EXPECT_TRUE(dialog.IsSearchOptions());
    EXPECT_FALSE(dialog.IsNewWindow());
    EXPECT_TRUE(dialog.GetFilter().IsEnabled());

    // Nothing stored: the options start folded.
    test::CSettingsStore empty(L"open-fold-empty");
    CDialogOpen plain(nullptr, &empty.Settings());
    bool expandedAtOpen = true;
    RunOpenTestDialog(plain, [&](HWND) { expandedAtOpen = plain.IsExpanded(); });
    EXPECT_FALSE(expandedAtOpen);
}

TEST(DialogOpenTest, TheSearchOptionsAreWrittenAsTheFilter)
{
    struct Case
    {
        const char* name;
        bool searchOptions;
        bool applyAlways;
        const wchar_t* names;
        int unit;
        const wchar_t* from;
        const wchar_t* to;
        bool saved;
        bool enabled;
        int minSize;
        int maxSize;
    };
    const Case cases[] = {
        {"kilobytes as typed", true, true, L"", 0, L"10", L"20", true, true, 10, 20},
        {"megabytes stored as kilobytes", true, false, L"", 1, L"3", L"", true, false, 3072, 0},
        {"an inverted range is cleared and nothing is saved", true, true, L"", 1, L"10", L"5", false, true, 0,
         0},
        {"past 32 bits clamps", true, true, L"", 0, L"99999999999", L"", true, true, INT_MAX, 0},
        {"megabytes past 32 bits clamp", true, true, L"", 1, L"", L"4194304", true, true, 0, INT_MAX},
        {"junk reads as no bound", true, true, L"*.png", 0, L"abc", L"", true, true, 0, 0},
        {"without search options the on flag goes", false, true, L"*.png", 0, L"", L"", true, false, 0, 0},
        {"no criteria: nothing saved", true, true, L"", 0, L"", L"", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"open-filter");
        CFilter before;
        before.SetEnabled(true);
        before.SetTypes(L"gif");
        ASSERT_TRUE(store.Settings().SaveSearchFilter(before));
        ASSERT_TRUE(store.Settings().WriteInt(L"Filter", L"Filter", 1));
        CFakeOpenHost host;
        CDialogOpen dialog(nullptr, &store.Settings(), &host);
        std::vector<std::wstring> types;
        const int result = RunOpenTestDialog(dialog, [&](HWND window) {
            types = OpenTestComboItems(::GetDlgItem(window, IDC_OPEN_TYPE));
            OpenTestTypeAddress(window, L"C:\\pictures");
            ::SetDlgItemTextW(window, IDC_OPEN_TYPE, L"");
            if (!c.searchOptions)
                CDialogAutoCloser::Press(window, IDC_OPEN_SEARCH_OPTIONS);
            ::CheckDlgButton(window, IDC_OPEN_APPLY_ALWAYS, c.applyAlways ? BST_CHECKED : BST_UNCHECKED);
            ::SetDlgItemTextW(window, IDC_OPEN_NAME, c.names);
            ::SendDlgItemMessageW(window, IDC_OPEN_SIZE_UNIT, CB_SETCURSEL, static_cast<WPARAM>(c.unit), 0);
            ::SetDlgItemTextW(window, IDC_OPEN_SIZE_FROM, c.from);
            ::SetDlgItemTextW(window, IDC_OPEN_SIZE_TO, c.to);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(types, (std::vector<std::wstring>{L"JPEG (*.jpg;*.jpeg)", L"PNG (*.png)"})) << "sorted";
        EXPECT_EQ(dialog.IsSearchOptions(), c.searchOptions);
        const CFilter& taken = dialog.GetFilter();
        EXPECT_EQ(taken.IsEnabled(), c.enabled);
        EXPECT_EQ(taken.GetMinSize(), c.minSize);
        EXPECT_EQ(taken.GetMaxSize(), c.maxSize);

        CFilter reread;
        ASSERT_TRUE(store.Settings().LoadSearchFilter(reread));
        int storedOn = -1;
        store.Settings().ReadInt(L"Filter", L"Filter", &storedOn);
        if (c.saved) {
            EXPECT_EQ(storedOn, c.enabled ? 1 : 0);
            EXPECT_STREQ(reread.GetNamePatterns().GetText(), c.names);
            EXPECT_STREQ(reread.GetTypes().GetText(), L"");
            EXPECT_EQ(reread.GetMinSize(), c.minSize);
            EXPECT_EQ(reread.GetMaxSize(), c.maxSize);
            EXPECT_EQ(reread.GetSizeUnit(), c.unit);
        } else {
            // The stored filter stays as it was.
            EXPECT_EQ(storedOn, 1);
            EXPECT_STREQ(reread.GetTypes().GetText(), L"gif");
        }
    }
}

TEST(DialogOpenTest, StoredOptionsAreShownInTheirUnitAndDatesComeBackFromThePickers)
{
    test::CSettingsStore store(L"open-shown");
    CFilter stored;
    stored.SetEnabled(true);
    stored.SetNamePatterns(L"holiday");
    stored.SetTypes(L"PNG (*.png)");
    stored.SetSizeUnit(kFilterUnitMegabytes);
    stored.SetMinSize(3072);
    stored.SetMaxSize(5000);
    ASSERT_TRUE(stored.SetDateFrom(L"2024/ 3/ 5 10:20:30"));
    ASSERT_TRUE(store.Settings().SaveSearchFilter(stored));
    ASSERT_TRUE(store.Settings().WriteInt(L"Filter", L"Filter", 1));

    CFakeOpenHost host;
    CDialogOpen dialog(nullptr, &store.Settings(), &host);
    std::wstring name, type, from, to;
    LRESULT unit = -1;
    LRESULT fromState = -1, toState = -1;
    bool searchChecked = false, applyChecked = false;
    const int result = RunOpenTestDialog(dialog, [&](HWND window) {
        name = test::WindowText(::GetDlgItem(window, IDC_OPEN_NAME));
        searchChecked = ::IsDlgButtonChecked(window, IDC_OPEN_SEARCH_OPTIONS) == BST_CHECKED;
        applyChecked = ::IsDlgButtonChecked(window, IDC_OPEN_APPLY_ALWAYS) == BST_CHECKED;
        type = test::WindowText(::GetDlgItem(window, IDC_OPEN_TYPE));
        from = test::WindowText(::GetDlgItem(window, IDC_OPEN_SIZE_FROM));
        to = test::WindowText(::GetDlgItem(window, IDC_OPEN_SIZE_TO));
        unit = ::SendDlgItemMessageW(window, IDC_OPEN_SIZE_UNIT, CB_GETCURSEL, 0, 0);
        SYSTEMTIME date = {};
        fromState = ::SendDlgItemMessageW(window, IDC_OPEN_DATE_FROM, DTM_GETSYSTEMTIME, 0,
                                          reinterpret_cast<LPARAM>(&date));
        toState = ::SendDlgItemMessageW(window, IDC_OPEN_DATE_TO, DTM_GETSYSTEMTIME, 0,
                                        reinterpret_cast<LPARAM>(&date));
        // A to date before the from date: both go on OK.
        OpenTestTypeAddress(window, L"C:\\x");
        SYSTEMTIME early = {};
        early.wYear = 2020;
        early.wMonth = 1;
        early.wDay = 2;
        ::SendDlgItemMessageW(window, IDC_OPEN_DATE_TO, DTM_SETSYSTEMTIME, GDT_VALID,
                              reinterpret_cast<LPARAM>(&early));
    });
    EXPECT_TRUE(searchChecked) << "the stored on flag";
    EXPECT_TRUE(applyChecked);
    EXPECT_EQ(name, L"holiday");
    EXPECT_EQ(type, L"PNG (*.png)");
    EXPECT_EQ(from, L"3");
    EXPECT_EQ(to, L"4") << "whole megabytes";
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(fromState, GDT_VALID);
    EXPECT_EQ(toState, GDT_NONE);
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.GetFilter().HasDateFrom());
    EXPECT_FALSE(dialog.GetFilter().HasDateTo());

    // A date set in its picker comes back as the filter's text and is stored.
    CDialogOpen again(nullptr, &store.Settings(), &host);
    ASSERT_EQ(RunOpenTestDialog(again,
                                [&](HWND window) {
                                    OpenTestTypeAddress(window, L"C:\\x");
                                    SYSTEMTIME date = {};
                                    date.wYear = 2023;
                                    date.wMonth = 11;
                                    date.wDay = 25;
                                    ::SendDlgItemMessageW(window, IDC_OPEN_DATE_FROM, DTM_SETSYSTEMTIME,
                                                          GDT_VALID, reinterpret_cast<LPARAM>(&date));
                                }),
              IDOK);
    ASSERT_TRUE(again.GetFilter().HasDateFrom());
    EXPECT_FALSE(again.GetFilter().HasDateTo());
    EXPECT_EQ(again.GetFilter().GetDateFrom().wYear, 2023);
    EXPECT_EQ(again.GetFilter().GetDateFrom().wMonth, 11);
    EXPECT_EQ(again.GetFilter().GetDateFrom().wDay, 25);
    CFilter reread;
    ASSERT_TRUE(store.Settings().LoadSearchFilter(reread));
    EXPECT_EQ(reread.GetDateFrom().wYear, 2023);
    EXPECT_EQ(reread.GetDateFrom().wDay, 25);
}

TEST(DialogOpenTest, TheBrowseMenuOffersOnlyEnabledExplorersAndTakesTheirAddress)
{
    test::CSettingsStore store(L"open-browse");
    CFakeOpenHost host;
    CDialogOpen dialog(nullptr, &store.Settings(), &host);
    UINT openState = 0, firstState = 0, secondState = 0;
    std::wstring afterDisabled, afterEnabled;
    bool okOffered = false;
    const int result = RunOpenTestDialog(dialog, [&](HWND window) {
        EXPECT_TRUE(OpenTestEnabled(window, IDC_OPEN_BROWSE));
        HMENU menu = host.PrepareBrowseMenu();
        ::SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        openState = ::GetMenuState(menu, 30104, MF_BYCOMMAND);
        firstState = ::GetMenuState(menu, 44001, MF_BYCOMMAND);
        secondState = ::GetMenuState(menu, 44002, MF_BYCOMMAND);
        OpenTestTypeAddress(window, L"");
        ::SendMessageW(window, WM_COMMAND, 44002, 0);
        afterDisabled = test::WindowText(::GetDlgItem(window, IDC_OPEN_ADDRESS));
        ::SendMessageW(window, WM_COMMAND, 44001, 0);
        afterEnabled = test::WindowText(::GetDlgItem(window, IDC_OPEN_ADDRESS));
        okOffered = OpenTestEnabled(window, IDOK);
    });
    EXPECT_TRUE(openState & MF_GRAYED) << "Open... itself is not offered here";
    EXPECT_FALSE(firstState & MF_GRAYED);
    EXPECT_TRUE(secondState & MF_GRAYED);
    EXPECT_EQ(host.runs, std::vector<UINT>{44001});
    EXPECT_EQ(afterDisabled, L"");
    EXPECT_EQ(afterEnabled, L"C:\\picked");
    EXPECT_TRUE(okOffered);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(OpenTestTexts(dialog.GetAddresses()), std::vector<std::wstring>{L"C:\\picked"});

    // A cancelled explorer leaves the address; without a host there is no menu.
    host.answer.clear();
    CDialogOpen cancelled(nullptr, &store.Settings(), &host);
    std::wstring kept;
    RunOpenTestDialog(cancelled, [&](HWND window) {
        OpenTestTypeAddress(window, L"C:\\typed");
        ::SendMessageW(window, WM_COMMAND, 44001, 0);
        kept = test::WindowText(::GetDlgItem(window, IDC_OPEN_ADDRESS));
    });
    EXPECT_EQ(kept, L"C:\\typed");
    CDialogOpen hostless(nullptr, &store.Settings());
    bool browseOffered = true;
    RunOpenTestDialog(hostless,
                      [&](HWND window) { browseOffered = OpenTestEnabled(window, IDC_OPEN_BROWSE); });
    EXPECT_FALSE(browseOffered);
}

TEST(DialogOpenTest, CancelTakesNothingAndSavesNothing)
{
    test::CSettingsStore store(L"open-cancel");
    CDialogOpen dialog(nullptr, &store.Settings());
    CDialogAutoCloser closer([&](HWND window) {
        EXPECT_EQ(test::WindowText(window), L"Open");
        OpenTestTypeAddress(window, L"C:\\x");
        CDialogAutoCloser::Press(window, IDC_OPEN_SEARCH_OPTIONS);
        ::SetDlgItemTextW(window, IDC_OPEN_NAME, L"*.png");
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetAddresses().GetSize(), 0);
    CFilter reread;
    store.Settings().LoadSearchFilter(reread);
    EXPECT_FALSE(reread.HasCriteria());
}

} // namespace
} // namespace dialog_open_tests
