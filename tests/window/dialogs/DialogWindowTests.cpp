// Dialogs run modally and modeless from resource and in-memory templates,
// bound to their objects before the first message; item helpers and the
// radio-group exchange. Every modal run is driven by a CDialogAutoCloser.
#include "base/core/Platform.h"

#include "base/system/Module.h"
#include "support/ProgramModule.h"
#include "support/TestWindows.h"
#include "window/core/StateService.h"
#include "window/dialogs/Dialog.h"
#include "support/DialogAutoCloser.h"
#include "TestDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records the messages the object sees and ends itself on OK and Cancel,
// reading the name field on OK as an application dialog does.
class CRecordingDialog : public CDialog
{
public:
    CRecordingDialog(CModule* module, UINT id, HWND parent = nullptr, bool ownerless = false)
        : CDialog(module, id, parent, ownerless)
    {}

    Log m_log;
    CString m_name;
    int m_modalAtInit = -1;
    HWND m_ownerAtInit = nullptr;
    int m_postNcDestroyCalls = 0;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SETFONT:
            m_log.push_back("setfont");
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                GetDlgItemText(IDC_NAME, m_name);
                EndDialog(m_window, IDOK);
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(m_window, IDCANCEL);
                return 0;
            }
            break;
        }
        return CDialog::HandleMessage(message, wParam, lParam);
    }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        m_log.push_back("initdialog");
        m_modalAtInit = m_modal;
        m_ownerAtInit = GetWindow(m_window, GW_OWNER);
        CDialog::OnInitDialog(wParam, lParam);
        return TRUE;
    }
    void PostNcDestroy() override { ++m_postNcDestroyCalls; }
};

