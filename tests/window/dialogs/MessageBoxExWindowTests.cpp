// The framework's own message box under its own loop: button sets and ids,
// Escape, the check box in the result, the countdown, Help and Report, the
// system-box fallback, localised labels, the icon's painting and Ctrl+C.
// Every box is driven by a CDialogAutoCloser; nothing waits for a person.
#include "base/core/Platform.h"

#include "window/dialogs/MessageBoxEx.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::vector<int> ButtonIds(HWND box)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Button") == 0)
            ids.push_back(GetDlgCtrlID(child));
    }
    return ids;
}

MessageBoxExParams NoParams()
{
    MessageBoxExParams params;
    std::memset(&params, 0, sizeof(params));
    params.textColor = static_cast<COLORREF>(-1);
    params.backColor = static_cast<COLORREF>(-1);
    return params;
}

struct Recorded
{
    std::vector<std::wstring> helpFiles;
    std::vector<UINT> helpCommands;
    std::vector<ULONG_PTR> helpData;
    int systemBoxes = 0;
    std::vector<std::wstring> reports;
    std::vector<int> reportValues;
    std::vector<UINT_PTR> timers;
    std::vector<UINT> intervals;
};
Recorded* g_recorded = nullptr;

BOOL WINAPI RecordHelp(HWND, LPCWSTR file, UINT command, ULONG_PTR data)
{
    g_recorded->helpFiles.push_back(file);
    g_recorded->helpCommands.push_back(command);
    g_recorded->helpData.push_back(data);
    return TRUE;
}

int WINAPI RecordSystemBox(HWND, LPCWSTR, LPCWSTR, UINT)
{
    ++g_recorded->systemBoxes;
    return 1234;
}

// No system timer is made: a test hands the box its ticks as WM_TIMER, so a
// countdown takes no real time and no tick comes that the test did not send.
UINT_PTR WINAPI RecordTimer(HWND, UINT_PTR id, UINT interval, TIMERPROC)
{
    g_recorded->timers.push_back(id);
    g_recorded->intervals.push_back(interval);
    return id;
}

BOOL WINAPI KillNoTimer(HWND, UINT_PTR)
{
    return TRUE;
}

void RecordReport(const wchar_t* text, int value)
{
    g_recorded->reports.push_back(text);
    g_recorded->reportValues.push_back(value);
}

// Replaces the help viewer, the system box and the timers, and gives an OS
// before the banner style unless a test asks otherwise.
class MessageBoxExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_recorded = &m_recorded;
        MessageBoxExSystem system;
        system.osVersion = 4;
        system.winHelp = &RecordHelp;
        system.messageBox = &RecordSystemBox;
        system.setTimer = &RecordTimer;
        system.killTimer = &KillNoTimer;
        m_previous = SetMessageBoxExSystem(system);
    }
    void TearDown() override
    {
        SetMessageBoxExSystem(m_previous);
        g_recorded = nullptr;
    }

    Recorded m_recorded;
    MessageBoxExSystem m_previous;
};

struct SetCase
{
    const char* name;
    UINT type;
    const wchar_t* custom;
    std::vector<int> ids;
    int press;
};

