// Rotation, flipping, depth and alpha conversion of CImage.

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "image/raster/BlendRows.h"

#include "image/color/Quantizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kTile = 64;

inline uint8_t GreyOf(uint32_t blue, uint32_t green, uint32_t red)
{
    return static_cast<uint8_t>((117 * blue + 601 * green + 306 * red) >> 10);
}

inline uint8_t GreyOfColor(uint32_t color)
{
    return GreyOf(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The rounded division by 255 of the alpha operations.
inline uint32_t Div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// The same rounding for products of three bytes, where the shift form above
// drifts (a colour 171 under an opaque pixel came out 170).
inline uint32_t Div255Wide(uint32_t x)
{
    return (x + 127) / 255;
}

inline uint8_t ClampByte(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

inline uint32_t Channel(uint32_t color, int shift)
{
    return (color >> shift) & 0xFF;
}

// Visits every (x, row) of a width × height area in 64 × 64 tiles.
template <typename Visit> void ForEachInTiles(int width, int height, Visit visit)
{
    for (int tileRow = 0; tileRow < height; tileRow += kTile) {
        const int rowEnd = std::min(height, tileRow + kTile);
        for (int tileX = 0; tileX < width; tileX += kTile) {
            const int xEnd = std::min(width, tileX + kTile);
            for (int row = tileRow; row < rowEnd; ++row) {
                for (int x = tileX; x < xEnd; ++x)
                    visit(x, row);
            }
        }
    }
}

// The substitute for a transparent index that is out of the palette's range
// (SetTransparentIndex does not check it): treated as no transparent index,
// so no palette lookup is made with it.
int CheckedTransparentIndex(const CImage& image)
{
    const int t = image.GetTransparentIndex();
    return (t >= 0 && t < static_cast<int>(image.GetPaletteCount())) ? t : -1;
}

} // namespace

int CompareLuma(const void* first, const void* second)
{
    const BYTE* a = static_cast<const BYTE*>(first);
    const BYTE* b = static_cast<const BYTE*>(second);
    return static_cast<int>(GreyOf(a[0], a[1], a[2])) - static_cast<int>(GreyOf(b[0], b[1], b[2]));
}

bool CImage::CreateResult(CImage& result, uint32_t width, uint32_t height, uint32_t bits) const
{
    result.CopyInfo(*this);
    // CopyInfo leaves the header alone; the resolution in the header goes
    // with the DPI fields so a writer sees the same resolution.
    result.m_header.biXPelsPerMeter = m_header.biXPelsPerMeter;
    result.m_header.biYPelsPerMeter = m_header.biYPelsPerMeter;
    return result.Create(width, height, bits, false, true);
}

CImage* CImage::CreateResultIn(CImage& local, CImage* destination, uint32_t width, uint32_t height,
                               uint32_t bits, bool zeroFill) const
{
    if (!destination || destination == this)
        return CreateResult(local, width, height, bits) ? &local : nullptr;
    // CopyInfo would skip a destination that holds a picture; its fields and
    // its transparent index must be this image's before Create fixes the
    // index up for the new palette.
    const bool cancelled = destination->IsCancelled();
    destination->CopyFields(*this);
    destination->SetCancelled(cancelled);
    if (!destination->Create(width, height, bits, true, zeroFill))
        return nullptr;
    // A destination of the same geometry keeps its header, palette and
    // index as they were: they are set as a new block would have them.
    CImage& result = *destination;
    const uint32_t paletteCount = result.GetPaletteCount();
    if (paletteCount == 0)
        result.m_transparentIndex = -1;
    else if (result.m_transparentIndex >= static_cast<int>(paletteCount))
        result.m_transparentIndex = static_cast<int>(paletteCount / 2);
    if (paletteCount != 0)
        std::memset(result.GetPalette(), 0, 4 * paletteCount);
    result.m_header.biClrImportant = 0;
    result.m_header.biXPelsPerMeter = m_header.biXPelsPerMeter;
    result.m_header.biYPelsPerMeter = m_header.biYPelsPerMeter;
    std::memcpy(result.m_dib, &result.m_header, sizeof(BITMAPINFOHEADER));
    result.InvalidateCache();
    return &result;
}

bool CImage::FinishResult(CImage& result, CImage* destination)
{
    if (&result == destination)
        return destination->SetExtraBlock(m_extra);
    return Finish(result, destination);
}

// ---- Rotations and flips ---------------------------------------------------

bool CImage::FlipVertical()
{
    if (!m_dib)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    CImage result;
    if (!CreateResult(result, width, height, m_header.biBitCount))
        return false;
    result.SetPalette(GetPalette(), GetPaletteCount());
    result.SetImportantColors(GetImportantColors());
    for (int row = 0; row < height; ++row)
        std::memcpy(result.GetRow(height - 1 - row), GetRow(row), m_stride);
    return TakeOver(result, false);
}

bool CImage::Mirror()
{
    if (!m_dib)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int bits = m_header.biBitCount;
    CImage result;
    if (!CreateResult(result, width, height, bits))
        return false;
    result.SetPalette(GetPalette(), GetPaletteCount());
    result.SetImportantColors(GetImportantColors());
    if (bits >= 8) {
        const size_t bytes = static_cast<size_t>(bits / 8);
        for (int row = 0; row < height; ++row) {
            const BYTE* in = GetRow(row);
            BYTE* out = result.GetRow(row) + static_cast<size_t>(width - 1) * bytes;
            for (int x = 0; x < width; ++x, in += bytes, out -= bytes)
                std::memcpy(out, in, bytes);
        }
    } else {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                result.SetPixelIndex(width - 1 - x, row, GetPixelIndex(x, row));
        }
    }
    return TakeOver(result, false);
}

bool CImage::Rotate180(CImage* destination)
{
    if (!m_dib)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int bits = m_header.biBitCount;
    CImage local;
    CImage* target = CreateResultIn(local, destination, width, height, bits, false);
    if (!target)
        return false;
    CImage& result = *target;
    result.SetPalette(GetPalette(), GetPaletteCount());
    result.SetImportantColors(GetImportantColors());
    if (bits <= 8) {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                result.SetPixelIndexChecked(width - 1 - x, height - 1 - row, GetPixelIndexChecked(x, row));
            }
        }
    } else {
        // Colour with alpha, moved as the pixel's bytes.
        const size_t bytes = static_cast<size_t>(bits / 8);
        for (int row = 0; row < height; ++row) {
            const BYTE* in = GetRow(row);
            BYTE* out = result.GetRow(height - 1 - row) + static_cast<size_t>(width - 1) * bytes;
            for (int x = 0; x < width; ++x, in += bytes, out -= bytes)
                std::memcpy(out, in, bytes);
        }
    }
    return FinishResult(result, destination);
}

