// Property sheets and wizards run in the common control with real pages from
// the test resources. A driver takes one step per timer tick against the
// sheet window, so each step sees the control after the previous step has
// been processed; nothing waits for a person.
#include "base/core/Platform.h"

#include "base/system/Module.h"
#include "support/ProgramModule.h"
#include "support/SheetDriver.h"
#include "support/DialogAutoCloser.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"
#include "window/dialogs/Wizard.h"
#include "SheetDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;

class CLogPage : public CPropertyPage
{
public:
    CLogPage(UINT id, const char* name, Log* log)
        : CPropertyPage(&test::ProgramModule(), id, nullptr), m_name(name), m_log(log)
    {}

    bool m_allowSetActive = true;
    bool m_allowKillActive = true;
    bool m_allowQueryCancel = true;
    INT_PTR m_next = 0;
    INT_PTR m_back = 0;
    int m_wizardNextCalls = 0;
    int m_wizardBackCalls = 0;
    bool m_boundAtInit = false;
    int m_modalAtInit = -1;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        m_boundAtInit = CWindow::FromHandlePermanent(m_window) == this;
        m_modalAtInit = m_modal;
        Add("init");
        return CPropertyPage::OnInitDialog(wParam, lParam);
    }
    bool OnSetActive() override { return Add("setactive"), m_allowSetActive; }
    bool OnKillActive() override { return Add("killactive"), m_allowKillActive; }
    bool OnApply() override { return Add("apply"), true; }
    void OnReset() override { Add("reset"); }
    bool OnQueryCancel() override { return Add("querycancel"), m_allowQueryCancel; }
    INT_PTR OnWizardNext() override
    {
        ++m_wizardNextCalls;
        return m_next;
    }
    INT_PTR OnWizardBack() override
    {
        ++m_wizardBackCalls;
        return m_back;
    }
    bool OnWizardFinish() override { return Add("finish"), true; }

private:
    void Add(const char* what) { m_log->push_back(m_name + ":" + what); }

    std::string m_name;
    Log* m_log;
};

bool Has(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

ptrdiff_t IndexOf(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) - log.begin();
}

HWND TabOf(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
}

std::wstring TabText(HWND sheet, int index)
{
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(TabOf(sheet), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

int TabCount(HWND sheet)
{
    return static_cast<int>(SendMessageW(TabOf(sheet), TCM_GETITEMCOUNT, 0, 0));
}

int ActiveIndex(HWND sheet)
{
    return static_cast<int>(SendMessageW(TabOf(sheet), TCM_GETCURSEL, 0, 0));
}

// Counts the windows this thread creates while it lives.
class CCreationCounter
{
public:
    CCreationCounter()
    {
        s_count = 0;
        m_hook = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~CCreationCounter()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
    }
    CCreationCounter(const CCreationCounter&) = delete;
    CCreationCounter& operator=(const CCreationCounter&) = delete;
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND)
            ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

class CNullPageSheet : public CPropertySheet
{
public:
    CNullPageSheet() : CPropertySheet(&test::ProgramModule(), nullptr) {}
    void AddNullEntry() { m_pages.push_back(nullptr); }
};

TEST(PropertySheetTest, NoPagesOrANullPageAnswerCancelWithoutAnyWindow)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CNullPageSheet empty;
    CNullPageSheet withNull;
    EXPECT_FALSE(withNull.AddPage(nullptr));
    EXPECT_TRUE(withNull.AddPage(&one));
    withNull.AddNullEntry();

    CCreationCounter counter;
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(withNull.DoModal(), IDCANCEL);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(withNull.GetPageRecordCount(), 0);
}

TEST(PropertySheetTest, PagesAreBoundBeforeTheirFirstMessageAndHearTheNotifications)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CPropertySheet sheet(&test::ProgramModule(), nullptr);
    sheet.SetTitle(CString(L"Options"));
    sheet.AddPage(&one);
    sheet.AddPage(&two);

    bool sheetBound = false;
    bool twoCreatedEarly = true;
    int activeBefore = -1;
    int activeAfter = -1;
    test::CSheetDriver driver({
        [&](HWND s) {
            sheetBound = sheet.GetHandle() == s;
            twoCreatedEarly = two.GetHandle() != nullptr;
            activeBefore = sheet.GetActiveIndex();
            PostMessageW(s, PSM_SETCURSEL, 1, 0);
        },
        [&](HWND s) {
            activeAfter = sheet.GetActiveIndex();
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_OK, 0);
        },
    });
    const int result = sheet.DoModal();

    EXPECT_FALSE(driver.Forced());
    EXPECT_GT(result, 0);
    EXPECT_NE(result, IDCANCEL);
    EXPECT_TRUE(sheetBound);
    EXPECT_FALSE(twoCreatedEarly) << "a page is made only when it is first shown";
    EXPECT_EQ(activeBefore, 0);
    EXPECT_EQ(activeAfter, 1);
    for (CLogPage* page : {&one, &two}) {
        EXPECT_TRUE(page->m_boundAtInit);
        EXPECT_EQ(page->m_modalAtInit, 1);
        EXPECT_EQ(page->GetHandle(), nullptr) << "unbound when its window went";
        EXPECT_EQ(page->m_modal, 0);
    }
    EXPECT_EQ(sheet.GetHandle(), nullptr);
    EXPECT_LT(IndexOf(log, "one:init"), IndexOf(log, "one:setactive"));
    EXPECT_LT(IndexOf(log, "one:killactive"), IndexOf(log, "two:setactive"));
    EXPECT_TRUE(Has(log, "one:apply"));
    EXPECT_TRUE(Has(log, "two:apply"));
    EXPECT_LT(IndexOf(log, "two:killactive"), IndexOf(log, "two:apply"));
}

