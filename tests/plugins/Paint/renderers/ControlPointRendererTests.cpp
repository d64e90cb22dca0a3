#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPointRenderer.h"
#include "plugins/Paint/renderers/ControlPoints.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace control_point_renderer_tests {

using paint::CControlPointRenderer;
using paint::CControlPoints;
using paint::CRendererList;
using paint::CSurface;

constexpr uint32_t kGround = 0xFF808080;

// Any non-null component stands for the canvas: the renderer only asks
// whether it has one.
paint::CComponent* StandInCanvas()
{
    static int placeholder = 0;
    return reinterpret_cast<paint::CComponent*>(&placeholder);
}

class PointInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

class PointChanges : public paint::CControlPointsObserver
{
public:
    void OnControlPointChanged(int index, POINT oldPoint, POINT newPoint) override
    {
        calls.push_back({index, oldPoint, newPoint});
    }
    struct Call
    {
        int index;
        POINT oldPoint;
        POINT newPoint;
    };
    std::vector<Call> calls;
};

TEST(ControlPoints, ConvertsAtTheViewZoomAndBoundsEveryPoint)
{
    CRendererList view;
    view.SetImageSize(SIZE{10, 10});
    view.SetViewSize(SIZE{25, 25});
    CControlPoints points;
    points.GetPoints() = {{3, 7}, {-2, 1}, {5, 4}};
    EXPECT_EQ(points.GetPoint(0).x, 3); // zoom 1 without a view
    points.SetCanvas(StandInCanvas(), &view);
    // 3 * 2.5 = 7.5 and 7 * 2.5 = 17.5, truncated.
    EXPECT_EQ(points.GetPoint(0).x, 7);
    EXPECT_EQ(points.GetPoint(0).y, 17);
    EXPECT_EQ(points.GetPoint(3).x, 0);
    EXPECT_EQ(points.GetPoint(-1).y, 0);
    const RECT bounds = points.GetBounds();
    EXPECT_EQ(bounds.left, -2);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 6);
    EXPECT_EQ(bounds.bottom, 8);
    points.GetPoints().clear();
    const RECT none = points.GetBounds();
    EXPECT_TRUE(none.left == 0 && none.top == 0 && none.right == 0 && none.bottom == 0);
}

TEST(ControlPoints, SetPointTellsObserversTheOldAndNewPoint)
{
    CControlPoints points;
    points.GetPoints() = {{1, 1}, {2, 2}};
    PointChanges observer;
    points.AddObserver(&observer);
    EXPECT_TRUE(points.SetPoint(1, POINT{9, 8}));
    EXPECT_FALSE(points.SetPoint(2, POINT{0, 0}));
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].index, 1);
    EXPECT_EQ(observer.calls[0].oldPoint.x, 2);
    EXPECT_EQ(observer.calls[0].newPoint.y, 8);
    points.RemoveObserver(&observer);
}

