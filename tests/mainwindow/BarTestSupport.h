#pragma once

// Pictures the bar tests make and read back: 32-bit bitmap files of one
// colour, and the colour an image list draws at a point of an image.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace test {

// A bottom-up 32-bit BMP file of width x height, opaque in colour, with a
// clear one-pixel border around every square cell of height pixels.
inline bool WriteSkinFile(const wchar_t* path, int width, int height, COLORREF colour)
{
    std::vector<uint8_t> file;
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const uint32_t pixels = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    file.push_back('B');
    file.push_back('M');
    put(14 + 40 + pixels, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(32, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x % height;
            const bool edge = cx == 0 || y == 0 || cx == height - 1 || y == height - 1;
            file.push_back(edge ? 0 : GetBValue(colour));
            file.push_back(edge ? 0 : GetGValue(colour));
            file.push_back(edge ? 0 : GetRValue(colour));
            file.push_back(edge ? 0 : 255);
        }
    }
    FILE* out = _wfopen(path, L"wb");
    if (out == nullptr)
        return false;
    const bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
    fclose(out);
    return written;
}

// The colour image index of list shows at (x, y) when drawn on white.
inline COLORREF ImagePixel(HIMAGELIST list, int index, int x, int y, UINT style = ILD_NORMAL)
{
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    CClientDC screen(nullptr);
    CMemoryDC dc(CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, cx, cy));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, cx, cy};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, index, dc.Get(), 0, 0, style);
    return GetPixel(dc.Get(), x, y);
}

// Colours compared with room for the rounding of scaling and alpha.
inline bool NearColour(COLORREF a, COLORREF b, int tolerance = 24)
{
    const auto within = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) &&
           within(GetBValue(a), GetBValue(b));
}

// The colour the program's built-in strips give image `image` of strip
// `strip` (0-based; make_pictures.py draws them so).
inline COLORREF StripColour(int strip, int image)
{
    return RGB(20 + strip * 20, 10 + image * 12, 200);
}

} // namespace test
