#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarchingAntsRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/SelectionRenderer.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace selection_renderer_tests {

using paint::CMarchingAntsRenderer;
using paint::CRendererList;
using paint::CSelection;
using paint::CSelectionRenderer;
using paint::CSurface;

constexpr uint32_t kGround = 0xFF808080;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

class SelectionInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

// A selection of an image of width x height whose mask alpha at (x, y) is
// strength(x, y), with its bounds worked out from the mask.
void MakeSelection(CSelection& selection, int width, int height, const std::function<int(int, int)>& strength)
{
    CSurface& mask = selection.GetMask();
    ASSERT_TRUE(mask.Create(width, height));
    RECT bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int m = strength(x, y);
            mask.SetPixelAt(x, y, static_cast<uint32_t>(m) << 24);
            if (m != 0) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
    }
    if (bounds.left >= bounds.right)
        bounds = RECT{0, 0, 0, 0};
    selection.SetBounds(bounds, true);
}

// The renderer in a list of the image's size shown at view width x height,
// drawing one whole view into a grey buffer.
struct SelectionScene
{
    SelectionScene(CSelection& selection, SIZE image, SIZE view, int mode)
    {
        list.SetImageSize(image);
        list.SetViewSize(view);
        renderer.SetSelection(&selection);
        renderer.SetRenderMode(mode);
        list.AddRenderer(&renderer, true);
        viewSize = view;
    }

    void Draw()
    {
        buffer.Create(viewSize.cx, viewSize.cy);
        buffer.FillAll(kGround);
        list.Render(buffer, RECT{0, 0, viewSize.cx, viewSize.cy});
    }

    CRendererList list;
    CSelectionRenderer renderer;
    CSurface buffer;
    SIZE viewSize{};
};

uint32_t Ant(int phase, int x, int y)
{
    return CMarchingAntsRenderer::IsWhite(phase, x, y) ? kWhite : kBlack;
}

TEST(SelectionRenderer, TheTintPutsBlueOverSelectedPixelsByTheirStrength)
{
    CSelection selection;
    MakeSelection(selection, 6, 6, [](int x, int y) {
        if (x >= 1 && x <= 3 && y >= 1 && y <= 3)
            return 255;
        return x == 4 && y == 4 ? 128 : 0;
    });
    SelectionScene scene(selection, SIZE{6, 6}, SIZE{6, 6}, CSelectionRenderer::kTint);
    scene.Draw();
    // Blue at alpha mul255(255, 60) = 60 over grey 128 gives (157, 97, 97);
    // at mul255(128, 60) = 30 it gives (142, 112, 112).
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint32_t expected = kGround;
            if (x >= 1 && x <= 3 && y >= 1 && y <= 3)
                expected = 0xFF61619D;
            else if (x == 4 && y == 4)
                expected = 0xFF70708E;
            ASSERT_EQ(scene.buffer.GetPixelAt(x, y), expected) << x << ", " << y;
        }
    }
}

struct DotCase
{
    int zoom;
};

class SelectionRendererDot : public ::testing::TestWithParam<DotCase>
{};

