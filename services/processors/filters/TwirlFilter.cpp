#include "base/core/Platform.h"

#include "services/processors/filters/TwirlFilter.h"

#include "services/processors/filters/CentredMapping.h"

#include <cmath>

bool CTwirlFilter::Apply(CImage* image)
{
    if (!PrepareCentredMapping(image, centreX, centreY, radius, m_centreX, m_centreY, m_radius2))
        return false;
    return CTransformFilter::Apply(image);
}

bool CTwirlFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    const float dx = static_cast<float>(x) - m_centreX;
    const float dy = static_cast<float>(y) - m_centreY;
    const float distance2 = dx * dx + dy * dy;
    // Outside the circle, and everywhere for no angle or a radius that is
    // not positive, nothing moves; the trigonometry would move points by
    // rounding alone.
    if (angle == 0.0f || !(radius > 0.0f) || !(distance2 <= m_radius2)) {
        sourceX = static_cast<float>(x);
        sourceY = static_cast<float>(y);
        return true;
    }
    const float distance = std::sqrt(distance2);
    const float a = std::atan2(dy, dx) + angle * (radius - distance) / radius;
    sourceX = m_centreX + distance * std::cos(a);
    sourceY = m_centreY + distance * std::sin(a);
    return true;
}
