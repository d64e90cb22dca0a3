#include "base/core/Platform.h"

#include "plugins/Paint/surface/CachedSurface.h"

#include <gtest/gtest.h>

namespace paint_cached_surface_tests {

TEST(PaintCachedSurface, StartsEmptyWithNothingInUse)
{
    paint::CCachedSurface surface;
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetUsedWidth(), 0);
    EXPECT_EQ(surface.GetUsedHeight(), 0);
}

TEST(PaintCachedSurface, ASmallerRequestKeepsTheLargerPixels)
{
    paint::CCachedSurface surface;
    ASSERT_TRUE(surface.Ensure(100, 50));
    ASSERT_TRUE(surface.FillAll(0xFF112233u));
    const BYTE* bits = surface.GetBits();
    ASSERT_TRUE(surface.Ensure(40, 20));
    EXPECT_EQ(surface.GetBits(), bits);
    EXPECT_EQ(surface.GetWidth(), 100);
    EXPECT_EQ(surface.GetHeight(), 50);
    EXPECT_EQ(surface.GetUsedWidth(), 40);
    EXPECT_EQ(surface.GetUsedHeight(), 20);
    EXPECT_EQ(surface.GetPixelAt(99, 49), 0xFF112233u);
    // Back up to the full size: still nothing allocated.
    ASSERT_TRUE(surface.Ensure(100, 50));
    EXPECT_EQ(surface.GetBits(), bits);
    EXPECT_EQ(surface.GetUsedWidth(), 100);
}

TEST(PaintCachedSurface, ARequestLargerInEitherDirectionMakesExactlyThatSize)
{
    const struct
    {
        int width;
        int height;
    } cases[] = {{120, 10}, {10, 60}, {101, 51}};
    for (const auto& c : cases) {
        paint::CCachedSurface surface;
        ASSERT_TRUE(surface.Ensure(100, 50));
        ASSERT_TRUE(surface.FillAll(0xFF112233u));
        ASSERT_TRUE(surface.Ensure(c.width, c.height));
        EXPECT_EQ(surface.GetWidth(), c.width);
        EXPECT_EQ(surface.GetHeight(), c.height);
        EXPECT_EQ(surface.GetBitCount(), 32);
        EXPECT_EQ(surface.GetUsedWidth(), c.width);
        EXPECT_EQ(surface.GetUsedHeight(), c.height);
        EXPECT_EQ(surface.GetPixelAt(0, 0), 0u) << "a new buffer starts transparent";
    }
}

TEST(PaintCachedSurface, NoSizeIsRefusedAndKeepsTheBuffer)
{
    paint::CCachedSurface surface;
    ASSERT_TRUE(surface.Ensure(8, 8));
    EXPECT_FALSE(surface.Ensure(0, 4));
    EXPECT_FALSE(surface.Ensure(4, -1));
    EXPECT_EQ(surface.GetWidth(), 8);
    EXPECT_EQ(surface.GetUsedWidth(), 8);
}

} // namespace paint_cached_surface_tests