TEST_F(MessageBoxExTest, ButtonSetsComeInOrderWithTheirIds)
{
    const SetCase cases[] = {
        {"OK", MB_OK | 0x40000000, L"", {IDOK}, IDOK},
        {"Yes, No, Cancel with both to-all buttons",
         0x23 | 0x8000000 | 0x10000000 | 0x40000000,
         L"",
         {IDYES, 19, IDNO, 20, IDCANCEL},
         19},
        {"to-all flags on OK, Cancel add nothing",
         0x01 | 0x8000000 | 0x40000000,
         L"",
         {IDOK, IDCANCEL},
         IDCANCEL},
        {"Abort, Retry, Ignore", 0x02 | 0x40000000, L"", {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {"Cancel, Try Again, Continue",
         0x06 | 0x40000000,
         L"",
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         IDCONTINUE},
        {"Continue, Abort", 0x07 | 0x40000000, L"", {IDCONTINUE, IDABORT}, IDABORT},
        {"Skip, Skip All, Cancel", 0x08 | 0x40000000, L"", {14, 15, IDCANCEL}, 15},
        {"Ignore, Ignore All, Cancel", 0x09 | 0x40000000, L"", {IDIGNORE, 16, IDCANCEL}, 16},
        {"unknown set is OK", 0x0C | 0x40000000, L"", {IDOK}, IDOK},
        {"custom buttons replace the set",
         0x03 | 0x40000000,
         L"One\nTwo\nThree\nFour\nFive",
         {23, 24, 25, 26},
         25},
        {"Help and Report follow the set", 0x01 | 0x4000 | 0x40000000, L"", {IDOK, IDCANCEL, 300, 301}, IDOK},
    };
    for (const SetCase& c : cases) {
        MessageBoxExParams params = NoParams();
        wcscpy(params.customButtons, c.custom);
        if ((c.type & 0x4000) != 0)
            params.report = &RecordReport;
        std::vector<int> ids;
        std::wstring caption;
        CDialogAutoCloser closer([&](HWND box) {
            ids = ButtonIds(box);
            caption = WindowText(box);
            CDialogAutoCloser::Press(box, c.press);
        });
        EXPECT_EQ(c.press, ShowMessageBoxEx(nullptr, L"Message", nullptr, c.type, &params)) << c.name;
        EXPECT_EQ(c.ids, ids) << c.name;
        EXPECT_EQ(L"Error", caption) << c.name;
    }
}

TEST_F(MessageBoxExTest, EscapeFollowsTheButtonSet)
{
    struct Case
    {
        const char* name;
        UINT type;
        int result;
        bool closeGreyed;
    };
    // Escape in a box without Cancel does nothing; the driver then presses No.
    const Case cases[] = {{"OK only", MB_OK, IDOK, false},
                          {"OK, Cancel", MB_OKCANCEL, IDCANCEL, false},
                          {"Yes, No", MB_YESNO, IDNO, true}};
    for (const Case& c : cases) {
        int ticks = 0;
        bool greyed = false;
        CDialogAutoCloser closer(
            [&](HWND box) {
                if (ticks++ == 0) {
                    greyed =
                        (GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
                    PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
                } else {
                    CDialogAutoCloser::Press(box, IDNO);
                }
            },
            true);
        EXPECT_EQ(c.result, ShowMessageBoxEx(nullptr, L"Escape?", L"Box", c.type | 0x40000000)) << c.name;
        EXPECT_EQ(c.closeGreyed, greyed) << c.name;
    }
}

TEST_F(MessageBoxExTest, TheCheckedBoxComesBackInTheResult)
{
    struct Case
    {
        UINT flags;
        const wchar_t* label;
        int result;
    };
    // The first flag wins when several are set.
    const Case cases[] = {{0x1000000 | 0x4000000, L"Don't ask me again", IDNO | 0x1000000},
                          {0x2000000 | 0x4000000, L"Don't tell me again", IDNO | 0x2000000},
                          {0x4000000, L"Don't show again", IDNO | 0x4000000}};
    for (const Case& c : cases) {
        std::wstring label;
        CDialogAutoCloser closer([&](HWND box) {
            label = WindowText(GetDlgItem(box, 5555));
            CDialogAutoCloser::Press(box, 5555);
            CDialogAutoCloser::Press(box, IDNO);
        });
        EXPECT_EQ(c.result, ShowMessageBoxEx(nullptr, L"Again?", L"Box", MB_YESNO | c.flags | 0x40000000));
        EXPECT_EQ(c.label, label);
    }
    CDialogAutoCloser closer([&](HWND box) { CDialogAutoCloser::Press(box, IDYES); });
    EXPECT_EQ(IDYES, ShowMessageBoxEx(nullptr, L"Again?", L"Box", MB_YESNO | 0x1000000 | 0x40000000));
}

// A countdown of n seconds shows n as the box opens and one less on each
// tick, and the tick that shows 0 presses the default button: n ticks, n
// seconds.
TEST_F(MessageBoxExTest, TheCountdownPressesTheDefaultButtonWithBit31OnTheTickThatShowsZero)
{
    struct Case
    {
        int timeout;
        std::vector<std::wstring> shown;
    };
    const Case cases[] = {
        {1, {L"&No = 1", L"&No = 0"}},
        {2, {L"&No = 2", L"&No = 1", L"&No = 0"}},
        {5, {L"&No = 5", L"&No = 4", L"&No = 3", L"&No = 2", L"&No = 1", L"&No = 0"}},
    };
    for (const Case& c : cases) {
        m_recorded.timers.clear();
        m_recorded.intervals.clear();
        MessageBoxExParams params = NoParams();
        params.timeout = c.timeout;
        std::vector<std::wstring> shown;
        int ticks = 0;
        // One tick each time the driver finds the box still open; a box that
        // outlives its countdown by far is closed with Yes to end the case.
        CDialogAutoCloser closer(
            [&](HWND box) {
                if (ticks > c.timeout + 3) {
                    CDialogAutoCloser::Press(box, IDYES);
                    return;
                }
                if (ticks == 0)
                    shown.push_back(WindowText(GetDlgItem(box, IDNO)));
                ++ticks;
                SendMessageW(box, WM_TIMER, 1, 0);
                shown.push_back(WindowText(GetDlgItem(box, IDNO)));
            },
            true);
        // Default button 2 of Yes, No.
        EXPECT_EQ(static_cast<int>(0x80000000 | IDNO),
                  ShowMessageBoxEx(nullptr, L"Counting", L"Box", MB_YESNO | 0x100 | 0x40000000, &params))
            << c.timeout;
        EXPECT_EQ(c.timeout, ticks);
        EXPECT_EQ(c.shown, shown) << c.timeout;
        EXPECT_EQ(m_recorded.timers, std::vector<UINT_PTR>{1}) << c.timeout;
        EXPECT_EQ(m_recorded.intervals, std::vector<UINT>{1000}) << c.timeout;
    }
}

TEST_F(MessageBoxExTest, AClickStopsTheCountdownAndPutsTheTextBack)
{
    MessageBoxExParams params = NoParams();
    params.timeout = 1000;
    int ticks = 0;
    std::wstring restored;
    CDialogAutoCloser closer(
        [&](HWND box) {
            ++ticks;
            if (WindowText(GetDlgItem(box, IDOK)) == L"OK = 10") {
                SendMessageW(box, WM_LBUTTONDOWN, 0, 0);
                restored = WindowText(GetDlgItem(box, IDOK));
                CDialogAutoCloser::Press(box, IDOK);
            }
        },
        true);
    // A timeout of 1000 seconds is taken as 10.
    EXPECT_EQ(IDOK, ShowMessageBoxEx(nullptr, L"Counting", L"Box", MB_OK | 0x40000000, &params));
    EXPECT_EQ(L"OK", restored);
}

TEST_F(MessageBoxExTest, HelpAndReportKeepTheBoxOpen)
{
    MessageBoxExParams params = NoParams();
    params.helpContext = 42;
    params.report = &RecordReport;
    params.reportValue = 7;
    wcscpy(params.reportLabel, L"Send it");
    std::wstring reportLabel;
    CDialogAutoCloser closer([&](HWND box) {
        reportLabel = WindowText(GetDlgItem(box, 301));
        CDialogAutoCloser::Press(box, 300);
        CDialogAutoCloser::Press(box, 301);
        CDialogAutoCloser::Press(box, IDOK);
    });
    EXPECT_EQ(IDOK, ShowMessageBoxEx(nullptr, L"Report me", L"Box", MB_OK | 0x4000 | 0x40000000, &params));
    EXPECT_EQ(L"Send it", reportLabel);
    ASSERT_EQ(1u, m_recorded.helpFiles.size());
    const std::wstring& file = m_recorded.helpFiles[0];
    EXPECT_EQ(L".hlp", file.substr(file.size() - 4));
    EXPECT_EQ(static_cast<UINT>(HELP_CONTEXT), m_recorded.helpCommands[0]);
    EXPECT_EQ(42u, m_recorded.helpData[0]);
    EXPECT_EQ(std::vector<std::wstring>{L"Report me"}, m_recorded.reports);
    EXPECT_EQ(std::vector<int>{7}, m_recorded.reportValues);
}

TEST_F(MessageBoxExTest, SystemModalStopAndExclamationFallBackToTheSystemBox)
{
    EXPECT_EQ(1234, ShowMessageBoxEx(nullptr, L"m", L"c", 0x1000 | MB_ICONSTOP | 0x40000000));
    EXPECT_EQ(1234, ShowMessageBoxEx(nullptr, L"m", L"c", 0x1000 | MB_ICONEXCLAMATION | 0x40000000));
    EXPECT_EQ(2, m_recorded.systemBoxes);
    CDialogAutoCloser closer([&](HWND box) { CDialogAutoCloser::Press(box, IDOK); });
    EXPECT_EQ(IDOK, ShowMessageBoxEx(nullptr, L"m", L"c", 0x1000 | MB_ICONQUESTION | 0x40000000));
    EXPECT_EQ(2, m_recorded.systemBoxes);
}

int LoadGermanYes(int id, wchar_t* buffer, int size)
{
    if (id != 9007)
        return 0;
    wcsncpy(buffer, L"&Ja", static_cast<size_t>(size));
    return 1;
}

TEST_F(MessageBoxExTest, LabelsComeFromTheLoaderUnlessTheTypeSaysNot)
{
    MessageBoxExParams params = NoParams();
    params.loadLabel = &LoadGermanYes;
    for (const UINT noLoader : {0u, 0x20000000u}) {
        std::wstring yes;
        std::wstring no;
        DWORD firstStyle = 0;
        CDialogAutoCloser closer([&](HWND box) {
            yes = WindowText(GetDlgItem(box, IDYES));
            no = WindowText(GetDlgItem(box, IDNO));
            firstStyle = static_cast<DWORD>(GetWindowLongW(GetDlgItem(box, IDYES), GWL_STYLE));
            CDialogAutoCloser::Press(box, IDYES);
        });
        // A default-button number beyond the set makes the first the default.
        EXPECT_EQ(IDYES,
                  ShowMessageBoxEx(nullptr, L"m", L"c", MB_YESNO | 0x300 | noLoader | 0x40000000, &params));
        EXPECT_EQ(noLoader != 0 ? L"&Yes" : L"&Ja", yes);
        EXPECT_EQ(L"&No", no);
        EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON), firstStyle & 0x0F);
    }
}

// The icon static validates what it paints: with an answer of 0 to every
// message it stays invalid and WM_PAINT comes back without end.
TEST_F(MessageBoxExTest, TheIconPaintsAndIsValidatedInTheBannerStyleToo)
{
    for (const int os : {4, 6}) {
        MessageBoxExSystem system = SetMessageBoxExSystem({});
        system.osVersion = os;
        SetMessageBoxExSystem(system);
        int ticks = 0;
        bool stillInvalid = true;
        bool hasIcon = false;
        CDialogAutoCloser closer(
            [&](HWND box) {
                HWND icon = GetDlgItem(box, 1000);
                hasIcon = icon != nullptr;
                if (++ticks < 5)
                    return;
                stillInvalid = GetUpdateRect(icon, nullptr, FALSE) != FALSE;
                CDialogAutoCloser::Press(box, IDOK);
            },
            true);
        HWND previous = nullptr;
        (void)previous;
        EXPECT_EQ(IDOK, ShowMessageBoxEx(nullptr, L"With an icon", L"Box", MB_ICONINFORMATION | 0x40000000))
            << os;
        EXPECT_TRUE(hasIcon) << os;
        EXPECT_FALSE(stillInvalid) << os;
    }
}

void SetControlKey(bool down)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(MessageBoxExTest, CtrlCCopiesTheWholeBox)
{
    int ticks = 0;
    std::wstring copied;
    const std::wstring message(5000, L'x');
    CDialogAutoCloser closer(
        [&](HWND box) {
            if (ticks++ == 0) {
                SetControlKey(true);
                PostMessageW(GetDlgItem(box, IDOK), WM_KEYDOWN, 'C', 0);
                return;
            }
            SetControlKey(false);
            if (OpenClipboard(box)) {
                HANDLE data = GetClipboardData(CF_UNICODETEXT);
                if (data != nullptr) {
                    copied = static_cast<const wchar_t*>(GlobalLock(data));
                    GlobalUnlock(data);
                }
                CloseClipboard();
            }
            CDialogAutoCloser::Press(box, IDCANCEL);
        },
        true);
    EXPECT_EQ(IDCANCEL, ShowMessageBoxEx(nullptr, message.c_str(), L"Copy me", MB_OKCANCEL | 0x40000000));
    const std::wstring dashes(27, L'-');
    // The message is cut at 3999 characters; the labels lose their "&".
    const std::wstring expected = dashes + L"\r\nCopy me\r\n" + dashes + L"\r\n" + std::wstring(3999, L'x') +
                                  L"\r\n" + dashes + L"\r\nOK   Cancel   \r\n" + dashes + L"\r\n";
    EXPECT_EQ(expected, copied);
}

} // namespace
