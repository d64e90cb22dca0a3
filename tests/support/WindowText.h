#pragma once

#include "base/core/Platform.h"

#include <string>

namespace test {

// The window's text, the first 255 characters of it.
inline std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

} // namespace test
