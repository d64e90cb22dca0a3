#include "base/core/Platform.h"

#include "services/processors/DecorationSupport.h"
#include "services/processors/ProcessorAddImage.h"
#include "services/processors/ProcessorAddText.h"
#include "services/processors/ProcessorBackgroundColor.h"
#include "services/processors/ProcessorBackgroundStrip.h"
#include "services/processors/ProcessorBorder.h"
#include "services/processors/ProcessorColorize.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorServiceAddImage.h"
#include "services/processors/ProcessorServiceAddText.h"
#include "services/processors/ProcessorServiceBackgroundColor.h"
#include "services/processors/ProcessorServiceBackgroundStrip.h"
#include "services/processors/ProcessorServiceBorder.h"
#include "services/processors/ProcessorServiceColorize.h"
#include "services/processors/ProcessorServiceShadow.h"
#include "services/processors/ProcessorServiceSplitChannel.h"
#include "services/processors/ProcessorServiceUnsharpMask.h"
#include "services/processors/ProcessorShadow.h"
#include "services/processors/ProcessorSplitChannel.h"
#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/filters/BackgroundStripFilter.h"
#include "services/processors/filters/ShadowFilter.h"
#include "services/processors/filters/ShiftHSLFilter.h"
#include "services/processors/filters/ShiftRGBFilter.h"
#include "services/processors/filters/SplitRGBAFilter.h"
#include "services/processors/filters/TextFilter.h"
#include "services/processors/filters/UnsharpMaskFilter.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using processor_frames::ApplyThroughData;
using processor_frames::NewService;
using processor_frames::SamePixels;

template <class TService> TService* As(const CKnownPtr<IProcessorService>& service)
{
    return static_cast<TService*>(service.Get());
}

void MakeSource(CImage& image, int width, int height, int bits = 32)
{
    ASSERT_TRUE(pattern_images::MakePattern(image, width, height, bits, bits == 32));
}

void Fill(CImage& image, int width, int height, int bits, uint32_t color)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    ASSERT_TRUE(image.FillRect(0, 0, width, height, color));
}

// Top-down picture coordinates, as the processors place things.
uint32_t PixelAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
}

// ---- Border ----

struct CBorderCase
{
    const char* name;
    RECT margins;
    RECT cut; // picture coordinates, right and bottom exclusive
    RECT bands;
    int width;
    int height;
};

TEST(DecorationProcessorTest, BorderCutsNegativeMarginsAndAddsBandsForPositiveOnes)
{
    const CBorderCase cases[] = {
        {"cut left, band right", {-10, 0, 20, 0}, {10, 0, 100, 50}, {0, 0, 20, 0}, 110, 50},
        {"a cut past the width keeps one column", {-500, 0, 0, 0}, {99, 0, 100, 50}, {0, 0, 0, 0}, 1, 50},
        {"cuts past each other keep one pixel", {-70, -40, -70, -40}, {70, 40, 71, 41}, {0, 0, 0, 0}, 1, 1},
        {"bands on every side", {1, 2, 3, 4}, {0, 0, 100, 50}, {1, 2, 3, 4}, 104, 56},
        {"cut top and bottom, band left", {5, -3, 0, -7}, {0, 3, 100, 43}, {5, 0, 0, 0}, 105, 40},
    };
    CImage source;
    MakeSource(source, 100, 50);
    for (const CBorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBorderOption option;
        option.SetMargins(c.margins);
        option.SetColor(0xFF336699u);
        CImage image(source, true, true);
        ASSERT_EQ(CProcessorBorder::ApplyOption(&image, option), 1);
        CImage expected;
        ASSERT_TRUE(source.Crop(c.cut, &expected));
        if (c.bands.left + c.bands.top + c.bands.right + c.bands.bottom > 0) {
            ASSERT_TRUE(
                expected.Expand(c.bands.left, c.bands.top, c.bands.right, c.bands.bottom, 0xFF336699u));
        }
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_TRUE(SamePixels(image, expected));
    }
}

TEST(DecorationProcessorTest, BorderWithNoMarginsLeavesThePictureAndAnswersOne)
{
    CProcessorBorder processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CImage source;
    MakeSource(source, 30, 20);
    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
    EXPECT_TRUE(SamePixels(result, source));
}

