#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

// The system "BUTTON" class as a window object; the owner-drawn buttons
// derive from it.
class CButton : public CWindow
{
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id)
    {
        return CreateEx(0, L"BUTTON", nullptr, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        nullptr);
    }
};
