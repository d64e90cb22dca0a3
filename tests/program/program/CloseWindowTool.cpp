// Waits for a visible top-level window with the given caption and posts it
// WM_CLOSE (and the tray menu's Exit), as a user ending the program would:
//   close-window <caption> <timeout ms> [<setup wizard caption>]
// With a wizard caption, a first-run setup wizard that shows first is pressed
// through with its defaults (the licence accepted) before the wait goes on.
// Exit code 0 when a window was closed, 1 when none appeared in time, 2 for
// bad arguments.
#include "base/core/Platform.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr int kAcceptLicense = 1684;
// The notification-area menu's Exit command of the main window.
constexpr WPARAM kTrayExit = 30105;

// Next until Finish shows, accepting the licence on the way; the wizard
// lives in another process, so only messages without pointers are sent.
void PressThroughWizard(HWND wizard)
{
    for (int step = 0; step < 20 && ::IsWindow(wizard); ++step) {
        HWND page = reinterpret_cast<HWND>(::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (HWND accept = page != nullptr ? ::GetDlgItem(page, kAcceptLicense) : nullptr)
            ::SendMessageW(accept, BM_CLICK, 0, 0);
        ::Sleep(300);
        HWND finish = ::GetDlgItem(wizard, 0x3025);
        const bool canFinish = finish != nullptr && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish);
        ::PostMessageW(wizard, PSM_PRESSBUTTON, canFinish ? PSBTN_FINISH : PSBTN_NEXT, 0);
        ::Sleep(300);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const wchar_t* caption = argv[1];
    const DWORD timeout = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    const wchar_t* wizardCaption = argc == 4 ? argv[3] : nullptr;
    const ULONGLONG end = ::GetTickCount64() + timeout;
    do {
        HWND window = ::FindWindowW(nullptr, caption);
        if (window != nullptr && ::IsWindowVisible(window)) {
            std::printf("closing the window\n");
            if (!::PostMessageW(window, WM_CLOSE, 0, 0))
                return 1;
            // While the wallpaper slider runs the close only hides the window
            // to the notification area, whose Exit ends the program.
            ::PostMessageW(window, WM_COMMAND, kTrayExit, 0);
            return 0;
        }
        if (wizardCaption != nullptr) {
            HWND wizard = ::FindWindowW(nullptr, wizardCaption);
            if (wizard != nullptr && ::IsWindowVisible(wizard)) {
                std::printf("pressing through the setup wizard\n");
                PressThroughWizard(wizard);
            }
        }
        ::Sleep(100);
    } while (::GetTickCount64() < end);
    std::printf("no window appeared in time\n");
    return 1;
}
