#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushTip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace paint {

namespace {

// The smoothstep fall-off between the inner radius and the outer one. The
// two tests come before the division, so a hard tip (inner == outer) never
// divides by zero.
float FallOff(float inner, float outer, float distance)
{
    if (inner > distance)
        return 0.0f;
    if (distance >= outer)
        return 1.0f;
    const float t = (distance - inner) / (outer - inner);
    return t * t * (3.0f - 2.0f * t);
}

// Coverage to an alpha byte, truncated. A value that is not a number (an
// inner radius that overflowed to infinity makes t = inf / inf) counts as no
// coverage rather than reaching an undefined conversion.
BYTE ToAlpha(float coverage)
{
    const float value = coverage * 255.0f;
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<BYTE>(value);
}

} // namespace

CBrushTip::CBrushTip(float radius, float roundness, float hardness, float aspect, float angle)
    : m_radius(radius), m_roundness(roundness), m_hardness(hardness), m_aspect(aspect), m_angle(angle)
{
    Generate();
}

bool CBrushTip::IsDrawable(float radius, float roundness, float hardness, float aspect, float angle)
{
    if (!std::isfinite(radius) || !std::isfinite(roundness) || !std::isfinite(hardness) ||
        !std::isfinite(aspect) || !std::isfinite(angle))
        return false;
    return radius >= 0.0f && radius <= kMaxRadius && aspect != 0.0f;
}

bool CBrushTip::Generate()
{
    if (!IsDrawable(m_radius, m_roundness, m_hardness, m_aspect, m_angle))
        return false;
    const int n = static_cast<int>(std::ceil(static_cast<double>(m_radius)));
    const int side = 2 * n + 1;
    if (!Create(side, side))
        return false;

    const float m = std::max(0.01f, m_roundness);
    const float p = 2.0f / m;
    const float q = m * 0.5f;
    const float c = static_cast<float>(std::cos(static_cast<double>(m_angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(m_angle)));
    const float outer = m_radius;
    const float inner = m_radius - m_hardness * m_radius;
    // A round tip (the whole standard set) measures plain Euclidean
    // distance: squares of single-precision values are exact in double, and
    // a square root stands in for the power 0.5, several times faster.
    const bool euclidean = p == 2.0f && q == 0.5f;

    // Storage row 0 holds i = -n.
    for (int i = -n; i <= n; ++i) {
        BYTE* pixel = GetRow(i + n);
        for (int j = -n; j <= n; ++j, pixel += 4) {
            const float u = (static_cast<float>(j) * s + static_cast<float>(i) * c) / m_aspect;
            const float v = static_cast<float>(j) * c - static_cast<float>(i) * s;
            const double du = std::fabs(static_cast<double>(u));
            const double dv = std::fabs(static_cast<double>(v));
            float d;
            if (euclidean)
                d = static_cast<float>(std::sqrt(dv * dv + du * du));
            else
                d = static_cast<float>(std::pow(std::pow(dv, p) + std::pow(du, p), q));
            float k = 1.0f - FallOff(inner, outer, d);
            if (m_hardness > 1.0f)
                k *= k;
            pixel[0] = 0;
            pixel[1] = 0;
            pixel[2] = 0;
            pixel[3] = ToAlpha(k);
        }
    }
    return true;
}

} // namespace paint
