#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/filters/FilterInterfaces.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Small pictures with known pixels at every depth the filters take, the
// comparisons the filter tests share, and a row observer that cancels a run
// from another thread at a chosen row.
namespace filter_pictures {

enum class Depth
{
    Palette,            // 8 bits, 256 colours that are no grey ramp
    PaletteTransparent, // the same with index 7 transparent
    Palette4,           // 4 bits, 16 colours
    GreyRamp,           // 8 bits, entry i is grey i
    Rgb,                // 24 bits
    Rgba,               // 32 bits with varied alpha
};

inline const char* DepthName(Depth depth)
{
    switch (depth) {
    case Depth::Palette:
        return "palette";
    case Depth::PaletteTransparent:
        return "palette with a transparent index";
    case Depth::Palette4:
        return "4-bit palette";
    case Depth::GreyRamp:
        return "grey ramp";
    case Depth::Rgb:
        return "24 bits";
    case Depth::Rgba:
        return "32 bits";
    }
    return "?";
}

inline const Depth kAllDepths[] = {
    Depth::Palette, Depth::PaletteTransparent, Depth::Palette4, Depth::GreyRamp, Depth::Rgb, Depth::Rgba};

// A fixed hash of the position and a seed: every channel varies.
inline uint32_t Hash(int x, int row, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(row) * 0x85EBCA77u ^
                 seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Palette entry i of the colour palettes: distinct colours, not grey.
inline RGBQUAD PaletteEntry(int i)
{
    return RGBQUAD{static_cast<BYTE>(i * 53 + 7), static_cast<BYTE>(i * 101 + 31), static_cast<BYTE>(255 - i),
                   0};
}

inline bool Make(CImage& image, int width, int height, Depth depth, uint32_t seed = 1)
{
    const uint32_t bits = depth == Depth::Rgb        ? 24
                          : depth == Depth::Rgba     ? 32
                          : depth == Depth::Palette4 ? 4
                                                     : 8;
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits, false, true))
        return false;
    if (bits <= 8) {
        const int count = bits == 4 ? 16 : 256;
        if (depth == Depth::GreyRamp) {
            image.SetGrayPalette();
        } else {
            std::vector<RGBQUAD> palette;
            for (int i = 0; i < count; ++i)
                palette.push_back(PaletteEntry(i));
            image.SetPalette(palette.data(), static_cast<uint32_t>(count));
        }
        image.SetTransparentIndex(depth == Depth::PaletteTransparent ? 7 : -1);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                image.SetPixelIndex(x, row, static_cast<uint8_t>(Hash(x, row, seed) % count));
        }
        return true;
    }
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            uint32_t color = Hash(x, row, seed);
            if (bits == 24)
                color |= 0xFF000000u;
            image.SetPixelColor(x, row, color, true);
        }
    }
    return true;
}

inline bool Fill(CImage& image, int width, int height, uint32_t bits, uint32_t color)
{
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits, false, true))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, color, true);
    }
    return true;
}

// Every pixel's colour with alpha, rows from the bottom.
inline std::vector<uint32_t> Colors(const CImage& image)
{
    std::vector<uint32_t> colors;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x)
            colors.push_back(image.GetPixelColor(x, row, true));
    }
    return colors;
}

// Every stored byte of the rows (padding left out) and the palette.
inline std::vector<uint8_t> Bytes(const CImage& image)
{
    std::vector<uint8_t> bytes;
    if (!image.IsValid())
        return bytes;
    const size_t rowBytes = (static_cast<size_t>(image.GetWidth()) * image.GetBitCount() + 7) / 8;
    for (int row = 0; row < image.GetHeight(); ++row)
        bytes.insert(bytes.end(), image.GetRow(row), image.GetRow(row) + rowBytes);
    const uint8_t* palette = reinterpret_cast<const uint8_t*>(image.GetPalette());
    if (palette)
        bytes.insert(bytes.end(), palette, palette + image.GetPaletteSize());
    return bytes;
}

// Empty when size, depth and every colour (alpha included) agree, else the
// first difference.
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
                std::snprintf(text, sizeof text, "pixel (%d, row %d) is %08X, expected %08X", x, row,
                              static_cast<unsigned>(b), static_cast<unsigned>(a));
                return text;
            }
        }
    }
    return std::string();
}

// Raises the image's cancel flag from another thread while the filter works
// on row cancelRow: at that row the filter's thread hands over to the
// cancelling thread and waits until the flag is up, then finishes the row.
// Every row the filter starts is recorded.
class CCancelAtRow : public IFilterRowObserver
{
public:
    CCancelAtRow(CImage& image, int cancelRow) : m_image(image), m_cancelRow(cancelRow) {}

    void OnRow(int row) override
    {
        rows.push_back(row);
        if (row != m_cancelRow)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_cancelled; });
    }

    // Run on the cancelling thread: waits for the row, raises the flag.
    void CancelWhenReached()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reached || m_finished; });
        if (m_finished)
            return;
        m_image.SetCancelled(true);
        m_cancelled = true;
        m_changed.notify_all();
    }

    // Called by the test once the filter returned, so a run that never
    // reached the row does not leave the cancelling thread waiting.
    void Finished()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }

    std::vector<int> rows;

private:
    CImage& m_image;
    int m_cancelRow;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_cancelled = false;
    bool m_finished = false;
};

} // namespace filter_pictures
