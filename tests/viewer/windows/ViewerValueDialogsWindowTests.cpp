#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/WindowText.h"
#include "viewer/dialogs/DialogCustomZoom.h"
#include "viewer/dialogs/DialogFind.h"
#include "viewer/dialogs/DialogGo.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace viewer_value_dialog_tests {
namespace {

// What one run of a value dialog showed and answered.
struct CValueRun
{
    int result = 0;
    std::wstring caption;
    std::wstring preset;
    UINT limit = 0;
    bool offered = false;
};

// Runs the dialog: notes what it shows, types text and presses OK through
// the command (as Enter does), then Cancel when the dialog stayed open.
CValueRun RunValueDialog(CDialogValueEntry& dialog, const wchar_t* typed)
{
    CValueRun run;
    CDialogAutoCloser closer([&](HWND window) {
        HWND edit = ::GetDlgItem(window, dialog.GetEditId());
        run.caption = test::WindowText(window);
        run.preset = test::WindowText(edit);
        run.limit = static_cast<UINT>(::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
        if (typed != nullptr)
            ::SetWindowTextW(edit, typed);
        run.offered = ::IsWindowEnabled(::GetDlgItem(window, IDOK)) != FALSE;
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        if (::IsWindowVisible(window))
            ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    run.result = dialog.DoModal();
    return run;
}

const CModule* ValueDialogTexts()
{
    return &test::ProgramModule();
}

TEST(ReadLeadingIntegerTest, ReadsTheNumberATextStartsWithIn64BitsClampedToInt)
{
    struct Case
    {
        const wchar_t* text;
        int value;
    };
    const Case cases[] = {
        {nullptr, 0},
        {L"", 0},
        {L"abc", 0},
        {L"12", 12},
        {L"12abc", 12},
        {L"12.5", 12},
        {L"  7", 7},
        {L"+3", 3},
        {L"-4", -4},
        {L"- 4", 0},
        {L"0042", 42},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"99999999999999999999999", INT_MAX},
        {L"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLeadingInteger(c.text), c.value) << (c.text != nullptr ? c.text : L"(null)");
}

TEST(ViewerValueDialogsTest, GoToTakesOnlyPositionsFromOne)
{
    struct Case
    {
        int preset;
        const wchar_t* typed;
        const wchar_t* shown;
        int result;
        int position;
    };
    const Case cases[] = {
        {5, L"7", L"5", IDOK, 7},
        {0, L"3", L"", IDOK, 3},
        {-2, L"1", L"", IDOK, 1},
        {5, L"0", L"5", IDCANCEL, 5},
        {5, L"-3", L"5", IDCANCEL, 5},
        {5, L"abc", L"5", IDCANCEL, 5},
        {5, L"", L"5", IDCANCEL, 5},
        {5, L"12abc", L"5", IDOK, 12},
        // Beyond int: a position no list reaches, never a wrapped one.
        {5, L"99999999999", L"5", IDOK, INT_MAX},
        {5, L"4294967297", L"5", IDOK, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        CDialogGo dialog(nullptr, ValueDialogTexts());
        dialog.SetPosition(c.preset);
        const CValueRun run = RunValueDialog(dialog, c.typed);
        EXPECT_EQ(run.caption, L"Go To");
        EXPECT_EQ(run.preset, c.shown);
        EXPECT_EQ(run.limit, 10u);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.offered, c.result == IDOK);
        if (c.result == IDOK)
            EXPECT_EQ(dialog.GetPosition(), c.position);
        else
            EXPECT_EQ(dialog.GetPosition(), c.preset);
    }
}

TEST(ViewerValueDialogsTest, FindTakesAnyTextButAnEmptyOne)
{
    struct Case
    {
        const wchar_t* preset;
        const wchar_t* typed;
        int result;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"", L"holiday", IDOK, L"holiday"},
        {L"old", L"  two words ", IDOK, L"  two words "},
        {L"old", L"", IDCANCEL, L"old"},
        {L"kept", nullptr, IDOK, L"kept"},
    };
    for (const Case& c : cases) {
        CDialogFind dialog(nullptr, ValueDialogTexts());
        dialog.SetText(c.preset);
        const CValueRun run = RunValueDialog(dialog, c.typed);
        EXPECT_EQ(run.caption, L"Find Picture");
        EXPECT_EQ(run.preset, c.preset);
        EXPECT_EQ(run.result, c.result);
        EXPECT_STREQ(dialog.GetText().GetText(), c.text);
    }
    // An empty preset offers no OK until something is typed.
    CDialogFind dialog(nullptr, ValueDialogTexts());
    const CValueRun run = RunValueDialog(dialog, nullptr);
    EXPECT_FALSE(run.offered);
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(ViewerValueDialogsTest, CustomZoomRemembersTheLastAcceptedRatio)
{
    test::CSettingsStore store(L"custom-zoom");
    CAppContext& settings = store.Settings();
    struct Case
    {
        int preset;
        const wchar_t* typed;
        const wchar_t* shown;
        int result;
        int ratio;
        int stored;
    };
    // Each run starts from what the one before left in the store.
    const Case cases[] = {
        {0, nullptr, L"100", IDOK, 100, 100},      {0, L"250", L"100", IDOK, 250, 250},
        {0, L"0", L"250", IDCANCEL, 0, 250},       {0, L"junk", L"250", IDCANCEL, 0, 250},
        {0, L"-5", L"250", IDCANCEL, 0, 250},      {0, L"12.5", L"250", IDOK, 12, 12},
        {80, L"99999", L"80", IDOK, 99999, 99999}, {0, L"1", L"99999", IDOK, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.typed != nullptr ? c.typed : L"(as shown)"));
        CDialogCustomZoom dialog(nullptr, ValueDialogTexts(), &settings);
        dialog.SetRatio(c.preset);
        const CValueRun run = RunValueDialog(dialog, c.typed);
        EXPECT_EQ(run.caption, L"Zoom Ratio");
        EXPECT_EQ(run.preset, c.shown);
        EXPECT_EQ(run.limit, 5u);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(dialog.GetRatio(), c.ratio);
        int stored = 0;
        settings.GetCustomZoom(&stored);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST(ViewerValueDialogsTest, CustomZoomWithoutAStoreShowsOneHundredAndKeepsNothing)
{
    CAppContext unopened;
    CDialogCustomZoom dialog(nullptr, ValueDialogTexts(), &unopened);
    const CValueRun run = RunValueDialog(dialog, L"300");
    EXPECT_EQ(run.preset, L"100");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(dialog.GetRatio(), 300);
    int stored = 0;
    unopened.GetCustomZoom(&stored);
    EXPECT_EQ(stored, 0);
}

} // namespace
} // namespace viewer_value_dialog_tests
