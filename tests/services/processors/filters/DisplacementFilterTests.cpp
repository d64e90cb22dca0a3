#include "base/core/Platform.h"

#include "services/processors/filters/DiffuseFilter.h"
#include "services/processors/filters/MarbleFilter.h"
#include "services/processors/filters/NoiseTables.h"
#include "services/processors/filters/PinchFilter.h"
#include "services/processors/filters/RippleFilter.h"
#include "services/processors/filters/TwirlFilter.h"
#include "services/processors/filters/WaterFilter.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using pattern_images::Difference;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;

constexpr double kPi = 3.14159265358979323846;

// The picture the transform must produce: every result pixel read from the
// source point the mapping names, top-down, through the image's sampler.
using Mapping = std::function<void(int x, int y, double& sx, double& sy)>;

void Expected(CImage& result, const CImage& source, const Mapping& mapping, int interpolation, int edgeMode,
              uint32_t background)
{
    result.CopyInfo(source);
    EXPECT_TRUE(result.Create(source.GetWidth(), source.GetHeight(), source.GetBitCount()));
    if (source.HasPalette())
        result.SetPalette(source.GetPalette(), source.GetPaletteCount());
    const int height = source.GetHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < source.GetWidth(); ++x) {
            double sx = x, sy = y;
            mapping(x, y, sx, sy);
            const uint32_t color = source.GetPixelColorInterpolated(
                static_cast<float>(sx), static_cast<float>(height - 1) - static_cast<float>(sy),
                interpolation, edgeMode, &background);
            result.SetPixelColor(x, height - 1 - y, color, true);
        }
    }
}

struct MappedPoint
{
    int x;
    int y;
};

const MappedPoint kPoints[] = {{20, 15}, {23, 15}, {25, 18}, {14, 9}, {31, 20}, {20, 24}, {2, 2}, {39, 29}};

TEST(TwirlFilterTest, PointsInsideTheCircleTurnByTheAngleScaledToTheRim)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 40, 30, 24));
    CTwirlFilter filter;
    filter.angle = 1.3f;
    filter.radius = 12.0f;
    ASSERT_TRUE(filter.Apply(&image));
    for (const MappedPoint& p : kPoints) {
        const double dx = p.x - 20.0, dy = p.y - 15.0, d = std::sqrt(dx * dx + dy * dy);
        double ex = p.x, ey = p.y;
        if (d <= 12.0) {
            const double a = std::atan2(dy, dx) + 1.3 * (12.0 - d) / 12.0;
            ex = 20.0 + d * std::cos(a);
            ey = 15.0 + d * std::sin(a);
        }
        float sx = 0, sy = 0;
        ASSERT_TRUE(filter.MapPoint(p.x, p.y, sx, sy));
        EXPECT_NEAR(sx, ex, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(sy, ey, 1e-3) << p.x << "," << p.y;
    }
}

TEST(PinchFilterTest, PointsInsideTheCircleMoveBySineOfTheirDistanceToThePowerOfTheAmount)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 40, 30, 24));
    CPinchFilter filter;
    filter.angle = 0.7f;
    filter.amount = 0.6f;
    filter.radius = 12.0f;
    ASSERT_TRUE(filter.Apply(&image));
    for (const MappedPoint& p : kPoints) {
        const double dx = p.x - 20.0, dy = p.y - 15.0, d2 = dx * dx + dy * dy;
        double ex = p.x, ey = p.y;
        if (d2 <= 144.0 && d2 != 0.0) {
            const double t = std::sqrt(d2 / 144.0);
            const double f = std::pow(std::sin(t * kPi / 2), -0.6);
            const double a = 0.7 * (1 - t) * (1 - t);
            ex = 20.0 + f * (dx * std::cos(a) - dy * std::sin(a));
            ey = 15.0 + f * (dx * std::sin(a) + dy * std::cos(a));
        }
        float sx = 0, sy = 0;
        ASSERT_TRUE(filter.MapPoint(p.x, p.y, sx, sy));
        EXPECT_NEAR(sx, ex, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(sy, ey, 1e-3) << p.x << "," << p.y;
    }
}

