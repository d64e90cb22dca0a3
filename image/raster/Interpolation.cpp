#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ResampleKernels.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Floating-point weights that should sum to a whole number can land just
// below it; without this a flat colour would come out one level darker.
constexpr double kRoundingTolerance = 1.0 / 1024;
constexpr uint32_t kNoBackground = 0x00FFFFFFu; // white, alpha 0

enum Overflow
{
    kOverflowTransparentEntry = 2,
    kOverflowClearBackground = 3,
    kOverflowWrap = 4,
    kOverflowClamp = 5,
    kOverflowMirror = 6,
};

bool FoldsPositions(int overflow)
{
    return overflow == kOverflowWrap || overflow == kOverflowClamp || overflow == kOverflowMirror;
}

inline uint32_t Blue(uint32_t c)
{
    return c & 0xFF;
}
inline uint32_t Green(uint32_t c)
{
    return (c >> 8) & 0xFF;
}
inline uint32_t Red(uint32_t c)
{
    return (c >> 16) & 0xFF;
}
inline uint32_t Alpha(uint32_t c)
{
    return c >> 24;
}
inline uint32_t Pack(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha)
{
    return blue | (green << 8) | (red << 16) | (alpha << 24);
}

inline uint32_t ToByte(double value)
{
    value += kRoundingTolerance;
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<uint32_t>(value);
}

// Truncation toward zero, kept inside a range where the integer arithmetic
// that follows cannot overflow.
inline int64_t ToInteger(double value)
{
    constexpr double kLimit = 4611686018427387904.0; // 2^62
    if (!(value > -kLimit))
        return static_cast<int64_t>(-kLimit);
    if (value > kLimit)
        return static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(value);
}

// floor for positive values; for negative ones the truncated value minus 1.
inline int64_t BaseIndex(double value)
{
    const int64_t whole = ToInteger(value);
    return value < 0 ? whole - 1 : whole;
}

// What a position outside the image reads under the rules that do not move
// the position.
uint32_t OutsideColor(const CImage& image, int overflow, const uint32_t* background)
{
    const uint32_t fill = background != nullptr ? *background : kNoBackground;
    if (overflow == kOverflowTransparentEntry) {
        if (image.HasTransparentIndex()) {
            if (!image.HasPalette())
                return 0;
            return image.GetPaletteEntry(static_cast<uint8_t>(image.GetTransparentIndex()));
        }
        return fill;
    }
    if (overflow == kOverflowClearBackground) {
        if (image.HasPalette() && image.HasTransparentIndex())
            return image.GetTransparentColor() & 0x00FFFFFFu;
        return fill & 0x00FFFFFFu;
    }
    return fill;
}

// Maps one coordinate outside 0..size - 1 back inside; 64-bit so that
// negating or offsetting the most extreme int cannot overflow.
int64_t FoldIndex(int64_t value, int64_t size, int overflow)
{
    switch (overflow) {
    case kOverflowWrap: {
        const int64_t rest = value % size;
        return rest < 0 ? rest + size : rest;
    }
    case kOverflowClamp:
        return std::clamp<int64_t>(value, 0, size - 1);
    default: // mirror
        return value < 0 ? (-value) % size : size - (value % size) - 1;
    }
}

double FoldPosition(double value, double size, int overflow)
{
    switch (overflow) {
    case kOverflowWrap: {
        double rest = std::fmod(value, size);
        if (rest < 0)
            rest += size;
        return rest < size ? rest : 0.0;
    }
    case kOverflowClamp:
        return std::clamp(value, 0.0, size - 1);
    default: // mirror
        return value < 0 ? std::fmod(-value, size) : size - std::fmod(value, size) - 1;
    }
}

uint32_t ColorWithOverflow(const CImage& image, int64_t x, int64_t y, int overflow,
                           const uint32_t* background)
{
    const int64_t width = image.GetWidth();
    const int64_t height = image.GetHeight();
    if (x >= 0 && x < width && y >= 0 && y < height)
        return image.GetPixelColor(static_cast<int>(x), static_cast<int>(y), true);
    if (!FoldsPositions(overflow))
        return OutsideColor(image, overflow, background);
    if (x < 0 || x >= width)
        x = FoldIndex(x, width, overflow);
    if (y < 0 || y >= height)
        y = FoldIndex(y, height, overflow);
    return image.GetPixelColor(static_cast<int>(x), static_cast<int>(y), true);
}

