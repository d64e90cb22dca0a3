// The palette of an indexed CImage: its entries, the standard and grey
// palettes, and the nearest-entry search with its one-colour cache.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Red, green, blue (0xRRGGBB) of the 16-colour palette.
constexpr uint32_t kStandardPalette4[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Red, green, blue (0xRRGGBB) of the 256-colour palette.
constexpr uint32_t kStandardPalette8[256] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, // 0-7
    0xC0DCC0, 0xA6CAF0, 0xFFF0D4, 0xFFE2B1, 0xFFD48E, 0xFFC66B, 0xFFB848, 0xFFAA25, // 8-15
    0xFFAA00, 0xDC9200, 0xB97A00, 0x966200, 0x734A00, 0x503200, 0xFFE3D4, 0xFFC7B1, // 16-23
    0xFFAB8E, 0xFF8F6B, 0xFF7348, 0xFF5725, 0xFF5500, 0xDC4900, 0xB93D00, 0x963100, // 24-31
    0x732500, 0x501900, 0xFFD4D4, 0xFFB1B1, 0xFF8E8E, 0xFF6B6B, 0xFF4848, 0xFF2525, // 32-39
    0xFE0000, 0xDC0000, 0xB90000, 0x960000, 0x730000, 0x500000, 0xFFD4E3, 0xFFB1C7, // 40-47
    0xFF8EAB, 0xFF6B8F, 0xFF4873, 0xFF2557, 0xFF0055, 0xDC0049, 0xB9003D, 0x960031, // 48-55
    0x730025, 0x500019, 0xFFD4F0, 0xFFB1E2, 0xFF8ED4, 0xFF6BC6, 0xFF48B8, 0xFF25AA, // 56-63
    0xFF00AA, 0xDC0092, 0xB9007A, 0x960062, 0x73004A, 0x500032, 0xFFD4FF, 0xFFB1FF, // 64-71
    0xFF8EFF, 0xFF6BFF, 0xFF48FF, 0xFF25FF, 0xFE00FE, 0xDC00DC, 0xB900B9, 0x960096, // 72-79
    0x730073, 0x500050, 0xF0D4FF, 0xE2B1FF, 0xD48EFF, 0xC66BFF, 0xB848FF, 0xAA25FF, // 80-87
    0xAA00FF, 0x9200DC, 0x7A00B9, 0x620096, 0x4A0073, 0x320050, 0xE3D4FF, 0xC7B1FF, // 88-95
    0xAB8EFF, 0x8F6BFF, 0x7348FF, 0x5725FF, 0x5500FF, 0x4900DC, 0x3D00B9, 0x310096, // 96-103
    0x250073, 0x190050, 0xD4D4FF, 0xB1B1FF, 0x8E8EFF, 0x6B6BFF, 0x4848FF, 0x2525FF, // 104-111
    0x0000FE, 0x0000DC, 0x0000B9, 0x000096, 0x000073, 0x000050, 0xD4E3FF, 0xB1C7FF, // 112-119
    0x8EABFF, 0x6B8FFF, 0x4873FF, 0x2557FF, 0x0055FF, 0x0049DC, 0x003DB9, 0x003196, // 120-127
    0x002573, 0x001950, 0xD4F0FF, 0xB1E2FF, 0x8ED4FF, 0x6BC6FF, 0x48B8FF, 0x25AAFF, // 128-135
    0x00AAFF, 0x0092DC, 0x007AB9, 0x006296, 0x004A73, 0x003250, 0xD4FFFF, 0xB1FFFF, // 136-143
    0x8EFFFF, 0x6BFFFF, 0x48FFFF, 0x25FFFF, 0x00FEFE, 0x00DCDC, 0x00B9B9, 0x009696, // 144-151
    0x007373, 0x005050, 0xD4FFF0, 0xB1FFE2, 0x8EFFD4, 0x6BFFC6, 0x48FFB8, 0x25FFAA, // 152-159
    0x00FFAA, 0x00DC92, 0x00B97A, 0x009662, 0x00734A, 0x005032, 0xD4FFE3, 0xB1FFC7, // 160-167
    0x8EFFAB, 0x6BFF8F, 0x48FF73, 0x25FF57, 0x00FF55, 0x00DC49, 0x00B93D, 0x009631, // 168-175
    0x007325, 0x005019, 0xD4FFD4, 0xB1FFB1, 0x8EFF8E, 0x6BFF6B, 0x48FF48, 0x25FF25, // 176-183
    0x00FE00, 0x00DC00, 0x00B900, 0x009600, 0x007300, 0x005000, 0xE3FFD4, 0xC7FFB1, // 184-191
    0xABFF8E, 0x8FFF6B, 0x73FF48, 0x57FF25, 0x55FF00, 0x49DC00, 0x3DB900, 0x319600, // 192-199
    0x257300, 0x195000, 0xF0FFD4, 0xE2FFB1, 0xD4FF8E, 0xC6FF6B, 0xB8FF48, 0xAAFF25, // 200-207
    0xAAFF00, 0x92DC00, 0x7AB900, 0x629600, 0x4A7300, 0x325000, 0xFFFFD4, 0xFFFFB1, // 208-215
    0xFFFF8E, 0xFFFF6B, 0xFFFF48, 0xFFFF25, 0xFEFE00, 0xDCDC00, 0xB9B900, 0x969600, // 216-223
    0x737300, 0x505000, 0xF2F2F2, 0xE6E6E6, 0xDADADA, 0xCECECE, 0xC2C2C2, 0xB6B6B6, // 224-231
    0xAAAAAA, 0x9E9E9E, 0x929292, 0x868686, 0x7A7A7A, 0x6E6E6E, 0x626262, 0x565656, // 232-239
    0x4A4A4A, 0x3E3E3E, 0x323232, 0x262626, 0x1A1A1A, 0x0E0E0E, 0xFFFBF0, 0xA0A0A4, // 240-247
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, // 248-255
};

