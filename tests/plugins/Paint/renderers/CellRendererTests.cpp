#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CellRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace cell_renderer_tests {

using paint::CCellRenderer;
using paint::CRendererList;
using paint::CSurface;

constexpr uint32_t kPaper = 0xC0102030;
// Colour bytes inverted, alpha kept.
constexpr uint32_t kInverted = 0xC0EFDFCF;

struct CellCase
{
    int imageSide;
    int viewSide;
    std::set<int> borders; // view rows and columns of the pixel borders; empty for none
};

class CellRendererZoom : public ::testing::TestWithParam<CellCase>
{};

TEST_P(CellRendererZoom, InvertsEverySecondPixelAlongEachBorderOnce)
{
    const CellCase& c = GetParam();
    CRendererList list;
    list.SetImageSize(SIZE{c.imageSide, c.imageSide});
    list.SetViewSize(SIZE{c.viewSide, c.viewSide});
    CCellRenderer renderer;
    list.AddRenderer(&renderer, true);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(c.viewSide, c.viewSide));
    buffer.FillAll(kPaper);
    list.Render(buffer, RECT{0, 0, c.viewSide, c.viewSide});

    for (int y = 0; y < c.viewSide; ++y) {
        for (int x = 0; x < c.viewSide; ++x) {
            const bool onRow = c.borders.count(y) != 0 && x % 2 == 0;
            const bool onColumn = c.borders.count(x) != 0 && y % 2 == 0 && c.borders.count(y) == 0;
            ASSERT_EQ(buffer.GetPixelAt(x, y), onRow || onColumn ? kInverted : kPaper)
                << "view " << c.viewSide << " at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, CellRendererZoom,
                         ::testing::Values(CellCase{4, 28, {}},          // zoom 7: none
                                           CellCase{4, 32, {8, 16, 24}}, // zoom 8
                                           CellCase{3, 48, {16, 32}},    // zoom 16
                                           CellCase{2, 19, {9}},         // 9.5 view pixels a cell
                                           CellCase{1, 40, {}}));        // one pixel has no inner border

TEST(CellRenderer, ACoveredRectangleDrawsOnlyItsOwnPartWithTheViewsParity)
{
    CRendererList list;
    list.SetImageSize(SIZE{4, 4});
    list.SetViewSize(SIZE{32, 32});
    CCellRenderer renderer;
    list.AddRenderer(&renderer, true);

    // Buffer (0, 0) is view (7, 5): the dots stay on even view columns.
    const RECT covered{7, 5, 19, 19};
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(12, 14));
    buffer.FillAll(kPaper);
    list.Render(buffer, covered);
    for (int by = 0; by < 14; ++by) {
        for (int bx = 0; bx < 12; ++bx) {
            const int x = covered.left + bx;
            const int y = covered.top + by;
            const bool rowBorder = y == 8 || y == 16;
            const bool columnBorder = x == 8 || x == 16;
            const bool inverted = (rowBorder && x % 2 == 0) || (columnBorder && y % 2 == 0 && !rowBorder);
            ASSERT_EQ(buffer.GetPixelAt(bx, by), inverted ? kInverted : kPaper) << x << ", " << y;
        }
    }
}

class CellRendererInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

TEST(CellRenderer, ShowingOrHidingRepaintsTheWholeImage)
{
    CRendererList list;
    list.SetImageSize(SIZE{12, 9});
    CCellRenderer renderer;
    list.AddRenderer(&renderer, true);
    CellRendererInvalidations observer;
    list.AddObserver(&observer);
    renderer.SetVisible(false);
    renderer.SetVisible(false);
    renderer.SetVisible(true);
    ASSERT_EQ(observer.rects.size(), 2u);
    for (const RECT& rect : observer.rects) {
        EXPECT_EQ(rect.right, 12);
        EXPECT_EQ(rect.bottom, 9);
    }
    list.RemoveObserver(&observer);
}

} // namespace cell_renderer_tests
