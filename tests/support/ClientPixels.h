#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include <cstdint>
#include <vector>

namespace test {

// A window's client pixels as painting leaves them, read back through
// PrintWindow into a 32-bit memory surface. At answers 0x00RRGGBB (blue in
// the low byte: a colour reference's byte order reversed), top row first.
class CClientPixels
{
public:
    bool Read(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        CMemoryDC dc(CreateCompatibleDC(nullptr));
        CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc || !bitmap || bits == nullptr)
            return false;
        CSelectedObject selected(dc, bitmap);
        if (!PrintWindow(window, dc, PW_CLIENTONLY))
            return false;
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        m_pixels.assign(pixels, pixels + static_cast<size_t>(m_width) * m_height);
        return true;
    }
    uint32_t At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x] & 0xFFFFFFu; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

} // namespace test
