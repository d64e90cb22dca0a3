#pragma once

#include "base/core/Platform.h"

class CMessageDispatcher;
class CWindow;

// Holds the caller of an editing or viewing session in loop, with window (the
// session's top-level window) as the loop's main window, until window is
// gone. The session ends the loop with EndLoop when its window tells it that
// it was destroyed: the window never posts WM_QUIT, since a quit pulled in a
// nested loop is posted again for the loops outside it and would end the
// program. A WM_QUIT that arrives meanwhile does end the loop (and goes on to
// the enclosing loops); the window, still open then, is destroyed here so
// that it hands the main window back.
//
// True when the window went by itself, false when a quit ended the loop, so
// the window's result does not count. A window that does not exist runs no
// loop and answers true. Window thread.
bool RunSessionWindowLoop(CMessageDispatcher& loop, CWindow& window);
