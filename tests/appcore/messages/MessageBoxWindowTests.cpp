#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShownBox
{
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT flags;
};

// Records every box instead of opening one; the answer is scripted.
std::vector<ShownBox> g_shown;
int g_answer = IDOK;
HWND g_active = nullptr;
HWND g_main = nullptr;

int WINAPI RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags)
{
    g_shown.push_back(
        {owner, text != nullptr ? text : L"(null)", caption != nullptr ? caption : L"(null)", flags});
    return g_answer;
}

HWND WINAPI FakeActive()
{
    return g_active;
}

HWND FakeMain()
{
    return g_main;
}

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_shown.clear();
        g_answer = IDOK;
        g_active = nullptr;
        g_main = nullptr;
        MessageBoxSystem system;
        system.messageBox = &RecordBox;
        system.activeWindow = &FakeActive;
        system.mainWindow = &FakeMain;
        m_previous = SetMessageBoxSystem(system);
    }
    void TearDown() override { SetMessageBoxSystem(m_previous); }

    const ShownBox& Last()
    {
        static const ShownBox none{};
        return g_shown.empty() ? none : g_shown.back();
    }

    MessageBoxSystem m_previous;
};

TEST_F(MessageBoxTest, EveryFunctionUsesTheProgramNameAndItsFlags)
{
    struct Case
    {
        const char* name;
        int (*show)(const wchar_t*);
        UINT flags;
        int answer;
    };
    const Case cases[] = {
        {"ShowErrorMessage", &ShowErrorMessage, MB_OK | MB_ICONERROR, IDOK},
        {"ShowInfoMessage", &ShowInfoMessage, MB_OK | MB_ICONINFORMATION, IDOK},
        {"AskOkCancel", &AskOkCancel, MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL},
        {"AskYesNo", &AskYesNo, MB_YESNO | MB_ICONQUESTION, IDNO},
    };
    for (const Case& c : cases) {
        g_answer = c.answer;
        EXPECT_EQ(c.show(L"Some text"), c.answer) << c.name;
        EXPECT_EQ(Last().text, L"Some text") << c.name;
        EXPECT_EQ(Last().caption, L"Pixavon Test") << c.name;
        EXPECT_EQ(Last().flags, c.flags) << c.name;
    }
    g_answer = IDOK;
    EXPECT_EQ(ShowErrorMessage(nullptr), IDOK);
    EXPECT_EQ(Last().text, L"");

    EXPECT_EQ(AppMessageBox(L"x", MB_ABORTRETRYIGNORE), IDOK);
    EXPECT_EQ(Last().caption, L"Pixavon Test");
    EXPECT_EQ(Last().flags, UINT(MB_ABORTRETRYIGNORE));
    EXPECT_EQ(AppMessageBoxEx(nullptr, L"x", L"Own caption", MB_OK), IDOK);
    EXPECT_EQ(Last().caption, L"Own caption");
    // Dialogs that show their errors pass no caption of their own.
    EXPECT_EQ(AppMessageBoxEx(nullptr, L"x", nullptr, MB_OK), IDOK);
    EXPECT_EQ(Last().caption, L"Pixavon Test");
}

TEST_F(MessageBoxTest, ByIdLoadsTheStringAndAnUnknownIdShowsEmptyText)
{
    ShowErrorMessageById(40003);
    EXPECT_EQ(Last().text, L"Plain text");
    EXPECT_EQ(Last().flags, UINT(MB_OK | MB_ICONERROR));
    ShowInfoMessageById(40003);
    EXPECT_EQ(Last().flags, UINT(MB_OK | MB_ICONINFORMATION));
    ShowInfoMessageById(49999);
    EXPECT_EQ(Last().text, L"");
    EXPECT_EQ(Last().caption, L"Pixavon Test");
}

