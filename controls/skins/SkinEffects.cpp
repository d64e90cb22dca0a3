#include "base/core/Platform.h"

#include "controls/skins/SkinEffects.h"

#include "controls/skins/SkinImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

int ClampByte(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

double Clamp01(double value)
{
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

bool InRange(BYTE channel, BYTE key, BYTE tolerance)
{
    return channel >= key && channel <= std::min(255, int(key) + int(tolerance));
}

bool InColorRange(const BYTE* bgra, COLORREF key, COLORREF tolerance)
{
    return InRange(bgra[2], GetRValue(key), GetRValue(tolerance)) &&
           InRange(bgra[1], GetGValue(key), GetGValue(tolerance)) &&
           InRange(bgra[0], GetBValue(key), GetBValue(tolerance));
}

double HueToValue(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return m1 + (m2 - m1) * 6 * h;
    if (2 * h < 1)
        return m2;
    if (3 * h < 2)
        return m1 + (m2 - m1) * (0.6666666666666666 - h) * 6;
    return m1;
}

float DegreesToValue(float m1, float m2, float h)
{
    if (h > 360)
        h -= 360;
    if (h < 0)
        h += 360;
    if (h < 60)
        return m1 + (m2 - m1) * h / 60;
    if (h < 180)
        return m2;
    if (h < 240)
        return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

double Shift(double value, double delta)
{
    if (delta > 0)
        value += (1 - value) * delta;
    else if (delta < 0)
        value *= 1 + delta;
    return Clamp01(value);
}

} // namespace

void SkinRGBToHSL(COLORREF color, double* hue, double* saturation, double* lightness)
{
    const int rb = GetRValue(color), gb = GetGValue(color), bb = GetBValue(color);
    const double r = rb / 255.0, g = gb / 255.0, b = bb / 255.0;
    const int mx = std::max({rb, gb, bb});
    const int mn = std::min({rb, gb, bb});
    const double l = (mn / 255.0 + mx / 255.0) * 0.5;
    double h = 0;
    double s = 0;
    if (mx != mn) {
        const double d = (mx - mn) / 255.0;
        s = l < 0.5 ? d / (mn / 255.0 + mx / 255.0) : d / (2 - mx / 255.0 - mn / 255.0);
        if (rb == mx)
            h = (g - b) / d;
        else if (gb == mx)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    *hue = h;
    *saturation = s;
    *lightness = l;
}

COLORREF SkinHSLToRGB(double hue, double lightness, double saturation)
{
    if (saturation == 0) {
        const BYTE grey = static_cast<BYTE>(static_cast<int>(lightness * 255));
        return RGB(grey, grey, grey);
    }
    const double m2 =
        lightness <= 0.5 ? (1 + saturation) * lightness : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    auto channel = [&](double h) { return static_cast<BYTE>(static_cast<int>(HueToValue(m1, m2, h) * 255)); };
    return RGB(channel(hue + 1.0 / 3), channel(hue), channel(hue - 1.0 / 3));
}

COLORREF HSLDegreesToRGB(double hue, double lightness, double saturation)
{
    const float h = static_cast<float>(hue);
    const float l = static_cast<float>(lightness);
    const float s = static_cast<float>(saturation);
    if (s == 0) {
        const int grey = static_cast<int>(l * 255) & 0xFF;
        return RGB(grey, grey, grey);
    }
    const float m2 = l <= 0.5f ? l * s + l : l + s - l * s;
    const float m1 = 2 * l - m2;
    auto channel = [&](float at) {
        return static_cast<BYTE>(static_cast<int>(DegreesToValue(m1, m2, at) * 255));
    };
    return RGB(channel(h + 120), channel(h), channel(h - 120));
}

COLORREF AdjustHSLColor(COLORREF color, double hue, double lightness, double saturation)
{
    double h, s, l;
    SkinRGBToHSL(color, &h, &s, &l);
    return SkinHSLToRGB(Shift(h, hue), Shift(l, lightness), Shift(s, saturation));
}

COLORREF BlendColors(COLORREF a, COLORREF b, int weight)
{
    auto mix = [&](int x, int y) { return ClampByte((x * weight + y * (255 - weight)) / 255); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

COLORREF BlendColorsPercent(COLORREF a, COLORREF b, int amount)
{
    const int scale = amount < 100 ? 100 : 1000;
    const int rounding = scale / 2;
    auto mix = [&](int x, int y) { return (x * amount + y * (scale - amount) + rounding) / scale; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

COLORREF InvertColor(COLORREF color)
{
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

namespace {

// The rectangle clipped to the image; false when nothing is left.
bool ClipToImage(const CSkinImage& image, const RECT* rect, RECT& clipped)
{
    const CSize size = image.GetSize();
    clipped = rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy};
    clipped.left = std::max<LONG>(clipped.left, 0);
    clipped.top = std::max<LONG>(clipped.top, 0);
    clipped.right = std::min<LONG>(clipped.right, size.cx);
    clipped.bottom = std::min<LONG>(clipped.bottom, size.cy);
    return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

void MakeStraight(CSkinImage& image)
{
    if (image.IsPremultiplied()) {
        image.Premultiply(false);
        image.SetPremultipliedFlag(false);
    }
}

template <typename Change> void ForEachPixel(CSkinImage& image, const RECT& rect, Change change)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            BYTE bgra[4];
            if (image.GetPixel(x, y, bgra) && change(bgra))
                image.SetPixel(x, y, bgra, true, true, true, true);
        }
    }
}

void SetColor(BYTE* bgra, COLORREF color)
{
    bgra[0] = GetBValue(color);
    bgra[1] = GetGValue(color);
    bgra[2] = GetRValue(color);
}

COLORREF ColorOf(const BYTE* bgra)
{
    return RGB(bgra[2], bgra[1], bgra[0]);
}

} // namespace

bool CSkinImage::AdjustAlpha(double factor, const RECT* rect)
{
    RECT area;
    if (IsEmpty() || GetBitsPerPixel() <= 14 || !ClipToImage(*this, rect, area))
        return false;
    if (factor == 0)
        return true;
    MakeStraight(*this);
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        if (bgra[3] == 0)
            return false;
        double c = bgra[3] / 255.0;
        c = factor > 0 ? c + (1 - c) * factor : c * (factor + 1);
        const BYTE alpha = static_cast<BYTE>(static_cast<int>(Clamp01(c) * 255));
        if (alpha == bgra[3])
            return false;
        bgra[3] = alpha;
        return true;
    });
    OnChanged();
    return true;
}

bool CSkinImage::AdjustHSL(COLORREF keep, COLORREF keepTolerance, double hue, double lightness,
                           double saturation, const RECT* rect)
{
    RECT area;
    if (IsEmpty() || GetBitsPerPixel() <= 14 || !ClipToImage(*this, rect, area))
        return false;
    if (hue == 0 && lightness == 0 && saturation == 0)
        return true;
    MakeStraight(*this);
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        if (keep != kNoColor && InColorRange(bgra, keep, keepTolerance))
            return false;
        SetColor(bgra, AdjustHSLColor(ColorOf(bgra), hue, lightness, saturation));
        return true;
    });
    OnChanged();
    return true;
}

void CSkinImage::SetAlphaForColorRange(COLORREF key, COLORREF tolerance, BYTE alpha, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() != 32 || !ClipToImage(*this, rect, area))
        return;
    MakeStraight(*this);
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        if (!InColorRange(bgra, key, tolerance))
            return false;
        bgra[3] = alpha;
        return true;
    });
    OnChanged();
}