TEST(DecorationProcessorTest, BorderSizesTheImageLibraryRefusesAnswerZeroWithThePictureUncut)
{
    // Each would overflow a 32-bit size somewhere: the band sum, the width
    // times the height, or the stride; the cut in the last must not happen
    // either, since the expansion after it fails.
    const RECT cases[] = {
        {INT_MAX, 0, INT_MAX, 0}, {0, INT_MAX, 0, 1},        {99999, 99999, 99999, 99999},
        {-10, 0, 0, INT_MAX},     {LONG_MIN, 0, INT_MAX, 0},
    };
    CImage source;
    MakeSource(source, 40, 30);
    for (const RECT& margins : cases) {
        SCOPED_TRACE(margins.left);
        CBorderOption option;
        option.SetMargins(margins);
        CImage image(source, true, true);
        EXPECT_EQ(CProcessorBorder::ApplyOption(&image, option), 0);
        EXPECT_TRUE(SamePixels(image, source));
    }
    CImage empty;
    EXPECT_EQ(CProcessorBorder::ApplyOption(&empty, CBorderOption()), 0);
}

// ---- Add Image ----

struct CPlacementCase
{
    const char* name;
    int vertical;
    int horizontal;
    RECT margins; // left, top, right, bottom
    POINT at;     // where the overlay's top-left corner lands
};

class AddImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_manager.Folder() / L"overlay.png";
        decoration::WriteOverlayPng(m_path, m_overlay);
        Fill(m_base, 400, 300, 24, 0xFF208040u);
    }

    CAddImageOption Option(int vertical, int horizontal, const RECT& margins) const
    {
        CAddImageOption option;
        option.SetFileName(m_path);
        option.SetVerticalAlign(vertical);
        option.SetHorizontalAlign(horizontal);
        option.SetOffsets(margins);
        return option;
    }

    decoration::CManagerFixture m_manager;
    CString m_path;
    CImage m_overlay;
    CImage m_base;
};

TEST_F(AddImageTest, TheOverlayLandsWhereAlignmentAndMarginsPutItClippedAtTheEdges)
{
    const CPlacementCase cases[] = {
        {"centred", 1, 1, {0, 0, 0, 0}, {150, 125}},
        {"right with a right margin", 0, 2, {0, 0, 10, 0}, {290, 0}},
        {"a left margin shifts a right-aligned box past the edge", 0, 2, {20, 0, 0, 0}, {320, 0}},
        {"left and bottom", 2, 0, {30, 0, 0, 15}, {30, 235}},
        {"centred below a top margin", 1, 0, {0, 100, 0, 0}, {0, 225}},
        {"an area as wide as the overlay", 0, 1, {0, 0, 300, 0}, {0, 0}},
        {"hanging over the right edge", 0, 0, {350, 0, 0, 0}, {350, 0}},
        {"hanging over the bottom edge", 0, 0, {0, 280, 0, 0}, {0, 280}},
        {"negative margins hang over the top left", 0, 0, {-20, -10, 0, 0}, {-20, -10}},
    };
    for (const CPlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image(m_base, true, true);
        ASSERT_EQ(CProcessorAddImage::ApplyOption(&image, Option(c.vertical, c.horizontal, c.margins),
                                                  m_manager.Get()),
                  1);
        CImage expected(m_base, true, true);
        ASSERT_TRUE(expected.BlendImage(m_overlay, c.at.x, c.at.y, 255));
        EXPECT_TRUE(SamePixels(image, expected));
        if (c.at.x >= 0 && c.at.y >= 0) {
            EXPECT_EQ(PixelAt(image, c.at.x, c.at.y) & 0xFFFFFFu, decoration::kOverlayCorner & 0xFFFFFFu);
        }
    }
}

TEST_F(AddImageTest, OpacityBlendsTheWholeOverlayAndTheServiceReadsThroughItsProvidersManager)
{
    IProcessor* processor = m_manager.FindProcessor(L"Add Image");
    ASSERT_NE(processor, nullptr);
    CKnownPtr<IProcessorService> service = NewService(*processor);
    CAddImageOption option = Option(2, 2, RECT{0, 0, 5, 5});
    option.SetOpacity(128);
    As<CProcessorServiceAddImage>(service)->SetOption(option);
    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), m_base, result), 1);
    CImage expected(m_base, true, true);
    ASSERT_TRUE(expected.BlendImage(m_overlay, 295, 245, 128));
    EXPECT_TRUE(SamePixels(result, expected));
    EXPECT_NE(PixelAt(result, 295, 245), PixelAt(m_base, 295, 245));
}