uint32_t PackEntry(const RGBQUAD& entry)
{
    return entry.rgbBlue | (entry.rgbGreen << 8) | (entry.rgbRed << 16) |
           (static_cast<uint32_t>(entry.rgbReserved) << 24);
}

RGBQUAD EntryFromRgb(uint32_t rgb, BYTE reserved)
{
    return RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16),
                   reserved};
}

uint32_t Distance(const RGBQUAD& entry, uint32_t color)
{
    const int db = entry.rgbBlue - static_cast<int>(color & 0xFF);
    const int dg = entry.rgbGreen - static_cast<int>((color >> 8) & 0xFF);
    const int dr = entry.rgbRed - static_cast<int>((color >> 16) & 0xFF);
    return static_cast<uint32_t>(db * db + dg * dg + dr * dr);
}

} // namespace

void CImage::SetImportantColors(uint32_t count)
{
    if (count < 1 || count > 256) {
        m_header.biClrImportant = 0;
    } else {
        switch (m_header.biBitCount) {
        case 1:
            m_header.biClrImportant = std::min<uint32_t>(count, 2);
            break;
        case 4:
            m_header.biClrImportant = std::min<uint32_t>(count, 16);
            break;
        case 8:
            m_header.biClrImportant = count;
            break;
        default:
            return;
        }
    }
    if (m_dib)
        reinterpret_cast<BITMAPINFOHEADER*>(m_dib)->biClrImportant = m_header.biClrImportant;
    // The search covers only the important entries.
    InvalidateCache();
}

uint32_t CImage::GetPaletteEntry(uint8_t index) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return 0;
    return PackEntry(palette[index]);
}

bool CImage::GetPaletteRGB(uint8_t index, BYTE* red, BYTE* green, BYTE* blue) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return false;
    if (red)
        *red = palette[index].rgbRed;
    if (green)
        *green = palette[index].rgbGreen;
    if (blue)
        *blue = palette[index].rgbBlue;
    return true;
}

void CImage::SetPalette(const RGBQUAD* entries, uint32_t count)
{
    RGBQUAD* palette = GetPalette();
    if (!entries || !palette)
        return;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    std::memmove(palette, entries, static_cast<size_t>(n) * sizeof(RGBQUAD));
    InvalidateCache();
}

void CImage::SetPaletteRGB(const BYTE* triplets, uint32_t count)
{
    RGBQUAD* palette = GetPalette();
    if (!triplets || !palette)
        return;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    for (uint32_t i = 0; i < n; ++i) {
        const BYTE* t = triplets + 3 * static_cast<size_t>(i);
        palette[i] = RGBQUAD{t[2], t[1], t[0], 255};
    }
    InvalidateCache();
}

void CImage::SetPaletteFromChannels(uint32_t count, const BYTE* red, const BYTE* green, const BYTE* blue)
{
    RGBQUAD* palette = GetPalette();
    if (!red || !palette)
        return;
    const BYTE* g = green ? green : red;
    const BYTE* b = blue ? blue : g;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    for (uint32_t i = 0; i < n; ++i)
        palette[i] = RGBQUAD{b[i], g[i], red[i], 255};
    InvalidateCache();
}

void CImage::SetPaletteEntry(uint32_t index, BYTE red, BYTE green, BYTE blue, BYTE alpha)
{
    RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return;
    palette[index] = RGBQUAD{blue, green, red, alpha};
    InvalidateCache();
}

void CImage::SetPaletteColor(uint32_t index, uint32_t color)
{
    SetPaletteEntry(index, static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8),
                    static_cast<BYTE>(color), static_cast<BYTE>(color >> 24));
}