// Shared by RotateLeft and RotateRight: source pixel (x, row) goes to
// result (row', x') with, in storage terms,
//   left:  result (H - 1 - row, x)
//   right: result (row, W - 1 - x)
static bool RotateQuarter(CImage& image, CImage& result, bool left)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const int bits = image.GetBitCount();
    auto target = [&](int x, int row, int& outX, int& outRow) {
        if (left) {
            outX = height - 1 - row;
            outRow = x;
        } else {
            outX = row;
            outRow = width - 1 - x;
        }
    };
    if (bits == 1) {
        // The result was created zero-filled: only the set bits need writing.
        for (int row = 0; row < height; ++row) {
            const BYTE* in = image.GetRow(row);
            for (int x = 0; x < width; ++x) {
                if (in[x >> 3] & (0x80 >> (x & 7))) {
                    int outX, outRow;
                    target(x, row, outX, outRow);
                    result.GetRow(outRow)[outX >> 3] |= static_cast<BYTE>(0x80 >> (outX & 7));
                }
            }
        }
    } else if (bits == 4) {
        ForEachInTiles(width, height, [&](int x, int row) {
            int outX, outRow;
            target(x, row, outX, outRow);
            result.SetPixelIndex(outX, outRow, image.GetPixelIndex(x, row));
        });
    } else {
        const size_t bytes = static_cast<size_t>(bits / 8);
        ForEachInTiles(width, height, [&](int x, int row) {
            int outX, outRow;
            target(x, row, outX, outRow);
            std::memcpy(result.GetRow(outRow) + static_cast<size_t>(outX) * bytes,
                        image.GetRow(row) + static_cast<size_t>(x) * bytes, bytes);
        });
    }
    return true;
}

