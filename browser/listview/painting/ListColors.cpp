#include "base/core/Platform.h"

#include "browser/listview/painting/ListColors.h"

#include "image/color/ColorMath.h"

#include <algorithm>

namespace {

// The colour math packs colours blue-low; COLORREF is red-low.
uint32_t ToHsl(COLORREF color)
{
    return RGBToHSL(SwapRedBlue(color & 0xFFFFFF));
}

COLORREF WithLightness(uint32_t hsl, int lightness)
{
    lightness = std::clamp(lightness, 0, 255);
    return SwapRedBlue(HSLToRGB((hsl & 0xFFFF00u) | static_cast<uint32_t>(lightness))) & 0xFFFFFF;
}

} // namespace

int GetListColorLightness(COLORREF color)
{
    return static_cast<int>(ToHsl(color) & 0xFF);
}

COLORREF DeriveListFrameColor(COLORREF background)
{
    const uint32_t hsl = ToHsl(background);
    const int lightness = static_cast<int>(hsl & 0xFF);
    return WithLightness(hsl, lightness >= 128 ? lightness - 40 : lightness + 40);
}

COLORREF DeriveListCaptionColor(COLORREF background)
{
    const uint32_t hsl = ToHsl(background);
    const int lightness = static_cast<int>(hsl & 0xFF);
    if (lightness >= 128)
        return WithLightness(hsl, 0);
    if (lightness < 66)
        return WithLightness(hsl, lightness + 190);
    return WithLightness(hsl, 255);
}
