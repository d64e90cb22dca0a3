#pragma once

#include "base/core/Platform.h"

#include <commctrl.h>

class CPopupMenuHandler;
class CSimpleBar;
class CStatusBar;
class CToolBarCmdTarget;
class CWindow;

// What the frames of the program's own session windows (editors and viewers
// that take the main window's place) do alike around their top bar and
// status bar: the bar's styles, the layout of both bars, the forwarding of
// the menu messages to the bar's menu band and the tool tips' texts. Free
// functions over the frame's own objects; they keep nothing. Window thread.

// The top bar of such a frame: a bordered rebar of bands in a fixed order,
// which the frame places itself, kept out of the task switcher's way as a
// tool window.
inline constexpr DWORD kFrameBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                        WS_BORDER | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_FIXEDORDER |
                                        CCS_NODIVIDER | CCS_NOPARENTALIGN;
inline constexpr DWORD kFrameBarExStyle = WS_EX_TOOLWINDOW;

// Creates bar as child id of frame with those styles, its buttons and menu
// commands going to target (null: none). False when the window cannot be
// made.
bool CreateFrameBar(CSimpleBar& bar, CWindow* frame, UINT id, CToolBarCmdTarget* target);

// Puts the status bar (when given and statusShown) along the bottom of
// frame's client area and the bar (when given and its window shown) along
// the top; answers the client rectangle left between them.
RECT LayoutFrameBars(HWND frame, CSimpleBar* bar, CStatusBar* status, bool statusShown);

// Hands the menu messages to the bar's menu band, which follows the keyboard
// and the open popups with them; popups are also updated through the
// frame's command states. True when the message is finished, with result;
// false when the frame passes it on to its base.
bool ForwardMenuBarMessage(CSimpleBar& bar, CPopupMenuHandler& popups, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT& result);

// Answers a tool tip's request for its text (TTN_GETDISPINFOW) through
// target's GetToolTipText; an id without a text leaves the tip as it was.
// False for any other notification.
bool AnswerToolTipRequest(CToolBarCmdTarget& target, NMHDR* header);