bool CImage::RotateLeft(CImage* destination)
{
    return RotateQuarterTurn(true, destination);
}

bool CImage::RotateRight(CImage* destination)
{
    return RotateQuarterTurn(false, destination);
}

bool CImage::RotateQuarterTurn(bool counterClockwise, CImage* destination)
{
    if (!m_dib)
        return false;
    CImage local;
    CImage* target = CreateResultIn(local, destination, m_header.biHeight, m_header.biWidth,
                                    m_header.biBitCount, m_header.biBitCount == 1);
    if (!target)
        return false;
    CImage& result = *target;
    result.SetPalette(GetPalette(), GetPaletteCount());
    result.SetImportantColors(GetImportantColors());
    RotateQuarter(*this, result, counterClockwise);
    return FinishResult(result, destination);
}

// ---- Depth conversions -------------------------------------------------------

bool CImage::IncreaseBitCount(uint32_t bits, CImage* destination)
{
    if (!m_dib)
        return false;
    const uint32_t current = m_header.biBitCount;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;

    if (bits == 4 || bits == 8) {
        if (current >= bits)
            return true;
        CImage local;
        CImage* target = CreateResultIn(local, destination, width, height, bits, false);
        if (!target)
            return false;
        CImage& result = *target;
        result.SetPalette(GetPalette(), GetPaletteCount());
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                result.SetPixelIndex(x, row, GetPixelIndex(x, row));
        }
        return FinishResult(result, destination);
    }
    if (bits != 24 && bits != 32)
        return false;
    if (current >= bits)
        return true;

    const uint32_t resultBits = HasTransparency() ? 32 : bits;
    CImage local;
    CImage* target = CreateResultIn(local, destination, width, height, resultBits, false);
    if (!target)
        return false;
    CImage& result = *target;
    if (current <= 8) {
        // Alpha 0 at the transparent index, 255 elsewhere.
        const size_t bytes = resultBits / 8;
        for (int row = 0; row < height; ++row) {
            BYTE* out = result.GetRow(row);
            for (int x = 0; x < width; ++x, out += bytes) {
                const uint32_t color = GetPixelColor(x, row, true);
                std::memcpy(out, &color, bytes);
            }
        }
    } else {
        // 24 -> 32 with opaque alpha.
        for (int row = 0; row < height; ++row) {
            const BYTE* in = GetRow(row);
            BYTE* out = result.GetRow(row);
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
    }
    result.m_transparentIndex = -1;
    return FinishResult(result, destination);
}

