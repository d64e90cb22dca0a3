#include "base/core/Platform.h"

#include "image/color/PixelMapping.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PixelMappingTest, TablesMapToTheNearestCoordinate)
{
    struct Case
    {
        int source;
        int target;
    };
    for (const Case& c :
         {Case{200, 100}, Case{100, 200}, Case{7, 3}, Case{1, 1}, Case{5, 0}, Case{640, 641}}) {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
        CPixelMapping mapping;
        mapping.SetViewSize(SIZE{c.source, c.source});
        mapping.SetImageSize(SIZE{c.target, c.target});
        const int32_t* x = mapping.GetViewToImageX();
        const int32_t* y = mapping.GetViewToImageY();
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        for (int i = 0; i <= c.source; ++i) {
            int expected = static_cast<int>(static_cast<long long>(i) * c.target / c.source);
            expected = std::max(0, std::min(expected, c.target - 1));
            ASSERT_EQ(x[i], expected) << i;
            ASSERT_EQ(y[i], expected) << i;
        }
    }
}

TEST(PixelMappingTest, EachDirectionUsesItsOwnAxes)
{
    CPixelMapping mapping;
    EXPECT_TRUE(mapping.SetViewSize(SIZE{200, 30}));
    EXPECT_TRUE(mapping.SetImageSize(SIZE{100, 60}));
    const int32_t* v2ix = mapping.GetViewToImageX();
    ASSERT_NE(v2ix, nullptr);
    EXPECT_EQ(v2ix[0], 0);
    EXPECT_EQ(v2ix[51], 25);
    EXPECT_EQ(v2ix[200], 99);
    const int32_t* v2iy = mapping.GetViewToImageY();
    EXPECT_EQ(v2iy[15], 30);
    EXPECT_EQ(v2iy[30], 59);
    const int32_t* i2vx = mapping.GetImageToViewX();
    EXPECT_EQ(i2vx[50], 100);
    EXPECT_EQ(i2vx[100], 199);
    const int32_t* i2vy = mapping.GetImageToViewY();
    EXPECT_EQ(i2vy[3], 1);
    EXPECT_EQ(i2vy[60], 29);
    EXPECT_EQ(mapping.GetViewSize().cx, 200);
    EXPECT_EQ(mapping.GetImageSize().cy, 60);
}

TEST(PixelMappingTest, TablesAreCachedUntilASizeChanges)
{
    CPixelMapping mapping;
    mapping.SetViewSize(SIZE{50, 40});
    mapping.SetImageSize(SIZE{25, 20});
    const int32_t* first = mapping.GetViewToImageX();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mapping.GetViewToImageX(), first);
    EXPECT_FALSE(mapping.SetViewSize(SIZE{50, 40}));
    EXPECT_FALSE(mapping.SetImageSize(SIZE{25, 20}));
    EXPECT_EQ(mapping.GetViewToImageX(), first);

    EXPECT_TRUE(mapping.SetImageSize(SIZE{50, 20}));
    const int32_t* rebuilt = mapping.GetViewToImageX();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt[50], 49);
    EXPECT_EQ(rebuilt[10], 10);

    mapping.Reset();
    const int32_t* again = mapping.GetViewToImageX();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[10], 10);
}

TEST(PixelMappingTest, ZeroSourceBuildsNothing)
{
    CPixelMapping mapping;
    EXPECT_EQ(mapping.GetViewToImageX(), nullptr);
    mapping.SetImageSize(SIZE{10, 10});
    EXPECT_EQ(mapping.GetViewToImageY(), nullptr);
    EXPECT_NE(mapping.GetImageToViewX(), nullptr);
    mapping.SetViewSize(SIZE{-5, 0});
    EXPECT_EQ(mapping.GetViewToImageX(), nullptr);
    const int32_t* zeros = mapping.GetImageToViewY();
    ASSERT_NE(zeros, nullptr);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(zeros[i], 0);
}

} // namespace
