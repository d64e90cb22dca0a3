#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GridRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace grid_renderer_tests {

using paint::CGridRenderer;
using paint::CRendererList;
using paint::CSurface;

constexpr uint32_t kPaper = 0x80C0C0C0;
// Grid pixels get 60 in each colour byte; alpha stays.
constexpr uint32_t kLine = 0x803C3C3C;

struct GridCase
{
    const char* name;
    SIZE image;
    int zoom;
    int spacing;
    std::set<int> rows;    // view rows drawn across
    std::set<int> columns; // view columns drawn down
};

class GridRendererLines : public ::testing::TestWithParam<GridCase>
{};

TEST_P(GridRendererLines, DrawsTheLinesOfItsStepAndNothingElse)
{
    const GridCase& c = GetParam();
    CRendererList list;
    list.SetImageSize(c.image);
    const SIZE view{c.image.cx * c.zoom, c.image.cy * c.zoom};
    list.SetViewSize(view);
    CGridRenderer renderer;
    renderer.SetSpacing(c.spacing);
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(view.cx, view.cy));
    buffer.FillAll(kPaper);
    list.Render(buffer, RECT{0, 0, view.cx, view.cy});

    for (int y = 0; y < view.cy; ++y) {
        for (int x = 0; x < view.cx; ++x) {
            const bool line = c.rows.count(y) != 0 || c.columns.count(x) != 0;
            ASSERT_EQ(buffer.GetPixelAt(x, y), line ? kLine : kPaper)
                << c.name << " at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GridRendererLines,
    ::testing::Values(GridCase{"tall automatic", {100, 250}, 1, 0, {100, 200}, {}},
                      GridCase{"tall automatic spacing 1", {100, 250}, 1, 1, {100, 200}, {}},
                      GridCase{"short automatic", {100, 150}, 1, 0, {}, {}},
                      GridCase{"wide automatic zoom 2", {50, 20}, 2, 0, {}, {40, 80}},
                      GridCase{"spacing 30", {100, 100}, 1, 30, {30, 60, 90}, {30, 60, 90}},
                      GridCase{"spacing 30 zoom 2", {70, 40}, 2, 30, {60}, {60, 120}},
                      GridCase{"spacing as large as both sides", {100, 100}, 1, 100, {}, {}},
                      GridCase{"spacing below the long side only", {100, 250}, 1, 100, {100, 200}, {}}),
    [](const ::testing::TestParamInfo<GridCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(GridRenderer, APartOfTheViewGetsOnlyTheLinesInsideIt)
{
    CRendererList list;
    list.SetImageSize(SIZE{100, 250});
    list.SetViewSize(SIZE{100, 250});
    CGridRenderer renderer;
    list.AddRenderer(&renderer, true);

    const RECT covered{10, 150, 60, 260};
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(50, 110));
    buffer.FillAll(kPaper);
    list.Render(buffer, covered);
    for (int by = 0; by < 110; ++by) {
        for (int bx = 0; bx < 50; ++bx) {
            // Rows past the view's bottom (250) stay as they were.
            const int y = covered.top + by;
            ASSERT_EQ(buffer.GetPixelAt(bx, by), y == 200 ? kLine : kPaper) << bx << ", " << by;
        }
    }
}

class GridRendererInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

TEST(GridRenderer, ANewSpacingOfAShownGridRepaintsTheImageOnce)
{
    CRendererList list;
    list.SetImageSize(SIZE{100, 100});
    CGridRenderer renderer;
    list.AddRenderer(&renderer, true);
    GridRendererInvalidations observer;
    list.AddObserver(&observer);

    renderer.SetSpacing(20);
    renderer.SetSpacing(20);
    EXPECT_EQ(observer.rects.size(), 1u);
    renderer.SetVisible(false);
    renderer.SetSpacing(30);
    EXPECT_EQ(observer.rects.size(), 2u); // the hiding only
    list.RemoveObserver(&observer);
}

} // namespace grid_renderer_tests