bool CImage::DecreaseBitCount(uint32_t bits, bool dither, const RGBQUAD* palette, uint32_t colors)
{
    if (!m_dib)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return false;
    const uint32_t current = m_header.biBitCount;
    if (current < bits)
        return true;
    if (current == bits) {
        if (colors == 0 || (m_header.biClrImportant != 0 && m_header.biClrImportant < colors))
            return true;
    }
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;

    CImage result;
    if (!CreateResult(result, width, height, bits))
        return false;
    if (colors != 0)
        result.SetImportantColors(colors);
    if (palette) {
        // SetPalette copies no more than the result's palette holds.
        result.SetPalette(palette, colors != 0 ? colors : (bits <= 8 ? 1u << bits : 0));
    } else {
        result.SetStandardPalette();
    }

    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t color = GetPixelColorChecked(x, row, true);
            result.SetPixelColorChecked(x, row, color, true);
            if (!dither)
                continue;
            const uint32_t stored = result.GetPixelColor(x, row, false);
            const int errorBlue = static_cast<int>(Channel(color, 0)) - static_cast<int>(Channel(stored, 0));
            const int errorGreen = static_cast<int>(Channel(color, 8)) - static_cast<int>(Channel(stored, 8));
            const int errorRed = static_cast<int>(Channel(color, 16)) - static_cast<int>(Channel(stored, 16));
            if (errorBlue == 0 && errorGreen == 0 && errorRed == 0)
                continue;
            struct Neighbour
            {
                int dx, dy, weight;
            };
            // 7, 2, 4, 1 sixteenths: the weights add up to 14/16.
            static const Neighbour neighbours[4] = {{1, 0, 7}, {-1, 1, 2}, {0, 1, 4}, {1, 1, 1}};
            for (const Neighbour& n : neighbours) {
                const int nx = x + n.dx;
                const int nrow = row + n.dy;
                // Checked accessors: a neighbour outside the image is neither
                // read meaningfully nor written.
                if (!Contains(nx, nrow))
                    continue;
                const uint32_t c = GetPixelColorChecked(nx, nrow, true);
                const uint32_t blue = ClampByte(static_cast<int>(Channel(c, 0)) + errorBlue * n.weight / 16);
                const uint32_t green =
                    ClampByte(static_cast<int>(Channel(c, 8)) + errorGreen * n.weight / 16);
                const uint32_t red = ClampByte(static_cast<int>(Channel(c, 16)) + errorRed * n.weight / 16);
                SetPixelColorChecked(nx, nrow, blue | (green << 8) | (red << 16) | (c & 0xFF000000u), true);
            }
        }
    }

    if (current == 32)
        result.AlphaToTransparentIndex(*this);
    return TakeOver(result, false);
}

bool CImage::ReduceColors(uint32_t bits, bool dither, uint32_t colors)
{
    if (!m_dib)
        return false;
    switch (bits) {
    case 1:
        return DecreaseBitCount(1, dither, nullptr, colors);
    case 4:
    case 8: {
        // The quantiser writes max(colours, 16) entries at most; a colour
        // count beyond the depth (or 0) would overrun the palette, so it is
        // taken as the depth's full palette.
        const uint32_t full = 1u << bits;
        if (colors == 0 || colors > full)
            colors = full;
        const int depth = (bits == 4 || colors <= 16) ? 8 : 7;
        RGBQUAD table[256];
        std::memset(table, 0, sizeof(table));
        CQuantizer quantizer(colors, depth);
        quantizer.ProcessImage(GetDib());
        quantizer.GetColorTable(table);
        return DecreaseBitCount(bits, dither, table, colors);
    }
    case 24:
        return m_header.biBitCount == 32 ? DropAlpha() : true;
    default:
        return false;
    }
}

