#include "base/core/Platform.h"

#include "services/processors/filters/PerspectiveFilter.h"

#include "image/raster/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMaxSide = 32767.0;

// A quadrilateral's area counts as none below a hundredth of a pixel.
constexpr double kMinArea = 0.01;

struct Corners
{
    double x[4];
    double y[4];
};

// The unit square's corners in quadrilateral order: (0, 0), (1, 0), (1, 1),
// (0, 1).
bool MapCorners(const CPerspectiveTransform& transform, Corners& corners)
{
    static const double u[4] = {0, 1, 1, 0};
    static const double v[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const double w = u[i] * transform.m02 + v[i] * transform.m12 + transform.m22;
        // Every corner must lie in front of the horizon (w of one sign, the
        // first corner's w is m22); a corner behind it would fold the warp
        // through infinity.
        if (!std::isfinite(w) || !(w * transform.m22 > 0.0))
            return false;
        transform.TransformPoint(u[i], v[i], corners.x[i], corners.y[i]);
        if (!std::isfinite(corners.x[i]) || !std::isfinite(corners.y[i]))
            return false;
    }
    return true;
}

int CapSide(int side)
{
    return static_cast<int>(std::min(8.0 * side, kMaxSide));
}

LONG ToCoordinate(double value)
{
    return static_cast<LONG>(std::clamp(std::trunc(value), -1073741824.0, 1073741824.0));
}

// Cuts one axis of the rectangle to at most limit, keeping its middle.
void CapAxis(LONG& low, LONG& high, int limit)
{
    const double length = static_cast<double>(high) - low;
    if (length <= limit)
        return;
    const double middle = (static_cast<double>(low) + high) / 2.0;
    low = static_cast<LONG>(std::floor(middle - limit / 2.0));
    high = low + limit;
}

} // namespace

CPerspectiveFilter::CPerspectiveFilter()
{
    edgeMode = 3;
}

bool CPerspectiveFilter::IsValidTransform(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return false;
    Corners corners;
    if (!MapCorners(transform, corners))
        return false;
    // A proper quadrilateral turns the same way at all four corners; sides
    // that cross, or a corner pushed inside, turn some corner the other way.
    double turn = 0;
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const int k = (i + 2) % 4;
        const double cross = (corners.x[j] - corners.x[i]) * (corners.y[k] - corners.y[j]) -
                             (corners.y[j] - corners.y[i]) * (corners.x[k] - corners.x[j]);
        if (cross == 0.0 || (turn != 0.0 && (cross > 0.0) != (turn > 0.0)))
            return false;
        turn = cross;
        area += corners.x[i] * corners.y[j] - corners.x[j] * corners.y[i];
    }
    return std::fabs(area) / 2.0 * width * height >= kMinArea;
}

bool CPerspectiveFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    m_width = image->GetWidth();
    m_height = image->GetHeight();
    if (!IsValidTransform(m_width, m_height))
        return false;

    // The adjugate's coefficients; MapPoint divides the first two columns by
    // the width and height.
    const CPerspectiveTransform& t = transform;
    m_a = t.m11 * t.m22 - t.m21 * t.m12;
    m_b = t.m20 * t.m12 - t.m10 * t.m22;
    m_c = t.m10 * t.m21 - t.m20 * t.m11;
    m_d = t.m21 * t.m02 - t.m01 * t.m22;
    m_e = t.m00 * t.m22 - t.m20 * t.m02;
    m_f = t.m20 * t.m01 - t.m00 * t.m21;
    m_g = t.m01 * t.m12 - t.m11 * t.m02;
    m_h = t.m10 * t.m02 - t.m00 * t.m12;
    m_i = t.m00 * t.m11 - t.m10 * t.m01;
    return CTransformFilter::Apply(image);
}

void CPerspectiveFilter::AdjustDestRect(RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (boundsMode == kBoundsSource)
        return;
    if (boundsMode == kBoundsGiven && boundsRect.right > boundsRect.left &&
        boundsRect.bottom > boundsRect.top) {
        rect = boundsRect;
    } else {
        Corners corners;
        if (!MapCorners(transform, corners)) {
            rect = RECT{};
            return;
        }
        // In order (0, 0), (1, 0), (1, 1), (0, 1): the box is the same.
        double left = corners.x[0], right = corners.x[0], top = corners.y[0], bottom = corners.y[0];
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, corners.x[i]);
            right = std::max(right, corners.x[i]);
            top = std::min(top, corners.y[i]);
            bottom = std::max(bottom, corners.y[i]);
        }
        rect.left = ToCoordinate(left * width);
        rect.top = ToCoordinate(top * height);
        rect.right = ToCoordinate(right * width);
        rect.bottom = ToCoordinate(bottom * height);
    }
    CapAxis(rect.left, rect.right, CapSide(width));
    CapAxis(rect.top, rect.bottom, CapSide(height));
}

bool CPerspectiveFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float e = m_g / static_cast<float>(m_width) * fx + m_h / static_cast<float>(m_height) * fy + m_i;
    if (e == 0.0f) {
        // On the horizon: no source point, so the edge colour.
        sourceX = sourceY = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // In double, so that the division by the size and the multiplication
    // back cancel: the identity gives every pixel its own place exactly.
    const double w = m_width;
    const double h = m_height;
    const double u = x;
    const double v = y;
    const double denominator = m_g * u / w + m_h * v / h + m_i;
    sourceX = static_cast<float>(w * (m_a * u / w + m_b * v / h + m_c) / denominator);
    sourceY = static_cast<float>(h * (m_d * u / w + m_e * v / h + m_f) / denominator);
    return true;
}
