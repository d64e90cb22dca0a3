#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/paper/PaintContext.h"
#include "plugins/Paint/paper/PaperViewContext.h"
#include "plugins/Paint/renderers/CellRenderer.h"
#include "plugins/Paint/renderers/GridRenderer.h"
#include "plugins/Paint/renderers/SelectionRenderer.h"
#include "plugins/Paint/renderers/SurfaceRenderer.h"
#include "support/PaintFixtures.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace paint_context_tests {

constexpr SIZE kContextImageSize{16, 12};

// A document, its editor and a board whose paper is bound to them. Members
// in this order so that the board lets go first, then the editor, then the
// document.
class CBoardFixture
{
public:
    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    paint::CPaintBoard board;

    bool Make(SIZE size, int layerCount)
    {
        return test::FillPaintDocument(document, size, layerCount) && editor.Attach(&document) &&
               board.GetPaper().Bind(&editor);
    }

    paint::CPaintPaper& Paper() { return board.GetPaper(); }
    paint::CPaintContext& Context() { return board.GetPaper().GetContext(); }

    // Rebuilds whatever is dirty and answers the composed image's pixels.
    std::vector<uint32_t> Composed()
    {
        Context().GetSurfaceRendererList().Render(Context().GetComposedImage());
        return test::ReadPaintPixels(Context().GetComposedImage());
    }

    // The layer stack's own composition of the document as it stands.
    std::vector<uint32_t> StackComposite()
    {
        paint::CImageSurface target;
        if (!document.GetLayers().Composite(target))
            return {};
        return test::ReadPaintPixels(target);
    }
};

class CRecordingViewContext : public paint::CPaperViewContext
{
public:
    std::vector<POINT> positions;

    HWND GetWindow() const override { return nullptr; }
    RECT RootToClient(const RECT& rect) const override { return rect; }
    void SetPointerPosition(POINT imagePoint) override { positions.push_back(imagePoint); }
};

// Counts the image pixels it is asked to rebuild.
class CCountingSurfaceRenderer : public paint::CSurfaceRenderer
{
public:
    std::vector<RECT> rendered;

    void Render(paint::CSurface& /*target*/, const RECT* rects, int count) override
    {
        rendered.insert(rendered.end(), rects, rects + count);
    }
    long Area() const
    {
        long area = 0;
        for (const RECT& rect : rendered)
            area += (rect.right - rect.left) * (rect.bottom - rect.top);
        return area;
    }
};

TEST(PaintContext, ComposedImageMatchesTheLayerStackAfterBinding)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 3));
    EXPECT_EQ(fixture.StackComposite(), fixture.Composed());
    EXPECT_TRUE(fixture.Context().GetSurfaceRendererList().GetDirtyRects().empty());
}

TEST(PaintContext, WorkPixelsShowInTheActiveLayersPlaceAndUndoRestoresBoth)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 3));
    ASSERT_TRUE(fixture.editor.SetActiveLayer(1));
    const auto original = fixture.StackComposite();
    const auto layerBefore = test::ReadPaintPixels(*fixture.document.GetLayer(1));
    ASSERT_EQ(original, fixture.Composed());

    const RECT painted{3, 2, 11, 9};
    fixture.Paper().GetWorkSurface().Fill(painted, 0xC0406080);
    const auto workPainted = test::ReadPaintPixels(fixture.Paper().GetWorkSurface());
    fixture.Paper().RecomposeRect(painted);
    const auto duringEdit = fixture.Composed();
    // The layer has not changed, yet the picture shows the painted pixels.
    EXPECT_EQ(layerBefore, test::ReadPaintPixels(*fixture.document.GetLayer(1)));
    EXPECT_NE(original, duringEdit);

    ASSERT_TRUE(fixture.Paper().RecordRegion(painted));
    EXPECT_EQ(workPainted, test::ReadPaintPixels(*fixture.document.GetLayer(1)));
    // Committed, the stack composes to what the view showed during the edit.
    EXPECT_EQ(duringEdit, fixture.StackComposite());
    EXPECT_EQ(duringEdit, fixture.Composed());

    ASSERT_TRUE(fixture.editor.GetUndoMgr().Undo());
    EXPECT_EQ(layerBefore, test::ReadPaintPixels(*fixture.document.GetLayer(1)));
    EXPECT_EQ(layerBefore, test::ReadPaintPixels(fixture.Paper().GetWorkSurface()));
    EXPECT_EQ(original, fixture.Composed());
}

