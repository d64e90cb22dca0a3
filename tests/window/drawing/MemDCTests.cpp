// Memory surfaces: creation and its refusals, copies, the pixel operations of
// the transitions with their exact rounding, rotations, and the cached and
// paint buffers. Pixels are read back exactly from the surfaces' own rows.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "window/drawing/CachedDC.h"
#include "window/drawing/MemDC.h"
#include "window/drawing/PaintBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every pixel of the surface distinct: blue and green from x, red from y.
uint32_t Pattern(int x, int y)
{
    return static_cast<uint32_t>((x & 0xFF) | (((x >> 8) & 0xFF) << 8) | ((y & 0xFF) << 16));
}

void FillPattern(CMemDC& surface)
{
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            surface.SetPixel(x, y, Pattern(x, y));
    }
}

void FillSolid(CMemDC& surface, uint32_t color)
{
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            surface.SetPixel(x, y, color);
    }
}

uint32_t Grey(int value)
{
    return 0xFF000000u | static_cast<uint32_t>(value * 0x010101);
}

TEST(MemDCCreate, BuildsATopDown24BitSurfaceWithRowsPaddedToFourBytes)
{
    struct Case
    {
        int width;
        int stride;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {7, 24}};
    for (const Case& c : cases) {
        CMemDC surface;
        ASSERT_EQ(surface.Create(c.width, 3), 1) << c.width;
        EXPECT_EQ(surface.GetStride(), c.stride) << c.width;
        EXPECT_EQ(surface.GetWidth(), c.width);
        EXPECT_EQ(surface.GetHeight(), 3);
        EXPECT_EQ(surface.GetHeader().biHeight, -3);
        EXPECT_EQ(surface.GetHeader().biBitCount, 24);
        EXPECT_EQ(surface.GetHeader().biSizeImage, static_cast<DWORD>(c.stride * 3));
    }
}

TEST(MemDCCreate, RefusesEmptyNegativeAndOversizedSurfacesAndKeepsTheEarlierOne)
{
    struct Case
    {
        int width;
        int height;
    } cases[] = {
        {0, 5},         {5, 0},       {-1, 5},
        {5, -1},        {INT_MIN, 1}, {40000, 40000}, // 4.8 GB: the byte count wraps in 32 bits
        {1, 600000000},                               // stride 4 times the height passes INT_MAX
        {715827883, 1},                               // the stride alone passes INT_MAX
    };
    for (const Case& c : cases) {
        CMemDC surface;
        ASSERT_EQ(surface.Create(4, 2), 1);
        surface.SetPixel(3, 1, 0x123456);
        EXPECT_EQ(surface.Create(c.width, c.height), 0) << c.width << " x " << c.height;
        ASSERT_TRUE(surface.IsValid());
        EXPECT_EQ(surface.GetWidth(), 4);
        EXPECT_EQ(surface.GetHeight(), 2);
        EXPECT_EQ(surface.GetPixel(3, 1), 0xFF123456u);
    }
}

TEST(MemDCCreate, PixelsWrittenDirectlyAndByGdiMeet)
{
    CMemDC surface;
    ASSERT_EQ(surface.Create(5, 4), 1);
    surface.SetPixel(2, 1, 0xAABBCC);
    EXPECT_EQ(::GetPixel(surface, 2, 1), RGB(0xAA, 0xBB, 0xCC));
    ::SetPixel(surface, 4, 3, RGB(1, 2, 3));
    GdiFlush();
    EXPECT_EQ(surface.GetPixel(4, 3), 0xFF010203u);
    const BYTE* p = surface.GetPixelPtr(2, 1);
    EXPECT_EQ(p[0], 0xCC);
    EXPECT_EQ(p[2], 0xAA);
}

