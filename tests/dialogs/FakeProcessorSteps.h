#pragma once

// What the sheets that edit a processor chain share: the processors and
// their configured steps (support/FakeProcessors.h) and a list click.
#include "base/core/Platform.h"

#include "support/FakeProcessors.h"

namespace test {

// Highlights a list line as a click does, the notification included.
inline void SelectLine(HWND window, int listId, int line)
{
    SendDlgItemMessageW(window, listId, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, listId)));
}

} // namespace test
