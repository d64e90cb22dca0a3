#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GradientMarkerRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gradient_marker_renderer_tests {

using paint::CGradientMarkerRenderer;
using paint::CRendererList;
using paint::CSurface;

constexpr uint32_t kMarkerGround = 0xFF808080;
// White at alpha 100 over the grey: (255 * 100 + 128 * 155) / 255 = 177.
constexpr uint32_t kLineOverGround = 0xFFB1B1B1;

class GradientLineInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

bool SameArea(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A list whose view is zoom times its image.
void SetGradientZoom(CRendererList& list, int zoom)
{
    list.SetImageSize(SIZE{100, 100});
    list.SetViewSize(SIZE{100 * zoom, 100 * zoom});
}

TEST(GradientMarkerRenderer, MovingAPointRepaintsTheOldAndTheNewLineOnly)
{
    struct MoveCase
    {
        int zoom;
        POINT newStart;
        RECT oldArea;
        RECT newArea;
    };
    // End point (20, 30), start moving from (0, 0). The reach is
    // 5 / zoom + 1 image pixels: 6 at zoom 1, 3 at zoom 2, 1 at zoom 8.
    const MoveCase cases[] = {
        {1, {40, 10}, {-6, -6, 26, 36}, {14, 4, 46, 36}},
        {2, {40, 10}, {-3, -3, 23, 33}, {17, 7, 43, 33}},
        {8, {5, 50}, {-1, -1, 21, 31}, {4, 29, 21, 51}},
    };
    for (const MoveCase& c : cases) {
        CRendererList list;
        SetGradientZoom(list, c.zoom);
        CGradientMarkerRenderer marker;
        list.AddRenderer(&marker, true);
        marker.SetEndPoint(POINT{20, 30});
        GradientLineInvalidations seen;
        list.AddObserver(&seen);
        marker.SetStartPoint(c.newStart);
        ASSERT_EQ(seen.rects.size(), 2u) << "zoom " << c.zoom;
        EXPECT_TRUE(SameArea(seen.rects[0], c.oldArea)) << "zoom " << c.zoom;
        EXPECT_TRUE(SameArea(seen.rects[1], c.newArea)) << "zoom " << c.zoom;
        // The same point again changes nothing.
        marker.SetStartPoint(c.newStart);
        EXPECT_EQ(seen.rects.size(), 2u);
        list.RemoveObserver(&seen);
        list.RemoveRenderer(&marker);
    }
}

TEST(GradientMarkerRenderer, AHiddenMarkerMovesWithoutRepaintingAndShowingRepaintsTheLine)
{
    CRendererList list;
    SetGradientZoom(list, 1);
    CGradientMarkerRenderer marker;
    list.AddRenderer(&marker, true);
    marker.SetVisible(false);
    GradientLineInvalidations seen;
    list.AddObserver(&seen);
    marker.SetStartPoint(POINT{10, 10});
    marker.SetEndPoint(POINT{50, 20});
    EXPECT_TRUE(seen.rects.empty());
    EXPECT_EQ(marker.GetStartPoint().x, 10);
    EXPECT_EQ(marker.GetEndPoint().y, 20);
    marker.SetVisible(true);
    ASSERT_EQ(seen.rects.size(), 1u);
    EXPECT_TRUE(SameArea(seen.rects[0], RECT{4, 4, 56, 26}));
    list.RemoveObserver(&seen);
    list.RemoveRenderer(&marker);
}

TEST(GradientMarkerRenderer, TimerTicksRepaintBothMarkers)
{
    CRendererList list;
    SetGradientZoom(list, 2);
    CGradientMarkerRenderer marker;
    list.AddRenderer(&marker, true);
    marker.SetStartPoint(POINT{10, 10});
    marker.SetEndPoint(POINT{40, 12});
    GradientLineInvalidations seen;
    list.AddObserver(&seen);
    marker.OnTimer();
    ASSERT_EQ(seen.rects.size(), 2u);
    // 4 / 2 + 1 = 3 image pixels around each point.
    EXPECT_TRUE(SameArea(seen.rects[0], RECT{7, 7, 13, 13}));
    EXPECT_TRUE(SameArea(seen.rects[1], RECT{37, 9, 43, 15}));
    list.RemoveObserver(&seen);
    list.RemoveRenderer(&marker);
}

TEST(GradientMarkerRenderer, DrawsBothMarkersAndTheFaintLineAtTheZoom)
{
    CRendererList list;
    SetGradientZoom(list, 2);
    CGradientMarkerRenderer marker;
    list.AddRenderer(&marker, true);
    // View points (8, 10) and (48, 10).
    marker.SetStartPoint(POINT{4, 5});
    marker.SetEndPoint(POINT{24, 5});
    struct CoverCase
    {
        RECT covered;
    };
    // The whole strip, then a part starting to the right and below.
    const CoverCase cases[] = {{{0, 0, 60, 20}}, {{2, 3, 62, 23}}};
    for (const CoverCase& c : cases) {
        CSurface buffer;
        ASSERT_TRUE(buffer.Create(c.covered.right - c.covered.left, c.covered.bottom - c.covered.top));
        buffer.FillAll(kMarkerGround);
        list.Render(buffer, c.covered);
        const auto at = [&](int x, int y) {
            return buffer.GetPixelAt(x - c.covered.left, y - c.covered.top);
        };
        // Between the markers the line is white at alpha 100 over the grey.
        for (int x = 13; x < 44; ++x)
            EXPECT_EQ(at(x, 10), kLineOverGround) << "x " << x;
        EXPECT_EQ(at(28, 9), kMarkerGround);
        EXPECT_EQ(at(28, 11), kMarkerGround);
        // The markers' black rings, at each marker's pulse opacity, with
        // the line over the ring where it crosses it.
        for (int i = 0; i < 2; ++i) {
            const int cx = i == 0 ? 8 : 48;
            uint8_t ring[4] = {0x80, 0x80, 0x80, 0xFF};
            const uint8_t black[4] = {0, 0, 0, 0xFF};
            paint::OverPixel(black, marker.PulseOpacity(i, 2), ring, ring);
            EXPECT_EQ(at(cx - 3, 7), paint::PixelToColor(ring)) << "marker " << i;
            EXPECT_EQ(at(cx + 2, 12), paint::PixelToColor(ring)) << "marker " << i;
            // Outside the 8 x 8 square: the ground.
            EXPECT_EQ(at(cx - 5, 7), kMarkerGround) << "marker " << i;
        }
    }
    list.RemoveRenderer(&marker);
}

} // namespace gradient_marker_renderer_tests
