#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/RedEyeCorrection.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace redeye_correction_tests {

using pupilite::CorrectRedEye;
using pupilite::GetCorrectionRect;
using pupilite::RemoveRedEye;

// A picture whose every pixel differs from its neighbours, so a pixel that
// moved, was skipped or was written twice shows.
void FillPattern(CImage& image)
{
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t blue = (x * 37 + row * 11) & 0xFF;
            const uint32_t green = (x * 13 + row * 29 + 50) & 0xFF;
            const uint32_t red = (200 + x * 7 + row * 3) & 0xFF;
            const uint32_t alpha = (x * 5 + row * 17 + 1) & 0xFF;
            image.SetPixelColor(x, row, blue | (green << 8) | (red << 16) | (alpha << 24), true);
        }
    }
}

void MakePatternImage(CImage& image, int width, int height, int bits)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    FillPattern(image);
}

std::vector<uint32_t> Pixels(const CImage& image)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < image.GetHeight(); ++row)
        for (int x = 0; x < image.GetWidth(); ++x)
            pixels.push_back(image.GetPixelColor(x, row, true));
    return pixels;
}

// Where each pixel is read: column x, storage row. The expected picture is
// worked out on a plain array, straight from the formulas: edges clamped as
// unsigned numbers, rows flipped, the system's own elliptic region deciding
// membership, single-precision weights and a truncated red.
std::vector<uint32_t> ExpectedAfter(const std::vector<uint32_t>& before, int width, int height, RECT rect)
{
    std::vector<uint32_t> after = before;
    const auto clamp = [](LONG v, int limit) {
        return static_cast<uint32_t>(v) >= static_cast<uint32_t>(limit) ? limit : static_cast<int>(v);
    };
    const int left = clamp(rect.left, width);
    const int right = clamp(rect.right, width);
    const int top = clamp(rect.top, height);
    const int bottom = clamp(rect.bottom, height);
    const int x0 = left, x1 = right, y0 = height - bottom, y1 = height - top;
    if (x0 >= x1 || y0 >= y1)
        return after;
    CGdiObject<HRGN> region(::CreateEllipticRgn(x0, y0, x1, y1));
    EXPECT_TRUE(static_cast<bool>(region));
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (x >= width || y >= height || !::PtInRegion(region.Get(), x, y))
                continue;
            uint32_t& pixel = after[static_cast<size_t>(y) * width + x];
            const int b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
            const float cx = (x0 + x1) * 0.5f;
            const float cy = (y0 + y1) * 0.5f;
            const float area = static_cast<float>((y1 - y0) * (x1 - x0));
            float w = 1.0f - 5.0f * ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / area;
            if (w < 0.0f)
                w = 0.0f;
            const float m = static_cast<float>(g < b ? g : b);
            const int red = static_cast<int>(static_cast<float>(r) * (1.0f - w) + m * w);
            pixel = (pixel & 0xFF00FFFFu) | (static_cast<uint32_t>(red) << 16);
        }
    }
    return after;
}

size_t CountDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i];
    return count;
}

struct SCorrectionCase
{
    const char* name;
    int width;
    int height;
    RECT rect;
};

// Rectangles given straight to CorrectRedEye, in picture coordinates.
const SCorrectionCase kCorrectionCases[] = {
    {"interior circle", 40, 30, {10, 5, 30, 25}},
    {"odd sizes", 41, 37, {3, 4, 20, 29}},
    {"wide flat ellipse, the weight circle overhangs it", 60, 20, {5, 8, 55, 12}},
    {"tall thin ellipse", 20, 60, {8, 5, 12, 55}},
    {"whole picture", 24, 18, {0, 0, 24, 18}},
    {"top-left corner", 30, 30, {0, 0, 12, 12}},
    {"bottom-right corner", 30, 30, {18, 18, 30, 30}},
    {"right and bottom past the picture are clamped", 30, 25, {20, 15, 45, 40}},
    {"huge right and bottom", 16, 16, {4, 4, 0x7FFFFFFF, 0x7FFFFFFF}},
    {"one pixel", 10, 10, {4, 4, 5, 5}},
    {"two by two", 10, 10, {4, 4, 6, 6}},
};

class RedEyeCorrectionDepthTest : public ::testing::TestWithParam<int>
{};

