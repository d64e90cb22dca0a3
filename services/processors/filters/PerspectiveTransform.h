#pragma once

#include "base/core/Platform.h"

// A projective map of the plane: a 3 x 3 matrix of floats used with row
// vectors, so (u, v) maps to ((u m00 + v m10 + m20) / w, (u m01 + v m11 +
// m21) / w) with w = u m02 + v m12 + m22. Quadrilaterals are four corners
// in the order (0, 0), (1, 0), (1, 1), (0, 1) of the unit square they
// correspond to. A plain value, copied freely.
class CPerspectiveTransform
{
public:
    // The identity.
    CPerspectiveTransform();
    // In the order m00, m10, m20, m01, m11, m21, m02, m12, m22.
    CPerspectiveTransform(float m00, float m10, float m20, float m01, float m11, float m21, float m02,
                          float m12, float m22);
    CPerspectiveTransform(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    CPerspectiveTransform(const CPerspectiveTransform&) = default;
    CPerspectiveTransform& operator=(const CPerspectiveTransform&) = default;
    virtual ~CPerspectiveTransform() = default;

    // The map of the unit square's corners onto corners 0 to 3.
    void SetSquareToQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    // The inverse of SetSquareToQuad, up to a factor.
    void SetQuadToSquare(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    // Quadrilateral 1 onto quadrilateral 2; each array holds x0, y0 to x3, y3.
    void SetQuadToQuad(const float* quad1, const float* quad2);
    // The matrix becomes its adjugate: the inverse times the determinant.
    void Adjoint();
    // The matrix becomes other x this.
    void Multiply(const CPerspectiveTransform& other);
    // The mapped point, in double; not finite when w is 0.
    void TransformPoint(double u, double v, double& x, double& y) const;
    // The nine values in the order m00, m01, m02, m10, ..., m22.
    void GetValues(float* values) const;

    float m00, m01, m02;
    float m10, m11, m12;
    float m20, m21, m22;
};