void CImage::SetGrayPalette()
{
    RGBQUAD* palette = GetPalette();
    const uint32_t count = m_header.biClrUsed;
    if (!palette || count < 2)
        return;
    const uint32_t step = 255 / (count - 1);
    for (uint32_t i = 0; i < count; ++i) {
        const BYTE v = static_cast<BYTE>(i * step);
        palette[i] = RGBQUAD{v, v, v, 255};
    }
    InvalidateCache();
}

void CImage::SetStandardPalette()
{
    RGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    switch (m_header.biBitCount) {
    case 1:
        palette[0] = EntryFromRgb(0x000000, 0);
        palette[1] = EntryFromRgb(0xFFFFFF, 0);
        break;
    case 4:
        for (int i = 0; i < 16; ++i)
            palette[i] = EntryFromRgb(kStandardPalette4[i], 0);
        break;
    case 8:
        for (int i = 0; i < 256; ++i)
            palette[i] = EntryFromRgb(kStandardPalette8[i], 0);
        break;
    default:
        return;
    }
    InvalidateCache();
}

bool CImage::IsGrayPalette(int bitCount) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette)
        return false;
    if (bitCount != 0 && bitCount != m_header.biBitCount)
        return false;
    for (uint32_t i = 0; i < m_header.biClrUsed; ++i) {
        if (palette[i].rgbRed != i || palette[i].rgbGreen != i || palette[i].rgbBlue != i)
            return false;
    }
    return true;
}

bool CImage::IsSamePalette(const CImage& other, bool compareReserved) const
{
    const RGBQUAD* mine = GetPalette();
    const RGBQUAD* theirs = other.GetPalette();
    if (!mine || !theirs || other.m_header.biClrUsed != m_header.biClrUsed)
        return false;
    const uint32_t mask = compareReserved ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (uint32_t i = 0; i < m_header.biClrUsed; ++i) {
        if ((PackEntry(mine[i]) & mask) != (PackEntry(theirs[i]) & mask))
            return false;
    }
    return true;
}

bool CImage::SwapPaletteEntries(uint8_t a, uint8_t b)
{
    RGBQUAD* palette = GetPalette();
    if (!palette || a >= m_header.biClrUsed || b >= m_header.biClrUsed)
        return false;
    if (a == b)
        return true;
    std::swap(palette[a], palette[b]);
    InvalidateCache();

    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    for (int row = 0; row < height; ++row) {
        if (m_header.biBitCount == 8) {
            BYTE* p = GetRow(row);
            for (int x = 0; x < width; ++x) {
                if (p[x] == a) {
                    p[x] = b;
                } else if (p[x] == b) {
                    p[x] = a;
                }
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const uint8_t index = GetPixelIndex(x, row);
                if (index == a) {
                    SetPixelIndex(x, row, b);
                } else if (index == b) {
                    SetPixelIndex(x, row, a);
                }
            }
        }
    }
    // The transparent pixels moved to the other index; the index follows them
    // so the picture, transparency included, looks the same as before.
    if (m_transparentIndex == a) {
        m_transparentIndex = b;
    } else if (m_transparentIndex == b) {
        m_transparentIndex = a;
    }
    return true;
}

uint8_t CImage::GetNearestIndex(uint32_t color, int excluded)
{
    const RGBQUAD* palette = GetPalette();
    if (!palette)
        return 0;
    color &= 0x00FFFFFF;

    if (m_cacheValid && m_cacheExcluded == excluded && m_cacheColor == color &&
        (excluded < 0 || excluded != m_cacheIndex)) {
        return m_cacheIndex;
    }
    m_cacheColor = color;
    m_cacheExcluded = excluded;
    m_cacheValid = 1;

    const int paletteCount = static_cast<int>(m_header.biClrUsed);
    int count = paletteCount;
    if (m_header.biClrImportant != 0 && m_header.biClrImportant < m_header.biClrUsed) {
        count = static_cast<int>(m_header.biClrImportant);
    }

    int answer = excluded == 0 ? 1 : 0;
    uint32_t best = UINT32_MAX;
    bool exact = false;
    // The transparent entry is tried first so that it wins ties.
    if (m_transparentIndex >= 0 && m_transparentIndex < paletteCount && m_transparentIndex != excluded) {
        answer = m_transparentIndex;
        best = Distance(palette[answer], color);
        exact = best == 0;
    }
    for (int i = 0; !exact && i < count; ++i) {
        if (i == excluded)
            continue;
        const uint32_t distance = Distance(palette[i], color);
        if (distance == 0) {
            answer = i;
            exact = true;
        } else if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    m_cacheIndex = static_cast<uint8_t>(answer);
    return m_cacheIndex;
}

uint8_t CImage::GetNearestIndexForColor(uint32_t color, bool useTransparency)
{
    if (useTransparency && m_transparentIndex >= 0 && (color >> 24) < 128) {
        return static_cast<uint8_t>(m_transparentIndex);
    }
    return GetNearestIndex(color, m_transparentIndex);
}
