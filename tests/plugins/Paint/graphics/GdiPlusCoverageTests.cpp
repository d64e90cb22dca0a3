#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/graphics/GdiPlusOwners.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

// What GDI+ does with anti-aliasing where the tests run. Wine 8's GDI+ was
// believed to draw paths without any partial coverage whatever the smoothing
// mode; this records, on 24- and 32-bit DIB sections in a memory DC and on a
// GDI+ bitmap, how many grey levels between black and white an anti-aliased
// ellipse and diagonal line leave. It asserts only what holds either way:
// black on white gives grey pixels (blue = green = red) and the shape's
// middle is black, so a GDI+ that anti-aliases passes as well.
namespace paint_gdiplus_coverage_tests {

using namespace Gdiplus::DllExports;

constexpr int kSide = 64;

struct ProbeCounts
{
    int greys = 0;       // pixels strictly between black and white
    int levels = 0;      // distinct grey levels among them
    bool allGrey = true; // blue = green = red everywhere
    bool middleBlack = false;
};

ProbeCounts Count(const uint8_t* bits, int stride, int bytesPerPixel)
{
    ProbeCounts counts;
    std::set<int> levels;
    for (int y = 0; y < kSide; ++y) {
        const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < kSide; ++x) {
            const uint8_t* p = row + x * bytesPerPixel;
            if (p[0] != p[1] || p[1] != p[2])
                counts.allGrey = false;
            if (p[0] != 0 && p[0] != 255) {
                ++counts.greys;
                levels.insert(p[0]);
            }
        }
    }
    counts.levels = static_cast<int>(levels.size());
    const uint8_t* middle = bits + static_cast<ptrdiff_t>(kSide / 2) * stride + (kSide / 2) * bytesPerPixel;
    counts.middleBlack = middle[0] == 0;
    return counts;
}

// Draws the probe shapes black on white through graphics: a filled ellipse
// and, apart from it, a diagonal line two pixels wide.
void DrawProbe(Gdiplus::GpGraphics* graphics)
{
    ASSERT_EQ(Gdiplus::Ok, GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias));
    paint::CGdiPlusBrush black;
    Gdiplus::GpSolidFill* fill = nullptr;
    ASSERT_EQ(Gdiplus::Ok, GdipCreateSolidFill(0xFF000000u, &fill));
    black.Attach(fill);
    ASSERT_EQ(Gdiplus::Ok, GdipFillEllipse(graphics, black.Get(), 10.3f, 10.3f, 43.4f, 43.4f));
    paint::CGdiPlusPen pen;
    ASSERT_EQ(Gdiplus::Ok, GdipCreatePen1(0xFF000000u, 2.0f, Gdiplus::UnitWorld, pen.Out()));
    ASSERT_EQ(Gdiplus::Ok, GdipDrawLine(graphics, pen.Get(), 1.0f, 2.0f, 60.0f, 9.0f));
    ASSERT_EQ(Gdiplus::Ok, GdipFlush(graphics, Gdiplus::FlushIntentionSync));
}

void Report(const char* target, const ProbeCounts& counts)
{
    const std::string text =
        std::to_string(counts.greys) + " grey pixels in " + std::to_string(counts.levels) + " levels";
    ::testing::Test::RecordProperty(target, text);
    std::printf("[ probe    ] GDI+ anti-aliasing on %s: %s\n", target, text.c_str());
}

ProbeCounts ProbeDib(int bitCount)
{
    ProbeCounts counts;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CMemoryDC dc(::CreateCompatibleDC(nullptr));
    CGdiObject<HBITMAP> bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    EXPECT_TRUE(dc && bitmap && bits != nullptr);
    if (!dc || !bitmap || bits == nullptr)
        return counts;
    CSelectedObject selected(dc, bitmap.Get());
    const int bytesPerPixel = bitCount / 8;
    const int stride = (kSide * bitCount + 31) / 32 * 4;
    std::memset(bits, 0xFF, static_cast<size_t>(stride) * kSide);
    {
        paint::CGdiPlusGraphics graphics;
        EXPECT_EQ(Gdiplus::Ok, GdipCreateFromHDC(dc, graphics.Out()));
        if (!graphics)
            return counts;
        DrawProbe(graphics.Get());
    }
    ::GdiFlush();
    return Count(static_cast<const uint8_t*>(bits), stride, bytesPerPixel);
}

TEST(PaintGdiPlusCoverage, AntiAliasedShapesOnMemoryBitmapsAreGreyAndRecordTheirPartialCoverage)
{
    paint::CGdiPlusSession session;
    ASSERT_TRUE(session.IsStarted());
    for (int bitCount : {24, 32}) {
        SCOPED_TRACE(bitCount);
        const ProbeCounts counts = ProbeDib(bitCount);
        Report(bitCount == 24 ? "24-bit DIB section" : "32-bit DIB section", counts);
        EXPECT_TRUE(counts.allGrey);
        EXPECT_TRUE(counts.middleBlack);
    }
}

TEST(PaintGdiPlusCoverage, AntiAliasedShapesOnAGdiPlusBitmapAreGreyAndRecordTheirPartialCoverage)
{
    paint::CGdiPlusSession session;
    ASSERT_TRUE(session.IsStarted());
    ProbeCounts counts;
    {
        Gdiplus::GpBitmap* made = nullptr;
        ASSERT_EQ(Gdiplus::Ok,
                  GdipCreateBitmapFromScan0(kSide, kSide, 0, PixelFormat32bppARGB, nullptr, &made));
        paint::CGdiPlusImage bitmap(made);
        {
            paint::CGdiPlusGraphics graphics;
            ASSERT_EQ(Gdiplus::Ok, GdipGetImageGraphicsContext(bitmap.Get(), graphics.Out()));
            ASSERT_EQ(Gdiplus::Ok, GdipGraphicsClear(graphics.Get(), 0xFFFFFFFFu));
            DrawProbe(graphics.Get());
        }
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                Gdiplus::ARGB argb = 0;
                ASSERT_EQ(Gdiplus::Ok, GdipBitmapGetPixel(made, x, y, &argb));
                std::memcpy(&pixels[(static_cast<size_t>(y) * kSide + x) * 4], &argb, 4);
            }
        }
        counts = Count(pixels.data(), kSide * 4, 4);
    }
    Report("GDI+ 32-bit ARGB bitmap", counts);
    EXPECT_TRUE(counts.allGrey);
    EXPECT_TRUE(counts.middleBlack);
}

} // namespace paint_gdiplus_coverage_tests