bool CImage::DropAlpha()
{
    if (!m_dib || m_header.biBitCount != 32)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    CImage result;
    if (!CreateResult(result, width, height, 24))
        return false;
    for (int row = 0; row < height; ++row) {
        const BYTE* in = GetRow(row);
        BYTE* out = result.GetRow(row);
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return TakeOver(result, false);
}

bool CImage::EnsureAlpha()
{
    if (!m_dib)
        return false;
    if (m_header.biBitCount == 32)
        return true;
    return IncreaseBitCount(32);
}

bool CImage::EnsureNoPalette()
{
    if (!m_dib)
        return false;
    if (HasPalette())
        return IncreaseBitCount(24);
    return true;
}

bool CImage::ConvertToGray(int bits)
{
    if (!m_dib)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int current = m_header.biBitCount;

    if (current <= 8) {
        RGBQUAD* palette = GetPalette();
        const uint32_t count = GetPaletteCount();
        for (uint32_t i = 0; i < count; ++i)
            palette[i].rgbBlue = GreyOf(palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed);
        InvalidateCache();

        const int t = CheckedTransparentIndex(*this);
        if (t < 0 && current == 8) {
            // In place, padding included: every byte names a palette entry.
            const size_t size = m_header.biSizeImage;
            for (size_t i = 0; i < size; ++i)
                m_bits[i] = palette[m_bits[i]].rgbBlue;
            SetGrayPalette();
            return true;
        }
        CImage result;
        if (!CreateResult(result, width, height, 8))
            return false;
        result.SetGrayPalette();
        const uint8_t substitute = static_cast<uint8_t>(t == 255 ? 254 : t + 1);
        for (int row = 0; row < height; ++row) {
            BYTE* out = result.GetRow(row);
            for (int x = 0; x < width; ++x) {
                const uint8_t index = GetPixelIndex(x, row);
                uint8_t grey = palette[index].rgbBlue;
                if (t >= 0) {
                    if (index == t) {
                        grey = static_cast<uint8_t>(t);
                    } else if (grey == t) {
                        grey = substitute;
                    }
                }
                out[x] = grey;
            }
        }
        result.m_transparentIndex = t;
        return TakeOver(result, false);
    }

    if (current == 32 && bits != 8) {
        for (int row = 0; row < height; ++row) {
            BYTE* p = GetRow(row);
            for (int x = 0; x < width; ++x, p += 4)
                p[0] = p[1] = p[2] = GreyOf(p[0], p[1], p[2]);
        }
        return true;
    }

    CImage result;
    if (!CreateResult(result, width, height, 8))
        return false;
    result.SetGrayPalette();
    const size_t bytes = static_cast<size_t>(current / 8);
    if (current == 24) {
        for (int row = 0; row < height; ++row) {
            const BYTE* in = GetRow(row);
            BYTE* out = result.GetRow(row);
            for (int x = 0; x < width; ++x, in += bytes)
                out[x] = GreyOf(in[0], in[1], in[2]);
        }
        result.m_transparentIndex = -1;
        return TakeOver(result, false);
    }

    // 32 bits to 8: the least used grey of the opaque pixels marks the
    // transparent ones.
    uint64_t used[256] = {};
    for (int row = 0; row < height; ++row) {
        const BYTE* in = GetRow(row);
        for (int x = 0; x < width; ++x, in += 4) {
            if (in[3] >= 128)
                ++used[GreyOf(in[0], in[1], in[2])];
        }
    }
    int t = 0;
    for (int i = 1; i < 256; ++i) {
        if (used[i] < used[t])
            t = i;
    }
    const uint8_t substitute = static_cast<uint8_t>(t == 255 ? 254 : t + 1);
    for (int row = 0; row < height; ++row) {
        const BYTE* in = GetRow(row);
        BYTE* out = result.GetRow(row);
        for (int x = 0; x < width; ++x, in += 4) {
            if (in[3] < 128) {
                out[x] = static_cast<uint8_t>(t);
            } else {
                const uint8_t grey = GreyOf(in[0], in[1], in[2]);
                out[x] = grey == t ? substitute : grey;
            }
        }
    }
    result.m_transparentIndex = t;
    return TakeOver(result, false);
}

// ---- Colour operations -----------------------------------------------------

bool CImage::Histogram(int channel, uint32_t* counters) const
{
    if (counters)
        std::memset(counters, 0, 256 * sizeof(uint32_t));
    if (!m_dib || channel < 0 || channel > 3 || !counters)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int bits = m_header.biBitCount;

    if (bits <= 8) {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const uint32_t c = GetPixelColorChecked(x, row, false);
                const uint32_t blue = Channel(c, 0), green = Channel(c, 8), red = Channel(c, 16);
                ++counters[channel == 0   ? GreyOf(blue, green, red)
                           : channel == 1 ? blue
                           : channel == 2 ? green
                                          : red];
            }
        }
        return true;
    }
    // Four tables, one per pixel of a group of four: neighbouring pixels of a
    // photo often share a value, and one table would make each increment wait
    // for the one before it.
    uint32_t tables[4][256] = {};
    const size_t bytes = static_cast<size_t>(bits / 8);
    const size_t offset = channel == 1 ? 0 : channel == 2 ? 1 : 2;
    const int quads = width / 4;
    for (int row = 0; row < height; ++row) {
        const BYTE* p = GetRow(row);
        if (channel == 0) {
            for (int q = 0; q < quads; ++q, p += 4 * bytes) {
                ++tables[0][GreyOf(p[0], p[1], p[2])];
                ++tables[1][GreyOf(p[bytes], p[bytes + 1], p[bytes + 2])];
                ++tables[2][GreyOf(p[2 * bytes], p[2 * bytes + 1], p[2 * bytes + 2])];
                ++tables[3][GreyOf(p[3 * bytes], p[3 * bytes + 1], p[3 * bytes + 2])];
            }
            for (int x = quads * 4; x < width; ++x, p += bytes)
                ++tables[0][GreyOf(p[0], p[1], p[2])];
        } else {
            p += offset;
            for (int q = 0; q < quads; ++q, p += 4 * bytes) {
                ++tables[0][p[0]];
                ++tables[1][p[bytes]];
                ++tables[2][p[2 * bytes]];
                ++tables[3][p[3 * bytes]];
            }
            for (int x = quads * 4; x < width; ++x, p += bytes)
                ++tables[0][p[0]];
        }
    }
    for (int value = 0; value < 256; ++value)
        counters[value] = tables[0][value] + tables[1][value] + tables[2][value] + tables[3][value];
    return true;
}