TEST(WaterFilterTest, PointsInsideTheCircleMoveAlongTheirRadiusByAFadingSine)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 40, 30, 24));
    CWaterFilter filter;
    filter.wavelength = 6.0f;
    filter.amplitude = 0.8f;
    filter.phase = 0.4f;
    filter.radius = 12.0f;
    ASSERT_TRUE(filter.Apply(&image));
    for (const MappedPoint& p : kPoints) {
        const double dx = p.x - 20.0, dy = p.y - 15.0, d = std::sqrt(dx * dx + dy * dy);
        double ex = p.x, ey = p.y;
        if (d <= 12.0) {
            double k = 0.8 * std::sin(d / 6.0 * 2 * kPi - 0.4) * (12.0 - d) / 12.0;
            if (d != 0)
                k *= 6.0 / d;
            ex = p.x + dx * k;
            ey = p.y + dy * k;
        }
        float sx = 0, sy = 0;
        ASSERT_TRUE(filter.MapPoint(p.x, p.y, sx, sy));
        EXPECT_NEAR(sx, ex, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(sy, ey, 1e-3) << p.x << "," << p.y;
    }
}

double SawTooth(double n)
{
    return n - std::floor(n);
}

double Triangle(double n)
{
    const double r = SawTooth(n);
    return r < 0.5 ? 2 * r : 2 * (1 - r);
}

TEST(RippleFilterTest, EachWaveTypeShiftsAcrossByTheRowAndDownByTheColumn)
{
    const struct
    {
        int waveType;
        std::function<double(double)> wave;
    } waves[] = {
        {CRippleFilter::kSine, [](double n) { return std::sin(n); }},
        {CRippleFilter::kSawtooth, SawTooth},
        {CRippleFilter::kTriangle, Triangle},
        {17, [](double n) { return std::sin(n); }},
    };
    for (const auto& w : waves) {
        SCOPED_TRACE(w.waveType);
        CRandom random(1);
        CRippleFilter filter(random);
        filter.waveType = w.waveType;
        filter.xWavelength = 7.0f;
        filter.yWavelength = 5.0f;
        filter.xAmplitude = 3.0f;
        filter.yAmplitude = -2.0f;
        CImage image;
        ASSERT_TRUE(MakePattern(image, 40, 30, 24));
        ASSERT_TRUE(filter.Apply(&image));
        for (const MappedPoint& p : kPoints) {
            float sx = 0, sy = 0;
            ASSERT_TRUE(filter.MapPoint(p.x, p.y, sx, sy));
            EXPECT_NEAR(sx, p.x + 3.0 * w.wave(p.y / 7.0), 1e-4) << p.x << "," << p.y;
            EXPECT_NEAR(sy, p.y - 2.0 * w.wave(p.x / 5.0), 1e-4) << p.x << "," << p.y;
        }
    }
}

TEST(RippleFilterTest, NoiseWavesComeFromTablesDrawnFromTheCallersSeed)
{
    CRandom random(77);
    CRippleFilter filter(random);
    filter.waveType = CRippleFilter::kNoise;
    filter.xAmplitude = 4.0f;
    filter.yAmplitude = 4.0f;
    CImage image;
    ASSERT_TRUE(MakePattern(image, 30, 20, 24));
    ASSERT_TRUE(filter.Apply(&image));

    CRandom caller(77);
    CRandom inner(caller.Next() + 1);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(inner);
    for (const MappedPoint& p : kPoints) {
        float sx = 0, sy = 0;
        ASSERT_TRUE(filter.MapPoint(p.x, p.y, sx, sy));
        EXPECT_FLOAT_EQ(sx, p.x + 4.0f * tables->Noise1(p.y / 16.0f));
        EXPECT_FLOAT_EQ(sy, p.y + 4.0f * tables->Noise1(p.x / 16.0f));
    }
}

TEST(RippleFilterTest, AWavelengthOfZeroOrLessLeavesItsAxisStill)
{
    const struct
    {
        float xWavelength;
        float yWavelength;
        bool xMoves;
        bool yMoves;
    } cases[] = {
        {0.0f, 16.0f, false, true}, {-4.0f, 16.0f, false, true}, {16.0f, 0.0f, true, false},
        {0.0f, 0.0f, false, false}, {16.0f, -1.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xWavelength << " " << c.yWavelength);
        for (int waveType = 0; waveType < 4; ++waveType) {
            CRandom random(5);
            CRippleFilter filter(random);
            filter.waveType = waveType;
            filter.xWavelength = c.xWavelength;
            filter.yWavelength = c.yWavelength;
            filter.xAmplitude = 6.0f;
            filter.yAmplitude = 6.0f;
            CImage image;
            ASSERT_TRUE(MakePattern(image, 24, 24, 32, true));
            ASSERT_TRUE(filter.Apply(&image));
            bool xMoved = false, yMoved = false;
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 24; ++x) {
                    float sx = 0, sy = 0;
                    ASSERT_TRUE(filter.MapPoint(x, y, sx, sy));
                    ASSERT_TRUE(std::isfinite(sx) && std::isfinite(sy));
                    xMoved = xMoved || sx != static_cast<float>(x);
                    yMoved = yMoved || sy != static_cast<float>(y);
                }
            }
            EXPECT_EQ(xMoved, c.xMoves) << waveType;
            EXPECT_EQ(yMoved, c.yMoves) << waveType;
        }
    }
}

