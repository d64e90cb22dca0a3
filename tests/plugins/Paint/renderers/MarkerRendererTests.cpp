#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarkerRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace marker_renderer_tests {

using paint::CMarkerRenderer;
using paint::CRendererList;
using paint::CSurface;

// A marker renderer that draws one marker at a fixed view point.
class OneMarker : public CMarkerRenderer
{
public:
    explicit OneMarker(CRendererList* list = nullptr) : CMarkerRenderer(list) {}
    void RenderOverlay(CSurface& target, const RECT& rect) override
    {
        DrawMarker(target, rect, centre, opacity);
    }
    void InvalidateMarkers() override { ++invalidations; }

    POINT centre{0, 0};
    int opacity = 255;
    int invalidations = 0;
};

constexpr uint32_t kGround = 0xFF808080;

// The marker's own pixel at offset (dx, dy) from its top-left: white rim,
// black ring, white 4 x 4 centre.
uint32_t MarkerPixel(int dx, int dy)
{
    const int ring = std::min(std::min(dx, dy), std::min(7 - dx, 7 - dy));
    return ring == 1 ? 0xFF000000 : 0xFFFFFFFF;
}

TEST(MarkerRenderer, AnOpaqueMarkerIsItsEightByEightPictureCentredOnItsPoint)
{
    OneMarker marker;
    marker.centre = POINT{10, 6};
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(20, 16));
    buffer.FillAll(kGround);
    marker.RenderOverlay(buffer, RECT{0, 0, 20, 16});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 6 && x < 14 && y >= 2 && y < 10;
            ASSERT_EQ(buffer.GetPixelAt(x, y), inside ? MarkerPixel(x - 6, y - 2) : kGround)
                << x << ", " << y;
        }
    }
}

TEST(MarkerRenderer, ATranslucentMarkerGoesOverTheBufferByTheOverRule)
{
    OneMarker marker;
    marker.centre = POINT{4, 4};
    marker.opacity = 100;
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(8, 8));
    buffer.FillAll(kGround);
    marker.RenderOverlay(buffer, RECT{0, 0, 8, 8});
    // Alpha 100 over opaque grey 128: white (0xFFFFFFFF) gives
    // (255 * 100 + 128 * 155) / 255 = 177; black gives 128 * 155 / 255 = 77.
    EXPECT_EQ(buffer.GetPixelAt(0, 0), 0xFFB1B1B1u);
    EXPECT_EQ(buffer.GetPixelAt(1, 1), 0xFF4D4D4Du);
    EXPECT_EQ(buffer.GetPixelAt(4, 4), 0xFFB1B1B1u);
}

TEST(MarkerRenderer, OnlyThePartInsideTheCoveredRectangleAndTheBufferIsDrawn)
{
    OneMarker marker;
    marker.centre = POINT{12, 12};
    // The buffer covers view (10, 10) to (14, 14) but is only 3 x 3.
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(3, 3));
    buffer.FillAll(kGround);
    marker.RenderOverlay(buffer, RECT{10, 10, 14, 14});
    for (int by = 0; by < 3; ++by)
        for (int bx = 0; bx < 3; ++bx)
            EXPECT_EQ(buffer.GetPixelAt(bx, by), MarkerPixel(bx + 10 - 8, by + 10 - 8)) << bx << ", " << by;
}

struct PulseCase
{
    int ticks;
    int i;
    int n;
    int opacity;
};

class MarkerRendererPulse : public ::testing::TestWithParam<PulseCase>
{};

TEST_P(MarkerRendererPulse, FollowsTheSineCurveSpreadOverTheMarkers)
{
    const PulseCase c = GetParam();
    OneMarker marker;
    for (int t = 0; t < c.ticks; ++t)
        marker.OnTimer();
    EXPECT_EQ(marker.PulseOpacity(c.i, c.n), c.opacity);
}

// sin 0 = 0 gives 0.75 * 255 = 191; sin at or above 0.5 gives 255; sin = -1
// gives 63. A quarter cycle between four markers.
INSTANTIATE_TEST_SUITE_P(Curve, MarkerRendererPulse,
                         ::testing::Values(PulseCase{0, 0, 4, 191}, PulseCase{0, 1, 4, 255},
                                           PulseCase{0, 2, 4, 191}, PulseCase{0, 3, 4, 63},
                                           PulseCase{1, 0, 4, 255}, PulseCase{5, 0, 4, 191},
                                           PulseCase{5, 1, 4, 63}, PulseCase{5, 3, 4, 255},
                                           PulseCase{10, 3, 4, 63}, PulseCase{0, 0, 1, 191},
                                           // sin(1.4 pi) = -0.951, sin(1.2 pi) = -0.588.
                                           PulseCase{7, 0, 1, 69}, PulseCase{6, 0, 1, 116},
                                           // No markers counts as one: no division by zero.
                                           PulseCase{0, 0, 0, 191}));

TEST(MarkerRenderer, TenTicksBringEveryMarkerBackAndEachTickRepaintsTheMarkers)
{
    OneMarker marker;
    std::vector<int> start;
    for (int i = 0; i < 4; ++i)
        start.push_back(marker.PulseOpacity(i, 4));
    std::vector<int> seen;
    for (int tick = 1; tick <= 10; ++tick) {
        marker.OnTimer();
        EXPECT_EQ(marker.invalidations, tick);
        for (int i = 0; i < 4; ++i) {
            const int opacity = marker.PulseOpacity(i, 4);
            EXPECT_GE(opacity, 63);
            EXPECT_LE(opacity, 255);
        }
        seen.push_back(marker.PulseOpacity(0, 4));
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(marker.PulseOpacity(i, 4), start[static_cast<size_t>(i)]) << i;
    // The curve really moves in between.
    EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
}

class MarkerInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

struct ReachCase
{
    int viewSide; // over an image of 40 x 40
    int reach;
};

class MarkerRendererReach : public ::testing::TestWithParam<ReachCase>
{};

TEST_P(MarkerRendererReach, InvalidatesThePointInflatedByFourOverTheZoomPlusOne)
{
    const ReachCase c = GetParam();
    CRendererList list;
    list.SetImageSize(SIZE{40, 40});
    list.SetViewSize(SIZE{c.viewSide, c.viewSide});
    OneMarker marker(&list);
    MarkerInvalidations observer;
    list.AddObserver(&observer);
    marker.InvalidateMarker(POINT{20, 10});
    ASSERT_EQ(observer.rects.size(), 1u);
    EXPECT_EQ(observer.rects[0].left, 20 - c.reach);
    EXPECT_EQ(observer.rects[0].top, 10 - c.reach);
    EXPECT_EQ(observer.rects[0].right, 20 + c.reach);
    EXPECT_EQ(observer.rects[0].bottom, 10 + c.reach);
    list.RemoveObserver(&observer);
}

INSTANTIATE_TEST_SUITE_P(Zooms, MarkerRendererReach,
                         ::testing::Values(ReachCase{40, 5}, ReachCase{80, 3}, ReachCase{320, 1},
                                           ReachCase{20, 9}, ReachCase{60, 3}));

} // namespace marker_renderer_tests