TEST_F(AddImageTest, MarginsBeyondThePictureDrawNothingAndAnswerOne)
{
    for (const RECT& margins :
         {RECT{500, 0, 0, 0}, RECT{0, 0, 500, 0}, RECT{0, 0, 0, 400}, RECT{0, 900, 0, 0}}) {
        SCOPED_TRACE(margins.left + margins.right * 10);
        CImage image(m_base, true, true);
        EXPECT_EQ(CProcessorAddImage::ApplyOption(&image, Option(0, 0, margins), m_manager.Get()), 1);
        EXPECT_TRUE(SamePixels(image, m_base));
    }
}

TEST_F(AddImageTest, AnOverlayThatCannotBeReadAnswersZeroWithThePictureUnchanged)
{
    const CString garbage = m_manager.Folder() / L"garbage.png";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(garbage, {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8}));
    const CString truncated = m_manager.Folder() / L"truncated.png";
    std::vector<uint8_t> bytes;
    {
        CImagePNG png;
        decoration::MakeOverlay(png);
        CMemoryStream stream;
        ASSERT_EQ(png.Encode(&stream), 0);
        bytes = test::StreamBytes(stream);
    }
    bytes.resize(40);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(truncated, bytes));
    struct Case
    {
        const char* name;
        CString path;
        IServiceManager* manager;
    };
    const Case cases[] = {
        {"missing file", m_manager.Folder() / L"missing.png", m_manager.Get()},
        {"undecodable bytes", garbage, m_manager.Get()},
        {"truncated file", truncated, m_manager.Get()},
        {"a folder", m_manager.Folder().Path(), m_manager.Get()},
        {"no path", CString(L""), m_manager.Get()},
        {"no manager", m_path, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAddImageOption option = Option(1, 1, RECT{});
        option.SetFileName(c.path);
        CImage image(m_base, true, true);
        EXPECT_EQ(CProcessorAddImage::ApplyOption(&image, option, c.manager), 0);
        EXPECT_TRUE(SamePixels(image, m_base));
    }
    // A processor made without a provider has no manager to read through.
    CProcessorAddImage orphan(nullptr);
    CKnownPtr<IProcessorService> service = NewService(orphan);
    As<CProcessorServiceAddImage>(service)->SetOption(Option(1, 1, RECT{}));
    CImage image(m_base, true, true);
    EXPECT_EQ(As<CProcessorServiceAddImage>(service)->Apply(&image), 0);
    EXPECT_TRUE(SamePixels(image, m_base));
}

// ---- Add Text ----

// The text's box as the processor measures and places it, in picture
// coordinates.
RECT ExpectedTextBox(const CAddTextOption& option, int width, int height)
{
    CGdiObject<HFONT> font = option.CreateFont();
    RECT measured{0, 0, 0, 0};
    EXPECT_TRUE(CTextFilter::Run(nullptr, option.GetText(), &measured, DT_CENTER | DT_CALCRECT, 0, 0, font,
                                 option.GetTextAngle()));
    const int boxWidth = measured.right;
    const int boxHeight = measured.bottom;
    const RECT& margins = *option.GetOffsets();
    const int areaWidth = width - margins.right;
    const int areaHeight = height - margins.bottom;
    const auto place = [](int start, int area, int size, int align) {
        return align == 1 ? start + (area - size) / 2 : align == 2 ? start + area - size : start;
    };
    const int left = place(margins.left, areaWidth, boxWidth, option.GetHorizontalAlign());
    const int top = place(margins.top, areaHeight, boxHeight, option.GetVerticalAlign());
    return RECT{left, top, left + boxWidth, top + boxHeight};
}

struct CInk
{
    int changedOutside = 0;
    int changedInside = 0;
    int darkest = 255;
};

