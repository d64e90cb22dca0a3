#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The one pixel arithmetic of the paint editor. Every surface, layer, tool
// and renderer of the editor combines pixels through these rules, so a
// stroke, its undo record and the composed picture agree to the byte.
//
// Pixels are 4 bytes in memory order blue, green, red, alpha, straight alpha
// (colours are not multiplied by alpha); read as a 32-bit value alpha is the
// top byte. Rectangle operations live on CSurface; these are the per-pixel
// steps under them.
namespace paint {

// x * y / 255 rounded to the nearest integer, exact for 0 <= x, y <= 255.
inline int Mul255(int x, int y)
{
    const int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The composite codes. 3 has no meaning; any code outside these leaves the
// destination as it was.
enum CompositeMode : int
{
    kCompositeClear = 1,
    kCompositeCopy = 2,
    kCompositeSourceOver = 4,
    kCompositeDestinationOver = 5,
    kCompositeSourceIn = 6,
    kCompositeDestinationIn = 7,
    kCompositeSourceOut = 8,
    kCompositeDestinationOut = 9,
};

bool IsCompositeMode(int mode);

// source over destination, with sourceAlpha (0..255) in place of the
// source's own alpha byte: result alpha c = sourceAlpha + mul255(destination
// alpha, 255 - sourceAlpha); c = 0 gives 0 in all four bytes; each colour is
// (source * sourceAlpha + destination * (c - sourceAlpha)) / c, truncated.
// The same rule as CBGRAImage::AlphaBlend, pixel by pixel.
void OverPixel(const uint8_t* source, int sourceAlpha, const uint8_t* destination, uint8_t* result);
// A colour (0xAARRGGBB) over one pixel in place.
void BlendColorOver(uint8_t* pixel, uint32_t color);

// The result of combining source into destination with a composite code;
// false (result untouched) for a code that is not one of CompositeMode.
bool CompositePixel(const uint8_t* source, const uint8_t* destination, int mode, uint8_t* result);
// The same through a mask value m (0..255) in place: 255 is the full
// composite, 0 keeps the destination, a value between mixes the destination
// with the full result by m (MixColors), except that clear scales the alpha
// by 255 - m and destination in/out move the alpha the m-th part of the way
// while keeping the colour. False for an unknown code (nothing changed).
bool CompositePixelMasked(uint8_t* destination, const uint8_t* source, int mode, int m);

// The mask's weighted mix for the masked copy, fill and blend: 255 takes
// other, 0 keeps the destination, between mixes by m.
void MixPixel(uint8_t* destination, const uint8_t* other, int m);

// 0xAARRGGBB to memory bytes and back.
inline void ColorToPixel(uint32_t color, uint8_t* pixel)
{
    pixel[0] = static_cast<uint8_t>(color);
    pixel[1] = static_cast<uint8_t>(color >> 8);
    pixel[2] = static_cast<uint8_t>(color >> 16);
    pixel[3] = static_cast<uint8_t>(color >> 24);
}
inline uint32_t PixelToColor(const uint8_t* pixel)
{
    return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (static_cast<uint32_t>(pixel[3]) << 24);
}

} // namespace paint