TEST_P(RedEyeCorrectionDepthTest, EveryPixelMatchesTheBlendComputedFromTheFormulas)
{
    for (const SCorrectionCase& c : kCorrectionCases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_NO_FATAL_FAILURE(MakePatternImage(image, c.width, c.height, GetParam()));
        const std::vector<uint32_t> before = Pixels(image);
        ASSERT_TRUE(CorrectRedEye(&image, c.rect));
        const std::vector<uint32_t> expected = ExpectedAfter(before, c.width, c.height, c.rect);
        EXPECT_EQ(Pixels(image), expected);
    }
}

TEST_P(RedEyeCorrectionDepthTest, TheCommandGrowsTheRectangleThenBlends)
{
    struct SCase
    {
        RECT eye;
        RECT grown;
    };
    const SCase cases[] = {
        {{10, 10, 20, 20}, {10, 9, 21, 20}},  {{0, 0, 8, 8}, {0, 0, 9, 8}},
        {{0, 1, 8, 8}, {0, 1, 9, 8}},         {{0, 2, 8, 8}, {0, 1, 9, 8}},
        {{30, 20, 40, 30}, {30, 19, 40, 30}}, {{5, 5, 39, 29}, {5, 4, 40, 29}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.eye.left << "," << c.eye.top << "," << c.eye.right << "," << c.eye.bottom);
        CImage image;
        ASSERT_NO_FATAL_FAILURE(MakePatternImage(image, 40, 30, GetParam()));
        const std::vector<uint32_t> before = Pixels(image);
        ASSERT_TRUE(RemoveRedEye(&image, c.eye));
        EXPECT_EQ(Pixels(image), ExpectedAfter(before, 40, 30, c.grown));
        EXPECT_GT(CountDifferences(Pixels(image), before), 0u);
    }
}

