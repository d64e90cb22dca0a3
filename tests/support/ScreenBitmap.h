// Bitmaps of the screen for the tests that put pictures on the clipboard or
// read back what a capture should have seen.
#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

namespace test {

// A bitmap of the screen's format, as a program that copies the screen
// makes; its pixels are whatever the system starts it with.
inline CGdiObject<HBITMAP> CreateScreenBitmap(int width, int height)
{
    CClientDC screen(nullptr);
    return CGdiObject<HBITMAP>(CreateCompatibleBitmap(screen, width, height));
}

// A copy of the screen's pixels of a rectangle, selected into no context so
// that GetDIBits can read it.
inline CGdiObject<HBITMAP> CopyScreen(const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    CClientDC screen(nullptr);
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    CMemoryDC memory(CreateCompatibleDC(screen));
    if (bitmap && memory) {
        CSelectedObject selected(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    }
    return bitmap;
}

} // namespace test