TEST(MemDCCopies, CreateCopyDuplicatesPixelsAndStandsAlone)
{
    CMemDC source;
    ASSERT_EQ(source.Create(9, 5), 1);
    FillPattern(source);
    CMemDC copy;
    ASSERT_EQ(copy.CreateCopy(source), 1);
    ASSERT_EQ(copy.GetWidth(), 9);
    ASSERT_EQ(copy.GetHeight(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(copy.GetPixel(x, y), Pattern(x, y) | 0xFF000000u);
    }
    source.SetPixel(0, 0, 0xFFFFFF);
    EXPECT_EQ(copy.GetPixel(0, 0), Pattern(0, 0) | 0xFF000000u);

    CMemDC empty;
    EXPECT_EQ(copy.CreateCopy(empty), 0);
    EXPECT_TRUE(copy.IsValid());
}

TEST(MemDCCopies, CreateFromRectTakesThePartInsideTheSource)
{
    CMemDC source;
    ASSERT_EQ(source.Create(10, 8), 1);
    FillPattern(source);
    struct Case
    {
        RECT rect;
        RECT expected;
    } cases[] = {
        {{2, 3, 6, 5}, {2, 3, 6, 5}},
        {{-4, -2, 3, 2}, {0, 0, 3, 2}},
        {{7, 6, 20, 20}, {7, 6, 10, 8}},
    };
    for (const Case& c : cases) {
        CMemDC part;
        ASSERT_EQ(part.CreateFromRect(source, c.rect), 1);
        ASSERT_EQ(part.GetWidth(), c.expected.right - c.expected.left);
        ASSERT_EQ(part.GetHeight(), c.expected.bottom - c.expected.top);
        for (int y = 0; y < part.GetHeight(); ++y) {
            for (int x = 0; x < part.GetWidth(); ++x)
                ASSERT_EQ(part.GetPixel(x, y),
                          Pattern(x + c.expected.left, y + c.expected.top) | 0xFF000000u);
        }
    }
}

TEST(MemDCCopies, CreateFromRectWhollyOutsideTheSourceKeepsTheCurrentSurface)
{
    CMemDC source;
    ASSERT_EQ(source.Create(10, 8), 1);
    const RECT outside[] = {{10, 0, 20, 8}, {-5, -5, 0, 0}, {3, 8, 5, 12}, {4, 4, 4, 6}};
    for (const RECT& rect : outside) {
        CMemDC part;
        ASSERT_EQ(part.Create(3, 3), 1);
        part.SetPixel(1, 1, 0x445566);
        EXPECT_EQ(part.CreateFromRect(source, rect), 0);
        EXPECT_EQ(part.GetWidth(), 3);
        EXPECT_EQ(part.GetPixel(1, 1), 0xFF445566u);
    }
}

TEST(MemDCCopies, TakeOverMovesTheSurfaceAndAnEmptyOneEmpties)
{
    CMemDC first, second;
    ASSERT_EQ(first.Create(6, 2), 1);
    first.SetPixel(5, 1, 0x010203);
    HBITMAP bitmap = first.GetBitmap();
    ASSERT_EQ(second.Create(3, 3), 1);
    EXPECT_EQ(second.TakeOver(first), 1);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.GetDC(), nullptr);
    EXPECT_EQ(second.GetBitmap(), bitmap);
    EXPECT_EQ(second.GetPixel(5, 1), 0xFF010203u);

    CMemDC empty;
    EXPECT_EQ(second.TakeOver(empty), 1);
    EXPECT_FALSE(second.IsValid());
}

TEST(MemDCCopies, CopyToGlobalHoldsThePackedDib)
{
    CMemDC surface;
    EXPECT_EQ(surface.CopyToGlobal(), nullptr);
    ASSERT_EQ(surface.Create(3, 2), 1);
    FillPattern(surface);
    CGlobalMemory block(surface.CopyToGlobal());
    ASSERT_TRUE(block);
    ASSERT_EQ(GlobalSize(block), sizeof(BITMAPINFOHEADER) + 12u * 2);
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(block));
    ASSERT_NE(data, nullptr);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, -2);
    EXPECT_EQ(std::memcmp(data + sizeof(BITMAPINFOHEADER), surface.GetRowPtr(0), 24), 0);
    GlobalUnlock(block);
}

TEST(MemDCGeometry, FlipsMirrorRowsOrColumns)
{
    for (bool vertical : {false, true}) {
        CMemDC surface;
        ASSERT_EQ(surface.Create(5, 3), 1);
        FillPattern(surface);
        ASSERT_EQ(surface.Flip(vertical), 1);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const uint32_t expected = vertical ? Pattern(x, 2 - y) : Pattern(4 - x, y);
                ASSERT_EQ(surface.GetPixel(x, y) & 0xFFFFFF, expected) << vertical << " " << x << "," << y;
            }
        }
    }
}