// Which pixels differ from the plain white picture, inside and outside box;
// the darkest green value inside.
CInk FindInk(const CImage& image, const RECT& box)
{
    CInk ink;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t color = PixelAt(image, x, y);
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if ((color & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            if (!inside) {
                ++ink.changedOutside;
                continue;
            }
            ++ink.changedInside;
            const int green = static_cast<int>((color >> 8) & 0xFF);
            ink.darkest = green < ink.darkest ? green : ink.darkest;
        }
    }
    return ink;
}

struct CTextCase
{
    const char* name;
    int vertical;
    int horizontal;
    RECT margins;
    uint32_t textColor;
    // Bounds of the darkest ink's green value.
    int darkestMin;
    int darkestMax;
    const wchar_t* face;
};

TEST(DecorationProcessorTest, AddTextInksOnlyInsideItsPlacedBoxInItsColourAndOpacity)
{
    const CTextCase cases[] = {
        {"centred black", 1, 1, {0, 0, 0, 0}, 0xFF000000u, 0, 40, nullptr},
        {"bottom right with margins", 2, 2, {0, 0, 12, 9}, 0xFF000000u, 0, 40, nullptr},
        {"top left with margins", 0, 0, {15, 7, 0, 0}, 0xFF000000u, 0, 40, nullptr},
        {"half-transparent black", 1, 1, {0, 0, 0, 0}, 0x80000000u, 100, 160, nullptr},
        {"a face that does not exist falls back to another",
         1,
         1,
         {0, 0, 0, 0},
         0xFF000000u,
         0,
         40,
         L"No Such Face Pixavon"},
    };
    for (const CTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAddTextOption option;
        option.SetText(L"Pixavon\nText");
        option.SetVerticalAlign(c.vertical);
        option.SetHorizontalAlign(c.horizontal);
        option.SetOffsets(c.margins);
        option.SetTextColor(c.textColor);
        if (c.face != nullptr) {
            LOGFONTW font = option.GetFont();
            wcscpy_s(font.lfFaceName, c.face);
            option.SetFont(font);
        }
        CImage image;
        Fill(image, 220, 120, 24, 0xFFFFFFFFu);
        ASSERT_EQ(CProcessorAddText::ApplyOption(&image, option), 1);
        const RECT box = ExpectedTextBox(option, 220, 120);
        const CInk ink = FindInk(image, box);
        EXPECT_EQ(ink.changedOutside, 0);
        EXPECT_GT(ink.changedInside, 10);
        EXPECT_GE(ink.darkest, c.darkestMin);
        EXPECT_LE(ink.darkest, c.darkestMax);
    }
}

TEST(DecorationProcessorTest, AddTextFillsItsBoxWithAnOpaqueBackground)
{
    CAddTextOption option;
    option.SetText(L"Box");
    option.SetBackgroundColor(0xFF0000FFu);
    option.SetVerticalAlign(0);
    option.SetHorizontalAlign(0);
    option.SetOffsets(RECT{10, 10, 0, 0});
    CImage image;
    Fill(image, 120, 60, 24, 0xFFFFFFFFu);
    ASSERT_EQ(CProcessorAddText::ApplyOption(&image, option), 1);
    const RECT box = ExpectedTextBox(option, 120, 60);
    EXPECT_EQ(FindInk(image, box).changedOutside, 0);
    // Every corner of the box is background, never left white.
    for (const POINT& corner : {POINT{box.left, box.top}, POINT{box.right - 1, box.top},
                                POINT{box.left, box.bottom - 1}, POINT{box.right - 1, box.bottom - 1}})
        EXPECT_EQ(PixelAt(image, corner.x, corner.y) & 0xFFFFFFu, 0x0000FFu);
}

TEST(DecorationProcessorTest, AddTextPlacedOutsideThePictureAnswersOneAndDrawsNothing)
{
    CImage source;
    Fill(source, 80, 40, 24, 0xFFFFFFFFu);
    for (const RECT& margins : {RECT{500, 0, 0, 0}, RECT{0, 0, 500, 0}, RECT{0, 0, 0, 300}}) {
        CAddTextOption option;
        option.SetText(L"Away");
        option.SetHorizontalAlign(0);
        option.SetVerticalAlign(0);
        option.SetOffsets(margins);
        CImage image(source, true, true);
        EXPECT_EQ(CProcessorAddText::ApplyOption(&image, option), 1);
        EXPECT_TRUE(SamePixels(image, source));
    }
    CImage empty;
    CAddTextOption option;
    option.SetText(L"None");
    EXPECT_EQ(CProcessorAddText::ApplyOption(&empty, option), 0);
}