TEST(PaintContext, BottomLayerBeingEditedIsReplacedByTheWorkSurface)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 2));
    ASSERT_TRUE(fixture.editor.SetActiveLayer(0));
    const RECT painted{0, 0, 5, 4};
    fixture.Paper().GetWorkSurface().Fill(painted, 0xFF00FF00);
    fixture.Paper().RecomposeRect(painted);
    const auto duringEdit = fixture.Composed();
    ASSERT_TRUE(fixture.Paper().LoadWorkRect(painted));
    EXPECT_EQ(fixture.StackComposite(), duringEdit);
}

// Both changes happen while work pixels of the active layer are pending; the
// picture must then show exactly the real layers.
TEST(PaintContext, HiddenOrDeletedActiveLayerLeavesThePictureDuringAnEdit)
{
    const struct
    {
        const char* name;
        bool (*change)(paint::CPaintDocument&);
        bool workLayerDropped;
    } cases[] = {
        {"active layer hidden", [](paint::CPaintDocument& d) { return d.SetLayerVisible(1, false); }, false},
        {"active layer deleted", [](paint::CPaintDocument& d) { return d.DeleteLayer(1); }, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        CBoardFixture fixture;
        ASSERT_TRUE(fixture.Make(kContextImageSize, 3));
        ASSERT_TRUE(fixture.editor.SetActiveLayer(1));
        const RECT all{0, 0, kContextImageSize.cx, kContextImageSize.cy};
        fixture.Paper().GetWorkSurface().Fill(all, 0xFFFF0000);
        fixture.Paper().RecomposeAll();
        const auto duringEdit = fixture.Composed();

        ASSERT_TRUE(item.change(fixture.document));
        if (item.workLayerDropped) {
            EXPECT_EQ(-1, fixture.Paper().GetWorkLayerIndex());
        }
        const auto after = fixture.Composed();
        EXPECT_EQ(fixture.StackComposite(), after);
        EXPECT_NE(duringEdit, after);
    }
}

TEST(PaintContext, DirtyRectanglesAreRebuiltOnceAndClippedToTheImage)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 2));
    CCountingSurfaceRenderer counter;
    ASSERT_TRUE(fixture.Context().GetSurfaceRendererList().AddRenderer(&counter, true));
    fixture.Composed();
    counter.rendered.clear();

    // The same area twice and one overlapping it: each pixel of the union
    // is rebuilt exactly once.
    fixture.Paper().RecomposeRect(RECT{2, 2, 8, 6});
    fixture.Paper().RecomposeRect(RECT{2, 2, 8, 6});
    const RECT more[] = {{6, 4, 10, 9}, {-5, -5, 1, 1}};
    fixture.Paper().RecomposeRects(more, 2);
    // Entirely outside: nothing becomes dirty.
    fixture.Paper().RecomposeRect(RECT{40, 40, 50, 50});
    fixture.Composed();
    const long unionArea = 6 * 4 + 4 * 5 - 2 * 2 + 1;
    EXPECT_EQ(unionArea, counter.Area());
    for (const RECT& rect : counter.rendered) {
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
    }

    counter.rendered.clear();
    fixture.Composed();
    EXPECT_TRUE(counter.rendered.empty());
    fixture.Context().GetSurfaceRendererList().RemoveRenderer(&counter);
}

TEST(PaintBoard, FitZoomKeepsTheAspectRatioAndNeverEnlarges)
{
    const struct
    {
        SIZE image;
        RECT margins;
        RECT available;
        double zoom;
    } cases[] = {
        {{400, 300}, {0, 0, 0, 0}, {0, 0, 200, 300}, 0.5},
        {{100, 100}, {0, 0, 0, 0}, {0, 0, 200, 300}, 1.0},
        {{400, 300}, {10, 10, 10, 10}, {0, 0, 220, 320}, 0.5},
        {{400, 300}, {0, 0, 0, 0}, {0, 0, 400, 150}, 0.5},
        {{400, 300}, {0, 0, 0, 0}, {0, 0, 400, 300}, 1.0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.image.cx << "x" << item.image.cy << " in "
                                        << item.available.right << "x" << item.available.bottom);
        CBoardFixture fixture;
        ASSERT_TRUE(fixture.Make(item.image, 1));
        fixture.board.SetMargins(item.margins);
        EXPECT_DOUBLE_EQ(item.zoom, fixture.board.FitZoom(item.available));
    }
}

