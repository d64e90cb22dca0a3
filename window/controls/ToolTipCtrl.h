#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The common control "tooltips_class32", made topmost when created.
class CToolTipCtrl : public CWindow
{
public:
    bool Create(DWORD style, HWND parent)
    {
        if (!CreateEx(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, parent, nullptr, nullptr))
            return false;
        ::SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return true;
    }
};