// ---- Background, colours, sharpening ----

TEST(DecorationProcessorTest, BackgroundColorFlattensLeavesOrComposesByTheColoursAlpha)
{
    CImage source;
    MakeSource(source, 20, 16);
    {
        SCOPED_TRACE("opaque");
        CBackgroundColorOption option;
        option.SetColor(0xFF10E020u);
        CImage image(source, true, true);
        ASSERT_EQ(CProcessorBackgroundColor::ApplyOption(&image, option), 1);
        CImage expected(source, true, true);
        ASSERT_TRUE(expected.RemoveTransparency(0xFF10E020u));
        EXPECT_TRUE(SamePixels(image, expected));
    }
    {
        SCOPED_TRACE("transparent");
        CBackgroundColorOption option;
        option.SetColor(0x0010E020u);
        CImage image(source, true, true);
        ASSERT_EQ(CProcessorBackgroundColor::ApplyOption(&image, option), 1);
        EXPECT_TRUE(SamePixels(image, source));
    }
    {
        SCOPED_TRACE("half transparent, over a 24-bit picture too");
        CImage opaque;
        MakeSource(opaque, 20, 16, 24);
        for (const CImage* picture : {&source, &opaque}) {
            CBackgroundColorOption option;
            option.SetColor(0x8010E020u);
            CImage image(*picture, true, true);
            ASSERT_EQ(CProcessorBackgroundColor::ApplyOption(&image, option), 1);
            CImage expected;
            ASSERT_TRUE(expected.Create(20, 16, 32));
            ASSERT_TRUE(expected.FillRect(0, 0, 20, 16, 0x8010E020u));
            ASSERT_TRUE(expected.BlendImage(*picture, 0, 0, 255));
            EXPECT_TRUE(SamePixels(image, expected));
        }
    }
}

// White above, black below: the top-left and bottom-left pixels differ.
void MakeTwoBands(CImage& image)
{
    Fill(image, 24, 20, 32, 0xFF000000u);
    ASSERT_TRUE(image.FillRect(0, 0, 24, 10, 0xFFFFFFFFu));
    ASSERT_TRUE(image.FillRect(8, 4, 16, 16, 0xFFC03010u));
}

TEST(DecorationProcessorTest, BackgroundStripAutoPicksTheTopLeftPixelOrTakesTheRecordsColour)
{
    CImage source;
    MakeTwoBands(source);
    ASSERT_EQ(CProcessorBackgroundStrip::TopLeftColor(source), 0xFFFFFFFFu);
    struct Case
    {
        int autoPick;
        uint32_t key;
    };
    for (const Case& c : {Case{1, 0xFFFFFFFFu}, Case{0, 0xFF000000u}}) {
        SCOPED_TRACE(c.autoPick);
        CProcessorBackgroundStrip processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CBackgroundStripOption option;
        option.SetAutoPick(c.autoPick);
        option.SetBackgroundColor(0xFF000000u);
        option.SetTolerance(0.2f);
        option.SetReverseAlphaBlending(0);
        As<CProcessorServiceBackgroundStrip>(service)->SetOption(option);
        CImage image(source, true, true);
        ASSERT_EQ(As<CProcessorServiceBackgroundStrip>(service)->Apply(&image), 1);
        CImage expected(source, true, true);
        ASSERT_TRUE(CBackgroundStripFilter::Run(&expected, c.key, 0.2f, false, nullptr));
        EXPECT_TRUE(SamePixels(image, expected));
        EXPECT_EQ(PixelAt(image, 0, 0) >> 24, c.key == 0xFFFFFFFFu ? 0u : 255u);
        EXPECT_EQ(PixelAt(image, 0, 19) >> 24, c.key == 0xFFFFFFFFu ? 255u : 0u);
    }
    CImage empty;
    EXPECT_EQ(CProcessorBackgroundStrip::ApplyOption(&empty, CBackgroundStripOption()), 0);
    EXPECT_EQ(CProcessorShadow::ApplyOption(&empty, CShadowOption()), 0);
}

