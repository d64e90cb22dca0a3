#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

// The system tool-bar control ("ToolbarWindow32"): creation, and the button
// layout saved to and restored from the registry. Window thread only.
class CToolBarCtrl : public CWindow
{
public:
    CToolBarCtrl() = default;
    ~CToolBarCtrl() override = default;

    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // TB_SAVERESTOREW; the control's answer.
    LRESULT SaveState(HKEY key, const wchar_t* subKey, const wchar_t* valueName);
    LRESULT RestoreState(HKEY key, const wchar_t* subKey, const wchar_t* valueName);
};
