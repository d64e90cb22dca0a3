#include "base/core/Platform.h"

#include "plugins/Paint/graphics/AffineMatrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

namespace affine_matrix_tests {

using paint::CAffineMatrix;
using paint::CGraphicsPoint;

constexpr double kPi = std::numbers::pi;

struct MatrixValues
{
    double m11, m12, m21, m22, dx, dy;
};

void ExpectExactly(const CAffineMatrix& matrix, const MatrixValues& v, const char* what)
{
    EXPECT_EQ(matrix.M11(), v.m11) << what;
    EXPECT_EQ(matrix.M12(), v.m12) << what;
    EXPECT_EQ(matrix.M21(), v.m21) << what;
    EXPECT_EQ(matrix.M22(), v.m22) << what;
    EXPECT_EQ(matrix.Dx(), v.dx) << what;
    EXPECT_EQ(matrix.Dy(), v.dy) << what;
}

void ExpectNearly(const CAffineMatrix& matrix, const MatrixValues& v, const char* what)
{
    EXPECT_NEAR(matrix.M11(), v.m11, 1e-12) << what;
    EXPECT_NEAR(matrix.M12(), v.m12, 1e-12) << what;
    EXPECT_NEAR(matrix.M21(), v.m21, 1e-12) << what;
    EXPECT_NEAR(matrix.M22(), v.m22, 1e-12) << what;
    EXPECT_NEAR(matrix.Dx(), v.dx, 1e-12) << what;
    EXPECT_NEAR(matrix.Dy(), v.dy, 1e-12) << what;
}

TEST(AffineMatrix, StartsAsTheIdentityAndResetsToIt)
{
    CAffineMatrix matrix;
    EXPECT_TRUE(matrix.IsIdentity());
    double x = 0.0, y = 0.0;
    matrix.TransformXY(-2.5, 7.25, x, y);
    EXPECT_EQ(x, -2.5);
    EXPECT_EQ(y, 7.25);
    matrix.Set(1, 2, 3, 4, 5, 6);
    EXPECT_FALSE(matrix.IsIdentity());
    // x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
    matrix.TransformXY(1.0, 10.0, x, y);
    EXPECT_EQ(x, 1 + 30 + 5);
    EXPECT_EQ(y, 2 + 40 + 6);
    const CAffineMatrix copy = matrix;
    EXPECT_EQ(copy, matrix);
    matrix.Reset();
    ExpectExactly(matrix, {1, 0, 0, 1, 0, 0}, "reset");
}

struct RotationCase
{
    const char* name;
    double angle;
    MatrixValues expected;
};

TEST(AffineMatrix, QuarterAndHalfTurnsAreExact)
{
    const RotationCase cases[] = {
        {"zero", 0.0, {1, 0, 0, 1, 0, 0}},
        {"quarter", kPi / 2, {0, 1, -1, 0, 0, 0}},
        {"minus quarter", -kPi / 2, {0, -1, 1, 0, 0, 0}},
        {"three quarters", 3 * kPi / 2, {0, -1, 1, 0, 0, 0}},
        {"half", kPi, {-1, 0, 0, -1, 0, 0}},
        {"minus half", -kPi, {-1, 0, 0, -1, 0, 0}},
        {"whole", 2 * kPi, {1, 0, 0, 1, 0, 0}},
    };
    for (const RotationCase& c : cases) {
        CAffineMatrix matrix;
        matrix.Rotate(c.angle);
        ExpectExactly(matrix, c.expected, c.name);
    }
    CAffineMatrix quarter;
    quarter.Rotate(kPi / 2);
    double x = 0.0, y = 0.0;
    quarter.TransformXY(1.0, 0.0, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 1.0);
}

TEST(AffineMatrix, OtherAnglesUseTheSineAndCosine)
{
    const double angle = kPi / 6;
    CAffineMatrix matrix;
    matrix.Rotate(angle);
    const double c = std::cos(angle), s = std::sin(angle);
    ExpectNearly(matrix, {c, s, -s, c, 0, 0}, "30 degrees");
    // Turning on by the rest of a quarter ends exactly on the quarter's
    // factors within rounding.
    matrix.Rotate(kPi / 3);
    ExpectNearly(matrix, {0, 1, -1, 0, 0, 0}, "30 + 60 degrees");
}

TEST(AffineMatrix, CallsApplyToPointsBeforeTheTransformAlreadyHeld)
{
    // Translate, then turn, then scale: a point is scaled first, turned,
    // then moved. (3, 4) -> (6, 4) -> (-4, 6) -> (6, 26).
    CAffineMatrix matrix;
    matrix.Translate(10, 20);
    matrix.Rotate(kPi / 2);
    matrix.Scale(2, 1);
    ExpectExactly(matrix, {0, 2, -1, 0, 10, 20}, "chain");
    CGraphicsPoint point{3, 4};
    matrix.TransformPoint(point);
    EXPECT_EQ(point.x, 6.0);
    EXPECT_EQ(point.y, 26.0);

    // A translation after a scale is scaled.
    CAffineMatrix scaled;
    scaled.Scale(2, 3);
    scaled.Translate(1, 1);
    ExpectExactly(scaled, {2, 0, 0, 3, 2, 3}, "scale then translate");
}

TEST(AffineMatrix, ShearUsesTheFactorsFromBeforeTheCall)
{
    CAffineMatrix both;
    both.Shear(1, 1);
    // With the new m11 and m12 in the second pair m22 would become 2.
    ExpectExactly(both, {1, 1, 1, 1, 0, 0}, "shear 1, 1");
    CAffineMatrix across;
    across.Shear(0.5, 0);
    ExpectExactly(across, {1, 0, 0.5, 1, 0, 0}, "shear x");
    double x = 0.0, y = 0.0;
    across.TransformXY(0.0, 2.0, x, y);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
}

struct VectorCase
{
    const char* name;
    double x;
    double y;
    MatrixValues expected;
};

TEST(AffineMatrix, RotateToVectorTurnsByTheVectorsAngle)
{
    const VectorCase exact[] = {
        {"along x", 5, 0, {1, 0, 0, 1, 0, 0}},      {"null", 0, 0, {1, 0, 0, 1, 0, 0}},
        {"against x", -5, 0, {-1, 0, 0, -1, 0, 0}}, {"along y", 0, 3, {0, 1, -1, 0, 0, 0}},
        {"against y", 0, -3, {0, -1, 1, 0, 0, 0}},
    };
    for (const VectorCase& c : exact) {
        CAffineMatrix matrix;
        matrix.RotateToVector(c.x, c.y);
        ExpectExactly(matrix, c.expected, c.name);
    }
    const VectorCase general[] = {
        {"3, 4", 3, 4, {0.6, 0.8, -0.8, 0.6, 0, 0}},
        {"-3, -4", -3, -4, {-0.6, -0.8, 0.8, -0.6, 0, 0}},
    };
    for (const VectorCase& c : general) {
        CAffineMatrix matrix;
        matrix.RotateToVector(c.x, c.y);
        ExpectNearly(matrix, c.expected, c.name);
    }
    CAffineMatrix matrix;
    matrix.RotateToVector(3, 4);
    double x = 0.0, y = 0.0;
    matrix.TransformXY(5, 0, x, y);
    EXPECT_NEAR(x, 3.0, 1e-12);
    EXPECT_NEAR(y, 4.0, 1e-12);
}

TEST(AffineMatrix, TurnsAboutACentre)
{
    CAffineMatrix half;
    half.RotateAt(kPi, 5, 5);
    double x = 0.0, y = 0.0;
    half.TransformXY(0, 0, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 10.0);
    CAffineMatrix quarter;
    quarter.RotateToVectorAt(0, 1, 5, 5);
    quarter.TransformXY(10, 5, x, y);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 10.0);
    // The centre stays.
    quarter.TransformXY(5, 5, x, y);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 5.0);
}

