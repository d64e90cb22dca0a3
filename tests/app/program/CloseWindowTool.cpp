// Waits for a visible top-level window with the given caption and posts it
// WM_CLOSE, as a user closing it would: close-window <caption> <timeout ms>.
// Exit code 0 when a window was closed, 1 when none appeared in time, 2 for
// bad arguments.
#include "base/core/Platform.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const wchar_t* caption = argv[1];
    const DWORD timeout = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    const ULONGLONG end = ::GetTickCount64() + timeout;
    do {
        HWND window = ::FindWindowW(nullptr, caption);
        if (window != nullptr && ::IsWindowVisible(window)) {
            std::printf("closing the window\n");
            return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
        }
        ::Sleep(100);
    } while (::GetTickCount64() < end);
    std::printf("no window appeared in time\n");
    return 1;
}
