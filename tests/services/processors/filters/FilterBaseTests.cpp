#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/filters/LookupFilter.h"
#include "services/processors/filters/TransformFilter.h"
#include "services/processors/filters/TrueColorFilter.h"
#include "services/processors/filters/WholeImageFilter.h"

#include "FilterPictures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace filter_base_tests {

using filter_pictures::Depth;

// Records what Process was given and answers as told.
class CRecordingTrueColor : public CTrueColorFilter
{
public:
    bool Process(CImage& source, CImage* target) override
    {
        bits = source.GetBitCount();
        hadPalette = source.HasPalette();
        colors = filter_pictures::Colors(source);
        return CTrueColorFilter::Process(source, target);
    }

    int bits = 0;
    bool hadPalette = true;
    std::vector<uint32_t> colors;
};

struct ConversionCase
{
    Depth depth;
    bool force32;
    int processedBits; // what Process sees
};

TEST(TrueColorFilterTest, ProcessSeesTrueColourMadeByTheConversionRule)
{
    const ConversionCase cases[] = {
        {Depth::Palette, false, 24},  {Depth::PaletteTransparent, false, 32},
        {Depth::Palette4, false, 24}, {Depth::GreyRamp, false, 24},
        {Depth::Rgb, false, 24},      {Depth::Rgba, false, 32},
        {Depth::Palette, true, 32},   {Depth::Rgb, true, 32},
        {Depth::Rgba, true, 32},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(filter_pictures::DepthName(c.depth));
        SCOPED_TRACE(c.force32 ? "forced to 32 bits" : "not forced");
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 7, 5, c.depth));
        const std::vector<uint32_t> before = filter_pictures::Colors(image);
        CRecordingTrueColor filter;
        filter.force32Bit = c.force32 ? 1 : 0;
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(filter.bits, c.processedBits);
        EXPECT_FALSE(filter.hadPalette);
        // The conversion keeps every colour; opaque pictures read alpha 255
        // at every depth, so only the transparent entry's alpha matters.
        ASSERT_EQ(filter.colors.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            if (c.processedBits == 32 && (before[i] >> 24) == 0 && c.depth != Depth::Rgba) {
                EXPECT_EQ(filter.colors[i] >> 24, 0u);
            }
            EXPECT_EQ(filter.colors[i] & 0x00FFFFFFu, before[i] & 0x00FFFFFFu) << i;
        }
        // The converted picture comes back in the image's place.
        EXPECT_EQ(image.GetBitCount(), c.processedBits);
        EXPECT_EQ(filter_pictures::Colors(image), filter.colors);
    }
}

TEST(TrueColorFilterTest, ATargetReceivesTheResultAndTheSourceStaysWhole)
{
    for (Depth depth : {Depth::Palette, Depth::Rgb, Depth::Rgba}) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 6, 4, depth));
        const std::vector<uint8_t> before = filter_pictures::Bytes(image);
        CImage target;
        CTrueColorFilter filter;
        ASSERT_TRUE(filter.ApplyConverted(&image, false, &target));
        EXPECT_EQ(filter_pictures::Bytes(image), before);
        ASSERT_TRUE(target.IsValid());
        EXPECT_FALSE(target.HasPalette());
        EXPECT_EQ(filter_pictures::Colors(target), filter_pictures::Colors(image));
    }
}

// Mirrors each buffer row and records the buffer it was given.
class CMirrorRows : public CWholeImageFilter
{
public:
    bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out) override
    {
        seen.assign(in, in + static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                out[y * width + x] = in[y * width + (width - 1 - x)];
        }
        return answer;
    }

    bool answer = true;
    std::vector<uint32_t> seen;
};

TEST(WholeImageFilterTest, BuffersAreTopDownAndEveryInputComesBackAt32Bits)
{
    for (Depth depth : filter_pictures::kAllDepths) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 5, 3, depth));
        CImage original;
        ASSERT_TRUE(original.Copy(image, true, false));
        CMirrorRows filter;
        ASSERT_TRUE(filter.Apply(&image));
        ASSERT_EQ(filter.seen.size(), 15u);
        // Buffer row 0 is the picture's top, the image's last stored row.
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const uint32_t source = original.GetPixelColor(x, 2 - y, true);
                EXPECT_EQ(filter.seen[y * 5 + x] & 0x00FFFFFFu, source & 0x00FFFFFFu);
                EXPECT_EQ(image.GetPixelColor(4 - x, 2 - y, true) & 0x00FFFFFFu, source & 0x00FFFFFFu);
            }
        }
        EXPECT_EQ(image.GetBitCount(), 32);
    }
}

