// The test thread's own windows, found by class: the dialogs ("#32770") and
// popup menus ("#32768") that a modal call shows while the test waits in it.
#pragma once

#include "base/core/Platform.h"

namespace test {

// The first visible window of this thread with that class name, or null.
inline HWND FindVisibleThreadWindow(const wchar_t* className)
{
    struct CSearch
    {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<CSearch*>(lParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, search->className) == 0 && IsWindowVisible(window)) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace test
