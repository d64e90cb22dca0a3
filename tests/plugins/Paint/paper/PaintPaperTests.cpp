#include "base/core/Platform.h"

#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "support/PaintFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace paint_paper_tests {

using test::CPaintFixture;

constexpr SIZE kImageSize{16, 12};

TEST(PaintPaper, BindMakesTheTopLayerActiveAndCopiesIt)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    EXPECT_EQ(2, fixture.editor.GetActiveLayerIndex());
    EXPECT_EQ(2, fixture.paper.GetWorkLayerIndex());
    EXPECT_EQ(fixture.LayerPixels(2), fixture.WorkPixels());
    EXPECT_EQ(kImageSize.cx, fixture.paper.GetSelection().GetMask().GetWidth());
    EXPECT_EQ(kImageSize.cy, fixture.paper.GetSelection().GetMask().GetHeight());
    EXPECT_EQ(kImageSize.cx, fixture.paper.GetImageSize().cx);
    EXPECT_EQ(kImageSize.cy, fixture.paper.GetImageSize().cy);
}

TEST(PaintPaper, BindRefusesAMissingEditorOrDocument)
{
    paint::CPaintPaper paper;
    EXPECT_FALSE(paper.Bind(nullptr));
    paint::CPaintEditor editor;
    EXPECT_FALSE(paper.Bind(&editor));
    EXPECT_EQ(nullptr, paper.GetEditor());
    EXPECT_EQ(-1, paper.GetWorkLayerIndex());
}

TEST(PaintPaper, ReplacedLayersResizeTheWorkSurfaceAndTheSelection)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    paint::CMultiLayerImage replacement;
    ASSERT_TRUE(replacement.CreateNew(30, 10, 0xFF336699));
    auto top = std::make_unique<paint::CImageSurface>();
    ASSERT_TRUE(top->CreateLayer(30, 10));
    test::FillPaintPattern(*top, 4);
    ASSERT_TRUE(replacement.AppendLayer(top));
    fixture.document.GetLayers().TakeFrom(replacement);
    fixture.document.NotifyLayersReplaced();

    const paint::CSurface& work = fixture.paper.GetWorkSurface();
    EXPECT_EQ(30, work.GetWidth());
    EXPECT_EQ(10, work.GetHeight());
    EXPECT_EQ(30, fixture.paper.GetSelection().GetMask().GetWidth());
    EXPECT_EQ(10, fixture.paper.GetSelection().GetMask().GetHeight());
    EXPECT_EQ(1, fixture.paper.GetWorkLayerIndex());
    EXPECT_EQ(fixture.LayerPixels(1), fixture.WorkPixels());
}

TEST(PaintPaper, ActiveLayerChangeReloadsTheWorkSurface)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    // Pending pixels of the old active layer are dropped with the change.
    fixture.paper.GetWorkSurface().Fill(RECT{0, 0, 4, 4}, 0xFFFFFFFF);
    ASSERT_TRUE(fixture.editor.SetActiveLayer(0));
    EXPECT_EQ(0, fixture.paper.GetWorkLayerIndex());
    EXPECT_EQ(fixture.LayerPixels(0), fixture.WorkPixels());
}

// Which layer operations leave the work surface standing for the layer at
// its index. The active (and work) layer is 2 of 4.
TEST(PaintPaper, LayerMovesDropTheWorkLayerWhenTheyTouchIt)
{
    const struct
    {
        const char* name;
        void (*change)(paint::CPaintDocument&);
        int workLayer;
    } cases[] = {
        {"work layer deleted", [](paint::CPaintDocument& d) { d.DeleteLayer(2); }, -1},
        {"layer below deleted", [](paint::CPaintDocument& d) { d.DeleteLayer(0); }, -1},
        {"layer above deleted", [](paint::CPaintDocument& d) { d.DeleteLayer(3); }, 2},
        {"work layer swapped", [](paint::CPaintDocument& d) { d.SwapLayers(2, 3); }, -1},
        {"other layers swapped", [](paint::CPaintDocument& d) { d.SwapLayers(0, 1); }, 2},
        {"layer inserted below",
         [](paint::CPaintDocument& d) {
             auto layer = std::make_unique<paint::CImageSurface>();
             layer->CreateLayer(kImageSize.cx, kImageSize.cy);
             d.InsertLayer(1, layer);
         },
         -1},
        {"layer inserted above",
         [](paint::CPaintDocument& d) {
             auto layer = std::make_unique<paint::CImageSurface>();
             layer->CreateLayer(kImageSize.cx, kImageSize.cy);
             d.InsertLayer(4, layer);
         },
         2},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        CPaintFixture fixture;
        ASSERT_TRUE(fixture.Make(kImageSize, 4));
        ASSERT_TRUE(fixture.editor.SetActiveLayer(2));
        fixture.paper.ClearRecords();
        item.change(fixture.document);
        EXPECT_EQ(item.workLayer, fixture.paper.GetWorkLayerIndex());
        EXPECT_EQ(1, fixture.paper.recomposeAllCount);
        EXPECT_EQ(1, fixture.paper.updateCount);
    }
}

