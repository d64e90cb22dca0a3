#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

namespace test {

// A memory device context with a top-down DIB section selected, so that
// pixel (x, y) of the device is easy to read.
class Canvas
{
public:
    Canvas(int width, int height, int bits = 32, uint32_t fill = 0x000000)
        : m_width(width), m_height(height), m_bytes(bits / 8)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bits);
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        void* pixels = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        m_bits = static_cast<BYTE*>(pixels);
        m_stride = (width * bits + 31) / 32 * 4;
        m_old = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool IsValid() const { return m_dc && m_bits; }
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(uint32_t color)
    {
        GdiFlush();
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                BYTE* p = m_bits + y * m_stride + x * m_bytes;
                p[0] = static_cast<BYTE>(color);
                p[1] = static_cast<BYTE>(color >> 8);
                p[2] = static_cast<BYTE>(color >> 16);
                if (m_bytes == 4)
                    p[3] = 0;
            }
        }
    }

    uint32_t At(int x, int y) const
    {
        GdiFlush();
        const BYTE* p = m_bits + y * m_stride + x * m_bytes;
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }

    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                all.push_back(At(x, y));
        }
        return all;
    }

private:
    int m_width;
    int m_height;
    int m_bytes;
    int m_stride = 0;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    BYTE* m_bits = nullptr;
};

} // namespace test
