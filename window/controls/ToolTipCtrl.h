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

    void DeleteAllTools()
    {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        while (::SendMessageW(m_window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) != 0) {
            ::SendMessageW(m_window, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            tool = TTTOOLINFOW{};
            tool.cbSize = sizeof(tool);
        }
    }

    // A tool over rect of window (whose messages the control watches), its
    // text asked for with TTN_GETDISPINFOW when it shows.
    bool AddCallbackTool(HWND window, UINT_PTR id, const RECT& rect)
    {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = id;
        tool.rect = rect;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        return ::SendMessageW(m_window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    }
};