TEST(AffineMatrix, InverseUndoesTheTransform)
{
    struct InverseCase
    {
        const char* name;
        MatrixValues matrix;
        MatrixValues inverse;
    };
    const InverseCase exact[] = {
        {"identity", {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
        {"translation", {1, 0, 0, 1, 3, 4}, {1, 0, 0, 1, -3, -4}},
        {"scale", {2, 0, 0, 4, 0, 0}, {0.5, 0, 0, 0.25, 0, 0}},
        {"quarter", {0, 1, -1, 0, 0, 0}, {0, -1, 1, 0, 0, 0}},
    };
    for (const InverseCase& c : exact) {
        const MatrixValues& v = c.matrix;
        CAffineMatrix matrix(v.m11, v.m12, v.m21, v.m22, v.dx, v.dy);
        ASSERT_TRUE(matrix.Invert()) << c.name;
        ExpectExactly(matrix, c.inverse, c.name);
    }
    const CAffineMatrix forward(2, 1, 1, 3, 5, -7);
    CAffineMatrix backward = forward;
    ASSERT_TRUE(backward.Invert());
    for (const CGraphicsPoint& p :
         {CGraphicsPoint{0, 0}, CGraphicsPoint{1.5, -2}, CGraphicsPoint{-100, 40}}) {
        CGraphicsPoint there;
        forward.TransformPointTo(p, there);
        CGraphicsPoint back;
        backward.TransformPointTo(there, back);
        EXPECT_NEAR(back.x, p.x, 1e-12);
        EXPECT_NEAR(back.y, p.y, 1e-12);
    }
}

TEST(AffineMatrix, AMatrixWithoutInverseIsLeftAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct SingularCase
    {
        const char* name;
        MatrixValues matrix;
    };
    const SingularCase cases[] = {
        {"flattened x", {0, 0, 0, 1, 2, 3}},
        {"parallel rows", {1, 2, 2, 4, 0, 0}},
        {"sheared flat", {1, 1, 1, 1, 0, 0}},
        {"all zero", {0, 0, 0, 0, 0, 0}},
        {"not a number", {nan, 0, 0, 1, 0, 0}},
        {"infinite", {inf, 0, 0, 1, 0, 0}},
        {"infinite shift", {1, 0, 0, 1, inf, 0}},
        // The determinant underflows to 0, or to a value whose reciprocal
        // overflows.
        {"vanishing", {1e-200, 0, 0, 1e-200, 0, 0}},
        {"tiny", {1e-155, 0, 0, 1e-155, 0, 0}},
    };
    for (const SingularCase& c : cases) {
        const MatrixValues& v = c.matrix;
        CAffineMatrix matrix(v.m11, v.m12, v.m21, v.m22, v.dx, v.dy);
        EXPECT_FALSE(matrix.IsInvertible()) << c.name;
        EXPECT_FALSE(matrix.Invert()) << c.name;
        // Compared by bits: a NaN factor is not equal to itself.
        EXPECT_EQ(std::isnan(matrix.M11()), std::isnan(v.m11)) << c.name;
        if (!std::isnan(v.m11))
            ExpectExactly(matrix, v, c.name);
    }
}

TEST(AffineMatrix, IntegerPointsAreTruncatedTowardZeroAndHeldInRange)
{
    struct IntCase
    {
        const char* name;
        MatrixValues matrix;
        POINT in;
        POINT out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const IntCase cases[] = {
        {"halved", {0.5, 0, 0, 0.5, 0, 0}, {1, 1}, {0, 0}},
        {"halved negative", {0.5, 0, 0, 0.5, 0, 0}, {-3, 3}, {-1, 1}},
        {"shifted", {1, 0, 0, 1, 0.75, -0.75}, {2, 2}, {2, 1}},
        {"huge", {1e30, 0, 0, 1e30, 0, 0}, {7, -7}, {LONG_MAX, LONG_MIN}},
        {"not a number", {nan, 0, 0, 1, 0, 0}, {1, 4}, {0, 4}},
    };
    for (const IntCase& c : cases) {
        const MatrixValues& v = c.matrix;
        const CAffineMatrix matrix(v.m11, v.m12, v.m21, v.m22, v.dx, v.dy);
        POINT point = c.in;
        matrix.TransformIntPoint(point);
        EXPECT_EQ(point.x, c.out.x) << c.name;
        EXPECT_EQ(point.y, c.out.y) << c.name;
        POINT copy{};
        matrix.TransformIntPointTo(c.in, copy);
        EXPECT_EQ(copy.x, c.out.x) << c.name;
        EXPECT_EQ(copy.y, c.out.y) << c.name;
    }
}

TEST(AffineMatrix, ArraysAreTransformedInPlaceAndEmptyCountsDoNothing)
{
    CAffineMatrix matrix;
    matrix.Translate(1, 2);
    matrix.Scale(2, 2);
    CGraphicsPoint points[3] = {{0, 0}, {1, 1}, {-1, 0.5}};
    matrix.TransformPoints(points, 0);
    matrix.TransformPoints(points, -4);
    EXPECT_EQ(points[1].x, 1.0);
    matrix.TransformPoints(points, 3);
    EXPECT_EQ(points[0].x, 1.0);
    EXPECT_EQ(points[0].y, 2.0);
    EXPECT_EQ(points[1].x, 3.0);
    EXPECT_EQ(points[1].y, 4.0);
    EXPECT_EQ(points[2].x, -1.0);
    EXPECT_EQ(points[2].y, 3.0);

    POINT ints[2] = {{1, 1}, {-2, 3}};
    matrix.TransformIntPoints(ints, 0);
    EXPECT_EQ(ints[0].x, 1);
    matrix.TransformIntPoints(ints, 2);
    EXPECT_EQ(ints[0].x, 3);
    EXPECT_EQ(ints[0].y, 4);
    EXPECT_EQ(ints[1].x, -3);
    EXPECT_EQ(ints[1].y, 8);
    matrix.TransformPoints(nullptr, 3);
    matrix.TransformIntPoints(nullptr, 3);
}

} // namespace affine_matrix_tests
