#include "base/core/Platform.h"

#include "services/processors/filters/FilterMath.h"

#include "services/processors/filters/NoiseTables.h"

#include <cmath>

namespace {

// Octaves past this add nothing a float can hold, and an infinite count
// would never end the sum.
constexpr float kMaxOctave = 1073741824.0f;

} // namespace

int CFilterMath::Clamp(int a, int low, int high)
{
    if (a < low)
        return low;
    if (a > high)
        return high;
    return a;
}

float CFilterMath::Clamp(float a, float low, float high)
{
    if (a < low)
        return low;
    if (a > high)
        return high;
    return a;
}

int CFilterMath::ClampByte(int a)
{
    return Clamp(a, 0, 255);
}

float CFilterMath::ClampByte(float a)
{
    return Clamp(a, 0.0f, 255.0f);
}

float CFilterMath::SmoothStep(float a, float b, float x)
{
    if (x < a)
        return 0.0f;
    if (x >= b)
        return 1.0f;
    // a < b here, so the division is safe.
    const float t = (x - a) / (b - a);
    return t * t * (3.0f - 2.0f * t);
}

float CFilterMath::Mod(float a, float b)
{
    if (b == 0.0f || !std::isfinite(a) || !std::isfinite(b))
        return 0.0f;
    const float r = a - std::trunc(a / b) * b;
    return r < 0.0f ? r + b : r;
}

double CFilterMath::Mod(double a, double b)
{
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b))
        return 0.0;
    const double r = a - std::trunc(a / b) * b;
    return r < 0.0 ? r + b : r;
}

int CFilterMath::Mod(int a, int b)
{
    if (b == 0)
        return 0;
    // INT_MIN % -1 traps on x86; its remainder is 0 anyway.
    if (b == -1)
        return 0;
    const int r = a % b;
    return r < 0 ? r + (b < 0 ? -b : b) : r;
}

float CFilterMath::Triangle(float x)
{
    const float r = Mod(x, 1.0f);
    return r < 0.5f ? 2.0f * r : 2.0f * (1.0f - r);
}

int CFilterMath::Lerp(float t, int a, int b)
{
    const float value = static_cast<float>(b - a) * t + static_cast<float>(a);
    // Out of range or not a number: the nearest end rather than an undefined
    // conversion.
    if (!(value > -2147483520.0f))
        return value != value ? a : -2147483647 - 1;
    if (value > 2147483520.0f)
        return 2147483647;
    return static_cast<int>(value);
}

float CFilterMath::LerpFloat(float t, float a, float b)
{
    return a + t * (b - a);
}

uint32_t CFilterMath::LerpColors(float t, uint32_t c1, uint32_t c2)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((c1 >> shift) & 0xFF);
        const int b = static_cast<int>((c2 >> shift) & 0xFF);
        result |= static_cast<uint32_t>(ClampByte(Lerp(t, a, b))) << shift;
    }
    return result;
}

int CFilterMath::Brightness(uint32_t color)
{
    const int red = static_cast<int>((color >> 16) & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>(color & 0xFF);
    return (red + green + blue) / 3;
}

int CFilterMath::Mean(uint8_t a, uint8_t b, uint8_t c)
{
    return (a + b + c) / 3;
}

float CFilterMath::Bias(float a, float b)
{
    return a / ((1.0f / b - 2.0f) * (1.0f - a) + 1.0f);
}

float CFilterMath::Gain(float a, float b)
{
    const float c = (1.0f / b - 2.0f) * (1.0f - 2.0f * a);
    if (a < 0.5f)
        return a / (c + 1.0f);
    return (c - a) / (c - 1.0f);
}

float CFilterMath::CircleUp(float x)
{
    return 1.0f - std::sqrt(1.0f - x * x);
}

float CFilterMath::CircleDown(float x)
{
    const float y = 1.0f - x;
    return std::sqrt(1.0f - y * y);
}

float CFilterMath::Step(float a, float x)
{
    return x < a ? 0.0f : 1.0f;
}

float CFilterMath::Pulse(float a, float b, float x)
{
    return a <= x && x < b ? 1.0f : 0.0f;
}

float CFilterMath::SmoothPulse(float a1, float a2, float b1, float b2, float x)
{
    if (x < a1 || x >= b2)
        return 0.0f;
    if (x >= a2) {
        if (x < b1)
            return 1.0f;
        return 1.0f - SmoothStep(b1, b2, x);
    }
    return SmoothStep(a1, a2, x);
}

float CFilterMath::Noise1(const CNoiseTables& tables, float x)
{
    return tables.Noise1(x);
}

float CFilterMath::Noise2(const CNoiseTables& tables, float x, float y)
{
    return tables.Noise2(x, y);
}

float CFilterMath::Noise3(const CNoiseTables& tables, float x, float y, float z)
{
    return tables.Noise3(x, y, z);
}

float CFilterMath::Turbulence2(const CNoiseTables& tables, float x, float y, float octaves)
{
    float sum = 0.0f;
    for (float f = 1.0f; f <= octaves && f <= kMaxOctave; f *= 2.0f)
        sum += std::fabs(tables.Noise2(f * x, f * y)) / f;
    return sum;
}

float CFilterMath::Turbulence3(const CNoiseTables& tables, float x, float y, float z, float octaves)
{
    float sum = 0.0f;
    for (float f = 1.0f; f <= octaves && f <= kMaxOctave; f *= 2.0f)
        sum += std::fabs(tables.Noise3(f * x, f * y, f * z)) / f;
    return sum;
}