TEST_P(SelectionRendererDot, AOnePixelDotIsOutlinedByTheBorderOfItsViewBlock)
{
    const int zoom = GetParam().zoom;
    CSelection selection;
    MakeSelection(selection, 4, 4, [](int x, int y) { return x == 2 && y == 1 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{4, 4}, SIZE{4 * zoom, 4 * zoom}, CSelectionRenderer::kOutline);
    scene.Draw();
    const RECT block{2 * zoom, zoom, 3 * zoom, 2 * zoom};
    for (int y = 0; y < 4 * zoom; ++y) {
        for (int x = 0; x < 4 * zoom; ++x) {
            const bool inBlock = x >= block.left && x < block.right && y >= block.top && y < block.bottom;
            const bool border = inBlock && (x == block.left || x == block.right - 1 || y == block.top ||
                                            y == block.bottom - 1);
            ASSERT_EQ(scene.buffer.GetPixelAt(x, y), border ? Ant(0, x, y) : kGround)
                << "zoom " << zoom << " at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, SelectionRendererDot, ::testing::Values(DotCase{1}, DotCase{2}, DotCase{8}));

TEST(SelectionRenderer, ASelectionTouchingTheImageBorderShowsAntsAlongTheBorder)
{
    CSelection selection;
    MakeSelection(selection, 5, 4, [](int, int) { return 255; });
    SelectionScene scene(selection, SIZE{5, 4}, SIZE{10, 8}, CSelectionRenderer::kOutline);
    scene.Draw();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool border = x == 0 || x == 9 || y == 0 || y == 7;
            ASSERT_EQ(scene.buffer.GetPixelAt(x, y), border ? Ant(0, x, y) : kGround) << x << ", " << y;
        }
    }
}

TEST(SelectionRenderer, BothModesTintFirstThenOutline)
{
    CSelection selection;
    MakeSelection(selection, 6, 6,
                  [](int x, int y) { return x >= 1 && x <= 4 && y >= 1 && y <= 4 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{6, 6}, SIZE{6, 6}, CSelectionRenderer::kOutlineAndTint);
    scene.Draw();
    EXPECT_EQ(scene.buffer.GetPixelAt(1, 1), Ant(0, 1, 1));
    EXPECT_EQ(scene.buffer.GetPixelAt(2, 2), 0xFF61619Du);
    EXPECT_EQ(scene.buffer.GetPixelAt(0, 0), kGround);
}

TEST(SelectionRenderer, FiveTicksInvertTheDashes)
{
    CSelection selection;
    MakeSelection(selection, 20, 12,
                  [](int x, int y) { return x >= 2 && x < 17 && y >= 3 && y < 10 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{20, 12}, SIZE{20, 12}, CSelectionRenderer::kOutline);
    scene.renderer.Tick(); // arms: phase 1
    scene.Draw();
    CSurface before;
    ASSERT_TRUE(before.CopyFrom(scene.buffer));
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_TRUE(scene.renderer.Tick());
    scene.Draw();
    int outline = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            const uint32_t was = before.GetPixelAt(x, y);
            const uint32_t now = scene.buffer.GetPixelAt(x, y);
            if (was == kGround) {
                ASSERT_EQ(now, kGround) << x << ", " << y;
                continue;
            }
            ++outline;
            ASSERT_EQ(now, was == kWhite ? kBlack : kWhite) << x << ", " << y;
        }
    }
    EXPECT_GT(outline, 0);
}

TEST(SelectionRenderer, TickArmsFirstThenMovesOnePixelAndRepaintsTheBounds)
{
    CSelection selection;
    MakeSelection(selection, 20, 20,
                  [](int x, int y) { return x >= 4 && x < 9 && y >= 6 && y < 8 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{20, 20}, SIZE{20, 20}, CSelectionRenderer::kOutline);
    SelectionInvalidations observer;
    scene.list.AddObserver(&observer);

    EXPECT_FALSE(scene.renderer.Tick());
    EXPECT_EQ(scene.renderer.GetPhase(), 1);
    EXPECT_TRUE(observer.rects.empty());
    EXPECT_TRUE(scene.renderer.Tick());
    EXPECT_EQ(scene.renderer.GetPhase(), 2);
    ASSERT_EQ(observer.rects.size(), 1u);
    const RECT bounds{4, 6, 9, 8};
    EXPECT_TRUE(EqualRect(&observer.rects[0], &bounds));
    scene.list.RemoveObserver(&observer);
}

TEST(SelectionRenderer, TintOnlyNeverAnimatesAndAnEmptySelectionDoesNotRepaint)
{
    CSelection selection;
    MakeSelection(selection, 10, 10, [](int x, int) { return x < 5 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{10, 10}, SIZE{10, 10}, CSelectionRenderer::kTint);
    SelectionInvalidations observer;
    scene.list.AddObserver(&observer);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_FALSE(scene.renderer.Tick());
    EXPECT_EQ(scene.renderer.GetPhase(), 0);
    EXPECT_TRUE(observer.rects.empty());

    CSelection empty;
    MakeSelection(empty, 10, 10, [](int, int) { return 0; });
    scene.renderer.SetRenderMode(CSelectionRenderer::kOutline);
    scene.renderer.SetSelection(&empty);
    observer.rects.clear();
    EXPECT_FALSE(scene.renderer.Tick()); // arms
    EXPECT_FALSE(scene.renderer.Tick());
    EXPECT_TRUE(observer.rects.empty());
    scene.list.RemoveObserver(&observer);
    // The second selection goes first.
    scene.renderer.SetSelection(nullptr);
}

TEST(SelectionRenderer, ModeAndSelectionChangesRepaintTheAffectedBounds)
{
    CSelection selection;
    MakeSelection(selection, 20, 20,
                  [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? 255 : 0; });
    SelectionScene scene(selection, SIZE{20, 20}, SIZE{20, 20}, CSelectionRenderer::kOutline);
    SelectionInvalidations observer;
    scene.list.AddObserver(&observer);

    scene.renderer.SetRenderMode(CSelectionRenderer::kOutline);
    EXPECT_TRUE(observer.rects.empty());
    scene.renderer.SetRenderMode(CSelectionRenderer::kTint);
    ASSERT_EQ(observer.rects.size(), 1u);
    const RECT first{2, 2, 6, 6};
    EXPECT_TRUE(EqualRect(&observer.rects[0], &first));

    observer.rects.clear();
    selection.SetBounds(RECT{12, 14, 8, 9});
    ASSERT_EQ(observer.rects.size(), 2u);
    const RECT normalised{8, 9, 12, 14};
    EXPECT_TRUE(EqualRect(&observer.rects[0], &first));
    EXPECT_TRUE(EqualRect(&observer.rects[1], &normalised));

    // Hidden, changes are not repainted; forgotten, they are not heard.
    scene.renderer.SetVisible(false);
    observer.rects.clear();
    selection.SetBounds(RECT{0, 0, 3, 3});
    EXPECT_TRUE(observer.rects.empty());
    scene.renderer.SetVisible(true);
    scene.renderer.SetSelection(nullptr);
    observer.rects.clear();
    selection.SetBounds(RECT{0, 0, 4, 4});
    EXPECT_TRUE(observer.rects.empty());
    scene.list.RemoveObserver(&observer);
}

TEST(SelectionRenderer, AMaskSmallerThanTheImageCountsAsClearBeyondIt)
{
    // A document swap may leave the mask behind the image size for one
    // paint: nothing past the mask is read.
    CSelection selection;
    MakeSelection(selection, 3, 3, [](int, int) { return 255; });
    selection.SetBounds(RECT{0, 0, 6, 6}, true);
    SelectionScene scene(selection, SIZE{6, 6}, SIZE{6, 6}, CSelectionRenderer::kOutlineAndTint);
    scene.Draw();
    EXPECT_EQ(scene.buffer.GetPixelAt(2, 2), Ant(0, 2, 2));
    EXPECT_EQ(scene.buffer.GetPixelAt(4, 4), kGround);
}

} // namespace selection_renderer_tests