TEST_P(RedEyeCorrectionDepthTest, ASecondPassBlendsTheCorrectedPixelsAgain)
{
    const RECT rect = {6, 6, 26, 22};
    CImage image;
    ASSERT_NO_FATAL_FAILURE(MakePatternImage(image, 32, 28, GetParam()));
    const std::vector<uint32_t> before = Pixels(image);
    ASSERT_TRUE(CorrectRedEye(&image, rect));
    const std::vector<uint32_t> once = Pixels(image);
    ASSERT_TRUE(CorrectRedEye(&image, rect));
    EXPECT_EQ(Pixels(image), ExpectedAfter(ExpectedAfter(before, 32, 28, rect), 32, 28, rect));
    EXPECT_GT(CountDifferences(Pixels(image), once), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, RedEyeCorrectionDepthTest, ::testing::Values(24, 32));

TEST(RedEyeCorrectionTest, TheWorkedExampleLandsOnStorageRowsEightyFiveAndEightySix)
{
    // Eye 10,10,20,20 in a 100 x 100 picture: columns 10 to 21, storage rows
    // 80 to 91, centre (15.5, 85.5); the four pixels nearest the centre get
    // the weight 1 - 5 x 0.5 / 121.
    CImage image;
    ASSERT_TRUE(image.Create(100, 100, 24));
    const uint32_t plain = 60 | (100 << 8) | (200u << 16); // blue 60, green 100, red 200
    for (int row = 0; row < 100; ++row)
        for (int x = 0; x < 100; ++x)
            image.SetPixelColor(x, row, plain, false);
    RECT grown;
    ASSERT_TRUE(GetCorrectionRect({10, 10, 20, 20}, 100, &grown));
    EXPECT_EQ(grown.left, 10);
    EXPECT_EQ(grown.top, 9);
    EXPECT_EQ(grown.right, 21);
    EXPECT_EQ(grown.bottom, 20);

    ASSERT_TRUE(RemoveRedEye(&image, {10, 10, 20, 20}));
    const float w = 1.0f - 5.0f * 0.5f / 121.0f;
    const int red = static_cast<int>(200.0f * (1.0f - w) + 60.0f * w);
    EXPECT_EQ(red, 62);
    for (const POINT p : {POINT{15, 85}, POINT{16, 85}, POINT{15, 86}, POINT{16, 86}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ((image.GetPixelColor(p.x, p.y, false) >> 16) & 0xFF, static_cast<uint32_t>(red));
        EXPECT_EQ(image.GetPixelColor(p.x, p.y, false) & 0xFFFF, plain & 0xFFFF);
    }
    // The same columns in the rows the picture shows at 85 and 86 from the
    // top (storage rows 14 and 13) are not touched, nor is anything outside
    // the bounding rectangle or on the ellipse's unweighted rim.
    for (const POINT p : {POINT{15, 14}, POINT{16, 13}, POINT{9, 85}, POINT{22, 85}, POINT{15, 79},
                          POINT{15, 92}, POINT{10, 80}, POINT{21, 91}, POINT{10, 85}, POINT{15, 80}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.GetPixelColor(p.x, p.y, false), plain);
    }
}

TEST(RedEyeCorrectionTest, ARedBelowTheSmallerOfGreenAndBlueIsRaisedTowardIt)
{
    CImage image;
    ASSERT_TRUE(image.Create(9, 9, 32));
    const uint32_t dark = 150 | (200 << 8) | (10u << 16) | (0x80u << 24); // red 10 < min(200, 150)
    for (int row = 0; row < 9; ++row)
        for (int x = 0; x < 9; ++x)
            image.SetPixelColor(x, row, dark, true);
    ASSERT_TRUE(CorrectRedEye(&image, {0, 0, 9, 9}));
    const uint32_t centre = image.GetPixelColor(4, 4, true);
    EXPECT_GT((centre >> 16) & 0xFF, 10u);
    EXPECT_LE((centre >> 16) & 0xFF, 150u);
    EXPECT_EQ(centre & 0xFF00FFFFu, dark & 0xFF00FFFFu); // blue, green and alpha as they were
}

TEST(RedEyeCorrectionTest, APalettePictureStoresTheNearestEntryAndKeepsTransparentPixels)
{
    // Entry i is red i over green 40 and blue 90, so every blend result is
    // an exact entry and the expected index is the blended red itself.
    CImage image;
    ASSERT_TRUE(image.Create(24, 24, 8));
    for (int i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i), 40, 90, 0);
    for (int row = 0; row < 24; ++row)
        for (int x = 0; x < 24; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>(100 + (x * 5 + row * 3) % 150));
    image.SetPixelIndex(12, 12, 3);
    image.SetTransparentIndex(3);
    std::vector<uint32_t> before;
    for (int row = 0; row < 24; ++row)
        for (int x = 0; x < 24; ++x)
            before.push_back(image.GetPaletteEntry(image.GetPixelIndex(x, row)) & 0x00FFFFFF);

    const RECT rect = {2, 2, 22, 22};
    ASSERT_TRUE(CorrectRedEye(&image, rect));
    std::vector<uint32_t> expected = ExpectedAfter(before, 24, 24, rect);
    expected[12 * 24 + 12] = before[12 * 24 + 12]; // the transparent pixel stays the transparent entry
    for (int row = 0; row < 24; ++row) {
        for (int x = 0; x < 24; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << row);
            EXPECT_EQ(image.GetPixelIndex(x, row),
                      (expected[static_cast<size_t>(row) * 24 + x] >> 16) & 0xFF);
        }
    }
}

TEST(RedEyeCorrectionTest, SmallPalettesTurnTheCentreOfAPureRedEyeToTheBlackEntry)
{
    // Entry 0 is black and the last one pure red: near the centre the red
    // falls to a few units, whose nearest entry is black; the corners of the
    // bounding rectangle lie outside the ellipse and keep their index.
    struct SCase
    {
        int bits;
        uint8_t red;
    };
    for (const SCase c : {SCase{1, 1}, SCase{4, 15}}) {
        SCOPED_TRACE(c.bits);
        CImage image;
        ASSERT_TRUE(image.Create(9, 9, c.bits));
        for (uint32_t i = 0; i <= c.red; ++i)
            image.SetPaletteEntry(i, static_cast<BYTE>(i * 255 / c.red), 0, 0, 0);
        for (int row = 0; row < 9; ++row)
            for (int x = 0; x < 9; ++x)
                image.SetPixelIndex(x, row, c.red);
        ASSERT_TRUE(CorrectRedEye(&image, {0, 0, 9, 9}));
        EXPECT_EQ(image.GetPixelIndex(4, 4), 0);
        for (const POINT p : {POINT{0, 0}, POINT{8, 0}, POINT{0, 8}, POINT{8, 8}})
            EXPECT_EQ(image.GetPixelIndex(p.x, p.y), c.red) << p.x << "," << p.y;
    }
}