TEST(MemDCGeometry, RotatesByQuarterTurnsAcrossTileBorders)
{
    // 130 x 70 crosses the 64-pixel tiles in both directions.
    const int W = 130, H = 70;
    struct Case
    {
        int angle;
        bool swapsSides;
    } cases[] = {{90, true}, {180, false}, {270, true}};
    for (const Case& c : cases) {
        CMemDC surface;
        ASSERT_EQ(surface.Create(W, H), 1);
        FillPattern(surface);
        ASSERT_EQ(surface.Rotate(c.angle), 1);
        ASSERT_EQ(surface.GetWidth(), c.swapsSides ? H : W);
        ASSERT_EQ(surface.GetHeight(), c.swapsSides ? W : H);
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                uint32_t expected = 0;
                if (c.angle == 90)
                    expected = Pattern(y, H - 1 - x);
                else if (c.angle == 180)
                    expected = Pattern(W - 1 - x, H - 1 - y);
                else
                    expected = Pattern(W - 1 - y, x);
                ASSERT_EQ(surface.GetPixel(x, y) & 0xFFFFFF, expected) << c.angle << ": " << x << "," << y;
            }
        }
    }
}

TEST(MemDCGeometry, RotatingTwoPixelsClockwisePutsTheFirstOnTop)
{
    CMemDC surface;
    ASSERT_EQ(surface.Create(2, 1), 1);
    surface.SetPixel(0, 0, 0x111111);
    surface.SetPixel(1, 0, 0x222222);
    ASSERT_EQ(surface.Rotate(90), 1);
    ASSERT_EQ(surface.GetWidth(), 1);
    ASSERT_EQ(surface.GetHeight(), 2);
    EXPECT_EQ(surface.GetPixel(0, 0), 0xFF111111u);
    EXPECT_EQ(surface.GetPixel(0, 1), 0xFF222222u);
}

TEST(MemDCGeometry, OtherAnglesAreRefusedAndZeroChangesNothing)
{
    CMemDC surface;
    ASSERT_EQ(surface.Create(4, 3), 1);
    FillPattern(surface);
    HBITMAP bitmap = surface.GetBitmap();
    EXPECT_EQ(surface.Rotate(0), 1);
    for (int angle : {45, -90, 360, 91}) {
        EXPECT_EQ(surface.Rotate(angle), 0) << angle;
        EXPECT_EQ(surface.GetBitmap(), bitmap);
        EXPECT_EQ(surface.GetWidth(), 4);
        EXPECT_EQ(surface.GetPixel(3, 2) & 0xFFFFFF, Pattern(3, 2));
    }
}

TEST(MemDCGeometry, ResizePicksTheNearestPixel)
{
    CMemDC surface;
    ASSERT_EQ(surface.Create(4, 2), 1);
    FillPattern(surface);
    ASSERT_EQ(surface.Resize(8, 3), 1);
    ASSERT_EQ(surface.GetWidth(), 8);
    ASSERT_EQ(surface.GetHeight(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(surface.GetPixel(x, y) & 0xFFFFFF, Pattern(x / 2, y * 2 / 3)) << x << "," << y;
    }
    EXPECT_EQ(surface.Resize(0, 3), 0);
    EXPECT_EQ(surface.Resize(8, 3), 1);
    EXPECT_EQ(surface.GetWidth(), 8);
}

TEST(MemDCGeometry, ResizeNeverReadsPastTheLastSourceColumn)
{
    // At this width the single-precision ratio times the last column rounds up
    // to the source width itself, one column past the end of the row.
    const int width = 16777117;
    CMemDC surface;
    ASSERT_EQ(surface.Create(1, 1), 1);
    surface.SetPixel(0, 0, 0x3366CC);
    ASSERT_EQ(surface.Resize(width, 1), 1);
    for (int x : {0, width / 2, width - 2, width - 1})
        EXPECT_EQ(surface.GetPixel(x, 0), 0xFF3366CCu) << x;
}

class MemDCBlend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_white.Create(300, 20), 1);
        ASSERT_EQ(m_black.Create(300, 20), 1);
        ASSERT_EQ(m_out.Create(300, 20), 1);
        FillSolid(m_white, 0xFFFFFF);
        FillSolid(m_black, 0x000000);
        FillSolid(m_out, 0x0000FF);
    }
    // The channel a weight gives between white A and black B.
    static uint32_t Mixed(int weight)
    {
        if (weight <= 0)
            return Grey(0);
        if (weight >= 255)
            return Grey(255);
        return Grey((255 * weight) >> 8);
    }

    CMemDC m_white, m_black, m_out;
};