TEST(PaintPaper, DroppedWorkLayerIsNotCopiedIntoTheActiveLayer)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 4));
    ASSERT_TRUE(fixture.editor.SetActiveLayer(2));
    // Layer 1 deleted: the active index 2 now names the former layer 3,
    // while the work surface still holds the former layer 2.
    ASSERT_TRUE(fixture.document.DeleteLayer(1));
    ASSERT_EQ(-1, fixture.paper.GetWorkLayerIndex());
    ASSERT_NE(nullptr, fixture.editor.GetActiveLayer());
    const auto state = fixture.State();
    const RECT all{0, 0, kImageSize.cx, kImageSize.cy};
    EXPECT_FALSE(fixture.paper.LoadWorkRect(all));
    EXPECT_EQ(state, fixture.State());
    // The next active-layer change reloads it.
    ASSERT_TRUE(fixture.editor.SetActiveLayer(2, true));
    EXPECT_EQ(2, fixture.paper.GetWorkLayerIndex());
    EXPECT_EQ(fixture.LayerPixels(2), fixture.WorkPixels());
}

TEST(PaintPaper, VisibilityAndOpacityChangesRecomposeAndPixelChangesDoNot)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    ASSERT_TRUE(fixture.document.SetLayerVisible(0, false));
    EXPECT_EQ(1, fixture.paper.recomposeAllCount);
    ASSERT_TRUE(fixture.document.SetLayerOpacity(0, 99));
    EXPECT_EQ(2, fixture.paper.recomposeAllCount);
    fixture.document.NotifyLayerChanged(0);
    ASSERT_TRUE(fixture.document.SetLayerName(0, L"Renamed"));
    EXPECT_EQ(2, fixture.paper.recomposeAllCount);
    EXPECT_EQ(1, fixture.paper.GetWorkLayerIndex());
}

TEST(PaintPaper, WorkRectsGoBothWays)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    const auto before = fixture.LayerPixels(1);
    const RECT rect{2, 3, 9, 7};
    fixture.paper.GetWorkSurface().Fill(rect, 0x7F102030);
    const auto painted = fixture.WorkPixels();

    ASSERT_TRUE(fixture.paper.LoadWorkRect(rect));
    EXPECT_EQ(painted, fixture.LayerPixels(1));

    // The layer put back, then copied into the work surface.
    fixture.Layer(1)->Fill(RECT{0, 0, kImageSize.cx, kImageSize.cy}, 0);
    test::FillPaintPattern(*fixture.Layer(1), 1);
    ASSERT_EQ(before, fixture.LayerPixels(1));
    const RECT rects[] = {{2, 3, 5, 7}, {5, 3, 9, 7}};
    ASSERT_TRUE(fixture.paper.StoreWorkRects(rects, 2));
    EXPECT_EQ(before, fixture.WorkPixels());
    ASSERT_EQ(2u, fixture.paper.recomposed.size());
    EXPECT_TRUE(EqualRect(&rects[1], &fixture.paper.recomposed[1]));
    EXPECT_EQ(1, fixture.paper.updateCount);
}

TEST(PaintPaper, UnbindStopsListening)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    fixture.paper.Unbind();
    EXPECT_EQ(nullptr, fixture.paper.GetEditor());
    EXPECT_EQ(-1, fixture.paper.GetWorkLayerIndex());
    ASSERT_TRUE(fixture.editor.SetActiveLayer(0));
    ASSERT_TRUE(fixture.document.SetLayerVisible(0, false));
    EXPECT_EQ(-1, fixture.paper.GetWorkLayerIndex());
    EXPECT_EQ(0, fixture.paper.recomposeAllCount);
    EXPECT_FALSE(fixture.paper.RecordRegion(RECT{0, 0, 2, 2}));
}

} // namespace paint_paper_tests
