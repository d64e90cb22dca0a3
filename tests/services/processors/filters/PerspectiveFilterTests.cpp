#include "base/core/Platform.h"

#include "services/processors/filters/PerspectiveFilter.h"
#include "services/processors/filters/PerspectiveTransform.h"

#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using pattern_images::Difference;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;

struct Quad
{
    float c[8];
};

const Quad kQuads[] = {
    {{0, 0, 1, 0, 1, 1, 0, 1}},                         // the unit square
    {{0.1f, 0.2f, 0.9f, 0.1f, 1.1f, 0.8f, 0.3f, 0.9f}}, // a parallelogram-free general quad
    {{0.2f, 0.0f, 0.8f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f}}, // a trapezoid
    {{2, 1, 5, 1, 6, 4, 1, 4}},                         // a parallelogram
    {{-3, -2, 4, -1, 3, 5, -2, 6}},
};

TEST(PerspectiveTransformTest, SquareToQuadSendsTheUnitCornersToTheQuadCorners)
{
    const double u[] = {0, 1, 1, 0}, v[] = {0, 0, 1, 1};
    for (const Quad& q : kQuads) {
        CPerspectiveTransform t(q.c[0], q.c[1], q.c[2], q.c[3], q.c[4], q.c[5], q.c[6], q.c[7]);
        for (int i = 0; i < 4; ++i) {
            double x = 0, y = 0;
            t.TransformPoint(u[i], v[i], x, y);
            EXPECT_NEAR(x, q.c[2 * i], 1e-5) << i;
            EXPECT_NEAR(y, q.c[2 * i + 1], 1e-5) << i;
        }
    }
}

TEST(PerspectiveTransformTest, QuadToSquareSendsTheQuadCornersBackToTheUnitSquare)
{
    const double u[] = {0, 1, 1, 0}, v[] = {0, 0, 1, 1};
    for (const Quad& q : kQuads) {
        CPerspectiveTransform t;
        t.SetQuadToSquare(q.c[0], q.c[1], q.c[2], q.c[3], q.c[4], q.c[5], q.c[6], q.c[7]);
        for (int i = 0; i < 4; ++i) {
            double x = 0, y = 0;
            t.TransformPoint(q.c[2 * i], q.c[2 * i + 1], x, y);
            EXPECT_NEAR(x, u[i], 1e-4) << i;
            EXPECT_NEAR(y, v[i], 1e-4) << i;
        }
    }
}

TEST(PerspectiveTransformTest, QuadToQuadOfARectangleOntoItselfIsAMultipleOfTheIdentity)
{
    const float rect[8] = {0, 0, 40, 0, 40, 30, 0, 30};
    CPerspectiveTransform t;
    t.SetQuadToQuad(rect, rect);
    float m[9];
    t.GetValues(m);
    ASSERT_NE(m[0], 0.0f);
    EXPECT_FLOAT_EQ(m[4], m[0]);
    EXPECT_FLOAT_EQ(m[8], m[0]);
    for (int i : {1, 2, 3, 5, 6, 7})
        EXPECT_NEAR(m[i], 0.0f, std::fabs(m[0]) * 1e-6f) << i;
}

TEST(PerspectiveTransformTest, QuadToQuadFromThePictureGivesTheUnitSquareOntoTheCornersOverTheSize)
{
    const float rect[8] = {0, 0, 40, 0, 40, 30, 0, 30};
    const float corners[8] = {4, 3, 38, 6, 36, 28, 2, 25};
    CPerspectiveTransform t;
    t.SetQuadToQuad(rect, corners);
    const double u[] = {0, 1, 1, 0}, v[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        double x = 0, y = 0;
        t.TransformPoint(u[i], v[i], x, y);
        EXPECT_NEAR(x, corners[2 * i] / 40.0, 1e-5) << i;
        EXPECT_NEAR(y, corners[2 * i + 1] / 30.0, 1e-5) << i;
    }
}

