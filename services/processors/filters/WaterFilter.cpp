#include "base/core/Platform.h"

#include "services/processors/filters/WaterFilter.h"

#include "services/processors/filters/CentredMapping.h"

#include <cmath>

bool CWaterFilter::Apply(CImage* image)
{
    if (!PrepareCentredMapping(image, centreX, centreY, radius, m_centreX, m_centreY, m_radius2))
        return false;
    return CTransformFilter::Apply(image);
}

bool CWaterFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    const float dx = static_cast<float>(x) - m_centreX;
    const float dy = static_cast<float>(y) - m_centreY;
    const float distance2 = dx * dx + dy * dy;
    sourceX = static_cast<float>(x);
    sourceY = static_cast<float>(y);
    // A wavelength of 0 has no waves to make.
    if (!(radius > 0.0f) || !(distance2 <= m_radius2) || wavelength == 0.0f)
        return true;
    const float distance = std::sqrt(distance2);
    float k =
        amplitude * std::sin(distance / wavelength * 6.28318531f - phase) * (radius - distance) / radius;
    if (distance != 0.0f)
        k *= wavelength / distance;
    sourceX += dx * k;
    sourceY += dy * k;
    return true;
}
