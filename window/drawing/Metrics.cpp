#include "base/core/Platform.h"

#include "window/drawing/Metrics.h"

#include "base/graphics/GdiOwners.h"
#include "image/color/ColorMath.h"
#include "window/controls/WindowDpi.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/GuiText.h"

#include <algorithm>

SIZE GetIconMetrics(bool small)
{
    SIZE size = GetProcessSystemInfo().GetIconSize(small);
    if (size.cx == 0 || size.cy == 0)
        size = small ? SIZE{16, 16} : SIZE{32, 32};
    return size;
}

int GetCaptionPadding(int height)
{
    return height < 24 ? 6 : 12;
}

int AddCaptionPadding(int height)
{
    return height + GetCaptionPadding(height);
}

int GetCaptionHeight()
{
    return AddCaptionPadding(std::max<int>(GetIconMetrics(true).cy, GetGuiFontLineHeight()));
}

int GetCaptionHeightFor(int height)
{
    return AddCaptionPadding(std::max(height, GetGuiFontLineHeight()));
}

int GetCaptionHeightFor(int height, int other)
{
    return AddCaptionPadding(std::max(height, other));
}

int GetTextCaptionHeight()
{
    return AddCaptionPadding(GetGuiFontLineHeight());
}

int GetSmallIconCaptionHeight()
{
    return AddCaptionPadding(GetIconMetrics(true).cy);
}

int GetSmallIconCaptionPadding()
{
    return GetCaptionPadding(GetIconMetrics(true).cy);
}

int GetScreenSizeClassFor(SIZE screen)
{
    const LONG w = screen.cx, h = screen.cy;
    if (w > 3839 && h > 2159)
        return 5;
    if (w > 2559 && h > 1439)
        return 4;
    if (w > 1919 && h > 1079)
        return 2;
    if (w < 1280 || h < 720)
        return 0;
    return 1;
}

int GetScreenSizeClass()
{
    return GetScreenSizeClassFor(CSystemInfo::GetScreenSize());
}

int GetUiScaleStepFor(int sizeClass, UINT dpiPercent)
{
    switch (sizeClass) {
    case 2:
        if (dpiPercent > 149)
            return 2;
        return dpiPercent >= 125 ? 1 : 0;
    case 4:
        return dpiPercent < 125 ? 1 : 2;
    case 5:
        return 2;
    default:
        return dpiPercent >= 200 ? 1 : 0;
    }
}

int GetUiScaleStep(HWND window)
{
    return GetUiScaleStepFor(GetScreenSizeClass(), GetWindowDpiPercent(window));
}

namespace {

bool LogPixels(HDC dc, int& x, int& y)
{
    CClientDC screen;
    if (dc == nullptr) {
        screen = CClientDC(nullptr);
        dc = screen;
        if (dc == nullptr)
            return false;
    }
    x = GetDeviceCaps(dc, LOGPIXELSX);
    y = GetDeviceCaps(dc, LOGPIXELSY);
    return x > 0 && y > 0;
}

} // namespace

void PixelsToHimetric(HDC dc, int& cx, int& cy)
{
    int x = 0, y = 0;
    if (!LogPixels(dc, x, y))
        return;
    cx = MulDiv(cx, 2540, x);
    cy = MulDiv(cy, 2540, y);
}

void PixelsToHimetric(HDC dc, SIZE& size)
{
    int cx = size.cx, cy = size.cy;
    PixelsToHimetric(dc, cx, cy);
    size.cx = cx;
    size.cy = cy;
}

int HimetricToPixels(HDC dc, int cx, int cy, SIZE& size)
{
    int x = 0, y = 0;
    if (!LogPixels(dc, x, y))
        return 0;
    size.cx = MulDiv(cx, x, 2540);
    size.cy = MulDiv(cy, y, 2540);
    return 1;
}

bool IsMetricLocale(LCID locale)
{
    wchar_t measure[3] = {};
    GetLocaleInfoW(locale, LOCALE_IMEASURE, measure, 3);
    return measure[0] == L'0';
}

void PageSetupToMillimetres(int& left, int& top, int& right, int& bottom, LCID locale)
{
    const bool metric = IsMetricLocale(locale);
    for (int* value : {&left, &top, &right, &bottom})
        *value = metric ? *value / 100 : MulDiv(*value, 254, 10000);
}

void MillimetresToPageSetup(int& left, int& top, int& right, int& bottom, LCID locale)
{
    const bool metric = IsMetricLocale(locale);
    for (int* value : {&left, &top, &right, &bottom})
        *value = metric ? *value * 100 : MulDiv(*value, 10000, 254);
}

namespace {

COLORREF WithLightness(COLORREF color, int lightness)
{
    const uint32_t hsl = RGBToHSL(SwapRedBlue(color));
    const uint32_t changed = (hsl & ~0xFFu) | static_cast<uint32_t>(std::clamp(lightness, 0, 255));
    return SwapRedBlue(HSLToRGB(changed));
}

int LightnessOf(COLORREF color)
{
    return static_cast<int>(RGBToHSL(SwapRedBlue(color)) & 0xFF);
}

} // namespace

COLORREF GetContrastColor(COLORREF color)
{
    const int lightness = LightnessOf(color);
    return WithLightness(color, lightness > 127 ? 0 : std::min(lightness + 190, 255));
}

COLORREF AdjustColorLightness(COLORREF color, int delta)
{
    return WithLightness(color, LightnessOf(color) + delta);
}