TEST(DecorationProcessorTest, ShadowRunsTheShadowFilterWithTheRecordsValues)
{
    CImage source;
    MakeTwoBands(source);
    CProcessorShadow processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CShadowOption option;
    option.SetShadowColor(0xA0102030u);
    option.SetOffset(-3, 4);
    option.SetDiffusion(2.0f);
    option.SetTolerance(0.25f);
    As<CProcessorServiceShadow>(service)->SetOption(option);
    for (int shadowOnly : {0, 1}) {
        SCOPED_TRACE(shadowOnly);
        option.SetShadowOnly(shadowOnly);
        As<CProcessorServiceShadow>(service)->SetOption(option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        CImage expected(source, true, true);
        ASSERT_TRUE(CShadowFilter::Run(&expected, 0xA0102030u, 0xFFFFFFFFu, 0.25f, -3, 4, 2.0f,
                                       shadowOnly != 0, nullptr));
        EXPECT_TRUE(SamePixels(result, expected));
    }
}

TEST(DecorationProcessorTest, TheTwoColourKindsRunDifferentFiltersWithTheSameValues)
{
    CImage source;
    MakeSource(source, 20, 12);
    struct Case
    {
        int kind;
        int mode;
    };
    CImage results[2];
    for (const Case& c : {Case{CProcessorColorize::kHueSaturation, CColorizeOption::kModeHueSaturation},
                          Case{CProcessorColorize::kRedGreenBlue, CColorizeOption::kModeRedGreenBlue}}) {
        SCOPED_TRACE(c.kind);
        CProcessorColorize processor(nullptr, c.kind);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CColorizeOption option = As<CProcessorServiceColorize>(service)->GetOption();
        EXPECT_EQ(option.GetMode(), c.mode);
        option.SetValue(0, 40);
        option.SetValue(1, -30);
        option.SetValue(2, 20);
        As<CProcessorServiceColorize>(service)->SetOption(option);
        CKnownPtr<IProcessorService> clone(service->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(As<CProcessorServiceColorize>(clone)->GetOption().GetMode(), c.mode);
        CImage& image = results[c.mode];
        ASSERT_TRUE(image.Copy(source, true, true));
        ASSERT_EQ(As<CProcessorServiceColorize>(clone)->Apply(&image), 1);
        CImage expected(source, true, true);
        if (c.mode == CColorizeOption::kModeHueSaturation)
            ASSERT_TRUE(CShiftHSLFilter().Run(&expected, 40, -30, 20));
        else
            ASSERT_TRUE(CShiftRGBFilter().Run(&expected, 40, -30, 20));
        EXPECT_TRUE(SamePixels(image, expected));
    }
    EXPECT_FALSE(SamePixels(results[0], results[1]));
}

TEST(DecorationProcessorTest, SplitChannelAndUnsharpMaskRunTheirFiltersWithTheRecordsValues)
{
    CImage source;
    MakeSource(source, 18, 14);
    {
        CProcessorSplitChannel processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CSplitChannelOption option;
        option.SetChannel(CSplitChannelOption::kGreen);
        option.SetToGray(0);
        option.m_premultiply = 0;
        As<CProcessorServiceSplitChannel>(service)->SetOption(option);
        CImage image(source, true, true);
        ASSERT_EQ(As<CProcessorServiceSplitChannel>(service)->Apply(&image), 1);
        CImage expected(source, true, true);
        ASSERT_TRUE(CSplitRGBAFilter().Run(&expected, 1, false, false, nullptr));
        EXPECT_TRUE(SamePixels(image, expected));
        CImage empty;
        EXPECT_EQ(CProcessorSplitChannel::ApplyOption(&empty, option), 0);
    }
    {
        CProcessorUnsharpMask processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CUnsharpMaskOption option;
        option.SetRadius(1.5f);
        option.SetAmount(0.8f);
        option.SetThreshold(3);
        As<CProcessorServiceUnsharpMask>(service)->SetOption(option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        CImage expected(source, true, true);
        ASSERT_TRUE(CUnsharpMaskFilter().Run(&expected, 1.5f, 0.8f, 3));
        EXPECT_TRUE(SamePixels(result, expected));
    }
}

} // namespace