TEST(PerspectiveTransformTest, MultiplyPutsTheOtherMatrixOnTheLeftAndAdjointInverts)
{
    const CPerspectiveTransform a(2, 0, 1, 0, 3, 2, 0, 0, 1); // (u, v) -> (2u + 1, 3v + 2)
    CPerspectiveTransform b(1, 1, 0, 0, 1, 0, 0, 0, 1);       // (u, v) -> (u + v, v)
    CPerspectiveTransform product = b;
    product.Multiply(a); // a x b: a first, then b, with row vectors
    double x = 0, y = 0;
    product.TransformPoint(1, 1, x, y);
    EXPECT_DOUBLE_EQ(x, 3 + 5);
    EXPECT_DOUBLE_EQ(y, 5);
    CPerspectiveTransform inverse = a;
    inverse.Adjoint();
    inverse.TransformPoint(3, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    const CPerspectiveTransform identity;
    identity.TransformPoint(0.25, 0.75, x, y);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(y, 0.75);
}

TEST(PerspectiveFilterTest, TheIdentityGivesAnOpaquePictureBackAs32Bits)
{
    for (int bits : {24, 32}) {
        CImage image;
        ASSERT_TRUE(MakePattern(image, 31, 17, bits));
        CImage expected(image, true, true);
        ASSERT_TRUE(expected.IncreaseBitCount(32));
        CPerspectiveFilter filter;
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(Difference(expected, image), "") << bits;
    }
}

TEST(PerspectiveFilterTest, EveryResultPixelReadsTheSourcePointTheWarpSendsThere)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 40, 30, 24));
    const Quad& q = kQuads[1];
    CPerspectiveFilter filter;
    filter.transform.SetSquareToQuad(q.c[0], q.c[1], q.c[2], q.c[3], q.c[4], q.c[5], q.c[6], q.c[7]);
    CImage image(source, true, true);
    ASSERT_TRUE(filter.Apply(&image));
    // The box of the warped corners scaled to pixels, each truncated.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& corner : {std::pair<double, double>{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        double x = 0, y = 0;
        filter.transform.TransformPoint(corner.first, corner.second, x, y);
        left = std::min(left, x * 40), right = std::max(right, x * 40);
        top = std::min(top, y * 30), bottom = std::max(bottom, y * 30);
    }
    EXPECT_EQ(filter.destRect.left, static_cast<int>(left));
    EXPECT_EQ(filter.destRect.top, static_cast<int>(top));
    EXPECT_EQ(filter.destRect.right, static_cast<int>(right));
    EXPECT_EQ(filter.destRect.bottom, static_cast<int>(bottom));
    EXPECT_NEAR(left, 4, 1e-3);
    EXPECT_NEAR(right, 44, 1e-3);
    ASSERT_EQ(image.GetWidth(), filter.destRect.right - filter.destRect.left);
    ASSERT_EQ(image.GetBitCount(), 32);

    // Forward check: a destination pixel's source point, warped, lands back
    // on the pixel.
    for (int y = filter.destRect.top; y < filter.destRect.bottom; y += 5) {
        for (int x = filter.destRect.left; x < filter.destRect.right; x += 5) {
            float sx = 0, sy = 0;
            ASSERT_TRUE(filter.MapPoint(x, y, sx, sy));
            double fx = 0, fy = 0;
            filter.transform.TransformPoint(sx / 40.0, sy / 30.0, fx, fy);
            EXPECT_NEAR(fx * 40, x, 1e-2) << x << "," << y;
            EXPECT_NEAR(fy * 30, y, 1e-2) << x << "," << y;
            const uint32_t expected =
                source.GetPixelColorInterpolated(sx, 29.0f - sy, 2, 3, &filter.background);
            const int row = filter.destRect.bottom - 1 - y;
            EXPECT_EQ(image.GetPixelColor(x - filter.destRect.left, row, true), expected);
        }
    }
    // Outside the warped picture the result is clear.
    EXPECT_EQ(image.GetPixelColor(image.GetWidth() - 1, image.GetHeight() - 1, true) >> 24, 0u);
}

TEST(PerspectiveFilterTest, BoundsModesPickTheResultRectangle)
{
    const Quad& q = kQuads[2];
    const struct
    {
        int mode;
        RECT given;
        int width;
        int height;
    } cases[] = {
        {CPerspectiveFilter::kBoundsWarped, {}, 20, 10},
        {CPerspectiveFilter::kBoundsSource, {}, 20, 10},
        {CPerspectiveFilter::kBoundsGiven, {-5, -5, 30, 12}, 35, 17},
        {CPerspectiveFilter::kBoundsGiven, {3, 3, 3, 9}, 20, 10},
    };
    for (const auto& c : cases) {
        CImage image;
        ASSERT_TRUE(MakePattern(image, 20, 10, 24));
        CPerspectiveFilter filter;
        filter.transform.SetSquareToQuad(q.c[0], q.c[1], q.c[2], q.c[3], q.c[4], q.c[5], q.c[6], q.c[7]);
        filter.boundsMode = c.mode;
        filter.boundsRect = c.given;
        ASSERT_TRUE(filter.Apply(&image)) << c.mode;
        // The warped box's corners may truncate a hair below a whole pixel.
        EXPECT_NEAR(image.GetWidth(), c.width, 1) << c.mode;
        EXPECT_NEAR(image.GetHeight(), c.height, 1) << c.mode;
        if (c.mode != CPerspectiveFilter::kBoundsWarped && c.given.right > c.given.left) {
            EXPECT_EQ(image.GetWidth(), c.width);
            EXPECT_EQ(image.GetHeight(), c.height);
        }
    }
}

