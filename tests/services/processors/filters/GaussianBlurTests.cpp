#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/UnsharpMaskFilter.h"

#include "FilterPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace gaussian_blur_tests {

using filter_pictures::Depth;

// The kernel straight from its definition.
std::vector<float> ReferenceKernel(float radius)
{
    const float sigma = std::fabs(radius * 0.5f) + 0.25f;
    const float r = 2.0f * sigma;
    int length = 2 * static_cast<int>(std::ceil(r - 0.5f)) + 1;
    if (length < 1)
        length = 1;
    const int m = length / 2;
    std::vector<float> w(static_cast<size_t>(length));
    const double twoSigmaSquared = 2.0 * sigma * sigma;
    for (int i = m + 1; i < length; ++i) {
        const float base = static_cast<float>(i - m) - 0.5f;
        float sum = 0.0f;
        for (int j = 1; j <= 50; ++j) {
            const float x = base + 0.02f * static_cast<float>(j);
            if (x <= r)
                sum += static_cast<float>(std::exp(-static_cast<double>(x) * x / twoSigmaSquared));
        }
        w[static_cast<size_t>(i)] = sum / 50.0f;
    }
    for (int i = 0; i < m; ++i)
        w[static_cast<size_t>(i)] = w[static_cast<size_t>(length - 1 - i)];
    float centre = 0.0f;
    for (int j = 0; j <= 50; ++j) {
        const float x = 0.5f + 0.02f * static_cast<float>(j);
        centre += static_cast<float>(std::exp(-static_cast<double>(x) * x / twoSigmaSquared));
    }
    w[static_cast<size_t>(m)] = centre / 51.0f;
    float total = 0.0f;
    for (float v : w)
        total += v;
    for (float& v : w)
        v /= total;
    return w;
}