TEST(MarbleFilterTest, EveryPointMovesByTheScaleInADirectionChosenByNoise)
{
    CRandom random(2024);
    CMarbleFilter filter(random);
    filter.xScale = 6.0f;
    filter.yScale = 4.0f;
    filter.turbulence = 1.0f;
    CImage image;
    ASSERT_TRUE(MakePattern(image, 64, 64, 24));
    ASSERT_TRUE(filter.Apply(&image));

    CRandom caller(2024);
    CRandom inner(caller.Next() + 1);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(inner);
    for (int y = 0; y < 64; y += 3) {
        for (int x = 0; x < 64; x += 3) {
            float sx = 0, sy = 0;
            ASSERT_TRUE(filter.MapPoint(x, y, sx, sy));
            // Distance is always the scale: the index stays within the table.
            EXPECT_NEAR(std::hypot(sx - x, sy - y), 4.0, 1e-3);
            const int k = static_cast<int>((tables->Noise2(x / 6.0f, y / 6.0f) + 1.0f) * 127.0f);
            const float a = static_cast<float>(k) * 6.28318531f / 256.0f;
            EXPECT_NEAR(sx, x - 4.0 * std::sin(a), 1e-4);
            EXPECT_NEAR(sy, y + 4.0 * std::cos(a), 1e-4);
        }
    }
}

TEST(DiffuseFilterTest, EachPixelReadsAPointScatteredByTwoDrawsInTheTransformsOrder)
{
    const int seed = 99;
    CRandom random(seed);
    CDiffuseFilter filter(random);
    filter.scale = 3.0f;
    filter.interpolation = 1;
    CImage image;
    ASSERT_TRUE(MakePattern(image, 12, 9, 24));
    CImage source(image, true, true);
    ASSERT_TRUE(filter.Apply(&image));

    CRandom caller(seed);
    CRandom inner(caller.Next() + 1);
    // The transform asks from the bottom row up, each row from the left.
    double dx[9][12], dy[9][12];
    for (int y = 8; y >= 0; --y) {
        for (int x = 0; x < 12; ++x) {
            const int k = static_cast<int>(inner.NextDouble() * 255.0);
            const float s = static_cast<float>(inner.NextDouble());
            const float angle = 6.28318531f * static_cast<float>(k) / 256.0f;
            dx[y][x] = s * (3.0f * std::sin(angle));
            dy[y][x] = s * (3.0f * std::cos(angle));
        }
    }
    CImage expected;
    Expected(
        expected, source, [&](int x, int y, double& sx, double& sy) { sx = x + dx[y][x], sy = y + dy[y][x]; },
        1, 5, 0);
    EXPECT_EQ(Difference(expected, image), "");
}

