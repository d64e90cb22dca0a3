#include "base/core/Platform.h"

#include "services/processors/filters/CrystallizeFilter.h"

#include "services/processors/filters/FilterMath.h"

#include <cmath>

namespace {

// The pixel under a feature point, held inside the picture.
uint32_t ColourAt(float pointX, float pointY, float scaleX, float scaleY, const uint32_t* in, int width,
                  int height)
{
    const double x = std::trunc((static_cast<double>(pointX) - 1000.0) * scaleX);
    const double y = std::trunc((static_cast<double>(pointY) - 1000.0) * scaleY);
    const int column = x != x ? 0 : static_cast<int>(std::fmin(std::fmax(x, 0.0), width - 1.0));
    const int row = y != y ? 0 : static_cast<int>(std::fmin(std::fmax(y, 0.0), height - 1.0));
    return in[static_cast<size_t>(row) * width + column];
}

} // namespace

CCrystallizeFilter::CCrystallizeFilter(CRandom& random) : CCellularFilter(random) {}

void CCrystallizeFilter::SetAngle(float a)
{
    m_angle = a;
    m00 = std::cos(a);
    m01 = std::sin(a);
    m10 = -std::sin(a);
    m11 = std::cos(a);
}

uint32_t CCrystallizeFilter::GetPixel(int x, int y, const uint32_t* in, int width, int height)
{
    const float cellScale = scale >= 1.0f ? scale : 1.0f;
    const float cellStretch = stretch > 0.0f && std::isfinite(stretch) ? stretch : 1.0f;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    Evaluate((fx * m00 + fy * m01) / cellScale + 1000.0f,
             (fx * m10 + fy * m11) / (cellScale * cellStretch) + 1000.0f);

    const Point& first = GetResult(0);
    const Point& second = GetResult(1);
    const uint32_t v = ColourAt(first.x, first.y, cellScale, cellScale, in, width, height);
    const float f1 = first.distance;
    const float f2 = second.distance;
    float t = 0.0f;
    if (!std::isfinite(f1) || !std::isfinite(f2))
        t = 1.0f; // No neighbouring cell: no border.
    else if (edgeThickness > 0.0f)
        t = CFilterMath::SmoothStep(0.0f, edgeThickness, (f2 - f1) / edgeThickness);
    else
        t = f2 > f1 ? 1.0f : 0.0f;

    if (fadeEdges) {
        uint32_t u = v;
        if (std::isfinite(f2))
            u = ColourAt(second.x, second.y, cellScale, cellScale, in, width, height);
        u = CFilterMath::LerpColors(0.5f, u, v);
        return CFilterMath::LerpColors(t, u, v);
    }
    return CFilterMath::LerpColors(t, edgeColour, v);
}
