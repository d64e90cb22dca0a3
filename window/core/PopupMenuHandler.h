#pragma once

#include "window/core/CmdTarget.h"

// The mix-in that updates a popup menu when it opens: a window class calls
// UpdatePopupMenu from its WM_INITMENUPOPUP handling and answers the items in
// its own OnUpdateCmdUI. Window thread only.
class CPopupMenuHandler : public CCmdTarget
{
public:
    // May fill or change the popup before its items are updated.
    virtual void OnPopupMenu(HMENU menu, UINT index) {}
    // Asks this handler about every item of menu; info is the message's
    // lParam (the window menu is left alone). Answers 0.
    virtual LRESULT UpdatePopupMenu(HMENU menu, LPARAM info);
};