TEST(DisplacementFiltersTest, WholePicturesMatchTheMappingReadThroughTheSampler)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 33, 27, 32, true));
    const float cx = 33 * 0.4f, cy = 27 * 0.6f;
    {
        CTwirlFilter filter;
        filter.angle = 2.0f;
        filter.centreX = 0.4f;
        filter.centreY = 0.6f;
        filter.radius = 11.0f;
        filter.edgeMode = 1;
        filter.background = 0xFF102030u;
        CImage image(source, true, true);
        ASSERT_TRUE(filter.Apply(&image));
        CImage expected;
        Expected(
            expected, source,
            [&](int x, int y, double& sx, double& sy) {
                const float dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
                if (d2 > 121.0f)
                    return;
                const float d = std::sqrt(d2);
                const float a = std::atan2(dy, dx) + 2.0f * (11.0f - d) / 11.0f;
                sx = cx + d * std::cos(a);
                sy = cy + d * std::sin(a);
            },
            2, 1, 0xFF102030u);
        EXPECT_EQ(Difference(expected, image), "");
    }
    {
        CRandom random(8);
        CRippleFilter filter(random);
        filter.xWavelength = 4.0f;
        filter.yWavelength = 9.0f;
        filter.xAmplitude = 2.5f;
        filter.yAmplitude = 1.5f;
        filter.waveType = CRippleFilter::kTriangle;
        CImage image(source, true, true);
        ASSERT_TRUE(filter.Apply(&image));
        CImage expected;
        Expected(
            expected, source,
            [](int x, int y, double& sx, double& sy) {
                sx = x + 2.5f * static_cast<float>(Triangle(y / 4.0f));
                sy = y + 1.5f * static_cast<float>(Triangle(x / 9.0f));
            },
            2, 5, 0xFFFFFFFFu);
        EXPECT_EQ(Difference(expected, image), "");
    }
}

// Each filter with the parameters that move nothing.
std::vector<std::function<bool(CImage&)>> IdentityRuns()
{
    std::vector<std::function<bool(CImage&)>> runs;
    runs.push_back([](CImage& image) {
        CTwirlFilter filter;
        filter.angle = 0.0f;
        return filter.Apply(&image);
    });
    runs.push_back([](CImage& image) {
        CPinchFilter filter;
        filter.amount = 0.0f;
        filter.angle = 0.0f;
        return filter.Apply(&image);
    });
    runs.push_back([](CImage& image) {
        CWaterFilter filter;
        filter.amplitude = 0.0f;
        return filter.Apply(&image);
    });
    for (int waveType = 0; waveType < 4; ++waveType) {
        runs.push_back([waveType](CImage& image) {
            CRandom random(3);
            CRippleFilter filter(random);
            filter.waveType = waveType;
            filter.xAmplitude = 0.0f;
            filter.yAmplitude = 0.0f;
            return filter.Apply(&image);
        });
    }
    runs.push_back([](CImage& image) {
        CRandom random(3);
        CDiffuseFilter filter(random);
        filter.scale = 0.0f;
        return filter.Apply(&image);
    });
    return runs;
}

TEST(DisplacementFiltersTest, ParametersThatMoveNothingGiveTheSourceBackPixelForPixel)
{
    const auto runs = IdentityRuns();
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        for (int bits : {24, 32}) {
            CImage image;
            ASSERT_TRUE(MakePattern(image, 37, 23, bits));
            CImage source(image, true, true);
            ASSERT_TRUE(runs[i](image));
            EXPECT_EQ(Difference(source, image), "") << bits;
        }
        CImage palette;
        ASSERT_TRUE(MakePalettePattern(palette, 19, 11));
        CImage source(palette, true, true);
        ASSERT_TRUE(runs[i](palette));
        EXPECT_EQ(palette.GetBitCount(), 8);
        EXPECT_TRUE(palette.IsSamePalette(source, false));
        EXPECT_EQ(Difference(source, palette), "");
    }
}

TEST(DisplacementFiltersTest, ARadiusOfZeroBecomesTheShorterDistanceFromTheCentreAndStays)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 300, 100, 24));
    CTwirlFilter twirl;
    twirl.radius = 0.0f;
    ASSERT_TRUE(twirl.Apply(&image));
    EXPECT_FLOAT_EQ(twirl.radius, 50.0f);
    float sx = 0, sy = 0;
    // 51 pixels right of the centre lies outside: it stays.
    ASSERT_TRUE(twirl.MapPoint(201, 50, sx, sy));
    EXPECT_FLOAT_EQ(sx, 201.0f);
    ASSERT_TRUE(twirl.MapPoint(190, 50, sx, sy));
    EXPECT_NE(sx, 190.0f);

    CPinchFilter pinch;
    pinch.radius = 0.0f;
    ASSERT_TRUE(pinch.Apply(&image));
    EXPECT_FLOAT_EQ(pinch.radius, 50.0f);
    // The exact centre never moves.
    ASSERT_TRUE(pinch.MapPoint(150, 50, sx, sy));
    EXPECT_FLOAT_EQ(sx, 150.0f);
    EXPECT_FLOAT_EQ(sy, 50.0f);

    CWaterFilter water;
    water.radius = 0.0f;
    ASSERT_TRUE(water.Apply(&image));
    EXPECT_FLOAT_EQ(water.radius, 50.0f);
}

