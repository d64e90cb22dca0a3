#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "window/core/Window.h"

// The system "STATIC" control.
class CStatic : public CWindow
{
public:
    CStatic() = default;
    ~CStatic() override = default;

    // Created without text; the caller sets it.
    bool Create(DWORD style, const CRect& rect, HWND parent, UINT id)
    {
        return CreateEx(0, L"STATIC", nullptr, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        nullptr);
    }
};
