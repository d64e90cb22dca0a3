#include "base/core/Platform.h"

#include "services/processors/filters/TextFilter.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

using pattern_images::Difference;
using pattern_images::Fill;

// Wine's fonts differ from Windows', so these tests check relations between
// the measured box and the drawn pixels, never glyph shapes. Wine links its
// own fonts into the prefix; the host's DejaVu is the fallback.
class TextFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CMemoryDC dc(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(dc);
        for (const wchar_t* family : {L"Tahoma", L"DejaVu Sans"}) {
            CGdiObject<HFONT> font(MakeFont(family, 0));
            const HGDIOBJ old = SelectObject(dc, font);
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            SelectObject(dc, old);
            if (wcscmp(face, family) == 0) {
                m_family = family;
                break;
            }
        }
        ASSERT_NE(m_family, nullptr) << "no TrueType font found";
        m_font = CGdiObject<HFONT>(MakeFont(m_family, 0));
        ASSERT_TRUE(m_font);
    }

    static HFONT MakeFont(const wchar_t* family, int angle)
    {
        return CreateFontW(-20, 0, angle * 10, angle * 10, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                           family);
    }

    RECT Measure(const wchar_t* text, UINT flags = 0, HFONT font = nullptr, int angle = 0)
    {
        RECT rect = {10, 20, 10, 20};
        EXPECT_TRUE(CTextFilter::Run(nullptr, text, &rect, flags | DT_CALCRECT, 0, 0,
                                     font ? font : m_font.Get(), angle));
        return rect;
    }

    const wchar_t* m_family = nullptr;
    CGdiObject<HFONT> m_font;
};

TEST_F(TextFilterTest, AnEmptyTextMeasuresOnlyTheMargin)
{
    const RECT rect = Measure(L"");
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 14);
    EXPECT_EQ(rect.bottom, 24);
    const RECT none = Measure(nullptr);
    EXPECT_EQ(none.right - none.left, 4);
    EXPECT_EQ(none.bottom - none.top, 4);
}

TEST_F(TextFilterTest, AFinalLineFeedStartsNoFurtherLineButAMiddleOneDoes)
{
    const RECT one = Measure(L"Hello");
    const RECT trailing = Measure(L"Hello\n");
    const RECT two = Measure(L"Hello\nWorld");
    EXPECT_GT(one.right - one.left, 4);
    EXPECT_GT(one.bottom - one.top, 4);
    EXPECT_EQ(trailing.right - trailing.left, one.right - one.left);
    EXPECT_EQ(trailing.bottom - trailing.top, one.bottom - one.top);
    EXPECT_GT(two.bottom - two.top, one.bottom - one.top + 8);
}

TEST_F(TextFilterTest, MeasuringLeavesThePictureAlone)
{
    CImage image;
    ASSERT_TRUE(Fill(image, 30, 20, 32, 0x80112233u));
    CImage source(image, true, true);
    RECT rect = {0, 0, 0, 0};
    ASSERT_TRUE(
        CTextFilter::Run(&image, L"Measure", &rect, DT_CALCRECT, 0xFF000000u, 0xFFFFFFFFu, m_font, 0));
    EXPECT_EQ(Difference(source, image), "");
    EXPECT_GT(rect.right, 4);
}

TEST_F(TextFilterTest, InkLiesInsideTheMeasuredBoxInTheTextColour)
{
    for (int angle : {0, 30, 90}) {
        SCOPED_TRACE(angle);
        CGdiObject<HFONT> font(MakeFont(m_family, angle));
        const wchar_t* text = L"Ink Box\nTwo";
        const RECT box = Measure(text, DT_CENTER, font, angle);
        const int width = box.right - box.left, height = box.bottom - box.top;
        CImage image;
        ASSERT_TRUE(Fill(image, width + 40, height + 40, 32, 0xFFFFFFFFu));
        RECT place = {10, 20, 0, 0};
        ASSERT_TRUE(CTextFilter::Run(&image, text, &place, DT_CENTER, 0, 0xFF0000FFu, font, angle));
        int ink = 0, exact = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const uint32_t pixel = image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
                const bool inside = x >= 10 && x < 10 + width && y >= 20 && y < 20 + height;
                if (!inside) {
                    ASSERT_EQ(pixel, 0xFFFFFFFFu) << x << "," << y;
                    continue;
                }
                if (pixel != 0xFFFFFFFFu) {
                    ++ink;
                    // Ink is the text colour over white, never another hue.
                    EXPECT_EQ(pixel & 0xFF, 0xFFu);
                    EXPECT_EQ((pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF);
                }
                exact += pixel == 0xFF0000FFu;
            }
        }
        EXPECT_GT(ink, 20);
        EXPECT_GT(exact, 0);
    }
}

TEST_F(TextFilterTest, AnOpaqueBackgroundFillsTheWholeMeasuredBox)
{
    const RECT box = Measure(L"Fill");
    const int width = box.right - box.left, height = box.bottom - box.top;
    CImage image;
    ASSERT_TRUE(Fill(image, width + 4, height + 4, 24, 0xFFFFFFFFu));
    RECT place = {2, 2, 0, 0};
    ASSERT_TRUE(CTextFilter::Run(&image, L"Fill", &place, 0, 0xFF00FF00u, 0xFFFF0000u, m_font, 0));
    int green = 0, red = 0;
    for (int y = 2; y < 2 + height; ++y) {
        for (int x = 2; x < 2 + width; ++x) {
            const uint32_t pixel = image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
            EXPECT_EQ(pixel & 0xFF, 0u) << x << "," << y; // no white left in the box
            green += pixel == 0xFF00FF00u;
            red += pixel == 0xFFFF0000u;
        }
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
    EXPECT_EQ(image.GetPixelColor(0, 0, true), 0xFFFFFFFFu);
}

TEST_F(TextFilterTest, MissingPicturesAndRectanglesAreRefused)
{
    RECT rect = {0, 0, 0, 0};
    CImage empty;
    EXPECT_FALSE(CTextFilter::Run(&empty, L"x", &rect, 0, 0, 0xFF000000u, m_font, 0));
    EXPECT_FALSE(CTextFilter::Run(nullptr, L"x", &rect, 0, 0, 0xFF000000u, m_font, 0));
    CImage image;
    ASSERT_TRUE(Fill(image, 8, 8, 24, 0xFFFFFFFFu));
    EXPECT_FALSE(CTextFilter::Run(&image, L"x", nullptr, 0, 0, 0xFF000000u, m_font, 0));
    EXPECT_FALSE(CTextFilter().Apply(&image));
    // Text placed off the picture draws nothing and is no failure.
    CImage source(image, true, true);
    RECT outside = {1000, 1000, 0, 0};
    EXPECT_TRUE(CTextFilter::Run(&image, L"x", &outside, 0, 0, 0xFF000000u, m_font, 0));
    EXPECT_EQ(Difference(source, image), "");
}

} // namespace