bool CImage::Negative()
{
    if (!m_dib)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int bits = m_header.biBitCount;
    if (bits >= 24) {
        const size_t bytes = static_cast<size_t>(bits / 8);
        for (int row = 0; row < height; ++row) {
            BYTE* p = GetRow(row);
            for (int x = 0; x < width; ++x, p += bytes) {
                p[0] = static_cast<BYTE>(255 - p[0]);
                p[1] = static_cast<BYTE>(255 - p[1]);
                p[2] = static_cast<BYTE>(255 - p[2]);
            }
        }
        return true;
    }
    if (!IsGrayPalette(0)) {
        RGBQUAD* palette = GetPalette();
        for (uint32_t i = 0; i < GetPaletteCount(); ++i) {
            palette[i].rgbBlue = static_cast<BYTE>(255 - palette[i].rgbBlue);
            palette[i].rgbGreen = static_cast<BYTE>(255 - palette[i].rgbGreen);
            palette[i].rgbRed = static_cast<BYTE>(255 - palette[i].rgbRed);
        }
        InvalidateCache();
        return true;
    }
    const uint8_t top = static_cast<uint8_t>((1u << bits) - 1);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            SetPixelIndex(x, row, static_cast<uint8_t>(top - GetPixelIndex(x, row)));
    }
    // The pixels that were transparent keep being transparent.
    if (m_transparentIndex >= 0 && m_transparentIndex <= top)
        m_transparentIndex = top - m_transparentIndex;
    InvalidateCache();
    return true;
}

bool CImage::SwapRedBlue()
{
    if (!m_dib || (m_header.biBitCount != 24 && m_header.biBitCount != 32))
        return false;
    const size_t bytes = static_cast<size_t>(m_header.biBitCount / 8);
    const size_t rowBytes = std::min<size_t>(static_cast<size_t>(m_header.biWidth) * bytes, m_stride);
    const int height = m_header.biHeight;
    for (int row = 0; row < height; ++row) {
        BYTE* p = GetRow(row);
        for (size_t i = 0; i + bytes <= rowBytes; i += bytes)
            std::swap(p[i], p[i + 2]);
    }
    return true;
}

// ---- Alpha -------------------------------------------------------------------

bool CImage::ScaleAlpha(uint8_t factor)
{
    if (!m_dib)
        return false;
    if (factor == 255)
        return true;
    if (!EnsureAlpha())
        return false;
    for (int row = 0; row < m_header.biHeight; ++row) {
        BYTE* p = GetRow(row) + 3;
        for (int x = 0; x < m_header.biWidth; ++x, p += 4)
            *p = static_cast<BYTE>(Div255(static_cast<uint32_t>(*p) * factor));
    }
    return true;
}

bool CImage::SetAlpha(uint8_t value)
{
    if (!EnsureAlpha())
        return false;
    for (int row = 0; row < m_header.biHeight; ++row) {
        BYTE* p = GetRow(row) + 3;
        for (int x = 0; x < m_header.biWidth; ++x, p += 4)
            *p = value;
    }
    return true;
}

bool CImage::ClearAlpha()
{
    if (!m_dib || m_header.biBitCount != 32)
        return false;
    return SetAlpha(0);
}