TEST_F(MemDCBlend, UniformWeightsCopyAtTheEndsAndShiftByEightBetween)
{
    struct Case
    {
        int weight;
        int channel;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {128, 127}, {254, 253}, {255, 255}, {-3, 0}, {300, 255}};
    for (const Case& c : cases) {
        const RECT area{10, 2, 20, 6};
        ASSERT_EQ(m_out.BlendUniform(m_white, m_black, area, POINT{0, 0}, POINT{100, 10}, c.weight), 1);
        EXPECT_EQ(m_out.GetPixel(100, 10), Grey(c.channel)) << c.weight;
        EXPECT_EQ(m_out.GetPixel(109, 13), Grey(c.channel)) << c.weight;
        EXPECT_EQ(m_out.GetPixel(110, 13), 0xFF0000FFu) << "outside the area";
    }
}

TEST_F(MemDCBlend, EmptyOrOutsideAreasAnswerZeroAndWriteNothing)
{
    struct Case
    {
        RECT area;
        POINT b;
        POINT destination;
    } cases[] = {
        {{5, 5, 5, 9}, {0, 0}, {0, 0}},     // no width
        {{5, 9, 8, 5}, {0, 0}, {0, 0}},     // inverted
        {{290, 0, 310, 5}, {0, 0}, {0, 0}}, // past A's right edge
        {{0, 0, 10, 10}, {295, 0}, {0, 0}}, // past B's right edge
        {{0, 0, 10, 10}, {0, 0}, {0, 15}},  // past the destination's bottom
        {{0, 0, 10, 10}, {-1, 0}, {0, 0}},  // before B's left edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_out.BlendUniform(m_white, m_black, c.area, c.b, c.destination, 128), 0);
        EXPECT_EQ(m_out.BlendGradient(m_white, m_black, c.area, POINT{0, 0}, c.b, c.destination, POINT{1, 0},
                                      SIZE{10, 10}, false),
                  0);
        EXPECT_EQ(m_out.BlendGradient(m_white, m_black, c.area, POINT{0, 0}, c.b, c.destination, POINT{1, 1},
                                      SIZE{10, 10}, false),
                  0);
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(m_out.GetPixel(x, y), 0xFF0000FFu);
    }
}

TEST_F(MemDCBlend, LinearWeightsClimbOnePerColumnOverAnExtentOf255)
{
    CPixelTables tables;
    const RECT area{0, 0, 255, 2};
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0}, POINT{1, 0},
                                  SIZE{255, 0}, false, &tables),
              1);
    for (int x = 0; x < 255; ++x)
        ASSERT_EQ(m_out.GetPixel(x, 1), Mixed(x)) << x;
    // A negative direction runs the weights from the right edge.
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0}, POINT{-1, 0},
                                  SIZE{255, 0}, false, &tables),
              1);
    for (int x = 0; x < 255; ++x)
        ASSERT_EQ(m_out.GetPixel(x, 1), Mixed(254 - x)) << x;
}

TEST_F(MemDCBlend, LinearRowWeightsFollowTheVerticalDirection)
{
    const RECT area{0, 0, 3, 20};
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 5}, POINT{0, 0}, POINT{0, 0}, POINT{0, 1},
                                  SIZE{0, 40}, false),
              1);
    for (int y = 0; y < 20; ++y)
        ASSERT_EQ(m_out.GetPixel(1, y), Mixed(std::min((y + 5) * 255 / 40, 255))) << y;
}

