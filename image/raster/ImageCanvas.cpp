// The canvas of a CImage: cropping, expanding with a border colour, centring
// on a larger canvas and filling.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

bool CImage::ClampRect(int& left, int& top, int& right, int& bottom) const
{
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    left = std::max(std::min(left, width), 0);
    right = std::max(std::min(right, width), 0);
    top = std::max(std::min(top, height), 0);
    bottom = std::max(std::min(bottom, height), 0);
    if (left == right || top == bottom)
        return false;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return true;
}

bool CImage::Finish(CImage& result, CImage* destination)
{
    if (destination)
        return TransferTo(result, *destination, false);
    return TakeOver(result, false);
}

bool CImage::Crop(int left, int top, int right, int bottom, CImage* destination)
{
    if (!m_dib || !ClampRect(left, top, right, bottom))
        return false;
    const int width = right - left;
    const int height = bottom - top;
    const int firstRow = m_header.biHeight - bottom;
    const int bits = m_header.biBitCount;

    // Zero-filled so the row padding, which the copy below never touches,
    // carries no old heap bytes into files written from the result.
    CImage result;
    result.m_transparentIndex = m_transparentIndex;
    if (!result.Create(width, height, bits, false, true))
        return false;
    result.SetPalette(GetPalette(), GetPaletteCount());

    if (bits < 8) {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                result.SetPixelIndex(x, row, GetPixelIndex(left + x, firstRow + row));
        }
    } else {
        const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
        for (int row = 0; row < height; ++row) {
            std::memcpy(result.GetRow(row), GetPixelAddress(left, firstRow + row), rowBytes);
        }
    }
    return Finish(result, destination);
}

bool CImage::Crop(const RECT& rect, CImage* destination)
{
    return Crop(rect.left, rect.top, rect.right, rect.bottom, destination);
}

bool CImage::Expand(int left, int top, int right, int bottom, uint32_t color, CImage* destination)
{
    if (!m_dib || left < 0 || top < 0 || right < 0 || bottom < 0)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    // Margins come from callers' arithmetic; a sum past the LONG range must
    // not wrap into a small canvas that the source rows would then overrun.
    const int64_t newWidth = static_cast<int64_t>(width) + left + right;
    const int64_t newHeight = static_cast<int64_t>(height) + top + bottom;
    if (newWidth > LONG_MAX || newHeight > LONG_MAX)
        return false;
    const int bits = m_header.biBitCount;

    CImage result;
    result.m_transparentIndex = m_transparentIndex;
    if (!result.Create(static_cast<uint32_t>(newWidth), static_cast<uint32_t>(newHeight), bits, false,
                       true)) {
        return false;
    }
    result.SetPalette(GetPalette(), GetPaletteCount());

    const int outWidth = static_cast<int>(newWidth);
    const int outHeight = static_cast<int>(newHeight);
    if (bits < 8) {
        const uint8_t background = result.GetNearestIndexForColor(color, true);
        for (int row = 0; row < outHeight; ++row) {
            const bool sourceRow = row >= bottom && row < bottom + height;
            for (int x = 0; x < outWidth; ++x) {
                const bool inside = sourceRow && x >= left && x < left + width;
                result.SetPixelIndex(x, row, inside ? GetPixelIndex(x - left, row - bottom) : background);
            }
        }
        return Finish(result, destination);
    }

    if (bits == 8) {
        std::memset(result.m_bits, result.GetNearestIndexForColor(color, true), result.GetImageSize());
    } else {
        const int bytesPerPixel = bits / 8;
        BYTE* first = result.GetRow(0);
        for (int x = 0; x < outWidth; ++x)
            std::memcpy(first + static_cast<size_t>(x) * bytesPerPixel, &color, bytesPerPixel);
        for (int row = 1; row < outHeight; ++row)
            std::memcpy(result.GetRow(row), first, result.m_stride);
    }
    const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
    for (int row = 0; row < height; ++row) {
        std::memcpy(result.GetPixelAddress(left, bottom + row), GetRow(row), rowBytes);
    }
    return Finish(result, destination);
}

bool CImage::CenterOnCanvas(int width, int height, uint32_t color, CImage* destination)
{
    if (!m_dib || width < m_header.biWidth || height < m_header.biHeight)
        return false;
    const int left = (width - m_header.biWidth) / 2;
    const int top = (height - m_header.biHeight) / 2;
    return Expand(left, top, width - m_header.biWidth - left, height - m_header.biHeight - top, color,
                  destination);
}

bool CImage::FillRect(int left, int top, int right, int bottom, uint32_t color)
{
    if (!m_dib || !ClampRect(left, top, right, bottom))
        return false;
    const int bits = m_header.biBitCount;
    const uint8_t index = bits <= 8 ? GetNearestIndexForColor(color, true) : 0;
    for (int y = top; y < bottom; ++y) {
        const int row = m_header.biHeight - 1 - y;
        switch (bits) {
        case 8:
            std::memset(GetPixelAddress(left, row), index, static_cast<size_t>(right - left));
            break;
        case 24: {
            BYTE* p = GetPixelAddress(left, row);
            for (int x = left; x < right; ++x, p += 3)
                std::memcpy(p, &color, 3);
            break;
        }
        case 32: {
            BYTE* p = GetPixelAddress(left, row);
            for (int x = left; x < right; ++x, p += 4)
                std::memcpy(p, &color, 4);
            break;
        }
        default:
            for (int x = left; x < right; ++x)
                SetPixelIndex(x, row, index);
            break;
        }
    }
    return true;
}

bool CImage::FillRect(const RECT& rect, uint32_t color)
{
    return FillRect(rect.left, rect.top, rect.right, rect.bottom, color);
}

bool CImage::Clear(uint8_t value)
{
    if (!m_dib)
        return false;
    if (m_header.biBitCount == 1) {
        value = value ? 0xFF : 0x00;
    } else if (m_header.biBitCount == 4) {
        value = static_cast<uint8_t>((value & 0x0F) * 17);
    }
    std::memset(m_bits, value, m_header.biSizeImage);
    return true;
}
