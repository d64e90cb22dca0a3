#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHand.h"
#include "plugins/Paint/freehand/FreeHandHandler.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace freehand_engine_tests {

using paint::CFreeHand;
using paint::CSurface;
using paint::SStrokeParams;

constexpr uint32_t kRed = 0xFFFF0000u;

// A tip whose every pixel has the given coverage.
std::unique_ptr<CSurface> SolidTip(int width, int height, int coverage = 255)
{
    auto tip = std::make_unique<CSurface>();
    if (!tip->Create(width, height) || !tip->FillAll(static_cast<uint32_t>(coverage) << 24))
        return nullptr;
    return tip;
}

std::unique_ptr<CSurface> ClearSurface(int width, int height)
{
    auto surface = std::make_unique<CSurface>();
    if (!surface->Create(width, height) || !surface->Clear())
        return nullptr;
    return surface;
}

// The handler a tool would be: one tip for every index, every reported
// rectangle recorded.
class CRecordingStrokeHandler : public paint::CFreeHandHandler
{
public:
    CSurface* tip = nullptr;
    std::vector<RECT> rects;
    std::vector<int> askedBrushes;

    void OnStrokeRect(const RECT& rect) override { rects.push_back(rect); }
    CSurface* GetBrushTip(int index) override
    {
        askedBrushes.push_back(index);
        return tip;
    }
};

// The x of every painted pixel of line y, left to right.
std::vector<int> PaintedColumns(const CSurface& surface, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < surface.GetWidth(); ++x)
        if (surface.GetPixelAt(x, y) != 0)
            columns.push_back(x);
    return columns;
}

// What one dab of colour with coverage m makes of a destination pixel under
// a composite mode.
uint32_t DabResult(uint32_t destination, uint32_t color, int mode, int coverage)
{
    uint8_t pixel[4];
    uint8_t source[4];
    paint::ColorToPixel(destination, pixel);
    paint::ColorToPixel(color, source);
    paint::CompositePixelMasked(pixel, source, mode, coverage);
    return paint::PixelToColor(pixel);
}

class CFreeHandEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        target = ClearSurface(24, 16);
        ASSERT_NE(nullptr, target);
    }

    // Attached to the whole target, with these parameters.
    void Attach(CSurface& tip, const SStrokeParams& params, const CSurface* source = nullptr,
                const CSurface* mask = nullptr, const RECT* clip = nullptr)
    {
        handler.tip = &tip;
        engine.SetParams(params);
        const RECT whole{0, 0, target->GetWidth(), target->GetHeight()};
        ASSERT_TRUE(
            engine.Attach(&handler, target.get(), clip != nullptr ? *clip : whole, source, mask, nullptr));
    }

    static SStrokeParams Params(uint32_t color = kRed, int mode = paint::kCompositeSourceOver,
                                int spacing = 1)
    {
        SStrokeParams params;
        params.color = color;
        params.blendOperation = mode;
        params.spacing = spacing;
        return params;
    }

    std::unique_ptr<CSurface> target;
    CRecordingStrokeHandler handler;
    CFreeHand engine;
};

TEST_F(CFreeHandEngineTest, AttachRefusesAMissingHandlerOrTargetAndAnEmptyClip)
{
    const RECT whole{0, 0, 24, 16};
    EXPECT_FALSE(engine.Attach(nullptr, target.get(), whole, nullptr, nullptr, nullptr));
    EXPECT_FALSE(engine.Attach(&handler, nullptr, whole, nullptr, nullptr, nullptr));
    EXPECT_FALSE(engine.Attach(&handler, target.get(), RECT{4, 4, 4, 9}, nullptr, nullptr, nullptr));
    // A clip wholly outside the target clips to nothing.
    EXPECT_FALSE(engine.Attach(&handler, target.get(), RECT{30, 0, 40, 5}, nullptr, nullptr, nullptr));
    EXPECT_TRUE(engine.Attach(&handler, target.get(), whole, nullptr, nullptr, nullptr));
}

// A click lays exactly one dab: the tip's top-left corner is the centre
// less the tip's integer half-size, and the reported rectangle is the dab's
// box (one pixel wider to the right and bottom) grown by one pixel.
struct SClickCase
{
    int tipWidth;
    int tipHeight;
    POINT click;
    RECT painted;
    RECT reported;
};