TEST(ControlPointRenderer, AtZoomTwoAMarkerSitsOnTheDoubledPointAndKeepsItsViewSize)
{
    CRendererList list;
    list.SetImageSize(SIZE{20, 20});
    list.SetViewSize(SIZE{40, 40});
    CControlPoints points;
    points.GetPoints() = {{10, 10}};
    CControlPointRenderer renderer;
    renderer.SetControlPoints(StandInCanvas(), &points);
    list.AddRenderer(&renderer, true);
    // One tick puts the only marker at full opacity (sin 0.2 pi > 0.5).
    renderer.OnTimer();
    ASSERT_EQ(renderer.PulseOpacity(0, 1), 255);

    CSurface buffer;
    ASSERT_TRUE(buffer.Create(40, 40));
    buffer.FillAll(kGround);
    list.Render(buffer, RECT{0, 0, 40, 40});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 16 && x < 24 && y >= 16 && y < 24;
            uint32_t expected = kGround;
            if (inside) {
                const int dx = x - 16;
                const int dy = y - 16;
                const int ring = std::min(std::min(dx, dy), std::min(7 - dx, 7 - dy));
                expected = ring == 1 ? 0xFF000000 : 0xFFFFFFFF;
            }
            ASSERT_EQ(buffer.GetPixelAt(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(ControlPointRenderer, DrawsNothingWithoutACanvasOrPoints)
{
    CRendererList list;
    list.SetImageSize(SIZE{20, 20});
    list.SetViewSize(SIZE{20, 20});
    CControlPoints points;
    points.GetPoints() = {{10, 10}};
    CControlPointRenderer renderer;
    renderer.SetControlPoints(nullptr, &points);
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(20, 20));
    buffer.FillAll(kGround);
    list.Render(buffer, RECT{0, 0, 20, 20});
    EXPECT_EQ(buffer.GetPixelAt(10, 10), kGround);
}

TEST(ControlPointRenderer, EachMarkerGetsItsOwnPlaceOnThePulse)
{
    CRendererList list;
    list.SetImageSize(SIZE{100, 20});
    list.SetViewSize(SIZE{100, 20});
    CControlPoints points;
    points.GetPoints() = {{10, 10}, {30, 10}, {50, 10}, {70, 10}};
    CControlPointRenderer renderer;
    renderer.SetControlPoints(StandInCanvas(), &points);
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(100, 20));
    buffer.FillAll(0xFF000000);
    list.Render(buffer, RECT{0, 0, 100, 20});
    // The white centre over black shows each marker's opacity: 191, 255,
    // 191 and 63 a quarter cycle apart.
    const uint32_t expected[] = {0xFFBFBFBF, 0xFFFFFFFF, 0xFFBFBFBF, 0xFF3F3F3F};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buffer.GetPixelAt(10 + 20 * i, 10), expected[i]) << i;
}

TEST(ControlPointRenderer, MovingOnePointRepaintsOnlyItsOldAndNewPlace)
{
    CRendererList list;
    list.SetImageSize(SIZE{50, 50});
    list.SetViewSize(SIZE{100, 100});
    CControlPoints points;
    points.GetPoints() = {{10, 10}, {40, 40}};
    CControlPointRenderer renderer;
    renderer.SetControlPoints(StandInCanvas(), &points);
    list.AddRenderer(&renderer, true);
    PointInvalidations observer;
    list.AddObserver(&observer);

    points.SetPoint(0, POINT{30, 20});
    // Zoom 2: 4 / 2 + 1 = 3 image pixels around each place.
    ASSERT_EQ(observer.rects.size(), 2u);
    const RECT oldArea{7, 7, 13, 13};
    const RECT newArea{27, 17, 33, 23};
    EXPECT_TRUE(EqualRect(&observer.rects[0], &oldArea));
    EXPECT_TRUE(EqualRect(&observer.rects[1], &newArea));

    // Hidden, a move repaints nothing; showing repaints every marker.
    observer.rects.clear();
    renderer.SetVisible(false);
    ASSERT_EQ(observer.rects.size(), 2u);
    observer.rects.clear();
    points.SetPoint(1, POINT{0, 0});
    EXPECT_TRUE(observer.rects.empty());
    list.RemoveObserver(&observer);
}

TEST(ControlPointRenderer, ATickRepaintsEveryMarkerAndNewPointsReplaceTheOld)
{
    CRendererList list;
    list.SetImageSize(SIZE{50, 50});
    list.SetViewSize(SIZE{50, 50});
    CControlPoints first;
    first.GetPoints() = {{1, 1}, {2, 2}, {3, 3}};
    CControlPoints second;
    second.GetPoints() = {{20, 20}};
    CControlPointRenderer renderer;
    renderer.SetControlPoints(StandInCanvas(), &first);
    list.AddRenderer(&renderer, true);
    PointInvalidations observer;
    list.AddObserver(&observer);
    renderer.OnTimer();
    EXPECT_EQ(observer.rects.size(), 3u);

    renderer.SetControlPoints(StandInCanvas(), &second);
    observer.rects.clear();
    first.SetPoint(0, POINT{5, 5}); // no longer observed
    EXPECT_TRUE(observer.rects.empty());
    renderer.OnTimer();
    ASSERT_EQ(observer.rects.size(), 1u);
    EXPECT_EQ(observer.rects[0].left, 15);
    list.RemoveObserver(&observer);
}

} // namespace control_point_renderer_tests
