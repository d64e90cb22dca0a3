#include "base/core/Platform.h"

#include "plugins/Paint/graphics/AffineMatrix.h"

#include <cmath>
#include <limits>

namespace paint {

namespace {

// A double to a LONG truncated toward zero. The plain cast is undefined for
// values outside the range (a far-off arrow head, a matrix gone to
// infinity), so those are held at the ends and a NaN becomes 0.
LONG TruncateToLong(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = static_cast<double>(std::numeric_limits<LONG>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<LONG>::max());
    if (value <= kLowest)
        return std::numeric_limits<LONG>::min();
    if (value >= kHighest)
        return std::numeric_limits<LONG>::max();
    return static_cast<LONG>(value);
}

} // namespace

void CAffineMatrix::Set(double m11, double m12, double m21, double m22, double dx, double dy)
{
    m_m11 = m11;
    m_m12 = m12;
    m_m21 = m21;
    m_m22 = m22;
    m_dx = dx;
    m_dy = dy;
}

void CAffineMatrix::Reset()
{
    Set(1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
}

void CAffineMatrix::Translate(double tx, double ty)
{
    m_dx += tx * m_m11 + ty * m_m21;
    m_dy += tx * m_m12 + ty * m_m22;
}

void CAffineMatrix::Scale(double sx, double sy)
{
    m_m11 *= sx;
    m_m12 *= sx;
    m_m21 *= sy;
    m_m22 *= sy;
}

void CAffineMatrix::Shear(double shx, double shy)
{
    const double m11 = m_m11;
    const double m12 = m_m12;
    m_m11 += shy * m_m21;
    m_m12 += shy * m_m22;
    m_m21 += shx * m11;
    m_m22 += shx * m12;
}

void CAffineMatrix::RotateBy(double c, double s)
{
    const double m11 = m_m11;
    const double m12 = m_m12;
    m_m11 = m11 * c + m_m21 * s;
    m_m12 = m12 * c + m_m22 * s;
    m_m21 = m_m21 * c - m11 * s;
    m_m22 = m_m22 * c - m12 * s;
}

void CAffineMatrix::RotateQuarterPositive()
{
    const double m11 = m_m11;
    const double m12 = m_m12;
    m_m11 = m_m21;
    m_m12 = m_m22;
    m_m21 = -m11;
    m_m22 = -m12;
}

void CAffineMatrix::RotateQuarterNegative()
{
    const double m11 = m_m11;
    const double m12 = m_m12;
    m_m11 = -m_m21;
    m_m12 = -m_m22;
    m_m21 = m11;
    m_m22 = m12;
}

void CAffineMatrix::RotateHalf()
{
    m_m11 = -m_m11;
    m_m12 = -m_m12;
    m_m21 = -m_m21;
    m_m22 = -m_m22;
}

void CAffineMatrix::Rotate(double angle)
{
    // sin and cos of a double near a quarter turn come out as exactly 1 or
    // -1 (pi / 2 rounded is close enough), while the other of the pair is a
    // tiny non-zero value; the exact paths keep those turns free of it.
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    if (s == 1.0)
        RotateQuarterPositive();
    else if (s == -1.0)
        RotateQuarterNegative();
    else if (c == -1.0)
        RotateHalf();
    else if (c == 1.0)
        return;
    else
        RotateBy(c, s);
}

void CAffineMatrix::RotateToVector(double x, double y)
{
    if (y == 0.0) {
        if (x < 0.0)
            RotateHalf();
        return;
    }
    if (x == 0.0) {
        if (y > 0.0)
            RotateQuarterPositive();
        else
            RotateQuarterNegative();
        return;
    }
    const double length = std::sqrt(x * x + y * y);
    RotateBy(x / length, y / length);
}

void CAffineMatrix::RotateAt(double angle, double cx, double cy)
{
    Translate(cx, cy);
    Rotate(angle);
    Translate(-cx, -cy);
}

void CAffineMatrix::RotateToVectorAt(double x, double y, double cx, double cy)
{
    Translate(cx, cy);
    RotateToVector(x, y);
    Translate(-cx, -cy);
}

bool CAffineMatrix::IsInvertible() const
{
    const double determinant = GetDeterminant();
    return determinant != 0.0 && std::isfinite(determinant) && std::isfinite(1.0 / determinant) &&
           std::isfinite(m_dx) && std::isfinite(m_dy);
}

bool CAffineMatrix::Invert()
{
    if (!IsInvertible())
        return false;
    const double d = GetDeterminant();
    const double m11 = m_m22 / d;
    const double m12 = -m_m12 / d;
    const double m21 = -m_m21 / d;
    const double m22 = m_m11 / d;
    const double dx = -(m_dx * m11 + m_dy * m21);
    const double dy = -(m_dx * m12 + m_dy * m22);
    Set(m11, m12, m21, m22, dx, dy);
    return true;
}

bool CAffineMatrix::IsIdentity() const
{
    return *this == CAffineMatrix();
}

void CAffineMatrix::TransformXY(double x, double y, double& outX, double& outY) const
{
    const double tx = x * m_m11 + y * m_m21 + m_dx;
    const double ty = x * m_m12 + y * m_m22 + m_dy;
    outX = tx;
    outY = ty;
}

void CAffineMatrix::TransformPoint(double& x, double& y) const
{
    TransformXY(x, y, x, y);
}

void CAffineMatrix::TransformPointTo(const CGraphicsPoint& source, CGraphicsPoint& destination) const
{
    TransformXY(source.x, source.y, destination.x, destination.y);
}

void CAffineMatrix::TransformIntPointTo(const POINT& source, POINT& destination) const
{
    double x = 0.0;
    double y = 0.0;
    TransformXY(source.x, source.y, x, y);
    destination.x = TruncateToLong(x);
    destination.y = TruncateToLong(y);
}

void CAffineMatrix::TransformIntPoint(POINT& point) const
{
    TransformIntPointTo(point, point);
}

void CAffineMatrix::TransformPoints(CGraphicsPoint* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        TransformPoint(points[i]);
}

void CAffineMatrix::TransformIntPoints(POINT* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        TransformIntPoint(points[i]);
}

} // namespace paint