// A DLGTEMPLATE in memory: a caption and one OK button.
std::vector<WORD> MakeMemoryTemplate()
{
    std::vector<WORD> words;
    auto add32 = [&](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    auto addText = [&](const wchar_t* text) {
        for (; *text != 0; ++text)
            words.push_back(*text);
        words.push_back(0);
    };
    add32(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    add32(0);
    words.push_back(1); // items
    words.push_back(0);
    words.push_back(0);
    words.push_back(120);
    words.push_back(60);
    words.push_back(0); // menu
    words.push_back(0); // class
    addText(L"In memory");
    if (words.size() % 2 != 0)
        words.push_back(0);
    add32(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON);
    add32(0);
    words.push_back(10);
    words.push_back(30);
    words.push_back(50);
    words.push_back(14);
    words.push_back(IDOK);
    words.push_back(0xFFFF);
    words.push_back(0x0080); // button
    addText(L"OK");
    words.push_back(0); // creation data
    return words;
}

TEST(DialogModal, ARunFromResourcesBindsBeforeTheFirstMessageAndReturnsTheEndDialogValue)
{
    CRecordingDialog dialog(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    CDialogAutoCloser closer([&](HWND window) {
        EXPECT_EQ(CWindow::FromHandlePermanent(window), &dialog);
        SetWindowTextW(GetDlgItem(window, IDC_NAME), L"Kitten");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closer.Ran());
    ASSERT_GE(dialog.m_log.size(), 2u);
    EXPECT_EQ(dialog.m_log[0], "setfont");
    EXPECT_EQ(dialog.m_log[1], "initdialog");
    EXPECT_EQ(dialog.m_modalAtInit, 1);
    EXPECT_STREQ(dialog.m_name.GetText(), L"Kitten");
    EXPECT_EQ(dialog.GetHandle(), nullptr);
    EXPECT_EQ(dialog.m_modal, 0);
    EXPECT_EQ(dialog.m_postNcDestroyCalls, 1);
}

TEST(DialogModal, TheSameObjectRunsASecondTime)
{
    CRecordingDialog dialog(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    for (int run = 0; run < 2; ++run) {
        CDialogAutoCloser closer([](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "run " << run;
        EXPECT_EQ(dialog.GetHandle(), nullptr);
    }
    EXPECT_EQ(dialog.m_postNcDestroyCalls, 2);
}

TEST(DialogModal, WithoutAModuleAnswersCancelAndMakesNoWindow)
{
    CRecordingDialog dialog(nullptr, IDD_ITEMS, nullptr, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_log.empty());
    EXPECT_FALSE(dialog.Create());
    EXPECT_EQ(dialog.GetHandle(), nullptr);
}

TEST(DialogModal, AMissingTemplateAnswersMinusOneAndLeavesNoHookArmed)
{
    CRecordingDialog dialog(&test::ProgramModule(), IDD_MISSING, nullptr, true);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create());
    EXPECT_EQ(dialog.m_modal, 0);
    // A window made next is not bound to the dialog object.
    CTestWindow other;
    ASSERT_TRUE(other.CreateHidden());
    EXPECT_EQ(CWindow::FromHandlePermanent(other.GetHandle()), &other);
    EXPECT_EQ(dialog.GetHandle(), nullptr);
}

TEST(DialogModal, AnInMemoryTemplateRuns)
{
    std::vector<WORD> words = MakeMemoryTemplate();
    CRecordingDialog dialog(nullptr, 0, nullptr, true);
    CDialogAutoCloser closer([](HWND window) { CDialogAutoCloser::Press(window, IDOK); });
    EXPECT_EQ(dialog.DoModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(words.data())), IDOK);
    EXPECT_EQ(dialog.m_log.back(), "initdialog");
    EXPECT_EQ(dialog.m_modalAtInit, 1);
}

TEST(DialogModal, TheOwnerIsTheWindowActiveAtConstruction)
{
    CTestWindow first, second;
    ASSERT_TRUE(first.CreateHidden());
    ASSERT_TRUE(second.CreateHidden());
    first.ShowWindow(SW_SHOW);
    second.ShowWindow(SW_SHOW);
    SetActiveWindow(first);
    ASSERT_EQ(GetActiveWindow(), first.GetHandle());
    CRecordingDialog owned(&test::ProgramModule(), IDD_ITEMS);
    CRecordingDialog ownerless(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    SetActiveWindow(second);
    EXPECT_EQ(owned.GetParentWindow(), first.GetHandle());
    EXPECT_EQ(ownerless.GetParentWindow(), nullptr);
    {
        CDialogAutoCloser closer([](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); });
        owned.DoModal();
    }
    EXPECT_EQ(owned.m_ownerAtInit, first.GetHandle());
}

// The system's dialog loop ends on WM_QUIT and posts it again with the same
// code, so the loop around the dialog ends too. Wine's loop does the same;
// this pins it.
TEST(DialogModal, AQuitPostedDuringTheDialogEndsItAndThenTheOuterLoop)
{
    DrainThreadQueue();
    Log loopLog;
    CScriptedDispatcher outer(&loopLog);
    CRecordingDialog dialog(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    int dialogResult = 1234;
    bool windowGoneAfterDialog = false;
    outer.m_steps.push_back([&] {
        CDialogAutoCloser closer([](HWND) { PostQuitMessage(37); });
        dialogResult = dialog.DoModal();
        windowGoneAfterDialog = dialog.GetHandle() == nullptr;
    });
    outer.Run();
    EXPECT_EQ(outer.GetQuitCode(), 37);
    EXPECT_NE(dialogResult, 1234);
    EXPECT_TRUE(windowGoneAfterDialog);
    EXPECT_EQ(dialog.m_postNcDestroyCalls, 1);
    DrainThreadQueue();
}

class CModelessDialog : public CRecordingDialog
{
public:
    using CRecordingDialog::CRecordingDialog;
    std::function<void()> m_onPostNcDestroy;
    void PostNcDestroy() override
    {
        ++m_postNcDestroyCalls;
        if (m_onPostNcDestroy)
            m_onPostNcDestroy();
    }
};

TEST(DialogModeless, CreateBindsWithTheModalFlagClearAndDestroyUnbinds)
{
    CModelessDialog dialog(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialog.m_modalAtInit, 0);
    EXPECT_EQ(dialog.m_log.back(), "initdialog");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.GetHandle(), nullptr);
    EXPECT_EQ(CWindow::FromHandlePermanent(window), nullptr);
    EXPECT_EQ(dialog.m_postNcDestroyCalls, 1);
}

TEST(DialogModeless, AnObjectDeletedInPostNcDestroyIsNotTouchedAfterwards)
{
    CPoisonedBox<CModelessDialog> box;
    CModelessDialog* dialog = box.Make(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    dialog->m_onPostNcDestroy = [&box] { box.Destroy(); };
    ASSERT_TRUE(dialog->Create());
    HWND window = dialog->GetHandle();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
}

LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC g_laterPrevious = nullptr;
LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_laterPrevious, window, message, wParam, lParam);
}

TEST(DialogModeless, ALaterSubclassKeepsItsProcedureAtNcDestroy)
{
    CModelessDialog dialog(&test::ProgramModule(), IDD_ITEMS, nullptr, true);
    WNDPROC seenAtNcDestroyEnd = nullptr;
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    g_laterPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclassProc)));
    EXPECT_EQ(g_laterPrevious, &CommonWindowProc);
    dialog.m_onPostNcDestroy = [&] {
        seenAtNcDestroyEnd = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    };
    DestroyWindow(window);
    EXPECT_EQ(seenAtNcDestroyEnd, &LaterSubclassProc);
}

class DialogItems : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create()); }
    void TearDown() override
    {
        if (m_dialog.GetHandle() != nullptr)
            m_dialog.DestroyWindow();
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog.GetHandle(), id); }
    LRESULT State(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0); }

    CModelessDialog m_dialog{&test::ProgramModule(), IDD_ITEMS, nullptr, true};
};