bool CImage::SetAlphaFromGrey8(const CImage& grey)
{
    if (!m_dib || !grey.m_dib || grey.GetBitCount() != 8 || grey.GetWidth() != m_header.biWidth ||
        grey.GetHeight() != m_header.biHeight) {
        return false;
    }
    if (!EnsureAlpha())
        return false;
    for (int row = 0; row < m_header.biHeight; ++row) {
        const BYTE* in = grey.GetRow(row);
        BYTE* p = GetRow(row) + 3;
        for (int x = 0; x < m_header.biWidth; ++x, p += 4)
            *p = in[x];
    }
    return true;
}

bool CImage::MultiplyAlphaByPlane(const BYTE* plane, int width, int height)
{
    if (!plane || !m_dib || width != m_header.biWidth || height != m_header.biHeight)
        return false;
    if (!EnsureAlpha())
        return false;
    for (int row = 0; row < height; ++row) {
        const BYTE* m = plane + static_cast<size_t>(row) * static_cast<size_t>(width);
        BYTE* p = GetRow(row) + 3;
        for (int x = 0; x < width; ++x, p += 4)
            *p = static_cast<BYTE>(Div255(static_cast<uint32_t>(*p) * m[x]));
    }
    return true;
}

bool CImage::SetColorTransparent(uint32_t color)
{
    if (!m_dib || HasPalette())
        return false;
    if (!EnsureAlpha())
        return false;
    color &= 0x00FFFFFF;
    for (int row = 0; row < m_header.biHeight; ++row) {
        BYTE* p = GetRow(row);
        for (int x = 0; x < m_header.biWidth; ++x, p += 4) {
            if ((p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16)) == color)
                p[3] = 0;
        }
    }
    return true;
}

bool CImage::PaletteToRGBA()
{
    if (!m_dib || !HasPalette())
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    CImage result;
    if (!CreateResult(result, width, height, 32))
        return false;
    for (int row = 0; row < height; ++row) {
        BYTE* out = result.GetRow(row);
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t color = GetIndexedPixelColor(x, row);
            std::memcpy(out, &color, 4);
        }
    }
    result.m_transparentIndex = -1;
    return TakeOver(result, false);
}

bool CImage::FlattenAlpha(uint32_t background)
{
    if (!m_dib)
        return false;
    if (m_header.biBitCount != 32)
        return true;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    CImage result;
    if (!CreateResult(result, width, height, 24))
        return false;
    const uint32_t back[3] = {Channel(background, 0), Channel(background, 8), Channel(background, 16)};
    for (int row = 0; row < height; ++row) {
        const BYTE* in = GetRow(row);
        BYTE* out = result.GetRow(row);
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const uint32_t a = in[3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<BYTE>((in[c] * a + back[c] * (255 - a)) / 255);
        }
    }
    return TakeOver(result, false);
}

bool CImage::RemoveTransparency(uint32_t background)
{
    if (!m_dib)
        return false;
    if (HasPalette()) {
        if (m_transparentIndex < 0)
            return true;
        // SetPaletteColor ignores an index past the palette.
        SetPaletteColor(static_cast<uint32_t>(m_transparentIndex), background & 0x00FFFFFF);
        SetTransparentIndex(-1);
        return true;
    }
    if (m_header.biBitCount == 32)
        return FlattenAlpha(background);
    return true;
}

bool CImage::AlphaToTransparentIndex(const CImage& source)
{
    if (!m_dib || !source.m_dib || source.GetBitCount() != 32 || source.GetWidth() != m_header.biWidth ||
        source.GetHeight() != m_header.biHeight || !HasPalette()) {
        return false;
    }
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const uint32_t count = GetPaletteCount();
    uint64_t used[256] = {};
    for (int row = 0; row < height; ++row) {
        const BYTE* alpha = source.GetRow(row) + 3;
        for (int x = 0; x < width; ++x, alpha += 4) {
            if (*alpha >= 128)
                ++used[GetPixelIndex(x, row)];
        }
    }
    uint32_t least = 0;
    for (uint32_t i = 1; i < count; ++i) {
        if (used[i] < used[least])
            least = i;
    }
    const uint8_t f = static_cast<uint8_t>(least);
    // f becomes the transparent index first, so the search for its opaque
    // replacement does not pick a previous transparent entry.
    SetTransparentIndex(f);
    const uint8_t g = GetNearestIndex(GetPaletteEntry(f), f);
    for (int row = 0; row < height; ++row) {
        const BYTE* alpha = source.GetRow(row) + 3;
        for (int x = 0; x < width; ++x, alpha += 4) {
            if (*alpha < 128) {
                SetPixelIndex(x, row, f);
            } else if (GetPixelIndex(x, row) == f) {
                SetPixelIndex(x, row, g);
            }
        }
    }
    return true;
}