TEST(PropertySheetTest, RefusalsKeepThePageAndTheSheet)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    one.m_allowKillActive = false;
    one.m_allowQueryCancel = false;
    CPropertySheet sheet(&test::ProgramModule(), nullptr);
    sheet.AddPage(&one);
    sheet.AddPage(&two);

    int activeAfterRefusedLeave = -1;
    bool openAfterRefusedCancel = false;
    test::CSheetDriver driver({
        [&](HWND s) { PostMessageW(s, PSM_SETCURSEL, 1, 0); },
        [&](HWND s) {
            activeAfterRefusedLeave = ActiveIndex(s);
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
        [&](HWND s) {
            openAfterRefusedCancel = IsWindowVisible(s) != FALSE;
            one.m_allowQueryCancel = true;
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
    });
    const int result = sheet.DoModal();

    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(activeAfterRefusedLeave, 0);
    EXPECT_FALSE(Has(log, "two:setactive"));
    EXPECT_TRUE(openAfterRefusedCancel);
    EXPECT_TRUE(Has(log, "one:reset"));
}

TEST(PropertySheetTest, TheActivePageIsChosenBeforeAndDuringARun)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CLogPage three(IDD_PAGE_THREE, "three", &log);
    CPropertySheet sheet(&test::ProgramModule(), nullptr);
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    EXPECT_EQ(sheet.SetActivePage(2), 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(sheet.GetActivePage(), &three);

    int startIndex = -1;
    bool oneCreatedAtStart = true;
    int indexAfterSwitch = -1;
    bool oneCreatedAfterSwitch = false;
    int indexAfterSwitchOf = -1;
    test::CSheetDriver driver({
        [&](HWND s) {
            startIndex = ActiveIndex(s);
            oneCreatedAtStart = one.GetHandle() != nullptr;
            sheet.SetActivePage(0);
            indexAfterSwitch = sheet.GetActiveIndex();
            oneCreatedAfterSwitch = one.GetHandle() != nullptr;
            sheet.SetActivePageOf(&two);
            indexAfterSwitchOf = sheet.GetActiveIndex();
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);

    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(startIndex, 2);
    EXPECT_FALSE(oneCreatedAtStart);
    EXPECT_EQ(indexAfterSwitch, 0);
    EXPECT_TRUE(oneCreatedAfterSwitch);
    EXPECT_EQ(indexAfterSwitchOf, 1);
}

TEST(PropertySheetTest, PageTitlesAreTabTextsOfLaterRunsAndTheSheetRunsAgain)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CLogPage three(IDD_PAGE_THREE, "three", &log);
    CPropertySheet sheet(&test::ProgramModule(), nullptr);
    sheet.AddPage(&one);
    sheet.AddPage(&two);

    std::wstring firstRunText;
    std::wstring textAfterSetTitle;
    int firstRunTabs = 0;
    {
        test::CSheetDriver driver({
            [&](HWND s) {
                firstRunText = TabText(s, 0);
                firstRunTabs = TabCount(s);
                one.SetTitle(CString(L"First"));
            },
            [&](HWND s) {
                textAfterSetTitle = TabText(s, 0);
                PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            },
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_FALSE(driver.Forced());
    }
    EXPECT_EQ(firstRunText, L"One") << "without a title the template's caption shows";
    EXPECT_EQ(firstRunTabs, 2);
    EXPECT_EQ(textAfterSetTitle, L"One");

    sheet.AddPage(&three);
    std::wstring secondRunText;
    int secondRunTabs = 0;
    {
        test::CSheetDriver driver({
            [&](HWND s) {
                secondRunText = TabText(s, 0);
                secondRunTabs = TabCount(s);
                PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            },
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_FALSE(driver.Forced());
    }
    EXPECT_EQ(secondRunText, L"First");
    EXPECT_EQ(secondRunTabs, 3);
    EXPECT_EQ(sheet.GetPageRecordCount(), 3);
    EXPECT_EQ(log[0], "one:init");
    EXPECT_EQ(std::count(log.begin(), log.end(), "one:init"), 2) << "each run makes the page again";
}

TEST(WizardTest, TheButtonsFollowTheActivePage)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CLogPage three(IDD_PAGE_THREE, "three", &log);
    CWizard wizard(&test::ProgramModule(), nullptr);
    wizard.AddPage(&one);
    wizard.AddPage(&two);
    wizard.AddPage(&three);

    std::vector<int> buttons;
    std::vector<bool> backEnabled;
    auto look = [&](HWND s) {
        buttons.push_back(wizard.GetWizardButtons());
        backEnabled.push_back(IsWindowEnabled(GetDlgItem(s, kBackButton)) != FALSE);
    };
    test::CSheetDriver driver({
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kBackButton);
        },
        [&](HWND s) {
            look(s);
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        },
    });
    const int result = wizard.DoModal();

    EXPECT_FALSE(driver.Forced());
    EXPECT_TRUE(wizard.IsWizard());
    EXPECT_NE(result, IDCANCEL);
    EXPECT_EQ(buttons, (std::vector<int>{PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_FINISH,
                                         PSWIZB_BACK | PSWIZB_NEXT}));
    EXPECT_EQ(backEnabled, (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(Has(log, "two:finish")) << "Finish goes to the page shown";
}

TEST(WizardTest, ASinglePageShowsOnlyFinish)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CWizard wizard(&test::ProgramModule(), nullptr);
    EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_FINISH) << "no pages";
    wizard.AddPage(&one);

    int buttons = 0;
    bool backEnabled = true;
    test::CSheetDriver driver({
        [&](HWND s) {
            buttons = wizard.GetWizardButtons();
            backEnabled = IsWindowEnabled(GetDlgItem(s, kBackButton)) != FALSE;
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        },
    });
    wizard.DoModal();

    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(buttons, PSWIZB_FINISH);
    EXPECT_FALSE(backEnabled);
    EXPECT_TRUE(Has(log, "one:finish"));
}

TEST(WizardTest, BackAndNextTargetsAreTemplateIds)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CLogPage three(IDD_PAGE_THREE, "three", &log);
    one.m_next = IDD_PAGE_THREE;
    three.m_back = IDD_PAGE_ONE;
    CWizard wizard(&test::ProgramModule(), nullptr);
    wizard.AddPage(&one);
    wizard.AddPage(&two);
    wizard.AddPage(&three);

    std::vector<INT_PTR> mapped;
    int afterNext = -1;
    int afterBack = -1;
    test::CSheetDriver driver({
        [&](HWND s) {
            mapped = {one.MapWizardTarget(0), one.MapWizardTarget(-1), one.MapWizardTarget(IDD_PAGE_ABSENT),
                      one.MapWizardTarget(IDD_PAGE_TWO)};
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            afterNext = ActiveIndex(s);
            CDialogAutoCloser::Press(s, kBackButton);
        },
        [&](HWND s) {
            afterBack = ActiveIndex(s);
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);

    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(mapped, (std::vector<INT_PTR>{0, -1, IDD_PAGE_ABSENT,
                                            reinterpret_cast<INT_PTR>(two.GetPageRecord().pResource)}));
    EXPECT_EQ(afterNext, 2);
    EXPECT_EQ(afterBack, 0);
    EXPECT_FALSE(Has(log, "two:setactive")) << "the jump passes the middle page by";
}

TEST(WizardTest, APageRefusingActivationIsSkipped)
{
    Log log;
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    CLogPage two(IDD_PAGE_TWO, "two", &log);
    CLogPage three(IDD_PAGE_THREE, "three", &log);
    two.m_allowSetActive = false;
    CWizard wizard(&test::ProgramModule(), nullptr);
    wizard.AddPage(&one);
    wizard.AddPage(&two);
    wizard.AddPage(&three);

    int afterNext = -1;
    test::CSheetDriver driver({
        [&](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [&](HWND s) {
            afterNext = ActiveIndex(s);
            PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
    });
    wizard.DoModal();

    EXPECT_FALSE(driver.Forced());
    EXPECT_TRUE(Has(log, "two:setactive"));
    EXPECT_EQ(afterNext, 2);
}

// A disabled Back or Next must not move: storing 0 would send the control to
// the neighbouring page, so the page answers -1 without asking its virtual.
TEST(WizardTest, BackOrNextWithTheButtonDisabledStaysOnThePage)
{
    struct Case
    {
        UINT code;
        int button;
    };
    for (const Case& c : {Case{PSN_WIZNEXT, kNextButton}, Case{PSN_WIZBACK, kBackButton}}) {
        Log log;
        CLogPage one(IDD_PAGE_ONE, "one", &log);
        CLogPage two(IDD_PAGE_TWO, "two", &log);
        CLogPage three(IDD_PAGE_THREE, "three", &log);
        CWizard wizard(&test::ProgramModule(), nullptr);
        wizard.AddPage(&one);
        wizard.AddPage(&two);
        wizard.AddPage(&three);
        wizard.SetActivePage(1);

        LRESULT answer = 0;
        int indexAfterCommand = -1;
        test::CSheetDriver driver({
            [&](HWND s) { EnableWindow(GetDlgItem(s, c.button), FALSE); },
            [&](HWND s) {
                NMHDR header{s, 0, c.code};
                answer = SendMessageW(two.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
                // A command for the button reaches the sheet as a keyboard
                // shortcut or another program would send it.
                SendMessageW(s, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
            },
            [&](HWND s) {
                indexAfterCommand = ActiveIndex(s);
                PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            },
        });
        wizard.DoModal();

        EXPECT_FALSE(driver.Forced());
        EXPECT_EQ(answer, -1) << c.code;
        EXPECT_EQ(indexAfterCommand, 1) << c.code;
        EXPECT_EQ(two.m_wizardNextCalls + two.m_wizardBackCalls, 0) << c.code;
    }
}

TEST(PropertyPageTest, ThePageProcedureDeclinesAWindowWithoutAPage)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    NMHDR header{window, 0, static_cast<UINT>(PSN_SETACTIVE)};
    EXPECT_EQ(CPropertyPage::PageDialogProc(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), FALSE);
    DestroyWindow(window);
}

TEST(PropertyPageTest, AMissingTemplateStillGivesARecord)
{
    Log log;
    CLogPage absent(IDD_PAGE_ABSENT, "absent", &log);
    CLogPage one(IDD_PAGE_ONE, "one", &log);
    EXPECT_EQ(absent.GetPageRecord().pResource, nullptr);
    EXPECT_NE(one.GetPageRecord().pResource, nullptr);
    EXPECT_EQ(absent.GetPageRecord().lParam, reinterpret_cast<LPARAM>(&absent));
}

} // namespace
