#include "base/core/Platform.h"

#include "image/color/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

int Red(uint32_t color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

int Green(uint32_t color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}

int Blue(uint32_t color)
{
    return static_cast<int>(color & 0xFF);
}

uint32_t Alpha(uint32_t color)
{
    return color & 0xFF000000u;
}

uint32_t Pack(uint32_t alpha, int high, int middle, int low)
{
    return alpha | (static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(middle) << 8) |
           static_cast<uint32_t>(low);
}

// Truncation toward zero, then 0..255. Done on the floating value, so that
// values no int can hold (and NaN) never reach the conversion.
int ClampTrunc(double value)
{
    if (value >= 255.0)
        return 255;
    if (value > 0.0)
        return static_cast<int>(value);
    return 0;
}

int ClampInt(int value)
{
    return std::clamp(value, 0, 255);
}

void Store(int* out, int value)
{
    if (out)
        *out = value;
}

} // namespace

uint32_t SwapRedBlue(uint32_t color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

uint32_t ColorRefToOpaqueQuad(COLORREF color)
{
    return SwapRedBlue(color) | 0xFF000000u;
}

void ColorToBytes(uint32_t color, uint8_t* rgb)
{
    if (!rgb)
        return;
    rgb[0] = static_cast<uint8_t>(Red(color));
    rgb[1] = static_cast<uint8_t>(Green(color));
    rgb[2] = static_cast<uint8_t>(Blue(color));
}

uint32_t BytesToOpaqueColor(const uint8_t* rgb)
{
    if (!rgb)
        return 0xFF000000u;
    return Pack(0xFF000000u, rgb[0], rgb[1], rgb[2]);
}

void BlendOver(const uint8_t* source, const uint8_t* destination, uint8_t* result)
{
    if (!source || !destination || !result)
        return;
    const int sa = source[3];
    const int da = destination[3];
    uint8_t out[4];
    if (da == 255) {
        for (int i = 0; i < 3; ++i) {
            if (sa == 0)
                out[i] = destination[i];
            else if (sa == 255)
                out[i] = source[i];
            else
                out[i] = static_cast<uint8_t>((source[i] * sa + destination[i] * (255 - sa)) >> 8);
        }
        out[3] = 255;
    } else {
        const int t = da * sa + 128;
        const int oa = da + sa - ((t + (t >> 8)) >> 8);
        if (oa == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else {
            const int w = (255 - sa) * da;
            for (int i = 0; i < 3; ++i) {
                const int v = destination[i] * w + 128;
                const int r = (v + (v >> 8)) >> 8;
                out[i] = static_cast<uint8_t>(std::min((r + source[i] * sa) / oa, 255));
            }
            out[3] = static_cast<uint8_t>(std::min(oa, 255));
        }
    }
    std::copy(out, out + 4, result);
}

void MixColors(const uint8_t* p, const uint8_t* q, int weight, uint8_t* result)
{
    if (!p || !q || !result)
        return;
    // A weight outside 0..255 would make the shares negative and the colour
    // wrap.
    const int t = std::clamp(weight, 0, 255);
    const int u = 255 - t;
    const auto round = [](int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
    uint8_t out[4];
    if (p[3] == 255 && q[3] == 255) {
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<uint8_t>(round(p[i] * u + q[i] * t));
        out[3] = 255;
    } else {
        const int a = q[3] * t + p[3] * u;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else {
            const int wp = p[3] * u * 255 / a;
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<uint8_t>(round(p[i] * wp + q[i] * (255 - wp)));
            out[3] = static_cast<uint8_t>(round(a));
        }
    }
    std::copy(out, out + 4, result);
}

void ColorToAlpha(const uint8_t* key, const uint8_t* pixel, uint8_t* result)
{
    if (!key || !pixel || !result)
        return;
    uint8_t out[4] = {0, 0, 0, 0};
    const int ka = key[3];
    if (ka == 255) {
        const double db = pixel[0] - key[0];
        const double dg = pixel[1] - key[1];
        const double dr = pixel[2] - key[2];
        const double distance = std::sqrt(dr * dr + dg * dg + db * db);
        // The distance across the whole cube, 255 × √3 as a float, maps to 255.
        const int a = static_cast<int>(distance / 1.7319999933242798);
        if (a >= 255) {
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
            out[3] = 255;
        } else if (a > 0) {
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<uint8_t>(ClampInt((pixel[i] * 255 - key[i] * (255 - a)) / a));
            out[3] = static_cast<uint8_t>(a);
        }
    } else {
        const int c = std::max<int>(pixel[3], ka);
        const int a = (c - ka) * 255 / (255 - ka);
        if (a != 0) {
            for (int i = 0; i < 3; ++i) {
                const int numerator = pixel[i] * c * 255 - key[i] * (255 - a) * ka;
                out[i] = static_cast<uint8_t>(ClampInt(numerator / (a * 255)));
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    std::copy(out, out + 4, result);
}

void CMYKToRGB(int c, int m, int y, int k, int* red, int* green, int* blue)
{
    Store(red, (65535 - (255 - k) * c - 256 * k) >> 8);
    Store(green, (65535 - (255 - k) * m - 256 * k) >> 8);
    Store(blue, (65535 - (255 - k) * y - 256 * k) >> 8);
}

float HueToComponent(float m1, float m2, float hue)
{
    // Any angle is brought onto the circle; a single turn is not enough for
    // callers that add offsets to hues already past 360.
    if (hue > 360.0f)
        hue = std::fmod(hue, 360.0f);
    else if (hue < 0.0f)
        hue = std::fmod(hue, 360.0f) + 360.0f;
    if (hue < 60.0f)
        return m1 + (m2 - m1) * hue / 60.0f;
    if (hue < 180.0f)
        return m2;
    if (hue < 240.0f)
        return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return m1;
}

uint32_t HSLToRGB(uint32_t hsl)
{
    const float l = static_cast<float>(hsl & 0xFF) / 255.0f;
    const float s = static_cast<float>((hsl >> 8) & 0xFF) / 255.0f;
    const float h = static_cast<float>(((hsl >> 16) & 0xFF) * 360) / 255.0f;
    if ((hsl & 0xFF00) == 0) {
        const int grey = static_cast<int>(l * 255.0f);
        return Pack(Alpha(hsl), grey, grey, grey);
    }
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    const int red = static_cast<int>(255.0f * HueToComponent(m1, m2, h + 120.0f));
    const int green = static_cast<int>(255.0f * HueToComponent(m1, m2, h));
    const int blue = static_cast<int>(255.0f * HueToComponent(m1, m2, h - 120.0f));
    return Pack(Alpha(hsl), red, green, blue);
}

uint32_t RGBToHSL(uint32_t color)
{
    const int r = Red(color);
    const int g = Green(color);
    const int b = Blue(color);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int l = (mx + mn + 1) * 255 / 510;
    int s = 0;
    int h = 170;
    if (mx != mn) {
        const int d = mx - mn;
        const int t = mx + mn;
        s = l <= 127 ? (d * 255 + t / 2) / t : (d * 255 + (510 - t) / 2) / (510 - t);
        const int rd = ((mx - r) * 42 + d / 2) / d;
        const int gd = ((mx - g) * 42 + d / 2) / d;
        const int bd = ((mx - b) * 42 + d / 2) / d;
        if (r == mx)
            h = bd - gd;
        else if (g == mx)
            h = 85 + rd - bd;
        else
            h = 170 + gd - rd;
        h &= 0xFF;
    }
    return Alpha(color) | (static_cast<uint32_t>(h) << 16) | (static_cast<uint32_t>(s) << 8) |
           static_cast<uint32_t>(l);
}

void HSVToRGB(int hue, int saturation, int value, int* red, int* green, int* blue)
{
    const double s = std::clamp(saturation, 0, 100) / 100.0;
    const double v = std::clamp(value, 0, 100) / 100.0;
    double rgb[3];
    if (s == 0.0) {
        rgb[0] = rgb[1] = rgb[2] = v;
    } else {
        // A negative angle is the same direction as its turn into 0..359.
        int degrees = hue % 360;
        if (degrees < 0)
            degrees += 360;
        const double hh = degrees / 60.0;
        const int i = static_cast<int>(std::floor(hh));
        const double f = hh - i;
        const double p = v * (1.0 - s);
        const double q = v * (1.0 - s * f);
        const double t = v * (1.0 - s * (1.0 - f));
        switch (i) {
        case 0:
            rgb[0] = v, rgb[1] = t, rgb[2] = p;
            break;
        case 1:
            rgb[0] = q, rgb[1] = v, rgb[2] = p;
            break;
        case 2:
            rgb[0] = p, rgb[1] = v, rgb[2] = t;
            break;
        case 3:
            rgb[0] = p, rgb[1] = q, rgb[2] = v;
            break;
        case 4:
            rgb[0] = t, rgb[1] = p, rgb[2] = v;
            break;
        default:
            rgb[0] = v, rgb[1] = p, rgb[2] = q;
            break;
        }
    }
    Store(red, static_cast<int>(rgb[0] * 255.0));
    Store(green, static_cast<int>(rgb[1] * 255.0));
    Store(blue, static_cast<int>(rgb[2] * 255.0));
}

void RGBToHSV(int red, int green, int blue, int* hue, int* saturation, int* value)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    double h = 0.0;
    double s = 0.0;
    if (mx != 0.0 && d != 0.0) {
        s = d / mx;
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h *= 60.0;
        if (h < 0.0)
            h += 360.0;
    }
    Store(hue, static_cast<int>(h));
    Store(saturation, static_cast<int>(s * 100.0));
    Store(value, static_cast<int>(mx * 100.0));
}

void LabToRGB(int lightness, int a, int b, int* red, int* green, int* blue)
{
    const double fy = (lightness / 2.55 + 16.0) / 116.0;
    const double y = std::pow(fy, 3.0);
    const double x = 0.95047 * std::pow(a * 0.002 + fy, 3.0);
    const double z = 1.0883 * std::pow(fy - b * 0.005, 3.0);
    double rgb[3] = {
        3.240479 * x - 1.53715 * y - 0.498535 * z,
        -0.969256 * x + 1.875992 * y + 0.041556 * z,
        0.055648 * x - 0.204043 * y + 1.057311 * z,
    };
    for (double& c : rgb)
        c = c > 0.00304 ? 1.055 * std::pow(c, 0.41667) - 0.055 : 12.92 * c;
    Store(red, ClampTrunc(rgb[0] * 255.0));
    Store(green, ClampTrunc(rgb[1] * 255.0));
    Store(blue, ClampTrunc(rgb[2] * 255.0));
}

uint32_t RGBToXYZ(uint32_t color)
{
    const float r = static_cast<float>(Red(color));
    const float g = static_cast<float>(Green(color));
    const float b = static_cast<float>(Blue(color));
    const float x = r * 0.412453f + g * 0.35758f + b * 0.180423f;
    const float y = g * 0.71516f + r * 0.212671f + b * 0.072169f;
    const float z = (r * 0.019334f + g * 0.119193f + b * 0.950227f) * 0.9184837f;
    return Pack(Alpha(color), ClampTrunc(x), ClampTrunc(y), ClampTrunc(z));
}

uint32_t XYZToRGB(uint32_t xyz)
{
    const float x = static_cast<float>(Red(xyz));
    const float y = static_cast<float>(Green(xyz));
    const float z = static_cast<float>(Blue(xyz));
    // The Z terms are scaled back (1 / 0.9184837) in double precision.
    const float rxy = x * 3.240479f - y * 1.53715f;
    const float gxy = y * 1.875992f - x * 0.969256f;
    const float bxy = x * 0.055648f - y * 0.204043f;
    const float rz = z * 0.498535f;
    const float gz = z * 0.041556f;
    const float bz = z * 1.057311f;
    const double r = static_cast<double>(rxy) - static_cast<double>(rz) * 1.088751;
    const double g = static_cast<double>(gxy) + static_cast<double>(gz) * 1.088751;
    const double b = static_cast<double>(bxy) + static_cast<double>(bz) * 1.088751;
    return Pack(Alpha(xyz), ClampTrunc(r), ClampTrunc(g), ClampTrunc(b));
}

uint32_t RGBToYIQ(uint32_t color)
{
    const float r = static_cast<float>(Red(color));
    const float g = static_cast<float>(Green(color));
    const float b = static_cast<float>(Blue(color));
    const float y = r * 0.2992f + g * 0.5868f + b * 0.114f;
    const float i = r * 0.596f - g * 0.2742f - b * 0.3219f + 128.0f;
    const float q = r * 0.2109f - g * 0.5229f + b * 0.312f + 128.0f;
    return Pack(Alpha(color), ClampTrunc(y), ClampTrunc(i), ClampTrunc(q));
}

uint32_t YIQToRGB(uint32_t yiq)
{
    const float y = static_cast<float>(Red(yiq));
    const float i = static_cast<float>(Green(yiq) - 128);
    const float q = static_cast<float>(Blue(yiq) - 128);
    const float r = i * 0.956f + y + q * 0.621f;
    const float g = y - i * 0.273f - q * 0.647f;
    const float b = y - i * 1.104f + q * 1.701f;
    return Pack(Alpha(yiq), ClampTrunc(r), ClampTrunc(g), ClampTrunc(b));
}

uint32_t RGBToYUV(uint32_t color)
{
    const int r = Red(color);
    const int g = Green(color);
    const int b = Blue(color);
    const int y = static_cast<int>(static_cast<float>(g) * 0.587f + static_cast<float>(r) * 0.299f +
                                   static_cast<float>(b) * 0.114f);
    const float u = static_cast<float>(b - y) * 0.565f + 128.0f;
    const float v = static_cast<float>(r - y) * 0.713f + 128.0f;
    return Pack(Alpha(color), ClampInt(y), ClampTrunc(u), ClampTrunc(v));
}

uint32_t YUVToRGB(uint32_t yuv)
{
    const float y = static_cast<float>(Red(yuv));
    const float u = static_cast<float>(Green(yuv) - 128);
    const float v = static_cast<float>(Blue(yuv) - 128);
    const float r = v * 1.403f + y;
    const float g = y - u * 0.344f - v * 0.714f;
    const float b = u * 1.77f + y;
    return Pack(Alpha(yuv), ClampTrunc(r), ClampTrunc(g), ClampTrunc(b));
}