TEST(DisplacementFiltersTest, DegenerateCentresRadiiAndWavelengthsGiveFinitePoints)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 9, 7, 24));
    CTwirlFilter twirl;
    twirl.centreX = 0.0f; // radius 0 stays 0: nothing turns
    twirl.radius = 0.0f;
    CPinchFilter pinch;
    pinch.radius = -5.0f;
    pinch.amount = 40.0f;
    CWaterFilter water;
    water.wavelength = 0.0f;
    CTransformFilter* filters[] = {&twirl, &pinch, &water};
    for (CTransformFilter* filter : filters) {
        CImage copy(image, true, true);
        ASSERT_TRUE(filter->Apply(&copy));
        EXPECT_EQ(Difference(image, copy), "");
    }
}

TEST(DisplacementFiltersTest, DefaultEdgeModesRepeatTheEdgeForRippleMarbleAndDiffuse)
{
    CRandom random(1);
    EXPECT_EQ(CRippleFilter(random).edgeMode, 5);
    EXPECT_EQ(CMarbleFilter(random).edgeMode, 5);
    EXPECT_EQ(CDiffuseFilter(random).edgeMode, 5);
    EXPECT_EQ(CTwirlFilter().edgeMode, 2);
    EXPECT_EQ(CPinchFilter().edgeMode, 2);
    EXPECT_EQ(CWaterFilter().edgeMode, 2);
    EXPECT_EQ(CTwirlFilter().interpolation, 2);
}

// Sets the image's cancel flag when the transform reaches the given result
// row, as another thread would.
class CancellingTwirl : public CTwirlFilter
{
public:
    CancellingTwirl(CImage* image, int row) : m_image(image), m_row(row) {}
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override
    {
        if (y == m_row)
            m_image->SetCancelled(true);
        return CTwirlFilter::MapPoint(x, y, sourceX, sourceY);
    }

private:
    CImage* m_image;
    int m_row;
};

TEST(DisplacementFiltersTest, ACancelAtAnyRowAnswersFalseAndLeavesThePicture)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 8, 6, 24));
    CImage finished(source, true, true);
    ASSERT_TRUE(CTwirlFilter().Apply(&finished));
    // The rows run from the bottom (y = 5) up; a cancel during a row is seen
    // before the next one.
    for (int row = 1; row < 6; ++row) {
        CImage image(source, true, true);
        CancellingTwirl filter(&image, row);
        EXPECT_FALSE(filter.Apply(&image)) << row;
        image.SetCancelled(false);
        EXPECT_EQ(Difference(source, image), "") << row;
    }
    // A cancel during the last row comes too late: the run is whole.
    CImage image(source, true, true);
    CancellingTwirl filter(&image, 0);
    EXPECT_TRUE(filter.Apply(&image));
    EXPECT_EQ(Difference(finished, image), "");
}

TEST(DisplacementFiltersTest, OnePixelPalettePicturesAndEmptyImagesGetDefinedAnswers)
{
    CRandom random(4);
    CTwirlFilter twirl;
    CPinchFilter pinch;
    CWaterFilter water;
    CRippleFilter ripple(random);
    ripple.waveType = CRippleFilter::kNoise;
    CMarbleFilter marble(random);
    CDiffuseFilter diffuse(random);
    CTransformFilter* filters[] = {&twirl, &pinch, &water, &ripple, &marble, &diffuse};
    for (CTransformFilter* filter : filters) {
        CImage one;
        ASSERT_TRUE(MakePattern(one, 1, 1, 32, true));
        CImage source(one, true, true);
        EXPECT_TRUE(filter->Apply(&one));
        EXPECT_EQ(one.GetWidth(), 1);
        EXPECT_EQ(one.GetHeight(), 1);
        // Repeating the edge, a single pixel can only read itself.
        if (filter->edgeMode == 5) {
            EXPECT_EQ(Difference(source, one), "");
        }

        CImage palette;
        ASSERT_TRUE(MakePalettePattern(palette, 13, 7));
        EXPECT_TRUE(filter->Apply(&palette));
        EXPECT_EQ(palette.GetBitCount(), 8);
        EXPECT_EQ(palette.GetWidth(), 13);

        CImage empty;
        EXPECT_FALSE(filter->Apply(&empty));
        EXPECT_FALSE(filter->Apply(nullptr));
    }
}

} // namespace