// Bessel function of the first kind, order 1: rational approximation below
// 8, asymptotic form above.
double BesselJ1(double x)
{
    const double ax = std::fabs(x);
    if (ax < 8.0) {
        const double y = x * x;
        const double numerator =
            x * (72362614232.0 +
                 y * (-7895059235.0 +
                      y * (242396853.1 + y * (-2972611.439 + y * (15704.48260 + y * (-30.16036606))))));
        const double denominator =
            144725228442.0 +
            y * (2300535178.0 + y * (18583304.74 + y * (99447.43394 + y * (376.9991397 + y * 1.0))));
        return numerator / denominator;
    }
    const double z = 8.0 / ax;
    const double y = z * z;
    const double shifted = ax - 2.356194491;
    const double p =
        1.0 + y * (0.183105e-2 + y * (-0.3516396496e-4 + y * (0.2457520174e-5 + y * (-0.240337019e-6))));
    const double q = 0.04687499995 + y * (-0.2002690873e-3 +
                                          y * (0.8449199096e-5 + y * (-0.88228987e-6 + y * 0.105787412e-6)));
    const double value = std::sqrt(0.636619772 / ax) * (std::cos(shifted) * p - z * std::sin(shifted) * q);
    return x < 0 ? -value : value;
}

float Sinc(float x)
{
    if (x == 0.0f)
        return 1.0f;
    const double angle = kPi * x;
    return static_cast<float>(std::sin(angle) / angle);
}

} // namespace

float InterpolationKernel(int mode, float x)
{
    const float ax = std::fabs(x);
    const float xx = x * x;
    switch (mode) {
    case 3: { // cubic B-spline
        if (x > 2.0f)
            return 0.0f;
        const auto cube = [](float t) { return t > 0.0f ? t * t * t : 0.0f; };
        return (cube(x + 2.0f) - 4.0f * cube(x + 1.0f) + 6.0f * cube(x) - 4.0f * cube(x - 1.0f)) *
               0.16666667f;
    }
    case 4: // cubic convolution, a = -1
        if (ax < 1.0f)
            return 1.0f - 2.0f * xx + ax * xx;
        if (ax < 2.0f)
            return 4.0f - 8.0f * ax + 5.0f * xx - ax * xx;
        return 0.0f;
    case 5: { // cubic convolution, a = -0.5
        constexpr float a = -0.5f;
        if (ax < 1.0f)
            return (a + 2.0f) * ax * xx - (a + 3.0f) * xx + 1.0f;
        if (ax < 2.0f)
            return a * ax * xx - 5.0f * a * xx + 8.0f * a * ax - 4.0f * a;
        return 0.0f;
    }
    case 6: // box
        return x >= -0.5f && x < 0.5f ? 1.0f : 0.0f;
    case 7: // Hermite
        return x >= -1.0f && x < 1.0f ? (2.0f * ax - 3.0f) * xx + 1.0f : 0.0f;
    case 8: // Hamming
        return x >= -1.0f && x < 1.0f ? 0.92f * (2.0f * ax - 3.0f) * xx + 1.0f : 0.0f;
    case 9:
        return Sinc(x);
    case 10: // Blackman, deliberately unwindowed past 1
        return static_cast<float>(0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2.0 * kPi * x));
    case 11: // Bessel
        if (x == 0.0f)
            return 0.7853982f;
        return static_cast<float>(BesselJ1(kPi * x) / (2.0 * x));
    case 12: // Gaussian
        return static_cast<float>(0.7978845834732056 * std::exp(-2.0 * xx));
    case 13: // quadratic
        if (ax < 0.5f)
            return 0.75f - xx;
        if (ax < 1.5f)
            return 0.5f * (ax - 1.5f) * (ax - 1.5f);
        return 0.0f;
    case 14: // Mitchell, B = C = 1/3
        if (ax < 1.0f)
            return (7.0f / 6.0f) * ax * xx - 2.0f * xx + 8.0f / 9.0f;
        if (ax < 2.0f)
            return -(7.0f / 18.0f) * ax * xx + 2.0f * xx - (10.0f / 3.0f) * ax + 16.0f / 9.0f;
        return 0.0f;
    case 15: // Catmull-Rom
        if (ax < 1.0f)
            return 1.5f * ax * xx - 2.5f * xx + 1.0f;
        if (ax < 2.0f)
            return -0.5f * ax * xx + 2.5f * xx - 4.0f * ax + 2.0f;
        return 0.0f;
    case 16: // Hanning-windowed sinc
        if (ax > 1.0f)
            return 0.0f;
        return Sinc(x) * static_cast<float>(0.5 * std::cos(kPi * x) + 0.5);
    case 17: // power
        return ax <= 1.0f ? 1.0f - xx : 0.0f;
    default:
        return 0.0f;
    }
}