TEST_F(MemDCBlend, ZeroExtentsGiveTheAxisItsFullWeight)
{
    // Divided by the extent these fault; the wipe along such an axis is done.
    struct Case
    {
        POINT direction;
        SIZE extent;
    } cases[] = {{{1, 0}, {0, 0}}, {{-1, 0}, {-5, 0}}, {{0, 1}, {7, 0}},
                 {{1, 1}, {0, 0}}, {{1, 1}, {0, 50}},  {{-1, 1}, {-2, 40}}};
    for (const Case& c : cases) {
        FillSolid(m_out, 0x0000FF);
        const RECT area{0, 0, 30, 10};
        ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0},
                                      c.direction, c.extent, false),
                  1);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(m_out.GetPixel(x, y), Grey(255))
                    << c.direction.x << "," << c.direction.y << " at " << x << "," << y;
        }
    }
}

TEST_F(MemDCBlend, NegativeOffsetsHoldTheWeightAtZero)
{
    const RECT area{0, 0, 40, 1};
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{-10, 0}, POINT{0, 0}, POINT{0, 0},
                                  POINT{1, 0}, SIZE{255, 0}, false),
              1);
    for (int x = 0; x < 40; ++x)
        ASSERT_EQ(m_out.GetPixel(x, 0), Mixed(x < 10 ? 0 : x - 10)) << x;

    // The elliptical wipe holds negative column and row values at 0 as well.
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, RECT{0, 0, 10, 10}, POINT{-20, -20}, POINT{0, 0},
                                  POINT{0, 0}, POINT{1, 1}, SIZE{100, 100}, false),
              1);
    EXPECT_EQ(m_out.GetPixel(9, 9), Grey(0));
}

TEST_F(MemDCBlend, EllipticalWeightsGrowWithTheDistanceFromTheCorner)
{
    const RECT area{0, 0, 20, 20};
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0}, POINT{1, 1},
                                  SIZE{10, 10}, false),
              1);
    EXPECT_EQ(m_out.GetPixel(0, 0), Grey(0));     // the corner: all B
    EXPECT_EQ(m_out.GetPixel(19, 19), Grey(255)); // past the extent: all A
    EXPECT_EQ(m_out.GetPixel(10, 0), Grey(255));  // distance exactly 255
    EXPECT_EQ(m_out.GetPixel(0, 4), Mixed(102));  // 255 * 4 / 10
    EXPECT_EQ(m_out.GetPixel(6, 8), Grey(255));   // 255 * sqrt(0.36 + 0.64)
    // Inverted the weight falls from the far corner instead.
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0}, POINT{1, 1},
                                  SIZE{10, 10}, true),
              1);
    EXPECT_EQ(m_out.GetPixel(0, 0), Grey(0)); // v = 10 on both axes: distance above 255
    EXPECT_EQ(m_out.GetPixel(10, 10), Grey(255));
    EXPECT_EQ(m_out.GetPixel(10, 6), Mixed(153)); // v = (0, 4): 255 - 102
}

TEST_F(MemDCBlend, EllipticalExtentsAbove46340DoNotOverflow)
{
    // The squares of these extents do not fit in 32 bits.
    const RECT area{0, 0, 4, 4};
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0}, POINT{1, 1},
                                  SIZE{50000, 60000}, false),
              1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(m_out.GetPixel(x, y), Grey(0)) << x << "," << y;
    }
    ASSERT_EQ(m_out.BlendGradient(m_white, m_black, area, POINT{70000, 0}, POINT{0, 0}, POINT{0, 0},
                                  POINT{1, 1}, SIZE{60000, 60000}, false),
              1);
    EXPECT_EQ(m_out.GetPixel(0, 0), Grey(255));
}

TEST(MemDCStretch, NearestNeighbourWithReusedTables)
{
    CMemDC source, target;
    ASSERT_EQ(source.Create(6, 4), 1);
    ASSERT_EQ(target.Create(12, 12), 1);
    FillPattern(source);
    FillSolid(target, 0x0000FF);
    CPixelTables tables;
    // The source area (1, 1)-(4, 3) doubled into (2, 2)-(8, 6).
    ASSERT_EQ(target.StretchNearest(source, RECT{2, 2, 8, 6}, RECT{1, 1, 4, 3}, &tables), 1);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 8; ++x)
            ASSERT_EQ(target.GetPixel(x, y) & 0xFFFFFF, Pattern(1 + (x - 2) / 2, 1 + (y - 2) / 2))
                << x << "," << y;
    }
    EXPECT_EQ(target.GetPixel(8, 2), 0xFF0000FFu);
    // Shrinking with the same tables: 6 columns into 4.
    ASSERT_EQ(target.StretchNearest(source, RECT{0, 8, 4, 9}, RECT{0, 0, 6, 1}, &tables), 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(target.GetPixel(x, 8) & 0xFFFFFF, Pattern(x * 6 / 4, 0));

    EXPECT_EQ(target.StretchNearest(source, RECT{3, 3, 3, 5}, RECT{0, 0, 2, 2}), 0);
    EXPECT_EQ(target.StretchNearest(source, RECT{0, 0, 2, 2}, RECT{5, 0, 8, 2}), 0);
}

