#include "base/core/Platform.h"

#include "plugins/Paint/renderers/SurfaceRenderer.h"
#include "plugins/Paint/renderers/SurfaceRendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace surface_renderer_list_tests {

using paint::CSurface;
using paint::CSurfaceRenderer;
using paint::CSurfaceRendererList;

// Counts how often each pixel is handed to it, and logs its calls.
class CountingSurfaceRenderer : public CSurfaceRenderer
{
public:
    CountingSurfaceRenderer(int width, int height, std::string name, std::vector<std::string>* log)
        : m_width(width), counts(static_cast<size_t>(width * height), 0), m_name(std::move(name)), m_log(log)
    {}

    void Render(CSurface&, const RECT* rects, int count) override
    {
        if (m_log != nullptr)
            m_log->push_back(m_name);
        ++calls;
        for (int i = 0; i < count; ++i)
            for (int y = rects[i].top; y < rects[i].bottom; ++y)
                for (int x = rects[i].left; x < rects[i].right; ++x)
                    ++counts[static_cast<size_t>(y * m_width + x)];
    }

    int At(int x, int y) const { return counts[static_cast<size_t>(y * m_width + x)]; }

    int m_width;
    std::vector<int> counts;
    int calls = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class DirtyRecorder : public paint::CSurfaceRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

bool Inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

struct DirtyCase
{
    const char* name;
    std::vector<RECT> dirty;
};

class SurfaceRendererListUnion : public ::testing::TestWithParam<DirtyCase>
{};

TEST_P(SurfaceRendererListUnion, RendersEveryDirtyPixelExactlyOnce)
{
    const DirtyCase& c = GetParam();
    CSurface target;
    ASSERT_TRUE(target.Create(40, 30));
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 40, 30});
    CountingSurfaceRenderer renderer(40, 30, "r", nullptr);
    ASSERT_TRUE(list.AddRenderer(&renderer, false));
    for (const RECT& rect : c.dirty)
        list.AddDirtyRect(rect);

    ASSERT_TRUE(list.Render(target));
    EXPECT_EQ(renderer.calls, 1);
    EXPECT_TRUE(list.GetDirtyRects().empty());
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool dirty = false;
            for (const RECT& rect : c.dirty)
                dirty = dirty || Inside(rect, x, y);
            ASSERT_EQ(renderer.At(x, y), dirty ? 1 : 0) << c.name << " at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, SurfaceRendererListUnion,
                         ::testing::Values(DirtyCase{"one", {{2, 3, 12, 9}}},
                                           DirtyCase{"two overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}},
                                           DirtyCase{"one inside another", {{0, 0, 20, 20}, {4, 4, 8, 8}}},
                                           DirtyCase{"the same twice", {{3, 3, 9, 9}, {3, 3, 9, 9}}},
                                           DirtyCase{"apart", {{0, 0, 3, 3}, {30, 20, 40, 30}}},
                                           DirtyCase{"a cross of three",
                                                     {{10, 0, 14, 30}, {0, 12, 40, 16}, {11, 11, 13, 20}}}),
                         [](const ::testing::TestParamInfo<DirtyCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST(SurfaceRendererList, ManyRectanglesBeyondTheStackBufferStillRenderEachPixelOnce)
{
    // A staircase of small rectangles makes a region of many bands, more
    // than the list's stack buffer holds.
    CSurface target;
    ASSERT_TRUE(target.Create(200, 200));
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 200, 200});
    CountingSurfaceRenderer renderer(200, 200, "r", nullptr);
    list.AddRenderer(&renderer, false);
    std::vector<RECT> dirty;
    for (int i = 0; i < 60; ++i)
        dirty.push_back(RECT{i * 3, i * 3, i * 3 + 5, i * 3 + 5});
    for (const RECT& rect : dirty)
        list.AddDirtyRect(rect);
    ASSERT_TRUE(list.Render(target));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            bool inside = false;
            for (const RECT& rect : dirty)
                inside = inside || Inside(rect, x, y);
            ASSERT_EQ(renderer.At(x, y), inside ? 1 : 0) << x << ", " << y;
        }
    }
}