TEST(WholeImageFilterTest, AFailedPassLeavesTheImageAndATargetGetsTheResult)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 4, 4, Depth::Rgba));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    CMirrorRows failing;
    failing.answer = false;
    EXPECT_FALSE(failing.Apply(&image));
    EXPECT_EQ(filter_pictures::Bytes(image), before);

    CMirrorRows filter;
    CImage target;
    ASSERT_TRUE(filter.ApplyConverted(&image, true, &target));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
    ASSERT_EQ(target.GetBitCount(), 32);
    EXPECT_EQ(target.GetPixelColor(0, 0, true), image.GetPixelColor(3, 0, true));

    CWholeImageFilter plain;
    EXPECT_TRUE(plain.Apply(&image));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

TEST(LookupFilterTest, TablesMapColoursAndKeepAlpha)
{
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    for (Depth depth :
         {Depth::Palette, Depth::PaletteTransparent, Depth::Palette4, Depth::Rgb, Depth::Rgba}) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 6, 5, depth));
        const std::vector<uint32_t> before = filter_pictures::Colors(image);
        ASSERT_TRUE(CLookupFilter::ApplyTable(&image, table));
        const std::vector<uint32_t> after = filter_pictures::Colors(image);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            const uint32_t c = before[i];
            const uint32_t expected = (c & 0xFF000000u) | table[c & 0xFF] | (table[(c >> 8) & 0xFF] << 8) |
                                      (table[(c >> 16) & 0xFF] << 16);
            EXPECT_EQ(after[i], expected) << i;
        }
        EXPECT_EQ(image.GetBitCount(), depth == Depth::Rgb        ? 24
                                       : depth == Depth::Rgba     ? 32
                                       : depth == Depth::Palette4 ? 4
                                                                  : 8);
    }
}

TEST(LookupFilterTest, AGreyRampPaletteComesBackAsAGreyRamp)
{
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(255 - i);
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 9, 4, Depth::GreyRamp));
    const std::vector<uint32_t> before = filter_pictures::Colors(image);
    ASSERT_TRUE(CLookupFilter::ApplyTable(&image, table));
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_TRUE(image.IsGrayPalette());
    const std::vector<uint32_t> after = filter_pictures::Colors(image);
    for (size_t i = 0; i < before.size(); ++i) {
        const uint32_t grey = 255 - (before[i] & 0xFF);
        EXPECT_EQ(after[i] & 0x00FFFFFFu, grey | (grey << 8) | (grey << 16)) << i;
    }
}

TEST(LookupFilterTest, NoImageNoPixelsOrNoTableAnswerFalse)
{
    uint8_t table[256] = {};
    CImage empty;
    EXPECT_FALSE(CLookupFilter::ApplyTable(nullptr, table));
    EXPECT_FALSE(CLookupFilter::ApplyTable(&empty, table));
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 2, 2, Depth::Rgb));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    EXPECT_FALSE(CLookupFilter::ApplyTable(&image, nullptr));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

// Reads each result pixel from a fixed offset of its own place.
class CShiftMapping : public CTransformFilter
{
public:
    CShiftMapping(int dx, int dy, bool mapped) : m_dx(dx), m_dy(dy), m_mapped(mapped) {}
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override
    {
        sourceX = static_cast<float>(x + m_dx);
        sourceY = static_cast<float>(y + m_dy);
        return m_mapped;
    }

private:
    int m_dx;
    int m_dy;
    bool m_mapped;
};

TEST(TransformFilterTest, AnUnmappedTransformGivesAnIdenticalPictureAtItsOwnDepth)
{
    for (Depth depth : {Depth::Palette, Depth::Palette4, Depth::GreyRamp, Depth::Rgb}) {
        for (int interpolation : {1, 2, 5}) {
            SCOPED_TRACE(filter_pictures::DepthName(depth));
            SCOPED_TRACE(interpolation);
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 7, 6, depth));
            CImage original;
            ASSERT_TRUE(original.Copy(image, true, false));
            CShiftMapping filter(3, 3, false);
            filter.interpolation = interpolation;
            ASSERT_TRUE(filter.Apply(&image));
            EXPECT_EQ(filter_pictures::Difference(original, image), "");
            EXPECT_TRUE(image.IsSamePalette(original, false) || !original.HasPalette());
            EXPECT_EQ(filter.sourceRect.right, 7);
            EXPECT_EQ(filter.destRect.bottom, 6);
        }
    }
}

struct ShiftCase
{
    int dx;
    int dy;
    int edgeMode;
};

uint32_t ExpectedShiftedColor(const CImage& source, int x, int y, const ShiftCase& c, uint32_t background)
{
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    int sx = x + c.dx;
    int sy = y + c.dy;
    if (sx < 0 || sx >= width || sy < 0 || sy >= height) {
        switch (c.edgeMode) {
        case 1:
            return background;
        case 3:
            return background & 0x00FFFFFFu;
        case 4:
            sx = ((sx % width) + width) % width;
            sy = ((sy % height) + height) % height;
            break;
        case 5:
            sx = sx < 0 ? 0 : (sx >= width ? width - 1 : sx);
            sy = sy < 0 ? 0 : (sy >= height ? height - 1 : sy);
            break;
        default:
            return 0;
        }
    }
    return source.GetPixelColor(sx, height - 1 - sy, true);
}

