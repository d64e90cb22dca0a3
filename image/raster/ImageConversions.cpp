// Pixels from outside into a CImage: rows of any plain depth, and 16- or
// 32-bit bit-field rows widened to 24 bits.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "base/core/ByteOrder.h"
#include "image/raster/BitField.h"

#include <algorithm>
#include <cstring>

bool CImage::CreateFromBits(const void* source, uint32_t width, uint32_t height, uint32_t bits,
                            uint32_t sourceStride, bool topDown)
{
    // 16-bit rows would need a bit-field layout to mean anything; callers
    // convert those through ConvertBitFieldsTo24 instead.
    if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return false;
    if (!Create(width, height, bits, true))
        return false;
    if (bits < 24)
        SetGrayPalette();

    const BYTE* rows = static_cast<const BYTE*>(source);
    const size_t copy = std::min<uint32_t>(m_stride, sourceStride);
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t sourceRow = topDown ? height - 1 - row : row;
        BYTE* target = GetRow(static_cast<int>(row));
        std::memcpy(target, rows + static_cast<size_t>(sourceRow) * sourceStride, copy);
        // A short source row leaves the rest of ours to be cleared, not to show
        // whatever the heap held.
        if (copy < m_stride)
            std::memset(target + copy, 0, m_stride - copy);
    }
    return true;
}

bool CImage::ConvertBitFieldsTo24(const void* source, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t sourceBits)
{
    if (!m_dib || m_header.biBitCount != 24)
        return false;
    if (sourceBits != 16 && sourceBits != 32)
        return true;
    if (!source)
        return false;

    const BYTE* sourceBytes = static_cast<const BYTE*>(source);
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;

    if (sourceBits == 16) {
        // The 16-bit rows may sit at the start of our own pixel buffer. Going
        // from the last row to the first and from right to left, every pixel is
        // read before any 24-bit write can reach it, because a 24-bit row is
        // never shorter than a 16-bit one.
        const size_t sourceStride = static_cast<size_t>((width + 1) / 2) * 4;
        const BitField red(redMask & 0xFFFF);
        const BitField green(greenMask & 0xFFFF);
        const BitField blue(blueMask & 0xFFFF);
        for (int row = height - 1; row >= 0; --row) {
            if (IsCancelled())
                return false;
            const BYTE* in = sourceBytes + static_cast<size_t>(row) * sourceStride;
            BYTE* out = GetRow(row);
            for (int x = width - 1; x >= 0; --x) {
                const uint32_t pixel = in[2 * x] | (in[2 * x + 1] << 8);
                BYTE* p = out + 3 * static_cast<size_t>(x);
                p[0] = blue.Extract(pixel);
                p[1] = green.Extract(pixel);
                p[2] = red.Extract(pixel);
            }
        }
        return true;
    }

    // Each channel by its mask's shift and width: masks need not sit on byte
    // boundaries (10-10-10, or 5-6-5 in the low word of a 32-bit pixel).
    const size_t sourceStride = static_cast<size_t>(width) * 4;
    const BitField red(redMask);
    const BitField green(greenMask);
    const BitField blue(blueMask);
    for (int row = height - 1; row >= 0; --row) {
        if (IsCancelled())
            return false;
        const BYTE* in = sourceBytes + static_cast<size_t>(row) * sourceStride;
        BYTE* out = GetRow(row);
        for (int x = width - 1; x >= 0; --x) {
            const uint32_t pixel = Le32(in + 4 * static_cast<size_t>(x));
            BYTE* p = out + 3 * static_cast<size_t>(x);
            p[0] = blue.Extract(pixel);
            p[1] = green.Extract(pixel);
            p[2] = red.Extract(pixel);
        }
    }
    return true;
}