TEST_F(CFreeHandEngineTest, AClickLaysOneDabCentredOnThePointAndReportsItsBox)
{
    const SClickCase cases[] = {
        {3, 3, {5, 5}, {4, 4, 7, 7}, {3, 3, 9, 9}},
        {4, 2, {10, 6}, {8, 5, 12, 7}, {7, 4, 14, 9}},
        {1, 1, {0, 0}, {0, 0, 1, 1}, {0, 0, 3, 3}},
        // At the corner the dab and the report are clipped to the target.
        {5, 5, {23, 15}, {21, 13, 24, 16}, {20, 12, 24, 16}},
    };
    for (const SClickCase& c : cases) {
        SCOPED_TRACE(c.tipWidth * 100 + c.click.x);
        ASSERT_TRUE(target->Clear());
        handler.rects.clear();
        std::unique_ptr<CSurface> tip = SolidTip(c.tipWidth, c.tipHeight);
        ASSERT_NE(nullptr, tip);
        Attach(*tip, Params());
        engine.Begin(c.click);
        engine.End(&c.click);
        EXPECT_EQ(1, engine.GetDabCount());
        for (int y = 0; y < target->GetHeight(); ++y)
            for (int x = 0; x < target->GetWidth(); ++x) {
                const bool inside =
                    x >= c.painted.left && x < c.painted.right && y >= c.painted.top && y < c.painted.bottom;
                ASSERT_EQ(inside ? kRed : 0u, target->GetPixelAt(x, y)) << x << "," << y;
            }
        ASSERT_EQ(1u, handler.rects.size());
        EXPECT_TRUE(EqualRect(&c.reported, &handler.rects[0]));
    }
}

TEST_F(CFreeHandEngineTest, DabsAlongAStraightStrokeKeepMoreThanTheSpacingApart)
{
    std::unique_ptr<CSurface> tip = SolidTip(1, 1);
    ASSERT_NE(nullptr, tip);
    for (int spacing : {1, 3, 5}) {
        SCOPED_TRACE(spacing);
        ASSERT_TRUE(target->Clear());
        Attach(*tip, Params(kRed, paint::kCompositeSourceOver, spacing));
        engine.Begin(POINT{0, 8});
        for (int x = 1; x <= 20; ++x)
            engine.AddPoint(POINT{x, 8});
        const POINT last{20, 8};
        engine.End(&last);
        const std::vector<int> columns = PaintedColumns(*target, 8);
        ASSERT_GE(columns.size(), 2u);
        EXPECT_EQ(0, columns.front());
        for (size_t i = 1; i < columns.size(); ++i) {
            // Centres are more than the spacing apart; their floored pixels
            // at least the spacing and at most one more.
            EXPECT_GE(columns[i] - columns[i - 1], spacing);
            EXPECT_LE(columns[i] - columns[i - 1], spacing + 1);
        }
        EXPECT_EQ(static_cast<int>(columns.size()), engine.GetDabCount());
        // Nothing off the line.
        EXPECT_TRUE(PaintedColumns(*target, 7).empty());
        EXPECT_TRUE(PaintedColumns(*target, 9).empty());
    }
}

TEST_F(CFreeHandEngineTest, TheCurveLagsThePointerAndTheEndPointPullsItFurther)
{
    std::unique_ptr<CSurface> tip = SolidTip(1, 1);
    ASSERT_NE(nullptr, tip);
    Attach(*tip, Params());
    engine.Begin(POINT{2, 8});
    for (int x = 6; x <= 18; x += 4)
        engine.AddPoint(POINT{x, 8});
    const int reachedBefore = PaintedColumns(*target, 8).back();
    // Each segment ends at (P1 + 4 P2 + P3) / 6, here 14: behind the pointer.
    EXPECT_LE(reachedBefore, 14);
    const POINT last{18, 8};
    engine.End(&last);
    // Added once more, the end point pulls the curve to (14 + 4 * 18 + 18) / 6.
    const int reachedAfter = PaintedColumns(*target, 8).back();
    EXPECT_GE(reachedAfter, 16);
    EXPECT_LE(reachedAfter, 17);
    EXPECT_FALSE(engine.IsActive());
}

// Pressure p gives dabs of opacity min(p, 1)^2: the tip's coverage times
// round-down(opacity * 255).
struct SPressureCase
{
    float pressure;
    int coverage;
    float flow = 1.0f;
};

TEST_F(CFreeHandEngineTest, PressureScalesEveryDabByItsSquare)
{
    const SPressureCase cases[] = {{1.0f, 255},
                                   {0.5f, paint::Mul255(255, 63)},
                                   {2.0f, 255},
                                   {0.25f, paint::Mul255(255, 15)},
                                   // A negative pressure lays nothing (its square would not), and a
                                   // flow above 1 is held to a full dab rather than overflowing alpha.
                                   {-0.5f, 0},
                                   {1.0f, 255, 3.0f}};
    std::unique_ptr<CSurface> tip = SolidTip(3, 3);
    ASSERT_NE(nullptr, tip);
    const uint32_t below = 0xFF204060u;
    for (const SPressureCase& c : cases) {
        SCOPED_TRACE(c.pressure);
        ASSERT_TRUE(target->FillAll(below));
        SStrokeParams params = Params(kRed, paint::kCompositeCopy);
        params.pressure = c.pressure;
        params.flow = c.flow;
        Attach(*tip, params);
        engine.Begin(POINT{6, 6});
        engine.End(nullptr);
        EXPECT_EQ(DabResult(below, kRed, paint::kCompositeCopy, c.coverage), target->GetPixelAt(6, 6));
        EXPECT_EQ(below, target->GetPixelAt(8, 6));
    }
}

