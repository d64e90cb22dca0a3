#include "base/core/Platform.h"

#include "image/color/ColorMath.h"
#include "plugins/Paint/renderers/RectangleBounds.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ResizeRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace resize_renderer_tests {

using paint::CRectangleBounds;
using paint::CRendererList;
using paint::CResizeRenderer;
using paint::CSurface;

constexpr uint32_t kGround = 0xFF808080;

paint::CComponent* ResizeCanvas()
{
    static int placeholder = 0;
    return reinterpret_cast<paint::CComponent*>(&placeholder);
}

class ResizeInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

struct HandleCase
{
    int number;
    POINT position;
};

class ResizeRendererHandles : public ::testing::TestWithParam<HandleCase>
{};

TEST_P(ResizeRendererHandles, SitOnTheCornersAndEdgeMiddles)
{
    const HandleCase c = GetParam();
    const POINT position = CResizeRenderer::GetHandlePosition(RECT{20, 30, 30, 40}, c.number);
    EXPECT_EQ(position.x, c.position.x);
    EXPECT_EQ(position.y, c.position.y);
}

INSTANTIATE_TEST_SUITE_P(TenByTen, ResizeRendererHandles,
                         ::testing::Values(HandleCase{2, {20, 30}}, HandleCase{3, {25, 30}},
                                           HandleCase{4, {30, 30}}, HandleCase{5, {20, 40}},
                                           HandleCase{6, {25, 40}}, HandleCase{7, {30, 40}},
                                           HandleCase{8, {20, 35}}, HandleCase{9, {30, 35}},
                                           HandleCase{1, {0, 0}}, HandleCase{10, {0, 0}}));

TEST(ResizeRenderer, HalvesTruncateOnAnOddRectangle)
{
    const POINT top = CResizeRenderer::GetHandlePosition(RECT{0, 0, 7, 5}, 3);
    const POINT side = CResizeRenderer::GetHandlePosition(RECT{0, 0, 7, 5}, 9);
    EXPECT_EQ(top.x, 3);
    EXPECT_EQ(side.y, 2);
}

// The outline's colour at view (x, y) of rectangle r, or 0 when the pixel is
// not on it: each edge's dashes count from its start, and at the corners the
// edge drawn later (left, bottom, right, top) wins.
uint32_t OutlinePixel(const RECT& r, int x, int y)
{
    const uint32_t highlight = ColorRefToOpaqueQuad(GetSysColor(COLOR_HIGHLIGHT));
    const auto dash = [&](int index) { return (index & 1) != 0 ? 0xFFFFFFFFu : highlight; };
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        return 0;
    if (y == r.top)
        return dash((x - r.left) / 3);
    if (x == r.right - 1)
        return dash((y - r.top) / 3);
    if (y == r.bottom - 1)
        return dash((x - r.left) / 3);
    if (x == r.left)
        return dash((y - r.top) / 3);
    return 0;
}