TEST(PerspectiveFilterTest, QuadrilateralsThatAreNotProperAreRefusedAndThePictureStays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        float c[8];
    } cases[] = {
        {"a corner not a number", {0, 0, 1, 0, nan, 1, 0, 1}},
        {"an infinite corner", {0, 0, inf, 0, 1, 1, 0, 1}},
        {"all corners in one point", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"corners on a line", {0, 0, 1, 0, 2, 0, 3, 0}},
        {"three corners on a line", {0, 0, 0.5f, 0, 1, 0, 0, 1}},
        {"crossed sides", {0, 0, 1, 1, 1, 0, 0, 1}},
        {"another bow tie", {0, 0, 1, 0, 0, 1, 1, 1}},
        {"a corner pushed inside", {0, 0, 1, 0, 0.3f, 0.3f, 0, 1}},
        {"a sliver", {0, 0, 1, 0, 1, 1e-7f, 0, 1e-7f}},
    };
    CImage source;
    ASSERT_TRUE(MakePattern(source, 16, 12, 24));
    for (const auto& c : cases) {
        CPerspectiveFilter filter;
        filter.transform.SetSquareToQuad(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6], c.c[7]);
        CImage image(source, true, true);
        EXPECT_FALSE(filter.Apply(&image)) << c.name;
        EXPECT_EQ(Difference(source, image), "") << c.name;
    }
    // A matrix given directly with nothing in it is no quadrilateral either.
    CPerspectiveFilter zero;
    zero.transform = CPerspectiveTransform(0, 0, 0, 0, 0, 0, 0, 0, 0);
    CImage image(source, true, true);
    EXPECT_FALSE(zero.Apply(&image));
}

TEST(PerspectiveFilterTest, AFarReachingWarpIsCappedAtEightTimesTheSideAndTheLargestSize)
{
    const struct
    {
        int width;
        int height;
        Quad quad;
        int maxWidth;
        int maxHeight;
    } cases[] = {
        {10, 8, {{0, 0, 100, 0, 100, 50, 0, 50}}, 80, 64},
        {10, 8, {{0, 0, 1, 0, 20, 30, 0, 1}}, 80, 64},
        {5000, 2, {{0, 0, 9, 0, 9, 1, 0, 1}}, 32767, 2},
    };
    for (const auto& c : cases) {
        CImage image;
        ASSERT_TRUE(MakePattern(image, c.width, c.height, 24));
        CPerspectiveFilter filter;
        const float* q = c.quad.c;
        filter.transform.SetSquareToQuad(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_LE(image.GetWidth(), c.maxWidth);
        EXPECT_LE(image.GetHeight(), c.maxHeight);
        EXPECT_GT(image.GetWidth(), 0);
    }
    // A given rectangle is capped too.
    CImage image;
    ASSERT_TRUE(MakePattern(image, 10, 10, 24));
    CPerspectiveFilter filter;
    filter.boundsMode = CPerspectiveFilter::kBoundsGiven;
    filter.boundsRect = RECT{-1000000, -1000000, 1000000, 1000000};
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(image.GetWidth(), 80);
    EXPECT_EQ(image.GetHeight(), 80);
}

TEST(PerspectiveFilterTest, PaletteOnePixelAndCancelledRunsGetDefinedAnswers)
{
    CImage palette;
    ASSERT_TRUE(MakePalettePattern(palette, 9, 7));
    CPerspectiveFilter filter;
    filter.transform.SetSquareToQuad(0.1f, 0, 0.9f, 0, 1, 1, 0, 1);
    ASSERT_TRUE(filter.Apply(&palette));
    EXPECT_EQ(palette.GetBitCount(), 32);

    CImage one;
    ASSERT_TRUE(MakePattern(one, 1, 1, 24));
    EXPECT_TRUE(CPerspectiveFilter().Apply(&one));

    CImage source;
    ASSERT_TRUE(MakePattern(source, 9, 7, 24));
    CImage cancelled(source, true, true);
    cancelled.SetCancelled(true);
    EXPECT_FALSE(filter.Apply(&cancelled));
    cancelled.SetCancelled(false);
    EXPECT_EQ(Difference(source, cancelled), "");
    EXPECT_FALSE(filter.Apply(nullptr));
}

} // namespace