void CSkinImage::SetAlphaByDotProduct(COLORREF color, int limit, BYTE alpha, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() != 32 || !ClipToImage(*this, rect, area))
        return;
    MakeStraight(*this);
    const int64_t bound = int64_t(limit) * limit;
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        const int64_t dot = int64_t(bgra[0]) * GetBValue(color) + int64_t(bgra[1]) * GetGValue(color) +
                            int64_t(bgra[2]) * GetRValue(color);
        if (dot > bound)
            return false;
        bgra[3] = alpha;
        return true;
    });
    OnChanged();
}

void CSkinImage::MaskByColors(const RECT* rect, BYTE otherAlpha, COLORREF transparent, COLORREF opaque)
{
    RECT area;
    if (GetBitsPerPixel() != 32 || !ClipToImage(*this, rect, area))
        return;
    MakeStraight(*this);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            BYTE bgra[4];
            if (!GetPixel(x, y, bgra))
                continue;
            if (transparent == kNoColor && opaque == kNoColor) {
                bgra[3] = otherAlpha;
            } else {
                const COLORREF c = ColorOf(bgra);
                bgra[3] = c == transparent ? 0 : (c == opaque ? 255 : otherAlpha);
            }
            SetPixel(x, y, bgra, false, false, false, true);
        }
    }
    OnChanged();
}

void CSkinImage::MaskFrameByColors(const RECT* rect, const RECT& margins, BYTE otherAlpha,
                                   COLORREF transparent, COLORREF opaque)
{
    if (GetBitsPerPixel() != 32)
        return;
    MakeStraight(*this);
    const CSize size = GetSize();
    const RECT r = rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy};
    const RECT bands[4] = {
        {r.left, r.top, r.right, r.top + margins.top},
        {r.left, r.bottom - margins.bottom, r.right, r.bottom},
        {r.left, r.top + margins.top, r.left + margins.left, r.bottom - margins.bottom},
        {r.right - margins.right, r.top + margins.top, r.right, r.bottom - margins.bottom},
    };
    for (const RECT& band : bands)
        MaskByColors(&band, otherAlpha, transparent, opaque);
}

void CSkinImage::FillColor(COLORREF color, const RECT* rect, BYTE alpha)
{
    RECT area;
    if (IsEmpty() || !ClipToImage(*this, rect, area))
        return;
    BYTE bgra[4] = {GetBValue(color), GetGValue(color), GetRValue(color), alpha};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            SetPixel(x, y, bgra, true, true, true, true);
    }
}

