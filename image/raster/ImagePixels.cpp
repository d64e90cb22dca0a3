// One pixel of a CImage at a time, at every depth: palette indexes, colours,
// alpha and the transparent entry.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

uint8_t CImage::GetPixelIndex(int x, int row) const
{
    const BYTE* p = GetRow(row);
    switch (m_header.biBitCount) {
    case 8:
        return p[x];
    case 4:
        return (p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 1:
        return (p[x >> 3] >> (7 - (x & 7))) & 0x01;
    default:
        return 0;
    }
}

uint8_t CImage::GetPixelIndexChecked(int x, int row) const
{
    if (!m_dib || !HasPalette())
        return 0;
    if (Contains(x, row))
        return GetPixelIndex(x, row);
    if (m_transparentIndex >= 0)
        return static_cast<uint8_t>(m_transparentIndex);
    return GetPixelIndex(0, 0);
}

void CImage::SetPixelIndex(int x, int row, uint8_t index)
{
    BYTE* p = GetRow(row);
    switch (m_header.biBitCount) {
    case 8:
        p[x] = index;
        break;
    case 4: {
        BYTE& byte = p[x >> 1];
        if (x & 1) {
            byte = static_cast<BYTE>((byte & 0xF0) | (index & 0x0F));
        } else {
            byte = static_cast<BYTE>((byte & 0x0F) | ((index & 0x0F) << 4));
        }
        break;
    }
    case 1: {
        BYTE& byte = p[x >> 3];
        const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
        byte = (index & 1) ? static_cast<BYTE>(byte | bit) : static_cast<BYTE>(byte & ~bit);
        break;
    }
    default:
        break;
    }
}

void CImage::SetPixelIndexChecked(int x, int row, uint8_t index)
{
    if (m_dib && HasPalette() && Contains(x, row))
        SetPixelIndex(x, row, index);
}

uint32_t CImage::GetPixelColor(int x, int row, bool withAlpha) const
{
    uint32_t color;
    switch (m_header.biBitCount) {
    case 24: {
        const BYTE* p = GetPixelAddress(x, row);
        color = p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
        break;
    }
    case 32: {
        const BYTE* p = GetPixelAddress(x, row);
        color = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        break;
    }
    default: {
        const uint8_t index = GetPixelIndex(x, row);
        const uint32_t alpha = index == m_transparentIndex ? 0 : 0xFF000000u;
        color = (GetPaletteEntry(index) & 0x00FFFFFF) | alpha;
        break;
    }
    }
    return withAlpha ? color : (color & 0x00FFFFFF);
}

uint32_t CImage::GetPixelColorChecked(int x, int row, bool withAlpha) const
{
    if (!m_dib)
        return 0;
    if (Contains(x, row))
        return GetPixelColor(x, row, withAlpha);
    if (HasPalette() && m_transparentIndex >= 0)
        return GetTransparentColor() & 0x00FFFFFF;
    return GetPixelColor(0, 0, withAlpha);
}

uint32_t CImage::GetIndexedPixelColor(int x, int row) const
{
    const uint8_t index = GetPixelIndex(x, row);
    const uint32_t entry = GetPaletteEntry(index);
    return index == m_transparentIndex ? (entry & 0x00FFFFFF) : entry;
}

void CImage::SetPixelColor(int x, int row, uint32_t color, bool withAlpha)
{
    switch (m_header.biBitCount) {
    case 24:
    case 32: {
        BYTE* p = GetPixelAddress(x, row);
        p[0] = static_cast<BYTE>(color);
        p[1] = static_cast<BYTE>(color >> 8);
        p[2] = static_cast<BYTE>(color >> 16);
        if (withAlpha && m_header.biBitCount == 32)
            p[3] = static_cast<BYTE>(color >> 24);
        break;
    }
    default: {
        uint8_t index;
        if (withAlpha && m_transparentIndex >= 0 && (color >> 24) < 128) {
            index = static_cast<uint8_t>(m_transparentIndex);
        } else {
            index = GetNearestIndex(color, m_transparentIndex);
        }
        SetPixelIndex(x, row, index);
        break;
    }
    }
}

void CImage::SetPixelColorChecked(int x, int row, uint32_t color, bool withAlpha)
{
    if (m_dib && Contains(x, row))
        SetPixelColor(x, row, color, withAlpha);
}

uint8_t CImage::GetAlpha(int x, int row) const
{
    switch (m_header.biBitCount) {
    case 32:
        return GetPixelAddress(x, row)[3];
    case 24:
        return 255;
    default:
        return GetPixelIndex(x, row) == m_transparentIndex ? 0 : 255;
    }
}

uint8_t CImage::GetAlphaChecked(int x, int row) const
{
    if (!m_dib || !Contains(x, row))
        return 0;
    return GetAlpha(x, row);
}

uint8_t CImage::GetAlphaByte(int x, int row) const
{
    if (m_header.biBitCount != 32)
        return 255;
    return GetPixelAddress(x, row)[3];
}

bool CImage::IsTransparentPixel(int x, int row) const
{
    if (HasPalette() && m_transparentIndex >= 0)
        return GetPixelIndex(x, row) == m_transparentIndex;
    if (m_header.biBitCount == 32)
        return GetPixelAddress(x, row)[3] == 0;
    return false;
}

uint32_t CImage::GetTransparentColor() const
{
    if (!HasPalette() || m_transparentIndex < 0 ||
        m_transparentIndex >= static_cast<int>(m_header.biClrUsed)) {
        return 0;
    }
    return GetPaletteEntry(static_cast<uint8_t>(m_transparentIndex));
}

bool CImage::ValidateTransparentIndex()
{
    if (!m_dib || HasPalette())
        return false;
    m_transparentIndex = -1;
    return true;
}