TEST(PaintBoard, FitZoomWithoutRoomOrImageStaysUsable)
{
    CBoardFixture fixture;
    EXPECT_DOUBLE_EQ(1.0, fixture.board.FitZoom(RECT{0, 0, 50, 50}));
    ASSERT_TRUE(fixture.Make(SIZE{400, 300}, 1));
    fixture.board.SetMargins(RECT{10, 10, 10, 10});
    // The margins take more than the window: a zoom of 0 would be refused.
    const double zoom = fixture.board.FitZoom(RECT{0, 0, 15, 15});
    EXPECT_GT(zoom, 0.0);
    EXPECT_LE(zoom, 1.0 / 400 + 1e-9);
}

TEST(PaintBoard, ExtentAndLayoutFollowMarginsAndZoom)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{40, 30}, 1));
    fixture.board.SetMargins(RECT{1, 2, 3, 4});
    fixture.board.SetZoom(2.0);
    EXPECT_EQ(84, fixture.board.GetExtent().cx);
    EXPECT_EQ(66, fixture.board.GetExtent().cy);
    EXPECT_EQ(44, fixture.board.GetUnzoomedExtent().cx);
    EXPECT_EQ(36, fixture.board.GetUnzoomedExtent().cy);

    fixture.board.SetBounds(RECT{0, 0, 84, 66});
    const RECT expected{1, 2, 81, 62};
    EXPECT_TRUE(EqualRect(&expected, &fixture.Paper().GetBounds()));
    EXPECT_EQ(80, fixture.Context().GetRendererList().GetViewSize().cx);
    EXPECT_EQ(60, fixture.Context().GetRendererList().GetViewSize().cy);
    EXPECT_DOUBLE_EQ(2.0, fixture.Context().GetSelectionRenderer()->GetZoom());

    // A board larger than the extent centres the paper instead of stretching
    // the image.
    fixture.board.SetBounds(RECT{0, 0, 184, 166});
    const RECT centred{51, 52, 131, 112};
    EXPECT_TRUE(EqualRect(&centred, &fixture.Paper().GetBounds()));
    EXPECT_EQ(80, fixture.Context().GetRendererList().GetViewSize().cx);
}

TEST(PaintBoard, PaintsMarginsAndTheZoomedImageIntoAMemoryDc)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.document.NewImage(SIZE{6, 4}, 0xFF000000));
    paint::CImageSurface* layer = fixture.document.GetLayer(0);
    ASSERT_NE(nullptr, layer);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            layer->SetPixelAt(x, y, 0xFF000000 | uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | 0x20);
    ASSERT_TRUE(fixture.editor.Attach(&fixture.document));
    ASSERT_TRUE(fixture.Paper().Bind(&fixture.editor));
    fixture.board.SetMargins(RECT{3, 3, 3, 3});
    fixture.board.SetZoom(3.0);
    const SIZE extent = fixture.board.GetExtent();
    fixture.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});

    test::Canvas canvas(extent.cx, extent.cy);
    ASSERT_TRUE(canvas.IsValid());
    fixture.board.Paint(canvas.Dc());

    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    const uint32_t margin = GetRValue(workspace) << 16 | GetGValue(workspace) << 8 | GetBValue(workspace);
    EXPECT_EQ(margin, canvas.At(0, 0));
    EXPECT_EQ(margin, canvas.At(extent.cx - 1, extent.cy - 1));
    EXPECT_EQ(margin, canvas.At(2, 10));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << "image pixel " << x << "," << y);
            const uint32_t expected = layer->GetPixelAt(x, y) & 0xFFFFFF;
            EXPECT_EQ(expected, canvas.At(3 + 3 * x, 3 + 3 * y));
            EXPECT_EQ(expected, canvas.At(3 + 3 * x + 2, 3 + 3 * y + 2));
        }
    }
}

