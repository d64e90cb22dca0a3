#include "base/core/Platform.h"

#include "plugins/Paint/options/FittedImage.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace fitted_image_tests {

struct FitCase
{
    const char* name;
    RECT rect;
    SIZE image;
    RECT expected;
};

std::ostream& operator<<(std::ostream& out, const FitCase& fit)
{
    return out << fit.name;
}

class FittedImageRect : public testing::TestWithParam<FitCase>
{};

TEST_P(FittedImageRect, IsPlacedAndScaledAsTheCellAllows)
{
    const FitCase& fit = GetParam();
    const RECT got = paint::GetFittedImageRect(fit.rect, fit.image);
    EXPECT_EQ(fit.expected.left, got.left);
    EXPECT_EQ(fit.expected.top, got.top);
    EXPECT_EQ(fit.expected.right, got.right);
    EXPECT_EQ(fit.expected.bottom, got.bottom);
}

const FitCase kFitsAtItsOwnSize[] = {
    {"SmallerImageCentred", {0, 0, 20, 20}, {10, 6}, {5, 7, 15, 13}},
    {"ExactSizeFillsTheRect", {2, 3, 18, 19}, {16, 16}, {2, 3, 18, 19}},
    {"OddRemainderHalvedDown", {1, 1, 12, 12}, {4, 4}, {4, 4, 8, 8}},
    {"SixteenPixelIconInTwentyTwoCell", {1, 1, 21, 21}, {16, 16}, {3, 3, 19, 19}},
};
INSTANTIATE_TEST_SUITE_P(FitsAtItsOwnSize, FittedImageRect, testing::ValuesIn(kFitsAtItsOwnSize));

const FitCase kScaledDown[] = {
    {"WideImageLimitedByWidth", {0, 0, 20, 20}, {40, 10}, {0, 7, 20, 12}},
    {"TallImageLimitedByHeight", {0, 0, 20, 10}, {10, 40}, {9, 0, 11, 10}},
    // 10 / 30 times 20 is 6.67: the side is truncated, not rounded.
    {"ShortSideTruncated", {0, 0, 10, 10}, {30, 20}, {0, 2, 10, 8}},
    // Only the width is too large; the height shrinks with it.
    {"OneSideTooLarge", {0, 0, 22, 22}, {24, 16}, {0, 4, 22, 18}},
    // A ratio like 10 / 30 must still give the full side, not one short.
    {"LimitingSideExactlyTheRect", {5, 5, 15, 15}, {30, 30}, {5, 5, 15, 15}},
};
INSTANTIATE_TEST_SUITE_P(ScaledDown, FittedImageRect, testing::ValuesIn(kScaledDown));

const FitCase kNothingToDraw[] = {
    {"ImageWithoutWidth", {3, 4, 20, 20}, {0, 5}, {3, 4, 3, 4}},
    {"ImageWithoutHeight", {3, 4, 20, 20}, {5, 0}, {3, 4, 3, 4}},
    {"NegativeImageSize", {3, 4, 20, 20}, {-5, 5}, {3, 4, 3, 4}},
    {"EmptyRect", {3, 4, 3, 20}, {5, 5}, {3, 4, 3, 4}},
    {"InvertedRect", {10, 10, 2, 2}, {5, 5}, {10, 10, 10, 10}},
};
INSTANTIATE_TEST_SUITE_P(NothingToDraw, FittedImageRect, testing::ValuesIn(kNothingToDraw));

// A 32-bit surface of known colour to draw into, read back pixel by pixel.
class CFittedImageTarget
{
public:
    CFittedImageTarget(int width, int height, uint32_t fill)
        : m_width(width), m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<uint32_t*>(bits);
        m_previous = SelectObject(m_dc, m_bitmap.Get());
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = fill;
    }
    ~CFittedImageTarget() { SelectObject(m_dc, m_previous); }

    HDC Dc() const { return m_dc; }
    // 0x00RRGGBB.
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFFu;
    }

private:
    int m_width;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    uint32_t* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

constexpr uint32_t kFittedWhite = 0xFFFFFF;
constexpr uint32_t kFittedRed = 0xFF0000;
constexpr uint32_t kFittedBlue = 0x0000FF;

// Left half opaque red, right half opaque blue; rows bottom-up as stored.
void MakeHalvesImage(CImage& image, int width, int height)
{
    ASSERT_TRUE(image.Create(width, height, 32));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, 0xFF000000u | (x < width / 2 ? kFittedRed : kFittedBlue), true);
}

TEST(DrawImageFitted, DrawsASmallImageAtItsOwnSizeInTheMiddle)
{
    CImage image;
    MakeHalvesImage(image, 2, 1);
    CFittedImageTarget target(10, 10, kFittedWhite);
    paint::DrawImageFitted(target.Dc(), RECT{0, 0, 10, 10}, image);
    EXPECT_EQ(kFittedRed, target.At(4, 4));
    EXPECT_EQ(kFittedBlue, target.At(5, 4));
    EXPECT_EQ(kFittedWhite, target.At(3, 4));
    EXPECT_EQ(kFittedWhite, target.At(6, 4));
    EXPECT_EQ(kFittedWhite, target.At(4, 5));
}

TEST(DrawImageFitted, ShrinksALargeImageIntoTheRect)
{
    CImage image;
    MakeHalvesImage(image, 40, 20);
    CFittedImageTarget target(12, 12, kFittedWhite);
    // 40 x 20 into 10 x 10 at (1, 1): 10 x 5 at (1, 3).
    paint::DrawImageFitted(target.Dc(), RECT{1, 1, 11, 11}, image);
    EXPECT_EQ(kFittedRed, target.At(2, 5));
    EXPECT_EQ(kFittedBlue, target.At(9, 5));
    EXPECT_EQ(kFittedWhite, target.At(5, 2));
    EXPECT_EQ(kFittedRed, target.At(3, 3));
    EXPECT_EQ(kFittedWhite, target.At(3, 8));
    EXPECT_EQ(kFittedWhite, target.At(11, 5));
}

TEST(DrawImageFitted, LeavesTransparentPixelsShowingWhatWasThere)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 32));
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 2; ++x)
            image.SetPixelColor(x, row, x == 0 ? 0xFF000000u | kFittedRed : 0x00000000u, true);
    CFittedImageTarget target(4, 4, kFittedWhite);
    paint::DrawImageFitted(target.Dc(), RECT{0, 0, 4, 4}, image);
    EXPECT_EQ(kFittedRed, target.At(1, 1));
    EXPECT_EQ(kFittedWhite, target.At(2, 1));
}

TEST(DrawImageFitted, DrawsNothingForAnEmptyImageOrRect)
{
    CFittedImageTarget target(6, 6, kFittedWhite);
    const CImage empty;
    paint::DrawImageFitted(target.Dc(), RECT{0, 0, 6, 6}, empty);
    CImage image;
    MakeHalvesImage(image, 2, 2);
    paint::DrawImageFitted(target.Dc(), RECT{3, 3, 3, 6}, image);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(kFittedWhite, target.At(x, y)) << x << "," << y;
}

} // namespace fitted_image_tests