TEST_F(MessageBoxTest, FormattedMessageRefusesFormatsReadingOtherArguments)
{
    struct Case
    {
        UINT id;
        const wchar_t* builtIn;
        int information;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {40001, nullptr, 1, L"Could not open a.jpg."},
        {40001, L"Cannot open %s", 0, L"Could not open a.jpg."},
        {40005, nullptr, 1, L"Found a.jpg %"},
        // "%d" would take the text's pointer as a number and "%s" read past
        // the one argument: the built-in text is used instead.
        {40002, L"Cannot read %s", 1, L"Cannot read a.jpg"},
        {40002, nullptr, 0, L"a.jpg"},
        {40004, nullptr, 0, L"a.jpg"},
        // A format without the argument loses nothing the program passes.
        {40003, L"Failed: %s", 0, L"Failed: a.jpg"},
        {49999, L"Missing %s", 1, L"Missing a.jpg"},
    };
    for (const Case& c : cases) {
        ShowFormattedMessage(c.id, L"a.jpg", c.information, c.builtIn);
        EXPECT_EQ(Last().text, c.expected) << c.id;
        EXPECT_EQ(Last().flags,
                  c.information != 0 ? UINT(MB_OK | MB_ICONINFORMATION) : UINT(MB_OK | MB_ICONERROR))
            << c.id;
    }
}

TEST_F(MessageBoxTest, OwnerIsGivenThenActiveThenLiveMainWindow)
{
    CTestWindow given;
    CTestWindow active;
    CTestWindow main;
    ASSERT_TRUE(given.CreateHidden());
    ASSERT_TRUE(active.CreateHidden());
    ASSERT_TRUE(main.CreateHidden());

    g_active = active.GetHandle();
    g_main = main.GetHandle();
    AppMessageBoxEx(given.GetHandle(), L"x", L"c", MB_OK);
    EXPECT_EQ(Last().owner, given.GetHandle());
    ShowInfoMessage(L"x");
    EXPECT_EQ(Last().owner, active.GetHandle());
    g_active = nullptr;
    AskYesNo(L"x");
    EXPECT_EQ(Last().owner, main.GetHandle());

    // A main window already gone owns nothing.
    const HWND gone = main.GetHandle();
    main.DestroyWindow();
    g_main = gone;
    ShowErrorMessage(L"x");
    EXPECT_EQ(Last().owner, HWND(nullptr));
    g_main = nullptr;
    ShowErrorMessageById(40003);
    EXPECT_EQ(Last().owner, HWND(nullptr));
}

TEST_F(MessageBoxTest, WithoutActiveWindowTheRunningLoopsMainWindowOwns)
{
    MessageBoxSystem system = SetMessageBoxSystem({});
    system.mainWindow = nullptr;
    SetMessageBoxSystem(system);

    CTestWindow main;
    ASSERT_TRUE(main.CreateHidden());
    // Before any loop runs there is no main window to take.
    ShowInfoMessage(L"before");
    EXPECT_EQ(Last().owner, HWND(nullptr));

    CMessageDispatcher loop;
    loop.SetMainWindow(&main);
    main.m_handler = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_APP)
            return false;
        ShowInfoMessage(L"inside");
        ::PostQuitMessage(0);
        result = 0;
        return true;
    };
    ASSERT_TRUE(::PostMessageW(main.GetHandle(), WM_APP, 0, 0));
    loop.Run();
    loop.SetMainWindow(nullptr);
    ASSERT_EQ(Last().text, L"inside");
    EXPECT_EQ(Last().owner, main.GetHandle());
}

TEST(FormatConversions, MatchByArgumentKindInOrder)
{
    struct Case
    {
        const wchar_t* format;
        const wchar_t* reference;
        bool match;
    };
    const Case cases[] = {
        {L"No arguments", L"None %%", true},
        {L"%s", L"Text: %s.", true},
        {L"%d of %d", L"%5x %-3u", true},
        {L"%*d", L"%d %d", true},
        {L"%I64d", L"%lld", true},
        {L"%.2f", L"%g", true},
        {L"%s", L"%d", false},
        {L"%d %s", L"%s %d", false},
        {L"%s %s", L"%s", false},
        {L"", L"%s", false},
        {L"%d", L"%I64d", false},
        {L"%ls", L"%hs", false},
        {L"%n", L"%n", false},
        {L"%q", L"%q", false},
        {L"trailing %", L"trailing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatConversionsMatch(c.format, c.reference), c.match)
            << std::wstring(c.format).c_str() << " / " << std::wstring(c.reference).c_str();
    EXPECT_FALSE(FormatConversionsMatch(nullptr, L""));
    EXPECT_EQ(std::wstring(CheckedFormat(L"Bad %d", L"Good %s").GetText()), L"Good %s");
    EXPECT_EQ(std::wstring(CheckedFormat(L"Fine %s", L"Good %s").GetText()), L"Fine %s");
}

} // namespace