TEST(ResizeRenderer, TheOutlineIsDashedOnePixelInsideTheRectangle)
{
    for (int viewSide : {30, 60}) {
        CRendererList list;
        list.SetImageSize(SIZE{30, 30});
        list.SetViewSize(SIZE{viewSide, viewSide});
        CRectangleBounds bounds;
        // Given right to left: the renderer normalises it.
        bounds.SetBounds(RECT{18, 3, 4, 12});
        CResizeRenderer renderer(&list, false, true);
        renderer.SetBounds(ResizeCanvas(), &bounds);
        list.AddRenderer(&renderer, true);
        CSurface buffer;
        ASSERT_TRUE(buffer.Create(viewSide, viewSide));
        buffer.FillAll(kGround);
        list.Render(buffer, RECT{0, 0, viewSide, viewSide});

        const int zoom = viewSide / 30;
        const RECT view{4 * zoom, 3 * zoom, 18 * zoom, 12 * zoom};
        for (int y = 0; y < viewSide; ++y) {
            for (int x = 0; x < viewSide; ++x) {
                const uint32_t outline = OutlinePixel(view, x, y);
                ASSERT_EQ(buffer.GetPixelAt(x, y), outline != 0 ? outline : kGround)
                    << "zoom " << zoom << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(ResizeRenderer, AnEmptyRectangleDrawsNothing)
{
    CRendererList list;
    list.SetImageSize(SIZE{30, 30});
    list.SetViewSize(SIZE{30, 30});
    CRectangleBounds bounds;
    bounds.SetBounds(RECT{5, 5, 5, 20});
    CResizeRenderer renderer(&list, true, true);
    renderer.SetBounds(ResizeCanvas(), &bounds);
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(30, 30));
    buffer.FillAll(kGround);
    list.Render(buffer, RECT{0, 0, 30, 30});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(buffer.GetPixelAt(x, y), kGround) << x << ", " << y;
}

TEST(ResizeRenderer, DrawsEightHandlesCentredOnTheirPlaces)
{
    CRendererList list;
    list.SetImageSize(SIZE{40, 40});
    list.SetViewSize(SIZE{40, 40});
    CRectangleBounds bounds;
    bounds.SetBounds(RECT{10, 10, 30, 30});
    CResizeRenderer renderer(&list, true, false);
    renderer.SetBounds(ResizeCanvas(), &bounds);
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(40, 40));
    buffer.FillAll(0xFFFFFFFF);
    list.Render(buffer, RECT{0, 0, 40, 40});

    // Over white only the black ring shows: darker by the handle's opacity,
    // which runs along the pulse by the handle's number.
    for (int number = CResizeRenderer::kFirstHandle; number <= CResizeRenderer::kLastHandle; ++number) {
        const POINT centre = CResizeRenderer::GetHandlePosition(RECT{10, 10, 30, 30}, number);
        const int opacity = renderer.PulseOpacity(number - 2, 8);
        const uint32_t level = 255 - opacity;
        const uint32_t ring = 0xFF000000 | level << 16 | level << 8 | level;
        EXPECT_EQ(buffer.GetPixelAt(centre.x - 3, centre.y), ring) << number;
        EXPECT_EQ(buffer.GetPixelAt(centre.x, centre.y), 0xFFFFFFFFu) << number;
    }
    EXPECT_EQ(buffer.GetPixelAt(20, 20), 0xFFFFFFFFu);
}

struct ChangeCase
{
    const char* name;
    bool handles;
    bool outline;
    std::vector<RECT> expected;
};

class ResizeRendererChange : public ::testing::TestWithParam<ChangeCase>
{};

TEST_P(ResizeRendererChange, RepaintsExactlyWhatTheMoveTouches)
{
    const ChangeCase& c = GetParam();
    CRendererList list;
    list.SetImageSize(SIZE{100, 100});
    list.SetViewSize(SIZE{100, 100});
    CRectangleBounds bounds;
    bounds.SetBounds(RECT{10, 10, 20, 20});
    CResizeRenderer renderer(&list, c.handles, c.outline);
    renderer.SetBounds(ResizeCanvas(), &bounds);
    list.AddRenderer(&renderer, true);
    ResizeInvalidations observer;
    list.AddObserver(&observer);

    bounds.SetBounds(RECT{40, 30, 30, 40});
    ASSERT_EQ(observer.rects.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_TRUE(EqualRect(&observer.rects[i], &c.expected[i])) << c.name << " " << i;
    list.RemoveObserver(&observer);
}

// Zoom 1: handles reach 4 / 1 + 1 = 5 image pixels.
std::vector<RECT> HandleAreas(const RECT& r)
{
    std::vector<RECT> areas;
    for (int number = 2; number <= 9; ++number) {
        const POINT p = CResizeRenderer::GetHandlePosition(r, number);
        areas.push_back(RECT{p.x - 5, p.y - 5, p.x + 5, p.y + 5});
    }
    return areas;
}

std::vector<RECT> Joined(std::vector<RECT> a, const std::vector<RECT>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ResizeRendererChange,
    ::testing::Values(ChangeCase{"outline only", false, true, {{10, 10, 20, 20}, {30, 30, 40, 40}}},
                      ChangeCase{"both", true, true, {{5, 5, 25, 25}, {25, 25, 45, 45}}},
                      ChangeCase{
                          "handles only", true, false,
                          Joined(HandleAreas(RECT{10, 10, 20, 20}), HandleAreas(RECT{30, 30, 40, 40}))}));

TEST(ResizeRenderer, TicksMoveTheHandlesAtHalfSpeedAndRepaintOnlyHandles)
{
    CRendererList list;
    list.SetImageSize(SIZE{100, 100});
    list.SetViewSize(SIZE{100, 100});
    CRectangleBounds bounds;
    bounds.SetBounds(RECT{10, 10, 20, 20});
    CResizeRenderer outlined(&list, false, true);
    CResizeRenderer handled(&list, true, false);
    outlined.SetBounds(ResizeCanvas(), &bounds);
    handled.SetBounds(ResizeCanvas(), &bounds);
    ResizeInvalidations observer;
    list.AddObserver(&observer);

    outlined.OnTimer();
    EXPECT_TRUE(observer.rects.empty());
    EXPECT_EQ(outlined.GetPhase(), 100);
    handled.OnTimer();
    EXPECT_EQ(observer.rects.size(), 8u);
    // Twenty ticks make one cycle.
    const int start = handled.PulseOpacity(0, 8);
    for (int tick = 0; tick < 20; ++tick)
        handled.OnTimer();
    EXPECT_EQ(handled.PulseOpacity(0, 8), start);
    list.RemoveObserver(&observer);
}

TEST(ResizeRenderer, ShowingRepaintsTheInflatedRectangleAndForgottenBoundsAreNotHeard)
{
    CRendererList list;
    list.SetImageSize(SIZE{100, 100});
    list.SetViewSize(SIZE{200, 200});
    CRectangleBounds bounds;
    bounds.SetBounds(RECT{10, 10, 20, 20});
    CResizeRenderer renderer(&list, true, true);
    renderer.SetBounds(ResizeCanvas(), &bounds);
    ResizeInvalidations observer;
    list.AddObserver(&observer);
    renderer.SetVisible(false);
    // Zoom 2: 4 / 2 + 1 = 3.
    ASSERT_EQ(observer.rects.size(), 1u);
    const RECT inflated{7, 7, 23, 23};
    EXPECT_TRUE(EqualRect(&observer.rects[0], &inflated));

    renderer.SetVisible(true);
    renderer.SetBounds(ResizeCanvas(), nullptr);
    observer.rects.clear();
    bounds.SetBounds(RECT{50, 50, 60, 60});
    EXPECT_TRUE(observer.rects.empty());
    list.RemoveObserver(&observer);
}

TEST(RectangleBounds, TellsObserversOfRealChangesOnly)
{
    class Recorder : public paint::CRectangleBoundsObserver
    {
    public:
        void OnRectangleBoundsChanged(const RECT& oldBounds, const RECT& newBounds) override
        {
            olds.push_back(oldBounds);
            news.push_back(newBounds);
        }
        std::vector<RECT> olds;
        std::vector<RECT> news;
    } recorder;
    CRectangleBounds bounds;
    bounds.AddObserver(&recorder);
    bounds.SetBounds(RECT{1, 2, 3, 4});
    bounds.SetBounds(RECT{1, 2, 3, 4});
    bounds.ResetBounds();
    ASSERT_EQ(recorder.news.size(), 2u);
    EXPECT_EQ(recorder.olds[1].left, 1);
    EXPECT_EQ(recorder.news[1].right, 0);
    bounds.RemoveObserver(&recorder);
}

} // namespace resize_renderer_tests
