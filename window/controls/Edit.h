#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

// The system "EDIT" control.
class CEdit : public CWindow
{
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id)
    {
        return CreateEx(0, L"EDIT", nullptr, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        nullptr);
    }
};