TEST(CachedDC, OnlyGrowsAndRecordsTheSizeInUse)
{
    CCachedDC cached;
    ASSERT_EQ(cached.Create(200, 150), 1);
    HBITMAP first = cached.GetBitmap();
    ASSERT_EQ(cached.Create(100, 100), 1);
    EXPECT_EQ(cached.GetBitmap(), first);
    EXPECT_EQ(cached.GetWidth(), 200);
    EXPECT_EQ(cached.GetHeight(), 150);
    EXPECT_EQ(cached.GetUsedWidth(), 100);
    EXPECT_EQ(cached.GetUsedHeight(), 100);
    ASSERT_EQ(cached.Create(300, 100), 1);
    EXPECT_EQ(cached.GetWidth(), 300);
    EXPECT_EQ(cached.GetHeight(), 100);
    EXPECT_EQ(cached.GetUsedWidth(), 300);
    EXPECT_EQ(cached.Create(0, 50), 0);
    EXPECT_EQ(cached.GetUsedWidth(), 300);
}

TEST(PaintBuffer, DrawsInTheTargetsCoordinatesAndBlitsBackOnce)
{
    test::Canvas canvas(60, 40, 24, 0x102030);
    CPaintBuffer buffer;
    buffer.Init(false);
    const RECT area{10, 5, 40, 25};
    ASSERT_EQ(buffer.Begin(canvas.Dc(), area), 1);
    // The target's content came along.
    EXPECT_EQ(::GetPixel(buffer, 10, 5), RGB(0x10, 0x20, 0x30));
    const RECT inner{20, 10, 30, 20};
    CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(200, 100, 50)));
    FillRect(buffer, &inner, brush);
    EXPECT_EQ(canvas.At(25, 15), 0x102030u) << "nothing reaches the target before the blit";
    ASSERT_EQ(buffer.BlitTo(canvas.Dc()), 1);
    EXPECT_EQ(canvas.At(20, 10), 0xC86432u);
    EXPECT_EQ(canvas.At(29, 19), 0xC86432u);
    EXPECT_EQ(canvas.At(30, 19), 0x102030u);
    EXPECT_EQ(buffer.Begin(nullptr, area), 0);
    EXPECT_EQ(buffer.BlitTo(nullptr), 0);
}

TEST(PaintBuffer, ReplacesItsBitmapByTheSizeRule)
{
    test::Canvas canvas(400, 300, 24);
    struct Step
    {
        SIZE area;
        SIZE bitmap;
    };
    struct Case
    {
        bool exact;
        Step steps[4];
    } cases[] = {
        // Only a larger area grows the bitmap.
        {false,
         {{{100, 50}, {100, 50}},
          {{300, 200}, {300, 200}},
          {{300, 100}, {300, 200}},
          {{50, 50}, {300, 200}}}},
        // Exact: one side the same keeps it, both sides different replace it.
        {true,
         {{{300, 200}, {300, 200}},
          {{300, 100}, {300, 200}},
          {{100, 200}, {300, 200}},
          {{200, 100}, {200, 100}}}},
    };
    for (const Case& c : cases) {
        CPaintBuffer buffer;
        buffer.Init(c.exact);
        for (const Step& step : c.steps) {
            ASSERT_EQ(buffer.Begin(canvas.Dc(), RECT{0, 0, step.area.cx, step.area.cy}), 1);
            EXPECT_EQ(buffer.GetBitmapSize().cx, step.bitmap.cx) << c.exact << " " << step.area.cx;
            EXPECT_EQ(buffer.GetBitmapSize().cy, step.bitmap.cy) << c.exact << " " << step.area.cy;
        }
    }
}

} // namespace
