#include "base/core/Platform.h"

#include "services/processors/filters/CausticsFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Octaves past this add nothing a float can hold.
constexpr float kMaxOctaves = 30.0f;

void Brighten(uint32_t& pixel, int shift, int amount)
{
    const int value = std::min(255, static_cast<int>((pixel >> shift) & 0xFF) + amount);
    pixel = (pixel & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
}

} // namespace

CCausticsFilter::CCausticsFilter(CRandom& random) : m_random(random.Next() + 1)
{
    m_noise.Init(random);
}

float CCausticsFilter::Evaluate(float x, float y) const
{
    const float xt = m_sin * x + m_cos * time;
    const float tt = m_cos * x - m_cos * time;
    if (turbulence == 0.0f)
        return m_noise.Noise3(xt, y, tt);
    float sum = 0.0f;
    float px = xt + 371.0f;
    float py = y + 529.0f;
    float f = 1.0f;
    const float octaves = std::min(std::trunc(turbulence), kMaxOctaves);
    for (int i = 0; i < static_cast<int>(octaves); ++i) {
        sum += m_noise.Noise3(px, py, tt) / f;
        px *= 2.0f;
        py *= 2.0f;
        f *= 2.0f;
    }
    const float rest = turbulence - std::trunc(turbulence);
    if (rest != 0.0f && std::isfinite(rest))
        sum += m_noise.Noise3(px, py, tt) * rest / f;
    return sum;
}

bool CCausticsFilter::FilterPixels(int width, int height, const uint32_t* in, uint32_t* out)
{
    if (width <= 0 || height <= 0 || !in || !out)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (transparentBackground)
        std::memset(out, 0, count * 4);
    else
        std::memcpy(out, in, count * 4);
    if (samples <= 0)
        return true;

    m_sin = static_cast<float>(std::sin(0.1));
    m_cos = static_cast<float>(std::cos(0.1));
    const int v = std::max(1, brightness / samples);
    const float rs = 1.0f / scale;
    const float focal = scale * (focus + 0.1f);
    const float right = static_cast<float>(width - 1);
    const float bottom = static_cast<float>(height - 1);

    const auto light = [&](float px, float py, int shift) {
        if (!(px >= 0.0f && px < right && py >= 0.0f && py < bottom))
            return;
        uint32_t& pixel = out[static_cast<size_t>(py) * width + static_cast<size_t>(px)];
        if (shift < 0) {
            Brighten(pixel, 0, v);
            Brighten(pixel, 8, v);
            Brighten(pixel, 16, v);
        } else {
            Brighten(pixel, shift, v);
        }
        if (transparentBackground) {
            const int sum = static_cast<int>(pixel & 0xFF) + static_cast<int>((pixel >> 8) & 0xFF) +
                            static_cast<int>((pixel >> 16) & 0xFF);
            pixel = (pixel & 0x00FFFFFFu) | (static_cast<uint32_t>(std::min(255, sum)) << 24);
        }
    };

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int sample = 0; sample < samples; ++sample) {
                const float sx = static_cast<float>(x + m_random.NextDouble());
                const float sy = static_cast<float>(y + m_random.NextDouble());
                const float nx = sx * rs;
                const float ny = sy * rs;
                const float first = Evaluate(nx - 0.95f, ny);
                const float second = Evaluate(nx + 0.95f, ny);
                const float third = Evaluate(nx, ny + 0.95f);
                const float fourth = Evaluate(nx, ny - 0.95f);
                const float xd = (first - second) * focal;
                const float yd = (third - fourth) * focal;
                if (dispersion > 0.0f) {
                    for (int k = 0; k < 3; ++k) {
                        const float spread = 1.0f + static_cast<float>(k) * dispersion;
                        light(sx + xd * spread, sy + yd * spread, 8 * k);
                    }
                } else {
                    light(sx + xd, sy + yd, -1);
                }
            }
        }
    }
    return true;
}
