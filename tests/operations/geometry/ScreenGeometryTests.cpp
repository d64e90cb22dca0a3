#include "base/core/Platform.h"

#include "operations/geometry/ScreenGeometry.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(GetGestureDirection, TheLongerAxisWinsAndATieGoesVertical)
{
    struct Case
    {
        int dx, dy, direction;
    } cases[] = {
        {5, -5, kGestureUp},        {0, 0, kGestureNone},           {-7, 3, kGestureLeft},
        {9, 2, kGestureRight},      {1, 8, kGestureDown},           {-4, -4, kGestureUp},
        {INT_MIN, 0, kGestureLeft}, // no overflow in abs
        {0, INT_MIN, kGestureUp},   {INT_MAX, INT_MIN, kGestureUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGestureDirection(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}

TEST(MatchDirectionToSide, EachSideTakesItsAxisAndFlagsOneDirection)
{
    struct Case
    {
        int side, direction;
        bool applies, flag;
    } cases[] = {
        {1, 2, true, true},    {1, 4, true, false},  {1, 1, false, false}, {2, 4, true, true},
        {2, 2, true, false},   {3, 1, true, true},   {3, 3, true, false},  {3, 2, false, false},
        {4, 3, true, true},    {4, 1, true, false},  {0, 2, false, false}, {5, 1, false, false},
        {-1, 3, false, false}, {1, 0, false, false},
    };
    for (const Case& c : cases) {
        bool flag = !c.flag;
        const bool applies = MatchDirectionToSide(c.side, c.direction, flag);
        EXPECT_EQ(applies, c.applies) << c.side << "/" << c.direction;
        if (c.applies) {
            EXPECT_EQ(flag, c.flag) << c.side << "/" << c.direction;
        }
    }
}

TEST(CropToAspect, KeepsTheLargestCentredPartOfTheRatio)
{
    CImage image(1600, 1200, 24);
    // Rows 150 and 1049 (picture coordinates, top-down) carry markers.
    image.FillRect(0, 0, 1600, 1200, 0x000000);
    image.FillRect(0, 150, 1600, 151, 0x00FF00);
    image.FillRect(0, 1049, 1600, 1050, 0x0000FF);
    ASSERT_TRUE(CropToAspect(image, 16.0 / 9.0));
    EXPECT_EQ(image.GetWidth(), 1600);
    EXPECT_EQ(image.GetHeight(), 900);
    CImage copy(image, true, false);
    // The first and the last kept rows are the marked ones.
    CImage top, bottom;
    ASSERT_TRUE(copy.Crop(0, 0, 1, 1, &top));
    ASSERT_TRUE(copy.Crop(0, 899, 1, 900, &bottom));
    EXPECT_EQ(top.GetPixelColor(0, 0, false) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(bottom.GetPixelColor(0, 0, false) & 0xFFFFFF, 0x0000FFu);
}

TEST(CropToAspect, OddSizesKeepAtLeastOnePixel)
{
    struct Case
    {
        int width, height;
        double ratio;
        int keptWidth, keptHeight;
    } cases[] = {{1, 1, 16.0 / 9.0, 1, 1}, {1, 3, 1000.0, 1, 1}, {3, 1, 0.001, 1, 1}, {7, 5, 1.0, 5, 5}};
    for (const Case& c : cases) {
        CImage image(c.width, c.height, 24);
        EXPECT_TRUE(CropToAspect(image, c.ratio)) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetWidth(), c.keptWidth) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetHeight(), c.keptHeight) << c.width << "x" << c.height;
    }
}

TEST(CropToAspect, AnswersForEmptyImagesUnusableRatiosAndTheWholeImage)
{
    CImage empty;
    EXPECT_FALSE(CropToAspect(empty, 1.0));
    CImage image(40, 30, 24);
    EXPECT_FALSE(CropToAspect(image, 0.0));
    EXPECT_FALSE(CropToAspect(image, -2.0));
    EXPECT_TRUE(CropToAspect(image, 4.0 / 3.0));
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 30);
}

struct DesktopOf
{
    static inline SIZE size{800, 600};
    static inline bool available = true;
    static bool Read(SIZE& out)
    {
        out = size;
        return available;
    }
};

class DesktopFitTest : public ::testing::Test
{
protected:
    DesktopFitTest()
    {
        DesktopOf::size = SIZE{800, 600};
        DesktopOf::available = true;
        m_previous = SetDesktopSizeReader(&DesktopOf::Read);
    }
    ~DesktopFitTest() override { SetDesktopSizeReader(m_previous); }
    DesktopSizeReader m_previous = nullptr;
};

TEST_F(DesktopFitTest, ResizeToDesktopFitsWithTheAspectKeptAndEnlarges)
{
    CImage wide(200, 50, 24);
    EXPECT_EQ(ResizeToDesktop(wide), 0);
    EXPECT_EQ(wide.GetWidth(), 800);
    EXPECT_EQ(wide.GetHeight(), 200);
}

TEST_F(DesktopFitTest, FillDesktopCropsToTheDesktopsProportionsFirst)
{
    CImage wide(400, 100, 24);
    EXPECT_EQ(FillDesktop(wide), 0);
    // The crop keeps 133 of 133.3 columns; the desktop is filled all the
    // same, without bars.
    EXPECT_EQ(wide.GetWidth(), 800);
    EXPECT_EQ(wide.GetHeight(), 600);
    CImage small(64, 16, 24);
    DesktopOf::size = SIZE{320, 200};
    EXPECT_EQ(FillDesktop(small), 0);
    EXPECT_EQ(small.GetWidth(), 320);
    EXPECT_EQ(small.GetHeight(), 200);
    CImage empty;
    EXPECT_EQ(FillDesktop(empty), 0);
}

TEST_F(DesktopFitTest, ADesktopWithoutAUsableSizeFailsBoth)
{
    const SIZE sizes[] = {{0, 600}, {800, 0}, {-800, 600}};
    for (const SIZE& size : sizes) {
        DesktopOf::size = size;
        CImage image(20, 10, 24);
        EXPECT_EQ(ResizeToDesktop(image), -1);
        EXPECT_EQ(FillDesktop(image), -1);
        EXPECT_EQ(image.GetWidth(), 20);
    }
    DesktopOf::size = SIZE{800, 600};
    DesktopOf::available = false;
    CImage image(20, 10, 24);
    EXPECT_EQ(ResizeToDesktop(image), -1);
}

TEST(GetWorkArea, ThePrimaryWorkAreaAndAWindowsMonitorAreAnswered)
{
    RECT primary{};
    ASSERT_TRUE(GetWorkArea(nullptr, primary));
    EXPECT_GT(primary.right - primary.left, 0);
    RECT ofDesktop{};
    ASSERT_TRUE(GetWorkArea(GetDesktopWindow(), ofDesktop));
    EXPECT_GT(ofDesktop.bottom - ofDesktop.top, 0);
}

} // namespace