TEST_F(CFreeHandEngineTest, TheMaskWeightsEveryDabAndTheClipBoundsIt)
{
    // A mask of the target's size whose coverage grows to the right.
    std::unique_ptr<CSurface> mask = ClearSurface(24, 16);
    ASSERT_NE(nullptr, mask);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            mask->SetPixelAt(x, y, static_cast<uint32_t>(x * 10) << 24);
    std::unique_ptr<CSurface> tip = SolidTip(7, 7);
    ASSERT_NE(nullptr, tip);
    const uint32_t below = 0xFF102030u;
    ASSERT_TRUE(target->FillAll(below));
    const RECT clip{4, 4, 8, 8};
    Attach(*tip, Params(kRed, paint::kCompositeSourceOver), nullptr, mask.get(), &clip);
    engine.Begin(POINT{6, 6});
    engine.End(nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            const uint32_t expected =
                inside ? DabResult(below, kRed, paint::kCompositeSourceOver, x * 10) : below;
            ASSERT_EQ(expected, target->GetPixelAt(x, y)) << x << "," << y;
        }
    ASSERT_EQ(1u, handler.rects.size());
    EXPECT_TRUE(EqualRect(&clip, &handler.rects[0]));
}

TEST_F(CFreeHandEngineTest, ACloneBlockRunningPastTheEdgeContinuesFromTheOppositeEdge)
{
    std::unique_ptr<CSurface> source = ClearSurface(8, 8);
    ASSERT_NE(nullptr, source);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            source->SetPixelAt(x, y, 0xFF000000u | static_cast<uint32_t>(y * 16 + x));
    std::unique_ptr<CSurface> tip = SolidTip(3, 3);
    ASSERT_NE(nullptr, tip);
    SStrokeParams params = Params(0, paint::kCompositeCopy);
    params.mode = SStrokeParams::kModeClone;
    params.sourcePoint = POINT{7, 7};
    params.destinationPoint = POINT{1, 1};
    Attach(*tip, params, source.get());
    // The dab at (1, 1) covers 0..2; its block starts at (6, 6) and wraps
    // after column and row 7.
    engine.Begin(POINT{1, 1});
    engine.End(nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(source->GetPixelAt((6 + x) % 8, (6 + y) % 8), target->GetPixelAt(x, y))
                << x << "," << y;
    EXPECT_EQ(0u, target->GetPixelAt(3, 1));
}

TEST_F(CFreeHandEngineTest, ACloneStrokeWithoutSourceOrATipWithoutPixelsPaintsNothing)
{
    std::unique_ptr<CSurface> tip = SolidTip(3, 3);
    ASSERT_NE(nullptr, tip);
    SStrokeParams params = Params();
    params.mode = SStrokeParams::kModeClone;
    Attach(*tip, params, nullptr);
    engine.Begin(POINT{5, 5});
    EXPECT_FALSE(engine.IsActive());
    CSurface empty;
    Attach(empty, Params());
    engine.Begin(POINT{5, 5});
    engine.AddPoint(POINT{9, 5});
    engine.End(nullptr);
    EXPECT_EQ(0, engine.GetDabCount());
    EXPECT_TRUE(handler.rects.empty());
    EXPECT_TRUE(PaintedColumns(*target, 5).empty());
}

TEST_F(CFreeHandEngineTest, FadeAndDeferredStartShapeTheFirstDabs)
{
    std::unique_ptr<CSurface> tip = SolidTip(1, 1);
    ASSERT_NE(nullptr, tip);
    // Fade over 2 dabs: full, half, then nothing more.
    SStrokeParams fading = Params(kRed, paint::kCompositeCopy);
    fading.fadeLength = 2;
    Attach(*tip, fading);
    engine.Begin(POINT{0, 2});
    for (int x = 1; x <= 10; ++x)
        engine.AddPoint(POINT{x, 2});
    engine.End(nullptr);
    EXPECT_EQ(2, engine.GetDabCount());
    EXPECT_EQ(kRed, target->GetPixelAt(0, 2));
    // Deferred: the press lays nothing, the first move lays the press point.
    SStrokeParams deferred = Params();
    deferred.deferredStart = 1;
    Attach(*tip, deferred);
    engine.Begin(POINT{3, 10});
    EXPECT_EQ(0, engine.GetDabCount());
    EXPECT_EQ(0u, target->GetPixelAt(3, 10));
    engine.AddPoint(POINT{4, 10});
    EXPECT_EQ(kRed, target->GetPixelAt(3, 10));
    engine.End(nullptr);
}

} // namespace freehand_engine_tests
