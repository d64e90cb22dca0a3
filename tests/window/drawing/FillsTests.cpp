// Fills and frames drawn on memory DCs and read back pixel by pixel.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "support/TestCanvas.h"
#include "window/drawing/Fills.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kBack = 0x0000FF; // blue in the canvas's byte order

// A map of the canvas: '.' for the background, '#' for anything else.
std::string Map(const test::Canvas& canvas)
{
    std::string map;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x)
            map += canvas.At(x, y) == kBack ? '.' : '#';
        map += '\n';
    }
    return map;
}

TEST(Fills, SolidRectFillsExactlyTheRectangle)
{
    test::Canvas canvas(8, 6, 32, kBack);
    FillSolidRect(canvas.Dc(), RECT{2, 1, 5, 4}, RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(2, 1), 0x0A141Eu);
    EXPECT_EQ(canvas.At(4, 3), 0x0A141Eu);
    EXPECT_EQ(canvas.At(5, 3), kBack);
    EXPECT_EQ(canvas.At(4, 4), kBack);
    EXPECT_EQ(GetBkColor(canvas.Dc()), RGB(10, 20, 30));
}

TEST(Fills, ThreeDFrameStripsByThickness)
{
    test::Canvas canvas(8, 7, 32, kBack);
    const COLORREF light = RGB(255, 255, 255), dark = RGB(0, 0, 0);
    Draw3dRect(canvas.Dc(), RECT{1, 1, 7, 6}, light, dark, 2);
    const char* expected = "........\n"
                           ".LLLLDD.\n"
                           ".LLLLDD.\n"
                           ".LL..DD.\n"
                           ".DDDDDD.\n"
                           ".DDDDDD.\n"
                           "........\n";
    std::string map;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            map += pixel == kBack ? '.' : pixel == 0xFFFFFF ? 'L' : pixel == 0 ? 'D' : '?';
        }
        map += '\n';
    }
    EXPECT_EQ(map, expected);
}

TEST(Fills, RectFrameLeavesTheInnerRectangle)
{
    test::Canvas canvas(7, 6, 32, kBack);
    CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 0)));
    FillRectFrame(canvas.Dc(), brush, RECT{1, 1, 6, 5}, RECT{2, 2, 4, 3});
    EXPECT_EQ(Map(canvas), ".......\n"
                           ".#####.\n"
                           ".#..##.\n"
                           ".#####.\n"
                           ".#####.\n"
                           ".......\n");
    test::Canvas whole(4, 3, 32, kBack);
    FillRectFrame(whole.Dc(), brush, RECT{0, 0, 3, 2}, RECT{1, 1, 1, 1});
    EXPECT_EQ(Map(whole), "###.\n###.\n....\n");
}

TEST(Fills, RectExcludingLeavesTheListedRectanglesAndNoClipRegion)
{
    test::Canvas canvas(8, 4, 32, kBack);
    CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 0)));
    const RECT holes[] = {{1, 1, 3, 3}, {5, 0, 6, 2}};
    FillRectExcluding(canvas.Dc(), RECT{0, 0, 7, 4}, brush, holes, 2);
    EXPECT_EQ(Map(canvas), "#####.#.\n"
                           "#..##.#.\n"
                           "#..####.\n"
                           "#######.\n");
    CGdiObject<HRGN> probe(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(canvas.Dc(), probe), 0) << "no clip region is left behind";
    // No list, or a count below one, fills everything.
    test::Canvas plain(3, 2, 32, kBack);
    FillRectExcluding(plain.Dc(), RECT{0, 0, 3, 2}, brush, holes, 0);
    EXPECT_EQ(Map(plain), "###\n###\n");
}

TEST(Fills, DropDownArrowIsADownwardTriangleOfSevenFiveThreeAndOnePixels)
{
    test::Canvas canvas(11, 8, 32, kBack);
    DrawDropDownArrow(canvas.Dc(), RECT{0, 0, 11, 8});
    EXPECT_EQ(Map(canvas), "...........\n"
                           "...........\n"
                           "..#######..\n"
                           "...#####...\n"
                           "....###....\n"
                           ".....#.....\n"
                           "...........\n"
                           "...........\n");
}

TEST(Fills, ShadowFrameIsOnePixelOfTheShadowColour)
{
    test::Canvas canvas(6, 5, 32, kBack);
    DrawShadowFrame(canvas.Dc(), RECT{1, 1, 5, 4});
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const uint32_t expected = GetBValue(shadow) | (GetGValue(shadow) << 8) | (GetRValue(shadow) << 16);
    EXPECT_EQ(canvas.At(1, 1), expected);
    EXPECT_EQ(canvas.At(4, 3), expected);
    EXPECT_EQ(canvas.At(2, 2), kBack) << "the stock null brush leaves the inside";
    EXPECT_EQ(canvas.At(5, 4), kBack);
}

TEST(FillCheckerboard, BlendsTheColourOverFourPixelSquares)
{
    struct Case
    {
        uint32_t color;
        uint32_t overGrey;  // (r ^ c) bit 2 clear
        uint32_t overWhite; // bit 2 set
    } cases[] = {
        {0x00123456, 0xFFEFEFEF, 0xFFFFFFFF}, // transparent: the bare checkerboard
        {0xFF123456, 0xFF123456, 0xFF123456}, // opaque: the colour exactly
        // alpha 128: a = 129; (129 * c + g * 127) >> 8
        {0x80000000, 0xFF767676, 0xFF7E7E7E},
    };
    for (const Case& c : cases) {
        CImage image(9, 9, 32);
        ASSERT_TRUE(image.IsValid());
        ASSERT_TRUE(FillCheckerboard(image, c.color));
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                uint32_t pixel = 0;
                std::memcpy(&pixel, image.GetPixelAddress(column, row), 4);
                ASSERT_EQ(pixel, ((row ^ column) & 4) ? c.overWhite : c.overGrey)
                    << std::hex << c.color << " at " << column << "," << row;
            }
        }
    }
    CImage grey(4, 4, 24);
    EXPECT_FALSE(FillCheckerboard(grey, 0xFF000000));
    CImage empty;
    EXPECT_FALSE(FillCheckerboard(empty, 0xFF000000));
}

} // namespace
