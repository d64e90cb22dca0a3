#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"

namespace paint {

// A 2-D affine transform of doubles: (x, y) maps to
//   x' = x * m11 + y * m21 + dx,   y' = x * m12 + y * m22 + dy.
// Translate, Scale, Shear and the rotations act on points before the
// transform already held (they are applied first), so a chain reads from
// the last call to the first. The arrow tool turns and places its heads
// with it.
//
// Rotations by whole quarter turns swap and negate the four factors rather
// than multiplying by sines and cosines, so a head turned by 90 degrees sits
// on exact pixel coordinates.
//
// A plain value: copy it freely; any thread.
class CAffineMatrix
{
public:
    CAffineMatrix() = default;
    CAffineMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
        : m_m11(m11), m_m12(m12), m_m21(m21), m_m22(m22), m_dx(dx), m_dy(dy)
    {}

    void Set(double m11, double m12, double m21, double m22, double dx, double dy);
    // The identity.
    void Reset();

    void Translate(double tx, double ty);
    void Scale(double sx, double sy);
    void Shear(double shx, double shy);
    // Radians; positive turns from the x axis toward the y axis.
    void Rotate(double angle);
    // Turns by the angle of the vector (x, y) without trigonometry; the null
    // vector and any vector along the positive x axis leave the matrix.
    void RotateToVector(double x, double y);
    // The same about the centre (cx, cy).
    void RotateAt(double angle, double cx, double cy);
    void RotateToVectorAt(double x, double y, double cx, double cy);

    // The matrix that undoes this one. False, and the matrix unchanged, when
    // it has none (the factors collapse the plane onto a line or a point, or
    // are not finite).
    bool Invert();
    bool IsInvertible() const;
    double GetDeterminant() const { return m_m11 * m_m22 - m_m12 * m_m21; }
    bool IsIdentity() const;

    void TransformPoint(double& x, double& y) const;
    void TransformPoint(CGraphicsPoint& point) const { TransformPoint(point.x, point.y); }
    void TransformPointTo(const CGraphicsPoint& source, CGraphicsPoint& destination) const;
    void TransformXY(double x, double y, double& outX, double& outY) const;
    // Integer points: each result truncated toward zero, held to the range
    // of a LONG (a result outside it, or not a number, cannot be stored).
    void TransformIntPoint(POINT& point) const;
    void TransformIntPointTo(const POINT& source, POINT& destination) const;
    // Every point in place; a count of 0 or less does nothing.
    void TransformPoints(CGraphicsPoint* points, int count) const;
    void TransformIntPoints(POINT* points, int count) const;

    double M11() const { return m_m11; }
    double M12() const { return m_m12; }
    double M21() const { return m_m21; }
    double M22() const { return m_m22; }
    double Dx() const { return m_dx; }
    double Dy() const { return m_dy; }

    bool operator==(const CAffineMatrix& other) const = default;

private:
    // The general turn by cosine c and sine s.
    void RotateBy(double c, double s);
    void RotateQuarterPositive();
    void RotateQuarterNegative();
    void RotateHalf();

    double m_m11 = 1.0;
    double m_m12 = 0.0;
    double m_m21 = 0.0;
    double m_m22 = 1.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
};

} // namespace paint
