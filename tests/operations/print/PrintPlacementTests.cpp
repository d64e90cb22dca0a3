#include "base/core/Platform.h"

#include "operations/print/PrintPlacement.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "operations/options/PrintOption.h"
#include "support/ScriptedPrintDevice.h"
#include "support/TestCanvas.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using FakeDevice = test::CScriptedPrintDevice;

class PrintPlacementTest : public ::testing::Test
{
protected:
    PrintPlacementTest()
    {
        FakeDevice::page = SIZE{850, 1100};
        FakeDevice::dpi = 100;
        FakeDevice::metric = false;
        m_previous = SetDeviceMetrics(&m_metrics);
    }
    ~PrintPlacementTest() override { SetDeviceMetrics(m_previous); }

    CDeviceMetrics m_metrics{&FakeDevice::Caps, &FakeDevice::Screen, &FakeDevice::Metric};
    const CDeviceMetrics* m_previous = nullptr;
    // The default mapping mode: logical units are device pixels.
    test::Canvas m_canvas{8, 8};
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

CPrintOption CustomOption(float width, float height, int unit, int horizontal = 0, int vertical = 0)
{
    CPrintOption option;
    option.SetCustomSize(true);
    option.SetCustomDimensions(width, height);
    option.SetCustomUnit(unit);
    option.SetHorizontalAlign(horizontal);
    option.SetVerticalAlign(vertical);
    return option;
}

TEST_F(PrintPlacementTest, MarginsFollowTheLocaleMeasure)
{
    struct Case
    {
        bool metric;
        LONG margin;
        LONG pixels; // at 100 dpi
    } cases[] = {
        {false, 1000, 100},                   // one inch in thousandths
        {true, 2540, 100},                    // one inch in hundredths of a millimetre
        {false, 2540, 254}, {true, 1000, 39}, // 39.37 rounds down
        {true, 1270, 50},
    };
    for (const Case& c : cases) {
        FakeDevice::metric = c.metric;
        RECT out{};
        MarginsToDeviceUnits(m_canvas.Dc(), RECT{c.margin, c.margin, c.margin, c.margin}, out);
        EXPECT_EQ(out.left, c.pixels) << c.metric << " " << c.margin;
        EXPECT_EQ(out.bottom, c.pixels) << c.metric << " " << c.margin;
    }
}

TEST_F(PrintPlacementTest, PrintableAreaIsThePageLessTheMarginsAndNeverInverted)
{
    CPrintOption option;
    option.SetMargins(RECT{1000, 500, 2000, 1000});
    RECT area{};
    GetPrintableArea(m_canvas.Dc(), area, &option);
    EXPECT_TRUE(SameRect(area, RECT{100, 50, 850 - 200, 1100 - 100})) << Text(area);

    GetPrintableArea(m_canvas.Dc(), area, nullptr);
    EXPECT_TRUE(SameRect(area, RECT{0, 0, 850, 1100})) << Text(area);

    option.SetMargins(RECT{6000, 9000, 6000, 9000});
    GetPrintableArea(m_canvas.Dc(), area, &option);
    EXPECT_TRUE(SameRect(area, RECT{600, 900, 600, 900})) << Text(area);
}

TEST_F(PrintPlacementTest, OffsetsOfAPositionShrinkARectangleLikeMargins)
{
    CRelativePosition position;
    position.SetOffsets(RECT{1000, 0, 0, 2000});
    RECT out{};
    ApplyPositionOffsets(m_canvas.Dc(), RECT{0, 0, 300, 300}, out, &position);
    EXPECT_TRUE(SameRect(out, RECT{100, 0, 300, 100})) << Text(out);
    ApplyPositionOffsets(m_canvas.Dc(), RECT{0, 0, 300, 300}, out, nullptr);
    EXPECT_TRUE(SameRect(out, RECT{0, 0, 300, 300}));
}

TEST(FitSizeInRect, KeepsTheSizeWhenItFitsAndShrinksWithItsAspectOtherwise)
{
    struct Case
    {
        SIZE size;
        RECT expected;
    } cases[] = {
        {{50, 40}, {10, 20, 60, 60}},     // fits: anchored top-left
        {{400, 100}, {10, 20, 210, 70}},  // too wide: full width
        {{100, 400}, {10, 20, 35, 120}},  // too high: full height
        {{0, 100}, {10, 20, 10, 20}},     // zero side: empty
        {{-5, -5}, {10, 20, 10, 20}},     // hostile negative size
        {{200, 100}, {10, 20, 210, 120}}, // exactly the box
    };
    const RECT box{10, 20, 210, 120};
    for (const Case& c : cases) {
        RECT out{};
        FitSizeInRect(box, c.size, out);
        EXPECT_TRUE(SameRect(out, c.expected)) << c.size.cx << "x" << c.size.cy << " " << Text(out);
    }
}

TEST(AlignRectInArea, MovesBySpareSpaceOnlyWhereThereIsSome)
{
    struct Case
    {
        int horizontal, vertical;
        RECT rect;
        RECT expected;
    } cases[] = {
        {0, 0, {0, 0, 40, 20}, {0, 0, 40, 20}},
        {2, 2, {0, 0, 40, 20}, {60, 80, 100, 100}},
        {1, 1, {0, 0, 40, 20}, {30, 40, 70, 60}},
        {2, 1, {0, 0, 140, 20}, {0, 40, 140, 60}}, // wider than the area: stays at the left
        {1, 2, {0, 0, 40, 120}, {30, 0, 70, 120}}, // higher than the area: stays at the top
    };
    const RECT area{0, 0, 100, 100};
    for (const Case& c : cases) {
        CRelativePosition position;
        position.SetHorizontalAlign(c.horizontal);
        position.SetVerticalAlign(c.vertical);
        RECT rect = c.rect;
        AlignRectInArea(area, rect, &position);
        EXPECT_TRUE(SameRect(rect, c.expected)) << c.horizontal << c.vertical << " " << Text(rect);
    }
    RECT centred{0, 0, 40, 20};
    AlignRectInArea(area, centred, nullptr);
    EXPECT_TRUE(SameRect(centred, RECT{30, 40, 70, 60})) << Text(centred);
}

TEST(GetCenteredAspectRect, CutsTheLargestCentredPartOfTheRatio)
{
    struct Case
    {
        double ratio;
        SIZE size;
        RECT expected;
    } cases[] = {
        {2.0 / 3.0, {300, 200}, {83, 0, 216, 200}},
        {16.0 / 9.0, {1600, 1200}, {0, 150, 1600, 1050}},
        {1.5, {300, 200}, {0, 0, 300, 200}},
        {0.0, {300, 200}, {0, 0, 0, 0}},                                      // no ratio
        {std::numeric_limits<double>::quiet_NaN(), {300, 200}, {0, 0, 0, 0}}, // hostile ratio
        {1.0, {0, 200}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RECT out{};
        GetCenteredAspectRect(c.ratio, c.size, out);
        EXPECT_TRUE(SameRect(out, c.expected)) << c.ratio << " " << Text(out);
    }
}

TEST_F(PrintPlacementTest, SmartSizePrintsAtScreenSizeAlignedOrShrinksToFit)
{
    FakeDevice::dpi = 192; // twice the screen: an image prints twice as many pixels
    const RECT area{0, 0, 1000, 800};
    CPrintOption option;
    option.SetHorizontalAlign(2);
    option.SetVerticalAlign(0);
    RECT dest{}, source{1, 1, 1, 1};
    ComputePrintPlacement(m_canvas.Dc(), area, SIZE{100, 50}, dest, source, &option);
    EXPECT_TRUE(SameRect(dest, RECT{800, 0, 1000, 100})) << Text(dest);
    EXPECT_TRUE(IsRectEmpty(&source));

    ComputePrintPlacement(m_canvas.Dc(), area, SIZE{1000, 200}, dest, source, &option);
    EXPECT_TRUE(SameRect(dest, RECT{0, 0, 1000, 200})) << Text(dest);
}

TEST_F(PrintPlacementTest, CustomSizeOfAnotherRatioPrintsTheImagesCentredPart)
{
    // 10 x 15 cm for a 3:2 image: the centred 2:3 part.
    const CPrintOption option = CustomOption(10.0f, 15.0f, CPrintOption::kCentimeters);
    RECT dest{}, source{};
    ComputePrintPlacement(m_canvas.Dc(), RECT{0, 0, 850, 1100}, SIZE{300, 200}, dest, source, &option);
    EXPECT_EQ(dest.right - dest.left, 393); // 3.937 inches at 100 dpi, truncated
    EXPECT_EQ(dest.bottom - dest.top, 590);
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.bottom, 200);
    EXPECT_NEAR((source.left + source.right) / 2.0, 150.0, 1.0);
    EXPECT_NEAR(static_cast<double>(source.right - source.left) / 200.0, 2.0 / 3.0, 0.01);
}

TEST_F(PrintPlacementTest, CustomSizeOfTheImagesRatioThatFitsUsesTheWholeImage)
{
    const CPrintOption option = CustomOption(3.0f, 2.0f, CPrintOption::kInches, 1, 1);
    RECT dest{}, source{};
    ComputePrintPlacement(m_canvas.Dc(), RECT{0, 0, 850, 1100}, SIZE{300, 200}, dest, source, &option);
    EXPECT_TRUE(SameRect(dest, RECT{275, 450, 575, 650})) << Text(dest);
    EXPECT_TRUE(IsRectEmpty(&source));
}

TEST_F(PrintPlacementTest, CustomSizeWiderThanTheAreaPrintsOnlyTheLeftPartThatFits)
{
    const CPrintOption option = CustomOption(20.0f, 2.0f, CPrintOption::kInches);
    RECT dest{}, source{};
    ComputePrintPlacement(m_canvas.Dc(), RECT{0, 0, 850, 1100}, SIZE{1000, 100}, dest, source, &option);
    EXPECT_TRUE(SameRect(dest, RECT{0, 0, 850, 200})) << Text(dest);
    EXPECT_TRUE(SameRect(source, RECT{0, 0, 425, 100})) << Text(source);
}

TEST_F(PrintPlacementTest, UnusableCustomSizesGiveAnEmptyDestination)
{
    const float hostile[][2] = {{0.0f, 5.0f},
                                {5.0f, 0.0f},
                                {-3.0f, 4.0f},
                                {std::numeric_limits<float>::quiet_NaN(), 4.0f},
                                {std::numeric_limits<float>::infinity(), 4.0f},
                                {3e30f, 3e30f}};
    for (const auto& size : hostile) {
        const CPrintOption option = CustomOption(size[0], size[1], CPrintOption::kInches);
        RECT dest{1, 2, 3, 4}, source{};
        ComputePrintPlacement(m_canvas.Dc(), RECT{10, 10, 850, 1100}, SIZE{300, 200}, dest, source, &option);
        EXPECT_TRUE(IsRectEmpty(&dest)) << size[0] << " " << size[1] << " " << Text(dest);
    }
}

TEST(ImagesPerPage, LayoutsGiveTheirGridsTurnedForLandscape)
{
    struct Case
    {
        int layout, columns, rows, count;
    } cases[] = {{1, 1, 2, 2},  {2, 2, 2, 4}, {3, 2, 4, 8},  {4, 4, 4, 16},
                 {5, 4, 8, 32}, {0, 1, 1, 1}, {-7, 1, 1, 1}, {6, 1, 1, 1}};
    for (const Case& c : cases) {
        int columns = 0, rows = 0;
        GetImagesPerPageGrid(c.layout, DMORIENT_PORTRAIT, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.layout;
        EXPECT_EQ(rows, c.rows) << c.layout;
        GetImagesPerPageGrid(c.layout, DMORIENT_LANDSCAPE, columns, rows);
        EXPECT_EQ(columns, c.rows) << c.layout;
        EXPECT_EQ(rows, c.columns) << c.layout;
        EXPECT_EQ(GetImagesPerPage(c.layout), c.count) << c.layout;
    }
}

TEST(UnitConversions, CentimetresAndInchesGoBothWays)
{
    const CSizeF inches = CentimetersToInches(CSizeF{2.54f, 25.4f});
    EXPECT_FLOAT_EQ(inches.width, 1.0f);
    EXPECT_FLOAT_EQ(inches.height, 10.0f);
    const CSizeF back = InchesToCentimeters(inches);
    EXPECT_FLOAT_EQ(back.width, 2.54f);
}

IImage* MakeRedImage(int width, int height)
{
    auto* raster = new CImage(width, height, 24);
    raster->FillRect(0, 0, width, height, 0xFF0000);
    auto* image = new CImageImpl;
    image->SetImage(raster);
    return image;
}

// The page of the stand-in printer: its context is a 64 x 48 surface; the
// metrics say so, at the screen's resolution.
TEST_F(PrintPlacementTest, APagePrintedOnTheStandInPrinterHoldsTheImageWhereThePlacementSays)
{
    CStandInPrinter printer;
    CPrinterMgr* printers = GetPrinterMgr();
    ASSERT_NE(printers, nullptr);
    printers->UpdateDefaultPrinter(true);
    HDC page = nullptr;
    ASSERT_TRUE(printers->CreatePrinterDC(page));
    CMemoryDC owner(page);

    FakeDevice::page = CStandInPrinter::kPage;
    FakeDevice::dpi = 96;
    RECT all{0, 0, CStandInPrinter::kPage.cx, CStandInPrinter::kPage.cy};
    FillRect(page, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    CPrintOption option;
    option.SetHorizontalAlign(2);
    option.SetVerticalAlign(2);
    option.SetMargins(RECT{0, 0, 2540 * 4 / 96, 2540 * 4 / 96}); // 4 pixels, metric
    FakeDevice::metric = true;
    CKnownPtr<IImage> image(MakeRedImage(16, 8));
    EXPECT_EQ(PrintImagePage(page, image.Get(), &option), 1);
    GdiFlush();

    // Bottom right, 4 pixels in: (44, 36) to (60, 44).
    EXPECT_EQ(GetPixel(page, 50, 40), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(page, 44, 36), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(page, 59, 43), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(page, 43, 40), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(page, 60, 40), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(page, 50, 44), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(page, 5, 5), RGB(255, 255, 255));
}

TEST_F(PrintPlacementTest, TheDefaultPrintersModeTurnsToTheImagesOrientation)
{
    CStandInPrinter printer;
    GetPrinterMgr()->UpdateDefaultPrinter(true);
    HGLOBAL mode = GetPrintDevModeForSize(SIZE{300, 200});
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(static_cast<DEVMODEW*>(GlobalLock(mode))->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(mode);
    mode = GetPrintDevModeForSize(SIZE{200, 300});
    EXPECT_EQ(static_cast<DEVMODEW*>(GlobalLock(mode))->dmOrientation, DMORIENT_PORTRAIT);
    GlobalUnlock(mode);
}

} // namespace