bool CImage::BlendImage(const CImage& source, int x, int y, int opacity)
{
    if (!m_dib || !source.m_dib)
        return false;
    opacity = std::clamp(opacity, 0, 255);
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    // Picture coordinates of the covered area, in 64 bits so that a far-off
    // position cannot wrap.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + sourceWidth, width);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + sourceHeight, height);
    if (left >= right || top >= bottom)
        return true;

    const uint32_t op = static_cast<uint32_t>(opacity);
    const bool sourceAlpha = source.GetBitCount() == 32;
    const bool rawRows = !HasPalette() && !source.HasPalette();
    // The rows are stored bottom-up, so going up the picture walks both
    // blocks forward, the direction the processor's prefetchers follow best.
    // An image laid over itself keeps going down: which rows are already
    // blended when another reads them decides the result.
    const bool downward = source.m_dib == m_dib;
    for (int64_t i = 0; i < bottom - top; ++i) {
        const int64_t py = downward ? top + i : bottom - 1 - i;
        if (IsCancelled())
            return false;
        const int row = static_cast<int>(height - 1 - py);
        const int sourceRow = static_cast<int>(sourceHeight - 1 - (py - y));
        const size_t sourceBytes = sourceAlpha ? 4 : 3;
        if (rawRows) {
            const BYTE* in = source.GetRow(sourceRow) + static_cast<size_t>(left - x) * sourceBytes;
            const int count = static_cast<int>(right - left);
            if (m_header.biBitCount == 32)
                BlendRowOver32(GetRow(row) + static_cast<size_t>(left) * 4, in, static_cast<int>(sourceBytes),
                               count, op);
            else
                BlendRowOnto24(GetRow(row) + static_cast<size_t>(left) * 3, in, static_cast<int>(sourceBytes),
                               count, op);
        } else if (HasTransparency()) {
            for (int64_t px = left; px < right; ++px) {
                const int dx = static_cast<int>(px);
                const int sx = static_cast<int>(px - x);
                const uint32_t s = source.GetPixelColor(sx, sourceRow, true);
                const uint32_t d = GetPixelColor(dx, row, true);
                const uint32_t w = Div255((s >> 24) * op);
                const uint32_t ad = d >> 24;
                const uint32_t b = w + ad - Div255(ad * w);
                if (b == 0) {
                    SetPixelColorChecked(dx, row, 0, true);
                    continue;
                }
                uint32_t out = b << 24;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t c =
                        (Div255Wide(Channel(d, shift) * ad * (255 - w)) + w * Channel(s, shift)) / b;
                    out |= std::min<uint32_t>(c, 255) << shift;
                }
                SetPixelColorChecked(dx, row, out, true);
            }
        } else if (HasPalette() || source.HasPalette()) {
            for (int64_t px = left; px < right; ++px) {
                const int dx = static_cast<int>(px);
                const int sx = static_cast<int>(px - x);
                const uint32_t s = source.GetPixelColor(sx, sourceRow, true);
                const uint32_t w = Div255((s >> 24) * op);
                if (w == 0)
                    continue;
                uint32_t out = 0xFF000000u;
                if (w == 255) {
                    out |= s & 0x00FFFFFF;
                } else {
                    const uint32_t d = GetPixelColor(dx, row, false);
                    for (int shift = 0; shift <= 16; shift += 8)
                        out |= ((Channel(s, shift) * w + Channel(d, shift) * (255 - w)) >> 8) << shift;
                }
                SetPixelColorChecked(dx, row, out, true);
            }
        }
    }
    return true;
}
