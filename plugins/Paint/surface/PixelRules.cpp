#include "base/core/Platform.h"

#include "plugins/Paint/surface/PixelRules.h"

#include "image/color/ColorMath.h"

#include <cstring>

namespace paint {

bool IsCompositeMode(int mode)
{
    return mode == kCompositeClear || mode == kCompositeCopy || (mode >= kCompositeSourceOver && mode <= 9);
}

void OverPixel(const uint8_t* source, int sourceAlpha, const uint8_t* destination, uint8_t* result)
{
    const int a = sourceAlpha;
    const int shows = Mul255(destination[3], 255 - a);
    const int c = a + shows;
    if (c == 0) {
        std::memset(result, 0, 4);
        return;
    }
    for (int i = 0; i < 3; ++i)
        result[i] = static_cast<uint8_t>((source[i] * a + destination[i] * shows) / c);
    result[3] = static_cast<uint8_t>(c);
}

void BlendColorOver(uint8_t* pixel, uint32_t color)
{
    uint8_t source[4];
    ColorToPixel(color, source);
    OverPixel(source, source[3], pixel, pixel);
}

bool CompositePixel(const uint8_t* source, const uint8_t* destination, int mode, uint8_t* result)
{
    uint8_t out[4];
    switch (mode) {
    case kCompositeClear:
        std::memset(out, 0, 4);
        break;
    case kCompositeCopy:
        std::memcpy(out, source, 4);
        break;
    case kCompositeSourceOver:
        OverPixel(source, source[3], destination, out);
        break;
    case kCompositeDestinationOver:
        OverPixel(destination, destination[3], source, out);
        break;
    case kCompositeSourceIn:
        std::memcpy(out, source, 3);
        out[3] = static_cast<uint8_t>(Mul255(source[3], destination[3]));
        break;
    case kCompositeDestinationIn:
        std::memcpy(out, destination, 3);
        out[3] = static_cast<uint8_t>(Mul255(destination[3], source[3]));
        break;
    case kCompositeSourceOut:
        std::memcpy(out, source, 3);
        out[3] = static_cast<uint8_t>(Mul255(source[3], 255 - destination[3]));
        break;
    case kCompositeDestinationOut:
        std::memcpy(out, destination, 3);
        out[3] = static_cast<uint8_t>(Mul255(destination[3], 255 - source[3]));
        break;
    default:
        return false;
    }
    std::memcpy(result, out, 4);
    return true;
}

bool CompositePixelMasked(uint8_t* destination, const uint8_t* source, int mode, int m)
{
    if (!IsCompositeMode(mode))
        return false;
    if (m <= 0)
        return true;
    if (m >= 255)
        return CompositePixel(source, destination, mode, destination);
    if (mode == kCompositeClear) {
        destination[3] = static_cast<uint8_t>(Mul255(255 - m, destination[3]));
        return true;
    }
    uint8_t full[4];
    CompositePixel(source, destination, mode, full);
    if (mode == kCompositeDestinationIn || mode == kCompositeDestinationOut) {
        // a * (255 - m) + target * m is never negative, so the rounding of
        // mul255 applies as it stands.
        const int a = destination[3];
        const int t = a * 255 + (full[3] - a) * m + 128;
        destination[3] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        return true;
    }
    MixColors(destination, full, m, destination);
    return true;
}

void MixPixel(uint8_t* destination, const uint8_t* other, int m)
{
    if (m <= 0)
        return;
    if (m >= 255) {
        std::memcpy(destination, other, 4);
        return;
    }
    MixColors(destination, other, m, destination);
}

} // namespace paint