uint32_t CImage::GetPixelColorWithOverflow(int x, int y, int overflow, const uint32_t* background) const
{
    if (!m_dib)
        return 0;
    return ColorWithOverflow(*this, x, y, overflow, background);
}

uint32_t CImage::GetPixelColorInterpolated(float x, float y, int interpolation, int overflow,
                                           const uint32_t* background) const
{
    if (!m_dib)
        return 0;
    // A position that is not a number lies nowhere in the image.
    if (!std::isfinite(x) || !std::isfinite(y))
        return background != nullptr ? *background : kNoBackground;

    const int64_t width = m_header.biWidth;
    const int64_t height = m_header.biHeight;
    if (interpolation == 1) {
        return ColorWithOverflow(*this, ToInteger(static_cast<double>(x) + 0.5),
                                 ToInteger(static_cast<double>(y) + 0.5), overflow, background);
    }

    const bool kernel = interpolation >= 3 && interpolation <= 17;
    double px = x;
    double py = y;
    int64_t x0 = BaseIndex(px);
    int64_t y0 = BaseIndex(py);
    const bool outside = kernel ? (x0 + 2 < 0 || x0 > width || y0 + 2 < 0 || y0 > height)
                                : (x0 < -1 || x0 >= width || y0 < -1 || y0 >= height);
    if (outside) {
        if (overflow == 1 || overflow == kOverflowTransparentEntry || overflow == kOverflowClearBackground)
            return OutsideColor(*this, overflow, background);
        if (FoldsPositions(overflow)) {
            if (px < 0 || px >= width)
                px = FoldPosition(px, static_cast<double>(width), overflow);
            if (py < 0 || py >= height)
                py = FoldPosition(py, static_cast<double>(height), overflow);
        } else {
            // Every tap reads the background whatever the distance; moving
            // the position close keeps the fraction (so the weights) and the
            // tap arithmetic small.
            const bool columnsOutside = kernel ? (x0 + 2 < 0 || x0 > width) : (x0 < -1 || x0 >= width);
            const bool rowsOutside = kernel ? (y0 + 2 < 0 || y0 > height) : (y0 < -1 || y0 >= height);
            if (columnsOutside)
                px = -8.0 + (px - std::floor(px));
            if (rowsOutside)
                py = -8.0 + (py - std::floor(py));
        }
        x0 = BaseIndex(px);
        y0 = BaseIndex(py);
    }
    const bool hasPalette = HasPalette();

    if (kernel) {
        const float fxPosition = static_cast<float>(px);
        const float fyPosition = static_cast<float>(py);
        float wx[4];
        float wy[4];
        for (int k = 0; k < 4; ++k) {
            wx[k] = InterpolationKernel(interpolation, static_cast<float>(x0 - 1 + k) - fxPosition);
            wy[k] = InterpolationKernel(interpolation, static_cast<float>(y0 - 1 + k) - fyPosition);
        }
        const bool direct = !hasPalette && x0 >= 1 && x0 + 2 < width && y0 >= 1 && y0 + 2 < height;
        double blue = 0, green = 0, red = 0, alpha = 0;
        for (int l = 0; l < 4; ++l) {
            for (int k = 0; k < 4; ++k) {
                const int64_t tx = x0 - 1 + k;
                const int64_t ty = y0 - 1 + l;
                const uint32_t c = direct ? GetPixelColor(static_cast<int>(tx), static_cast<int>(ty), true)
                                          : ColorWithOverflow(*this, tx, ty, overflow, background);
                const double w = static_cast<double>(wx[k] * wy[l]);
                blue += w * Blue(c);
                green += w * Green(c);
                red += w * Red(c);
                alpha += w * Alpha(c);
            }
        }
        return Pack(ToByte(blue), ToByte(green), ToByte(red), ToByte(alpha));
    }

    // Bilinear in 8-bit fixed point.
    const uint32_t fx = static_cast<uint32_t>(static_cast<uint16_t>((px - static_cast<double>(x0)) * 256.0));
    const uint32_t fy = static_cast<uint32_t>(static_cast<uint16_t>((py - static_cast<double>(y0)) * 256.0));
    const uint32_t w11 = (fx * fy) >> 8;
    const uint32_t weights[4] = {256 - fx - fy + w11, fx - w11, fy - w11, w11};
    const bool direct = !hasPalette && x0 >= 0 && x0 + 1 < width && y0 >= 0 && y0 + 1 < height;
    uint32_t taps[4];
    for (int i = 0; i < 4; ++i) {
        const int64_t tx = x0 + (i & 1);
        const int64_t ty = y0 + (i >> 1);
        taps[i] = direct ? GetPixelColor(static_cast<int>(tx), static_cast<int>(ty), true)
                         : ColorWithOverflow(*this, tx, ty, overflow, background);
    }
    if ((Alpha(taps[0]) & Alpha(taps[1]) & Alpha(taps[2]) & Alpha(taps[3])) == 255) {
        uint32_t blue = 0, green = 0, red = 0;
        for (int i = 0; i < 4; ++i) {
            blue += weights[i] * Blue(taps[i]);
            green += weights[i] * Green(taps[i]);
            red += weights[i] * Red(taps[i]);
        }
        return Pack(blue >> 8, green >> 8, red >> 8, 255);
    }
    // Alpha-weighted, divided by the total weight so that a flat colour
    // keeps its value whatever its alpha.
    uint32_t total = 0;
    uint32_t blue = 0, green = 0, red = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t w = weights[i] * Alpha(taps[i]);
        total += w;
        blue += w * Blue(taps[i]);
        green += w * Green(taps[i]);
        red += w * Red(taps[i]);
    }
    if (total == 0)
        return 0;
    return Pack(blue / total, green / total, red / total, total >> 8);
}

