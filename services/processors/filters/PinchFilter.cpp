#include "base/core/Platform.h"

#include "services/processors/filters/PinchFilter.h"

#include "services/processors/filters/CentredMapping.h"

#include <cmath>

bool CPinchFilter::Apply(CImage* image)
{
    if (!PrepareCentredMapping(image, centreX, centreY, radius, m_centreX, m_centreY, m_radius2))
        return false;
    return CTransformFilter::Apply(image);
}

bool CPinchFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    const float dx = static_cast<float>(x) - m_centreX;
    const float dy = static_cast<float>(y) - m_centreY;
    const float distance2 = dx * dx + dy * dy;
    // No amount and no angle move nothing; the trigonometry would move points
    // by rounding alone.
    const bool still = amount == 0.0f && angle == 0.0f;
    if (still || !(radius > 0.0f) || !(distance2 <= m_radius2) || distance2 == 0.0f) {
        sourceX = static_cast<float>(x);
        sourceY = static_cast<float>(y);
        return true;
    }
    const float t = std::sqrt(distance2 / m_radius2);
    const float f = std::pow(std::sin(t * 3.14159265f / 2.0f), -amount);
    const float a = angle * (1.0f - t) * (1.0f - t);
    const float c = std::cos(a);
    const float s = std::sin(a);
    sourceX = m_centreX + f * (dx * c - dy * s);
    sourceY = m_centreY + f * (dx * s + dy * c);
    return true;
}
