#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The common control "tooltips_class32", made topmost when created. The
// control goes with its object: a tool-tip is a top-level window owned by
// the top-level ancestor of its parent, so the parent's own destruction
// need not take it along, and a control left behind would receive its
// messages (WM_ACTIVATEAPP among them) through a freed object.
class CToolTipCtrl : public CWindow
{
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    bool Create(DWORD style, HWND parent)
    {
        if (!CreateEx(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, parent, nullptr, nullptr))
            return false;
        ::SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return true;
    }
};