TEST(GaussianKernelTest, WeightsFollowTheIntegratedCurve)
{
    for (float radius : {0.0f, 0.5f, 1.0f, 2.0f, 3.3f, 10.0f, -4.0f}) {
        SCOPED_TRACE(radius);
        const std::vector<float> expected = ReferenceKernel(radius);
        const std::vector<float> actual = CGaussianBlurFilter::BuildKernel(radius);
        ASSERT_EQ(actual.size(), expected.size());
        float sum = 0.0f;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
            EXPECT_FLOAT_EQ(actual[i], actual[actual.size() - 1 - i]);
            sum += actual[i];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
    const std::vector<float> one = CGaussianBlurFilter::BuildKernel(1.0f);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_NEAR(one[0], 0.3314f, 5e-4f);
    EXPECT_NEAR(one[1], 0.3372f, 5e-4f);
    const std::vector<float> two = CGaussianBlurFilter::BuildKernel(2.0f);
    ASSERT_EQ(two.size(), 5u);
    const float twoExpected[] = {0.1051f, 0.2628f, 0.2643f, 0.2628f, 0.1051f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(two[i], twoExpected[i], 5e-4f);
    EXPECT_EQ(CGaussianBlurFilter::BuildKernel(0.0f), std::vector<float>{1.0f});
    EXPECT_TRUE(CGaussianBlurFilter::BuildKernel(std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_TRUE(CGaussianBlurFilter::BuildKernel(std::numeric_limits<float>::infinity()).empty());
}

// One line by the definition: every position sums the kernel entries that
// fall on the line and rescales by them; the middle's sums use products.
void ReferenceLine(const std::vector<float>& w, const uint8_t* in, uint8_t* out, int n, int bytes)
{
    const int length = static_cast<int>(w.size());
    const int m = length / 2;
    for (int channel = 0; channel < bytes; ++channel) {
        for (int p = 0; p < n; ++p) {
            float value = 0.0f;
            float scale = 0.0f;
            if (length > n) {
                for (int j = 0; j < n; ++j) {
                    const int k = j + m - p;
                    if (k >= 0 && k < length) {
                        scale += w[static_cast<size_t>(k)];
                        value += static_cast<float>(in[j * bytes + channel]) * w[static_cast<size_t>(k)];
                    }
                }
            } else if (p >= m && p < n - m) {
                for (int j = 0; j < length; ++j)
                    value +=
                        w[static_cast<size_t>(j)] * static_cast<float>(in[(p + j - m) * bytes + channel]);
                scale = 1.0f;
            } else {
                const int first = p < m ? m - p : 0;
                const int last = p < m ? length - 1 : n - p + m - 1;
                for (int j = first; j <= last; ++j) {
                    value +=
                        static_cast<float>(in[(p + j - m) * bytes + channel]) * w[static_cast<size_t>(j)];
                    scale += w[static_cast<size_t>(j)];
                }
            }
            out[p * bytes + channel] =
                static_cast<uint8_t>(std::min(255, static_cast<int>(value / scale + 0.5f)));
        }
    }
}

// Rows from row 0 up, then columns, as bytes of the picture.
bool ReferenceBlur(const CImage& source, float radius, CImage& result)
{
    const std::vector<float> w = ReferenceKernel(radius);
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    const int bytes = source.GetBytesPerPixel();
    CImage across;
    if (!across.Copy(source, true, false) || !result.Copy(source, true, false))
        return false;
    for (int row = 0; row < height; ++row)
        ReferenceLine(w, source.GetRow(row), across.GetRow(row), width, bytes);
    std::vector<uint8_t> column(static_cast<size_t>(height) * bytes);
    std::vector<uint8_t> blurred(column.size());
    for (int x = 0; x < width; ++x) {
        for (int row = 0; row < height; ++row) {
            for (int b = 0; b < bytes; ++b)
                column[static_cast<size_t>(row * bytes + b)] = across.GetPixelAddress(x, row)[b];
        }
        ReferenceLine(w, column.data(), blurred.data(), height, bytes);
        for (int row = 0; row < height; ++row) {
            for (int b = 0; b < bytes; ++b)
                result.GetPixelAddress(x, row)[b] = blurred[static_cast<size_t>(row * bytes + b)];
        }
    }
    return true;
}

TEST(GaussianBlurFilterTest, PicturesAreBlurredByRowsThenColumnsAsTheKernelSays)
{
    struct Size
    {
        int width;
        int height;
    };
    for (float radius : {0.0f, 1.0f, 2.0f, 3.5f, 10.0f}) {
        for (Size size : {Size{13, 9}, Size{4, 3}, Size{1, 11}, Size{30, 2}}) {
            for (Depth depth : {Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
                SCOPED_TRACE(::testing::Message() << "radius " << radius << " " << size.width << "x"
                                                  << size.height << " " << filter_pictures::DepthName(depth));
                CImage image;
                ASSERT_TRUE(filter_pictures::Make(image, size.width, size.height, depth));
                CImage expected;
                ASSERT_TRUE(ReferenceBlur(image, radius, expected));
                CGaussianBlurFilter filter;
                filter.radius = radius;
                ASSERT_TRUE(filter.Apply(&image));
                EXPECT_EQ(filter_pictures::Bytes(image), filter_pictures::Bytes(expected));
                if (depth == Depth::GreyRamp) {
                    EXPECT_TRUE(image.IsGrayPalette());
                }
            }
        }
    }
}

TEST(GaussianBlurFilterTest, RadiusZeroKeepsThePictureAndUniformPicturesStayUniform)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 9, 6, Depth::Rgba));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    CGaussianBlurFilter filter;
    ASSERT_TRUE(filter.Run(&image, 0.0f));
    EXPECT_EQ(filter_pictures::Bytes(image), before);

    for (float radius : {1.0f, 4.0f, 40.0f, 1e6f}) {
        CImage flat;
        ASSERT_TRUE(filter_pictures::Fill(flat, 12, 5, 32, 0x7F3366CCu));
        ASSERT_TRUE(filter.Run(&flat, radius)) << radius;
        for (uint32_t color : filter_pictures::Colors(flat))
            EXPECT_EQ(color, 0x7F3366CCu) << radius;
    }
}

TEST(GaussianBlurFilterTest, ColourPalettesBecomeTrueColourBeforeTheBlur)
{
    struct Case
    {
        Depth depth;
        int bits;
    };
    for (Case c :
         {Case{Depth::Palette, 24}, Case{Depth::Palette4, 24}, Case{Depth::PaletteTransparent, 32}}) {
        SCOPED_TRACE(filter_pictures::DepthName(c.depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 8, 6, c.depth));
        CImage widened;
        ASSERT_TRUE(widened.Copy(image, true, false));
        ASSERT_TRUE(widened.IncreaseBitCount(24));
        ASSERT_EQ(widened.GetBitCount(), c.bits);
        CImage expected;
        ASSERT_TRUE(ReferenceBlur(widened, 2.0f, expected));
        CGaussianBlurFilter filter;
        ASSERT_TRUE(filter.Run(&image, 2.0f));
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(filter_pictures::Bytes(image), filter_pictures::Bytes(expected));
    }
}

TEST(GaussianBlurFilterTest, BadInputAnswersFalse)
{
    CGaussianBlurFilter filter;
    CImage empty;
    EXPECT_FALSE(filter.Apply(nullptr));
    EXPECT_FALSE(filter.Apply(&empty));
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 3, 3, Depth::Rgb));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    EXPECT_FALSE(filter.Run(&image, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(filter.Run(&image, -std::numeric_limits<float>::infinity()));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
    CImage one;
    ASSERT_TRUE(filter_pictures::Make(one, 1, 1, Depth::Rgba));
    const std::vector<uint8_t> single = filter_pictures::Bytes(one);
    ASSERT_TRUE(filter.Run(&one, 50.0f));
    EXPECT_EQ(filter_pictures::Bytes(one), single);
}

TEST(GaussianBlurFilterTest, ACancelDuringARowStopsBeforeTheNextAndLeavesThePicture)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 9, 8, Depth::Rgba));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    filter_pictures::CCancelAtRow observer(image, 5);
    CGaussianBlurFilter filter;
    filter.rowObserver = &observer;
    std::thread canceller([&observer] { observer.CancelWhenReached(); });
    const bool result = filter.Run(&image, 2.0f);
    observer.Finished();
    canceller.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