// Nearest sampling of a mapping by whole pixels, from the sampler's
// definition: the top-down point turns into a stored row, both coordinates
// are rounded by adding 0.5 and truncating (so -1 reads column 0), and a
// point still outside takes what the edge mode says.
uint32_t ExpectedShifted(const CImage& source, int x, int y, const ShiftCase& c, uint32_t background)
{
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    int column = static_cast<int>(static_cast<float>(x + c.dx) + 0.5f);
    int row = static_cast<int>(static_cast<float>(height - 1 - (y + c.dy)) + 0.5f);
    if (column < 0 || column >= width || row < 0 || row >= height) {
        switch (c.edgeMode) {
        case 1:
            return background;
        case 3:
            return background & 0x00FFFFFFu;
        case 4:
            column = ((column % width) + width) % width;
            row = ((row % height) + height) % height;
            break;
        case 5:
            column = column < 0 ? 0 : (column >= width ? width - 1 : column);
            row = row < 0 ? 0 : (row >= height ? height - 1 : row);
            break;
        default:
            return 0;
        }
    }
    return source.GetPixelColor(column, row, true);
}

TEST(TransformFilterTest, ResultPixelsReadTheMappedSourcePointsTopDown)
{
    const ShiftCase cases[] = {
        {2, 0, 1}, {-1, 2, 1}, {0, -3, 3}, {2, 1, 4}, {-3, -2, 4}, {4, 1, 5}, {-2, 3, 5},
    };
    const uint32_t background = 0xFF102030u;
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << " edge " << c.edgeMode);
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 6, 5, Depth::Rgb));
        CImage original;
        ASSERT_TRUE(original.Copy(image, true, false));
        CShiftMapping filter(c.dx, c.dy, true);
        CImage target;
        ASSERT_TRUE(filter.Transform(&image, 1, c.edgeMode, background, &target));
        EXPECT_EQ(filter_pictures::Difference(original, image), "");
        ASSERT_EQ(target.GetBitCount(), c.edgeMode == 3 ? 32 : 24);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                uint32_t expected = ExpectedShifted(original, x, y, c, background);
                uint32_t actual = target.GetPixelColor(x, 4 - y, true);
                if (c.edgeMode != 3) {
                    expected &= 0x00FFFFFFu;
                    actual &= 0x00FFFFFFu;
                }
                EXPECT_EQ(actual, expected) << x << ", " << y;
            }
        }
    }
}

TEST(TransformFilterTest, ACancelDuringARowStopsBeforeTheNextAndLeavesTheSource)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 8, 10, Depth::Rgba));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    filter_pictures::CCancelAtRow observer(image, 3);
    CShiftMapping filter(1, 1, true);
    filter.rowObserver = &observer;
    std::thread canceller([&observer] { observer.CancelWhenReached(); });
    const bool result = filter.Apply(&image);
    observer.Finished();
    canceller.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

TEST(FilterBasesTest, NoImageOrAnEmptyImageAnswersFalse)
{
    CImage empty;
    CTrueColorFilter trueColor;
    CWholeImageFilter whole;
    CShiftMapping transform(0, 0, false);
    CImageFilter plain;
    for (IImageFilter* filter : std::vector<IImageFilter*>{&trueColor, &whole, &transform, &plain}) {
        EXPECT_FALSE(filter->Apply(nullptr));
        EXPECT_FALSE(filter->Apply(&empty));
        EXPECT_FALSE(empty.IsValid());
    }
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 3, 3, Depth::Rgb));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    EXPECT_FALSE(plain.Apply(&image));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

TEST(FilterBasesTest, OnePixelPicturesGoThroughEveryBase)
{
    for (Depth depth : filter_pictures::kAllDepths) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 1, 1, depth));
        const uint32_t color = image.GetPixelColor(0, 0, true);
        CWholeImageFilter whole;
        CImage wide;
        ASSERT_TRUE(whole.ApplyConverted(&image, true, &wide));
        EXPECT_EQ(wide.GetPixelColor(0, 0, true) & 0x00FFFFFFu, color & 0x00FFFFFFu);
        CShiftMapping transform(5, -5, true);
        transform.edgeMode = 5;
        ASSERT_TRUE(transform.Apply(&image));
        EXPECT_EQ(image.GetPixelColor(0, 0, true) & 0x00FFFFFFu, color & 0x00FFFFFFu);
    }
}

} // namespace filter_base_tests