void CSkinImage::FillGradient(COLORREF start, COLORREF end, bool vertical, const RECT* rect, int steps,
                              BYTE startAlpha, BYTE endAlpha)
{
    RECT area;
    if (IsEmpty() || !ClipToImage(*this, rect, area))
        return;
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    int n = std::min(steps, 256);
    n = std::min(n, vertical ? h : w);
    if (n < 1)
        return;
    int previous = vertical ? area.bottom : area.left;
    for (int i = 0; i < n; ++i) {
        auto mix = [&](int a, int b) { return (a * (n - i) + b * i) / n; };
        const COLORREF color =
            RGB(mix(GetRValue(start), GetRValue(end)), mix(GetGValue(start), GetGValue(end)),
                mix(GetBValue(start), GetBValue(end)));
        const BYTE alpha = static_cast<BYTE>(mix(startAlpha, endAlpha));
        RECT band = area;
        if (vertical) {
            const int top = i == n - 1 ? area.top : area.bottom - MulDiv(i, h, n) - 1;
            if (i == n - 1 && previous < top)
                break;
            band.top = top;
            band.bottom = previous;
            previous = top;
        } else {
            const int right = i == n - 1 ? area.right : area.left + MulDiv(i, w, n) + 1;
            if (i == n - 1 && previous > right)
                break;
            band.left = previous;
            band.right = right;
            previous = right;
        }
        FillColor(color, &band, alpha);
    }
}

bool CSkinImage::Colorize(COLORREF keep, COLORREF tint, const RECT* rect)
{
    RECT area;
    if (IsEmpty() || GetBitsPerPixel() < 15 || !ClipToImage(*this, rect, area))
        return false;
    MakeStraight(*this);
    double th, ts, tl;
    SkinRGBToHSL(tint, &th, &ts, &tl);
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        if (keep != kNoColor && ColorOf(bgra) == keep)
            return false;
        double h, s, l;
        SkinRGBToHSL(ColorOf(bgra), &h, &s, &l);
        SetColor(bgra, SkinHSLToRGB(th, l, ts));
        return true;
    });
    OnChanged();
    return true;
}

void CSkinImage::Grayscale(COLORREF tint, const RECT* rect)
{
    RECT area;
    if (IsEmpty() || GetBitsPerPixel() < 15 || !ClipToImage(*this, rect, area))
        return;
    double th = 0, ts = 0, tl = 0;
    if (tint != kNoColor)
        SkinRGBToHSL(tint, &th, &ts, &tl);
    ForEachPixel(*this, area, [&](BYTE* bgra) {
        const BYTE grey = static_cast<BYTE>(std::min(255.0, 0.59 * bgra[1] + 0.11 * bgra[0] + 0.3 * bgra[2]));
        if (tint == kNoColor) {
            bgra[0] = bgra[1] = bgra[2] = grey;
        } else {
            double h, s, l;
            SkinRGBToHSL(RGB(grey, grey, grey), &h, &s, &l);
            SetColor(bgra, SkinHSLToRGB(th, l, ts));
        }
        return true;
    });
    OnChanged();
}

bool CSkinImage::Convolve(const int* kernel, int size, int divisor, int bias, const RECT* rect)
{
    if (IsEmpty() || kernel == nullptr || size < 1)
        return !IsEmpty();
    MakeStraight(*this);
    CSkinImage copy(*this);
    const CSize whole = GetSize();
    const RECT area = rect != nullptr ? *rect : RECT{0, 0, whole.cx, whole.cy};
    const int half = size / 2;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            int sums[3] = {};
            BYTE out[4] = {0, 0, 0, 0};
            for (int kx = -half; kx <= size - half - 1; ++kx) {
                for (int ky = -half; ky <= size - half - 1; ++ky) {
                    BYTE bgra[4];
                    if (!GetPixel(x + kx, y + ky, bgra))
                        continue;
                    const int k = kernel[(ky + half) * size + (kx + half)];
                    for (int c = 0; c < 3; ++c)
                        sums[c] += k * bgra[c];
                    out[3] = bgra[3];
                }
            }
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<BYTE>(ClampByte(bias + (divisor != 0 ? sums[c] / divisor : sums[c])));
            copy.SetPixel(x, y, out, true, true, true, true);
        }
    }
    *this = copy;
    OnChanged();
    return !IsEmpty();
}

bool CSkinImage::CreateFilled(COLORREF color, SIZE size, BYTE alpha)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    Destroy();
    CDIBPtr block = AllocDIB(size.cx, size.cy, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    if (!block)
        return false;
    m_dib = std::move(block);
    FillColor(color, nullptr, alpha);
    NotifyChanged();
    return true;
}

bool CSkinImage::CreateGradient(COLORREF start, COLORREF end, bool vertical, SIZE size, int steps,
                                BYTE startAlpha, BYTE endAlpha)
{
    if (size.cx <= 0 || size.cy <= 0 || steps == 0)
        return false;
    Destroy();
    CDIBPtr block = AllocDIB(size.cx, size.cy, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    if (!block)
        return false;
    m_dib = std::move(block);
    FillGradient(start, end, vertical, nullptr, std::min(steps, 256), startAlpha, endAlpha);
    NotifyChanged();
    return true;
}