TEST(UnsharpMaskFilterTest, BytesArePushedAwayFromTheBlurBeyondTheThreshold)
{
    struct Case
    {
        float radius;
        float amount;
        int threshold;
    };
    const Case cases[] = {
        {5.0f, 0.5f, 0}, {1.0f, 2.0f, 0}, {2.0f, 1.0f, 10}, {3.0f, -0.5f, 4}, {0.0f, 3.0f, 0}};
    for (const Case& c : cases) {
        for (Depth depth : {Depth::GreyRamp, Depth::Rgb, Depth::Rgba, Depth::Palette}) {
            SCOPED_TRACE(::testing::Message() << c.radius << "/" << c.amount << "/" << c.threshold << " "
                                              << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 11, 7, depth));
            CImage original;
            ASSERT_TRUE(original.Copy(image, true, false));
            if (depth == Depth::Palette) {
                ASSERT_TRUE(original.IncreaseBitCount(24));
            }
            CImage expected;
            ASSERT_TRUE(ReferenceBlur(original, c.radius, expected));
            const int rowBytes = original.GetWidth() * original.GetBytesPerPixel();
            for (int row = 0; row < original.GetHeight(); ++row) {
                for (int i = 0; i < rowBytes; ++i) {
                    const int o = original.GetRow(row)[i];
                    const int d = o - expected.GetRow(row)[i];
                    int value = o;
                    if (std::abs(d) >= c.threshold) {
                        const float v = static_cast<float>(d) * c.amount + static_cast<float>(o);
                        value = std::max(0, std::min(255, static_cast<int>(std::trunc(v))));
                    }
                    expected.GetRow(row)[i] = static_cast<uint8_t>(value);
                }
            }
            CUnsharpMaskFilter filter;
            ASSERT_TRUE(filter.Run(&image, c.radius, c.amount, c.threshold));
            EXPECT_EQ(filter_pictures::Bytes(image), filter_pictures::Bytes(expected));
        }
    }
}

TEST(UnsharpMaskFilterTest, NoAmountOrAThresholdAbove255ChangesNothing)
{
    for (Depth depth : {Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 10, 6, depth));
        const std::vector<uint8_t> before = filter_pictures::Bytes(image);
        CUnsharpMaskFilter filter;
        ASSERT_TRUE(filter.Run(&image, 3.0f, 0.0f, 0));
        EXPECT_EQ(filter_pictures::Bytes(image), before);
        ASSERT_TRUE(filter.Run(&image, 3.0f, 5.0f, 256));
        EXPECT_EQ(filter_pictures::Bytes(image), before);
    }
    CUnsharpMaskFilter filter;
    CImage empty;
    EXPECT_FALSE(filter.Apply(nullptr));
    EXPECT_FALSE(filter.Apply(&empty));
}

TEST(UnsharpMaskFilterTest, ACancelStopsBeforeTheNextRowAndLeavesThePixels)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 9, 8, Depth::Rgb));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    filter_pictures::CCancelAtRow observer(image, 2);
    CUnsharpMaskFilter filter;
    filter.rowObserver = &observer;
    std::thread canceller([&observer] { observer.CancelWhenReached(); });
    const bool result = filter.Run(&image, 2.0f, 1.0f, 0);
    observer.Finished();
    canceller.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
}

} // namespace gaussian_blur_tests