TEST(RedEyeCorrectionTest, RectanglesWithNothingToCorrectAreRefusedAndChangeNothing)
{
    struct SCase
    {
        const char* name;
        RECT rect;
    };
    const SCase cases[] = {
        {"empty width", {5, 5, 5, 15}},
        {"empty height", {5, 5, 15, 5}},
        {"inverted horizontally", {15, 5, 5, 15}},
        {"inverted vertically", {5, 15, 15, 5}},
        {"wholly right of the picture", {30, 5, 40, 15}},
        {"wholly below the picture", {5, 25, 15, 30}},
        {"negative left clamps to the right border", {-5, 5, 10, 15}},
        {"negative top clamps to the bottom border", {5, -5, 15, 10}},
        {"everything negative", {-20, -20, -1, -1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_NO_FATAL_FAILURE(MakePatternImage(image, 30, 20, 32));
        const std::vector<uint32_t> before = Pixels(image);
        std::vector<BYTE> bytes(image.GetBits(), image.GetBits() + image.GetImageSize());
        EXPECT_FALSE(CorrectRedEye(&image, c.rect));
        EXPECT_FALSE(RemoveRedEye(&image, c.rect));
        EXPECT_EQ(Pixels(image), before);
        EXPECT_EQ(0, std::memcmp(bytes.data(), image.GetBits(), bytes.size()));
    }
}

TEST(RedEyeCorrectionTest, NoPictureOrAnUncorrectableOneIsRefused)
{
    EXPECT_FALSE(CorrectRedEye(nullptr, {0, 0, 4, 4}));
    EXPECT_FALSE(RemoveRedEye(nullptr, {0, 0, 4, 4}));
    CImage empty;
    EXPECT_FALSE(CorrectRedEye(&empty, {0, 0, 4, 4}));
    EXPECT_FALSE(RemoveRedEye(&empty, {0, 0, 4, 4}));
}

TEST(RedEyeCorrectionTest, TheCommandRectangleGrowsOnlyAwayFromTheBordersItTouches)
{
    struct SCase
    {
        RECT eye;
        bool accepted;
        RECT grown;
    };
    const SCase cases[] = {
        {{3, 0, 10, 8}, true, {3, 0, 11, 8}},
        {{3, 1, 10, 8}, true, {3, 1, 11, 8}},
        {{3, 2, 10, 8}, true, {3, 1, 11, 8}},
        {{3, 5, 20, 8}, true, {3, 4, 20, 8}},
        {{3, 5, 19, 8}, true, {3, 4, 20, 8}},
        {{3, 5, 25, 8}, true, {3, 4, 25, 8}},
        {{3, 5, 3, 8}, false, {}},
        {{3, 5, 9, 5}, false, {}},
        {{9, 5, 3, 8}, false, {}},
        {{3, 8, 9, 5}, false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.eye.left << "," << c.eye.top << "," << c.eye.right << "," << c.eye.bottom);
        RECT grown = {-7, -7, -7, -7};
        ASSERT_EQ(GetCorrectionRect(c.eye, 20, &grown), c.accepted);
        const RECT want = c.accepted ? c.grown : RECT{-7, -7, -7, -7};
        EXPECT_EQ(grown.left, want.left);
        EXPECT_EQ(grown.top, want.top);
        EXPECT_EQ(grown.right, want.right);
        EXPECT_EQ(grown.bottom, want.bottom);
    }
    EXPECT_FALSE(GetCorrectionRect({0, 0, 4, 4}, 20, nullptr));
}

TEST(RedEyeCorrectionTest, TheOuterRingOfTheEllipseAndEverythingBeyondItStayUntouched)
{
    // A circle of diameter 40: the weight reaches 0 at sqrt(40^2 / 5), about
    // 17.9 pixels from the centre, so the rim and the corners keep their red.
    CImage image;
    ASSERT_NO_FATAL_FAILURE(MakePatternImage(image, 50, 50, 24));
    const std::vector<uint32_t> before = Pixels(image);
    ASSERT_TRUE(CorrectRedEye(&image, {5, 5, 45, 45}));
    const float cx = 25.0f, cy = 25.0f;
    for (int row = 0; row < 50; ++row) {
        for (int x = 0; x < 50; ++x) {
            const float d = std::sqrt((x - cx) * (x - cx) + (row - cy) * (row - cy));
            if (d >= 18.0f) {
                EXPECT_EQ(image.GetPixelColor(x, row, true), before[static_cast<size_t>(row) * 50 + x])
                    << x << "," << row;
            }
        }
    }
    EXPECT_NE(image.GetPixelColor(25, 25, true), before[25 * 50 + 25]);
}

} // namespace redeye_correction_tests
