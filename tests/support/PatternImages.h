#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Small generated pictures for filter tests, and pixel-for-pixel
// comparisons. The pattern is a fixed hash of the position, so every run
// and every depth of the same picture agree.
namespace pattern_images {

// A colour for (x, row): every channel varies, alpha too when asked.
inline uint32_t PatternColor(int x, int row, bool withAlpha)
{
    uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(row) * 40503u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    const uint32_t alpha = withAlpha ? (h >> 24) : 0xFFu;
    return (h & 0x00FFFFFFu) | (alpha << 24);
}

// A 24- or 32-bit picture of the pattern; 32 bits carry varied alpha only
// when withAlpha is set, else opaque.
inline bool MakePattern(CImage& image, int width, int height, int bits, bool withAlpha = false)
{
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      static_cast<uint32_t>(bits)))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, PatternColor(x, row, withAlpha), true);
    }
    return true;
}

// An 8-bit palette picture of 16 colours in a pattern.
inline bool MakePalettePattern(CImage& image, int width, int height)
{
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 8))
        return false;
    RGBQUAD palette[16] = {};
    for (int i = 0; i < 16; ++i)
        palette[i] =
            RGBQUAD{static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 15), static_cast<BYTE>(i * 7), 0};
    image.SetPalette(palette, 16);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>(PatternColor(x, row, false) % 16));
    }
    return true;
}

inline bool Fill(CImage& image, int width, int height, int bits, uint32_t color)
{
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      static_cast<uint32_t>(bits)))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, color, true);
    }
    return true;
}

// Empty when the pictures agree in size, depth and every pixel (alpha
// included), else a description of the first difference.
inline std::string Difference(const CImage& expected, const CImage& actual)
{
    if (expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight())
        return "size " + std::to_string(actual.GetWidth()) + "x" + std::to_string(actual.GetHeight()) +
               ", expected " + std::to_string(expected.GetWidth()) + "x" +
               std::to_string(expected.GetHeight());
    if (expected.GetBitCount() != actual.GetBitCount())
        return "bits " + std::to_string(actual.GetBitCount()) + ", expected " +
               std::to_string(expected.GetBitCount());
    for (int row = 0; row < expected.GetHeight(); ++row) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            const uint32_t a = expected.GetPixelColor(x, row, true);
            const uint32_t b = actual.GetPixelColor(x, row, true);
            if (a != b) {
                char text[96];
                snprintf(text, sizeof text, "pixel (%d, row %d) is %08X, expected %08X", x, row,
                         static_cast<unsigned>(b), static_cast<unsigned>(a));
                return text;
            }
        }
    }
    return std::string();
}

// Picture rows top-down as BGRA words.
inline std::vector<uint32_t> TopDownPixels(const CImage& image)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            pixels.push_back(image.GetPixelColor(x, image.GetHeight() - 1 - y, true));
    }
    return pixels;
}

} // namespace pattern_images