TEST(PaintContext, DrawOptionAsksForColourManagedDrawing)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{8, 6}, 1));
    fixture.board.SetBounds(RECT{0, 0, 8, 6});
    std::vector<uint32_t> flags;
    std::vector<RECT> areas;
    fixture.Context().SetBufferDrawer(
        [&flags, &areas](const paint::CSurface&, HDC, const RECT& area, uint32_t drawFlags) {
            flags.push_back(drawFlags);
            areas.push_back(area);
            return true;
        });
    test::Canvas canvas(8, 6);
    fixture.board.Paint(canvas.Dc());
    fixture.Context().SetDrawOption(1);
    fixture.board.Paint(canvas.Dc());
    fixture.Context().SetBufferDrawer(nullptr);

    ASSERT_EQ(2u, flags.size());
    EXPECT_EQ(0u, flags[0] & CImage::kDrawColorManaged);
    EXPECT_NE(0u, flags[1] & CImage::kDrawColorManaged);
    const RECT whole{0, 0, 8, 6};
    EXPECT_TRUE(EqualRect(&whole, &areas[1]));
}

TEST(PaintPaper, MouseMoveReportsTheImagePositionAtTheZoom)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{40, 30}, 1));
    CRecordingViewContext view;
    fixture.Context().SetViewContext(&view);
    fixture.board.SetMargins(RECT{10, 10, 10, 10});
    fixture.board.SetZoom(2.0);
    const SIZE extent = fixture.board.GetExtent();
    fixture.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});

    // Points in the board's space, the paper's parent.
    fixture.Paper().OnMouseMove(POINT{10 + 9, 10 + 21});
    fixture.Paper().OnMouseMove(POINT{10, 10});
    ASSERT_EQ(2u, view.positions.size());
    EXPECT_EQ(4, view.positions[0].x);
    EXPECT_EQ(10, view.positions[0].y);
    EXPECT_EQ(0, view.positions[1].x);
    EXPECT_EQ(0, view.positions[1].y);
    fixture.Context().SetViewContext(nullptr);
}

TEST(PaintPaper, SelectionViewBoundsFollowTheZoom)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{40, 30}, 1));
    fixture.board.SetZoom(2.5);
    ASSERT_TRUE(fixture.Paper().GetSelection().SelectRect(RECT{2, 3, 10, 7}));
    const RECT view = fixture.Paper().GetSelection().GetViewBounds();
    const RECT expected{5, 7, 25, 17};
    EXPECT_TRUE(EqualRect(&expected, &view));
}

TEST(PaintContext, ViewSettingsReachTheRenderers)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 1));
    paint::CPaintContext& context = fixture.Context();
    context.SetCheckerboard(false);
    EXPECT_FALSE(context.GetCheckerboard());
    context.SetGrid(8);
    EXPECT_TRUE(context.GetGridRenderer()->IsVisible());
    EXPECT_EQ(8, context.GetGridRenderer()->GetSpacing());
    context.SetGrid(0);
    EXPECT_FALSE(context.GetGridRenderer()->IsVisible());
    context.SetShowCell(true);
    EXPECT_TRUE(context.GetCellRenderer()->IsVisible());
    context.SetSelectionRenderMode(paint::CSelectionRenderer::kTint);
    EXPECT_EQ(paint::CSelectionRenderer::kTint, context.GetSelectionRenderer()->GetRenderMode());
}

TEST(PaintPaper, UnboundPaperReleasesThePictures)
{
    CBoardFixture fixture;
    ASSERT_TRUE(fixture.Make(kContextImageSize, 2));
    fixture.Paper().Unbind();
    EXPECT_FALSE(fixture.Context().GetComposedImage().IsValid());
    EXPECT_FALSE(fixture.Paper().GetWorkSurface().IsValid());
    EXPECT_EQ(nullptr, fixture.Context().GetSelectionRenderer()->GetPaper());
    test::Canvas canvas(8, 8, 32, 0x123456);
    fixture.board.SetBounds(RECT{0, 0, 8, 8});
    fixture.Paper().Paint(canvas.Dc());
    EXPECT_EQ(0x123456u, canvas.At(4, 4));
}

} // namespace paint_context_tests