TEST_F(DialogItems, TextHelpersOnPresentEmptyAndMissingControls)
{
    CString text(L"stale");
    EXPECT_TRUE(m_dialog.GetDlgItemText(IDC_NAME, text));
    EXPECT_TRUE(text.IsEmpty());
    text = L"stale";
    EXPECT_TRUE(m_dialog.GetDlgItemText(IDC_ABSENT, text));
    EXPECT_TRUE(text.IsEmpty());

    EXPECT_TRUE(m_dialog.SetDlgItemText(IDC_NAME, CString(L"Tabby")));
    EXPECT_TRUE(m_dialog.GetDlgItemText(IDC_NAME, text));
    EXPECT_STREQ(text.GetText(), L"Tabby");
    EXPECT_TRUE(m_dialog.SetDlgItemText(IDC_NAME, CString()));
    EXPECT_TRUE(m_dialog.GetDlgItemText(IDC_NAME, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(m_dialog.SetDlgItemText(IDC_ABSENT, CString(L"x")));
    EXPECT_FALSE(m_dialog.IsDlgButtonChecked(IDC_ABSENT));
    m_dialog.CheckDlgButton(IDC_ABSENT, 1);
}

TEST_F(DialogItems, CheckStatesOfAThreeStateButton)
{
    struct Case
    {
        int set; // CheckDlgButton argument, or -1 to send BM_SETCHECK 2 directly
        LRESULT state;
        bool checked;
    };
    const Case cases[] = {{1, BST_CHECKED, true},
                          {0, BST_UNCHECKED, false},
                          {2, BST_CHECKED, true},
                          {-1, BST_INDETERMINATE, false}};
    for (const Case& c : cases) {
        if (c.set < 0)
            SendMessageW(Item(IDC_THREE_STATE), BM_SETCHECK, BST_INDETERMINATE, 0);
        else
            m_dialog.CheckDlgButton(IDC_THREE_STATE, c.set);
        EXPECT_EQ(State(IDC_THREE_STATE), c.state) << "set " << c.set;
        EXPECT_EQ(m_dialog.IsDlgButtonChecked(IDC_THREE_STATE), c.checked) << "set " << c.set;
    }
}

TEST_F(DialogItems, SavingARadioGroupCountsOnlyRadioButtonsAndTheLastCheckedWins)
{
    struct Case
    {
        const char* name;
        std::vector<int> checked;
        int expected;
    };
    const Case cases[] = {
        {"none", {}, -1},
        {"first", {IDC_RADIO_A}, 0},
        {"after the label", {IDC_RADIO_B}, 1},
        {"two checked", {IDC_RADIO_A, IDC_RADIO_C}, 2},
        {"next group only", {IDC_RADIO_NEXT_GROUP}, -1},
    };
    const int all[] = {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C, IDC_RADIO_NEXT_GROUP};
    for (const Case& c : cases) {
        for (int id : all)
            SendMessageW(Item(id), BM_SETCHECK, BST_UNCHECKED, 0);
        for (int id : c.checked)
            SendMessageW(Item(id), BM_SETCHECK, BST_CHECKED, 0);
        int index = 77;
        m_dialog.ExchangeRadioGroup(IDC_RADIO_A, 1, index);
        EXPECT_EQ(index, c.expected) << c.name;
    }
    int index = 5;
    m_dialog.ExchangeRadioGroup(IDC_ABSENT, 1, index);
    EXPECT_EQ(index, -1);
}

TEST_F(DialogItems, LoadingARadioGroupChecksOneButtonAndStopsAtTheNextGroup)
{
    struct Case
    {
        int index;
        LRESULT a, b, c;
    };
    const Case cases[] = {{0, 1, 0, 0}, {2, 0, 0, 1}, {-1, 0, 0, 0}, {3, 0, 0, 0}};
    for (const Case& c : cases) {
        SendMessageW(Item(IDC_RADIO_NEXT_GROUP), BM_SETCHECK, BST_CHECKED, 0);
        int index = c.index;
        m_dialog.ExchangeRadioGroup(IDC_RADIO_A, 0, index);
        EXPECT_EQ(State(IDC_RADIO_A), c.a) << c.index;
        EXPECT_EQ(State(IDC_RADIO_B), c.b) << c.index;
        EXPECT_EQ(State(IDC_RADIO_C), c.c) << c.index;
        EXPECT_EQ(State(IDC_RADIO_NEXT_GROUP), BST_CHECKED) << c.index;
    }
    int index = 0;
    m_dialog.ExchangeRadioGroup(IDC_ABSENT, 0, index);
    EXPECT_EQ(index, 0);
}

} // namespace
