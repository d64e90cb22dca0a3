#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "controls/help/HelpWindow.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// What the timer saw while the help window's own loop ran, and how it closed it.
struct SHelpRun
{
    HWND owner = nullptr;
    bool moveFirst = false;
    bool closeWithEscape = true;
    int ticks = 0;
    bool ownerHiddenWhileOpen = false;
    bool focusInHelp = false;
    RECT helpRect{};
    UINT helpShow = 0;
    std::wstring text;
    RECT movedTo{};
};

SHelpRun g_run;

void CALLBACK DriveHelp(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A help window that never closes fails the test instead of hanging it.
    if (++g_run.ticks > 200) {
        KillTimer(nullptr, timer);
        PostQuitMessage(99);
        return;
    }
    HWND focus = GetFocus();
    HWND help = focus != nullptr ? GetAncestor(focus, GA_ROOT) : nullptr;
    if (help == nullptr || help == g_run.owner || !IsWindowVisible(help))
        return;
    KillTimer(nullptr, timer);
    g_run.ownerHiddenWhileOpen = !IsWindowVisible(g_run.owner);
    g_run.focusInHelp = focus != help;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(help, &placement);
    g_run.helpShow = placement.showCmd;
    GetWindowRect(help, &g_run.helpRect);
    wchar_t text[64] = {};
    GetWindowTextW(focus, text, 64);
    g_run.text = text;
    if (g_run.moveFirst) {
        g_run.movedTo = RECT{40, 50, 340, 290};
        MoveWindow(help, 40, 50, 300, 240, TRUE);
    }
    // Escape goes to the text control, which has the focus.
    if (g_run.closeWithEscape)
        PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
    else
        PostMessageW(help, WM_CLOSE, 0, 0);
}

// The program's own loop, inside which the help window runs its loop.
class CProgramLoop : public CMessageDispatcher
{
public:
    bool PreTranslateThreadMessage(MSG* message) override
    {
        if (message->message != WM_APP)
            return false;
        char rtf[] = "{\\rtf1\\ansi Press {\\b Escape} to close.}";
        CMemoryStream stream(rtf, static_cast<uint32_t>(std::strlen(rtf)));
        stream.Seek(5, 0, nullptr); // the help window reads from the start
        SetTimer(nullptr, 0, 20, &DriveHelp);
        shown = CHelpWindow::ShowHelpWindow(g_run.owner, L"Help", 32512, &stream, nullptr);
        MSG quit;
        quitAfterHelp = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
        EndLoop();
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        return true;
    }

    bool shown = false;
    bool quitAfterHelp = true;
};

struct SHelpCase
{
    const char* name;
    int ownerShow;
    bool moveFirst;
    bool closeWithEscape;
};

TEST(HelpWindowTest, TakesTheOwnersPlaceAndHandsItBack)
{
    const SHelpCase cases[] = {
        {"normal, moved, Escape", SW_SHOWNORMAL, true, true},
        {"maximised, Escape", SW_SHOWMAXIMIZED, false, true},
        {"normal, close box", SW_SHOWNORMAL, false, false},
    };
    for (const SHelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrainThreadQueue();
        CTestWindow owner;
        ASSERT_TRUE(owner.CreateHidden());
        owner.MoveWindow(100, 80, 420, 300);
        owner.ShowWindow(c.ownerShow);
        RECT ownerRect{};
        GetWindowRect(owner, &ownerRect);

        g_run = SHelpRun{};
        g_run.owner = owner;
        g_run.moveFirst = c.moveFirst;
        g_run.closeWithEscape = c.closeWithEscape;
        CProgramLoop program;
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        program.Run();

        EXPECT_TRUE(program.shown);
        // The program's loop went on: the help window's end posted no quit.
        EXPECT_FALSE(program.quitAfterHelp);
        EXPECT_EQ(0, program.GetQuitCode());
        EXPECT_TRUE(g_run.ownerHiddenWhileOpen);
        EXPECT_TRUE(g_run.focusInHelp);
        EXPECT_EQ(L"Press Escape to close.", g_run.text);
        EXPECT_TRUE(EqualRect(&ownerRect, &g_run.helpRect));
        EXPECT_TRUE(IsWindowVisible(owner));
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(owner, &placement);
        EXPECT_EQ(static_cast<UINT>(c.ownerShow), placement.showCmd);
        if (c.moveFirst) {
            RECT now{};
            GetWindowRect(owner, &now);
            EXPECT_TRUE(EqualRect(&now, &g_run.movedTo));
        }
        EXPECT_EQ(nullptr, FindWindowW(L"PIXAVONWND", L"Help"));
        owner.DestroyWindow();
    }
    DrainThreadQueue();
}

TEST(HelpWindowTest, WithoutAnOwnerNothingIsCreated)
{
    char rtf[] = "{\\rtf1 x}";
    CMemoryStream stream(rtf, static_cast<uint32_t>(std::strlen(rtf)));
    EXPECT_FALSE(CHelpWindow::ShowHelpWindow(nullptr, L"Help", 0, &stream, nullptr));
    EXPECT_EQ(nullptr, FindWindowW(L"PIXAVONWND", L"Help"));
}

} // namespace
