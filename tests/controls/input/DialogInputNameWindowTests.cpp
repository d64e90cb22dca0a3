#include "base/core/Platform.h"

#include "controls/input/DialogInputName.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using test::WindowText;

// What the running dialog showed when it opened.
struct CSeen
{
    std::wstring title;
    std::wstring prompt;
    std::wstring name;
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    bool okEnabled = false;
};

// Runs the dialog, records what it showed, then hands it to the script,
// which must close it.
CSeen RunDialog(CDialogInputName& dialog, const std::function<void(HWND)>& script, int* result)
{
    CSeen seen;
    CDialogAutoCloser closer([&](HWND window) {
        seen.title = WindowText(window);
        seen.prompt = WindowText(GetDlgItem(window, CDialogInputName::kPromptId));
        HWND edit = GetDlgItem(window, CDialogInputName::kNameId);
        seen.name = WindowText(edit);
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&seen.selectionStart),
                     reinterpret_cast<LPARAM>(&seen.selectionEnd));
        seen.okEnabled = IsWindowEnabled(GetDlgItem(window, IDOK)) != FALSE;
        script(window);
    });
    *result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return seen;
}

void Type(HWND dialog, const wchar_t* text)
{
    SetDlgItemTextW(dialog, CDialogInputName::kNameId, text);
}

TEST(DialogInputNameTest, TheCaptionWordTitlesTheWindowAndFillsThePromptInLowerCase)
{
    CDialogInputName dialog(nullptr, &test::ProgramModule());
    dialog.SetCaption(L"Folder Name");
    dialog.SetName(L"New Folder");
    int result = 0;
    const CSeen seen = RunDialog(
        dialog, [](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); }, &result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seen.title, L"Folder Name");
    EXPECT_EQ(seen.prompt, L"Please enter the folder name.");
    EXPECT_EQ(seen.name, L"New Folder");
    EXPECT_TRUE(seen.okEnabled);
}

TEST(DialogInputNameTest, WithoutACaptionTheTemplateTitleAndPromptStay)
{
    for (const wchar_t* caption : {static_cast<const wchar_t*>(nullptr), L""}) {
        CDialogInputName dialog(nullptr, &test::ProgramModule());
        dialog.SetCaption(caption);
        int result = 0;
        const CSeen seen = RunDialog(
            dialog, [](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); }, &result);
        EXPECT_EQ(seen.title, L"Name");
        EXPECT_EQ(seen.prompt, L"Please enter the name.");
    }
}

TEST(DialogInputNameTest, OkTakesTheEnteredTextAndCancelKeepsTheInitialOne)
{
    CDialogInputName accepted(nullptr, &test::ProgramModule());
    accepted.SetName(L"old");
    int result = 0;
    RunDialog(
        accepted,
        [](HWND window) {
            Type(window, L"renamed.png");
            CDialogAutoCloser::Press(window, IDOK);
        },
        &result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(accepted.GetName(), L"renamed.png");

    CDialogInputName cancelled(nullptr, &test::ProgramModule());
    cancelled.SetName(L"old");
    RunDialog(
        cancelled,
        [](HWND window) {
            Type(window, L"typed but cancelled");
            CDialogAutoCloser::Press(window, IDCANCEL);
        },
        &result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(cancelled.GetName(), L"old");
}

TEST(DialogInputNameTest, OkIsOfferedOnlyWhileTheEditHoldsText)
{
    CDialogInputName dialog(nullptr, &test::ProgramModule());
    bool enabledWhenEmptied = true;
    bool stayedOpen = false;
    bool enabledWhenTyped = false;
    int result = 0;
    const CSeen seen = RunDialog(
        dialog,
        [&](HWND window) {
            HWND ok = GetDlgItem(window, IDOK);
            Type(window, L"x");
            Type(window, L"");
            enabledWhenEmptied = IsWindowEnabled(ok) != FALSE;
            // What Enter would send, pressed past the disabled button.
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            stayedOpen = IsWindow(window) && IsWindowVisible(window);
            Type(window, L"y");
            enabledWhenTyped = IsWindowEnabled(ok) != FALSE;
            CDialogAutoCloser::Press(window, IDOK);
        },
        &result);
    EXPECT_FALSE(seen.okEnabled) << "no initial name";
    EXPECT_FALSE(enabledWhenEmptied);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(enabledWhenTyped);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetName(), L"y");
}

TEST(DialogInputNameTest, TheSelectTitleFlagSelectsTheNameBeforeItsExtension)
{
    struct Case
    {
        const wchar_t* name;
        DWORD end;
    };
    // Without a title or an extension there is no part to pick out: the
    // whole name is selected, as without the flag.
    const Case cases[] = {
        {L"photo.jpg", 5},
        {L"archive.tar.gz", 11},
        {L"README", 6},
        {L".hidden", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.name));
        CDialogInputName dialog(nullptr, &test::ProgramModule());
        dialog.SetName(c.name);
        dialog.SetSelectTitle(true);
        int result = 0;
        const CSeen seen = RunDialog(
            dialog, [](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); }, &result);
        EXPECT_EQ(seen.selectionStart, 0u);
        EXPECT_EQ(seen.selectionEnd, c.end);
    }
}

TEST(DialogInputNameTest, WithoutTheFlagTheWholeNameIsSelected)
{
    CDialogInputName dialog(nullptr, &test::ProgramModule());
    dialog.SetName(L"photo.jpg");
    int result = 0;
    const CSeen seen = RunDialog(
        dialog, [](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); }, &result);
    EXPECT_EQ(seen.selectionStart, 0u);
    EXPECT_EQ(seen.selectionEnd, 9u);
}

TEST(DialogInputNameTest, AModuleWithoutTheTemplateAnswersMinusOneWithoutShowingAnything)
{
    CModule empty;
    empty.Initialize(GetModuleHandleW(L"kernel32.dll"));
    CDialogInputName dialog(nullptr, &empty);
    EXPECT_EQ(dialog.DoModal(), -1);

    // No module given and none set for the program's texts.
    CDialogInputName unset(nullptr);
    EXPECT_EQ(unset.DoModal(), -1);
}

} // namespace