uint32_t CImage::GetAreaColorInterpolated(float x, float y, float footprintWidth, float footprintHeight,
                                          int interpolation, int overflow, const uint32_t* background) const
{
    if (!m_dib)
        return 0;
    // A footprint no larger than a pixel, or one without an area, is a
    // point sample.
    if ((!(footprintWidth > 1.0f) && !(footprintHeight > 1.0f)) || !(footprintWidth > 0.0f) ||
        !(footprintHeight > 0.0f)) {
        return GetPixelColorInterpolated(x, y, interpolation, overflow, background);
    }
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(footprintWidth) ||
        !std::isfinite(footprintHeight)) {
        return background != nullptr ? *background : kNoBackground;
    }

    const double fw = footprintWidth;
    const double fh = footprintHeight;
    const double left = x - fw / 2;
    const double right = x + fw / 2;
    const double bottom = y - fh / 2;
    const double top = y + fh / 2;
    // floor rather than truncation: a footprint reaching past the left or
    // bottom edge must still count the pixels it covers there.
    const int64_t firstColumn = ToInteger(std::floor(left + 0.5));
    const int64_t lastColumn = ToInteger(std::floor(right + 0.5));
    const int64_t firstRow = ToInteger(std::floor(bottom + 0.5));
    const int64_t lastRow = ToInteger(std::floor(top + 0.5));
    const bool wide = fw > 1.0 && fh > 1.0;

    double blue = 0, green = 0, red = 0, alpha = 0;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double rowFrom = std::max(static_cast<double>(row) - 0.5, bottom);
        const double rowTo = std::min(static_cast<double>(row) + 0.5, top);
        if (rowTo <= rowFrom)
            continue;
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const double columnFrom = std::max(static_cast<double>(column) - 0.5, left);
            const double columnTo = std::min(static_cast<double>(column) + 0.5, right);
            if (columnTo <= columnFrom)
                continue;
            const double area = (columnTo - columnFrom) * (rowTo - rowFrom);
            const uint32_t c =
                wide ? ColorWithOverflow(*this, column, row, overflow, background)
                     : GetPixelColorInterpolated(static_cast<float>((columnFrom + columnTo) / 2),
                                                 static_cast<float>((rowFrom + rowTo) / 2), interpolation,
                                                 overflow, background);
            blue += area * Blue(c);
            green += area * Green(c);
            red += area * Red(c);
            alpha += area * Alpha(c);
        }
    }
    const double footprint = fw * fh;
    const uint32_t resultAlpha = HasTransparency() ? ToByte(alpha / footprint) : 255;
    return Pack(ToByte(blue / footprint), ToByte(green / footprint), ToByte(red / footprint), resultAlpha);
}
