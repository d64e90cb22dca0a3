#include "base/core/Platform.h"

#include "services/processors/filters/ColorPlane.h"

#include "image/raster/Image.h"

#include <cstring>
#include <new>

bool CColorPlane::Read(const CImage& image)
{
    if (!image.IsValid() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    m_pixels.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
    if (!m_pixels)
        return false;
    m_width = width;
    m_height = height;
    const int bits = image.GetBitCount();
    for (int row = 0; row < height; ++row) {
        uint32_t* out = m_pixels.get() + static_cast<size_t>(row) * width;
        const BYTE* in = image.GetRow(row);
        if (bits == 32) {
            std::memcpy(out, in, static_cast<size_t>(width) * 4);
        } else if (bits == 24) {
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = 0xFF000000u | static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                         (static_cast<uint32_t>(in[2]) << 16);
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = image.GetPixelColor(x, row, true);
        }
    }
    return true;
}

void CColorPlane::Write(CImage& image, int x, int row, uint32_t color, bool withAlpha)
{
    const int bits = image.GetBitCount();
    if (bits == 24 || bits == 32) {
        BYTE* pixel = image.GetPixelAddress(x, row);
        pixel[0] = static_cast<BYTE>(color);
        pixel[1] = static_cast<BYTE>(color >> 8);
        pixel[2] = static_cast<BYTE>(color >> 16);
        if (bits == 32 && withAlpha)
            pixel[3] = static_cast<BYTE>(color >> 24);
        return;
    }
    image.SetPixelColor(x, row, color, withAlpha);
}
