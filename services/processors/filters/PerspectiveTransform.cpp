#include "base/core/Platform.h"

#include "services/processors/filters/PerspectiveTransform.h"

#include <limits>

CPerspectiveTransform::CPerspectiveTransform()
{
    SetSquareToQuad(0, 0, 1, 0, 1, 1, 0, 1);
}

CPerspectiveTransform::CPerspectiveTransform(float a00, float a10, float a20, float a01, float a11, float a21,
                                             float a02, float a12, float a22)
    : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22)
{}

CPerspectiveTransform::CPerspectiveTransform(float x0, float y0, float x1, float y1, float x2, float y2,
                                             float x3, float y3)
{
    SetSquareToQuad(x0, y0, x1, y1, x2, y2, x3, y3);
}

void CPerspectiveTransform::SetSquareToQuad(float x0, float y0, float x1, float y1, float x2, float y2,
                                            float x3, float y3)
{
    const float dx3 = x0 - x1 + x2 - x3;
    const float dy3 = y0 - y1 + y2 - y3;
    if (dx3 == 0.0f && dy3 == 0.0f) {
        m00 = x1 - x0;
        m10 = x2 - x1;
        m20 = x0;
        m01 = y1 - y0;
        m11 = y2 - y1;
        m21 = y0;
        m02 = 0.0f;
        m12 = 0.0f;
        m22 = 1.0f;
        return;
    }
    const float dx1 = x1 - x2;
    const float dy1 = y1 - y2;
    const float dx2 = x3 - x2;
    const float dy2 = y3 - y2;
    const float det = dx1 * dy2 - dx2 * dy1;
    // Three corners on a line have no such map. The values become NaN, which
    // the perspective filter refuses, rather than a division by zero.
    if (det == 0.0f) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        m00 = m01 = m02 = m10 = m11 = m12 = m20 = m21 = m22 = nan;
        return;
    }
    m02 = (dx3 * dy2 - dx2 * dy3) / det;
    m12 = (dx1 * dy3 - dy1 * dx3) / det;
    m00 = x1 - x0 + m02 * x1;
    m10 = x3 - x0 + m12 * x3;
    m20 = x0;
    m01 = y1 - y0 + m02 * y1;
    m11 = y3 - y0 + m12 * y3;
    m21 = y0;
    m22 = 1.0f;
}

void CPerspectiveTransform::SetQuadToSquare(float x0, float y0, float x1, float y1, float x2, float y2,
                                            float x3, float y3)
{
    SetSquareToQuad(x0, y0, x1, y1, x2, y2, x3, y3);
    Adjoint();
}

void CPerspectiveTransform::SetQuadToQuad(const float* quad1, const float* quad2)
{
    SetQuadToSquare(quad1[0], quad1[1], quad1[2], quad1[3], quad1[4], quad1[5], quad1[6], quad1[7]);
    const CPerspectiveTransform squareToQuad(quad2[0], quad2[1], quad2[2], quad2[3], quad2[4], quad2[5],
                                             quad2[6], quad2[7]);
    Multiply(squareToQuad);
}

void CPerspectiveTransform::Adjoint()
{
    const float a00 = m11 * m22 - m12 * m21;
    const float a01 = m02 * m21 - m01 * m22;
    const float a02 = m01 * m12 - m02 * m11;
    const float a10 = m12 * m20 - m10 * m22;
    const float a11 = m00 * m22 - m02 * m20;
    const float a12 = m02 * m10 - m00 * m12;
    const float a20 = m10 * m21 - m11 * m20;
    const float a21 = m01 * m20 - m00 * m21;
    const float a22 = m00 * m11 - m01 * m10;
    m00 = a00;
    m01 = a01;
    m02 = a02;
    m10 = a10;
    m11 = a11;
    m12 = a12;
    m20 = a20;
    m21 = a21;
    m22 = a22;
}

void CPerspectiveTransform::Multiply(const CPerspectiveTransform& other)
{
    const CPerspectiveTransform& o = other;
    const float a00 = o.m00 * m00 + o.m01 * m10 + o.m02 * m20;
    const float a01 = o.m00 * m01 + o.m01 * m11 + o.m02 * m21;
    const float a02 = o.m00 * m02 + o.m01 * m12 + o.m02 * m22;
    const float a10 = o.m10 * m00 + o.m11 * m10 + o.m12 * m20;
    const float a11 = o.m10 * m01 + o.m11 * m11 + o.m12 * m21;
    const float a12 = o.m10 * m02 + o.m11 * m12 + o.m12 * m22;
    const float a20 = o.m20 * m00 + o.m21 * m10 + o.m22 * m20;
    const float a21 = o.m20 * m01 + o.m21 * m11 + o.m22 * m21;
    const float a22 = o.m20 * m02 + o.m21 * m12 + o.m22 * m22;
    m00 = a00;
    m01 = a01;
    m02 = a02;
    m10 = a10;
    m11 = a11;
    m12 = a12;
    m20 = a20;
    m21 = a21;
    m22 = a22;
}

void CPerspectiveTransform::TransformPoint(double u, double v, double& x, double& y) const
{
    const double w = u * m02 + v * m12 + m22;
    if (w == 0.0) {
        // The point lies on the line the map sends to infinity.
        x = y = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    x = (u * m00 + v * m10 + m20) / w;
    y = (u * m01 + v * m11 + m21) / w;
}

void CPerspectiveTransform::GetValues(float* values) const
{
    const float all[9] = {m00, m01, m02, m10, m11, m12, m20, m21, m22};
    for (int i = 0; i < 9; ++i)
        values[i] = all[i];
}