TEST(SurfaceRendererList, DirtyAreasAreClippedToTheImageAndTheTarget)
{
    CSurface target;
    ASSERT_TRUE(target.Create(20, 20));
    CSurfaceRendererList list;
    // The full rectangle is larger than the target for a moment (a resize
    // under way): neither limit may be crossed.
    list.SetFullRect(RECT{0, 0, 30, 15});
    CountingSurfaceRenderer renderer(40, 40, "r", nullptr);
    list.AddRenderer(&renderer, false);
    list.AddDirtyRect(RECT{-5, -5, 40, 40});
    list.AddDirtyRect(RECT{10, 10, 12, 12});
    ASSERT_TRUE(list.Render(target));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(renderer.At(x, y), x < 20 && y < 15 ? 1 : 0) << x << ", " << y;
}

TEST(SurfaceRendererList, BackgroundRenderersGoFirstAndHiddenOnesAreSkipped)
{
    CSurface target;
    ASSERT_TRUE(target.Create(8, 8));
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 8, 8});
    std::vector<std::string> log;
    CountingSurfaceRenderer front(8, 8, "front", &log);
    CountingSurfaceRenderer back(8, 8, "back", &log);
    CountingSurfaceRenderer hidden(8, 8, "hidden", &log);
    ASSERT_TRUE(list.AddRenderer(&front, true));
    ASSERT_TRUE(list.AddRenderer(&hidden, false));
    ASSERT_TRUE(list.AddRenderer(&back, false));
    EXPECT_FALSE(list.AddRenderer(&back, true));
    EXPECT_FALSE(list.AddRenderer(nullptr, false));
    hidden.SetVisible(false);
    list.InvalidateAll();
    ASSERT_TRUE(list.Render(target));
    EXPECT_EQ(log, (std::vector<std::string>{"back", "front"}));
}

TEST(SurfaceRendererList, NothingDirtyRendersNothing)
{
    CSurface target;
    ASSERT_TRUE(target.Create(8, 8));
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 8, 8});
    CountingSurfaceRenderer renderer(8, 8, "r", nullptr);
    list.AddRenderer(&renderer, false);
    list.AddDirtyRect(RECT{3, 3, 3, 9});
    EXPECT_TRUE(list.GetDirtyRects().empty());
    EXPECT_TRUE(list.Render(target));
    EXPECT_EQ(renderer.calls, 0);
}

TEST(SurfaceRendererList, ObserversHearEachDirtyAreaAndInvalidateAllReplacesTheList)
{
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 50, 40});
    DirtyRecorder observer;
    list.AddObserver(&observer);
    list.AddDirtyRect(RECT{1, 2, 3, 4});
    list.AddDirtyRect(RECT{5, 5, 5, 5});
    list.AddDirtyRect(RECT{6, 7, 8, 9});
    ASSERT_EQ(observer.rects.size(), 2u);
    EXPECT_EQ(observer.rects[1].left, 6);
    EXPECT_EQ(observer.rects[1].bottom, 9);
    EXPECT_EQ(list.GetDirtyRects().size(), 2u);

    list.InvalidateAll();
    ASSERT_EQ(list.GetDirtyRects().size(), 1u);
    EXPECT_EQ(list.GetDirtyRects()[0].right, 50);
    EXPECT_EQ(list.GetDirtyRects()[0].bottom, 40);
    ASSERT_EQ(observer.rects.size(), 3u);
    EXPECT_EQ(observer.rects[2].right, 50);
    list.RemoveObserver(&observer);
}

TEST(SurfaceRendererList, ARendererInvalidatesThroughItsListAndLeavesItWhenDestroyed)
{
    CSurface target;
    ASSERT_TRUE(target.Create(8, 8));
    CSurfaceRendererList list;
    list.SetFullRect(RECT{0, 0, 8, 8});
    CountingSurfaceRenderer survivor(8, 8, "survivor", nullptr);
    list.AddRenderer(&survivor, false);
    {
        auto gone = std::make_unique<CountingSurfaceRenderer>(8, 8, "gone", nullptr);
        list.AddRenderer(gone.get(), true);
        gone->Invalidate(RECT{0, 0, 2, 2});
        EXPECT_EQ(list.GetDirtyRects().size(), 1u);
    }
    ASSERT_TRUE(list.Render(target));
    EXPECT_EQ(survivor.calls, 1);
    EXPECT_TRUE(list.RemoveRenderer(&survivor));
    EXPECT_EQ(survivor.GetList(), nullptr);
    EXPECT_FALSE(list.RemoveRenderer(&survivor));
}

} // namespace surface_renderer_list_tests
