#include "base/core/Platform.h"

#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/PaintTool.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace paint_tool_tests {

using test::CPaintToolRig;
using test::ReadPaintPixels;

constexpr SIZE kImageSize{8, 6};
constexpr RECT kWholeImage{0, 0, 8, 6};

// A painting tool without option object; a test may make it paint the
// selection mask.
class CProbePaintTool : public paint::CPaintTool
{
public:
    const wchar_t* GetName() const override { return L"Probe Paint Tool"; }
    const wchar_t* GetDisplayName() const override { return L"Probe Paint Tool"; }
    HICON GetIcon() const override { return nullptr; }
    bool IsPaintingMask() const override { return paintMask; }

    bool paintMask = false;
};

class CPaintToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(kImageSize));
        tool = rig.AddTool(std::make_unique<CProbePaintTool>());
        ASSERT_NE(nullptr, tool);
        ASSERT_TRUE(rig.Activate(tool));
    }

    // Every pixel of surface's rect set to color.
    static void Paint(paint::CSurface& surface, const RECT& rect, uint32_t color)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                surface.SetPixelAt(x, y, color);
    }

    // A surface of the image's size in one colour.
    static std::unique_ptr<paint::CSurface> Solid(uint32_t color, SIZE size = kImageSize)
    {
        auto surface = std::make_unique<paint::CSurface>();
        if (!surface->Create(size.cx, size.cy) || !surface->FillAll(color))
            return nullptr;
        return surface;
    }

    CPaintToolRig rig;
    CProbePaintTool* tool = nullptr;
};

TEST_F(CPaintToolTest, WithoutOptionObjectTheDrawModeBlendsOver)
{
    EXPECT_EQ(nullptr, tool->GetPaintConfig());
    EXPECT_EQ(1, tool->GetDrawMode());
    EXPECT_EQ(4, tool->GetBlendMode());
    EXPECT_EQ(1, tool->GetDefaultDrawMode());
    EXPECT_STREQ(L"PaintTool.DrawMode", tool->GetDrawModeKey());
    EXPECT_EQ(0, tool->GetPaintMode());
    EXPECT_FALSE(tool->SupportsMaskPainting());
    EXPECT_FALSE(tool->SupportsDrawMode());
    // No option object, nothing read or written.
    tool->LoadSettings();
    tool->SaveSettings();
    EXPECT_TRUE(rig.settings.store.writes.empty());
}

TEST_F(CPaintToolTest, EachDrawModeHasItsCompositeMode)
{
    const struct
    {
        int drawMode;
        int blendMode;
    } cases[] = {{0, paint::kCompositeCopy},
                 {1, paint::kCompositeSourceOver},
                 {2, paint::kCompositeClear},
                 {3, paint::kCompositeSourceOver},
                 {-1, paint::kCompositeSourceOver}};
    for (const auto& mode : cases) {
        SCOPED_TRACE(mode.drawMode);
        EXPECT_EQ(mode.blendMode, paint::CPaintTool::BlendModeOf(mode.drawMode));
    }
}

TEST_F(CPaintToolTest, TheTargetIsTheWorkSurfaceOrTheSelectionMask)
{
    EXPECT_TRUE(tool->IsPaintingImage());
    EXPECT_EQ(&rig.Work(), tool->GetTargetSurface());
    EXPECT_EQ(rig.document.GetLayer(0), tool->GetLayerSurface());
    tool->paintMask = true;
    EXPECT_FALSE(tool->IsPaintingImage());
    EXPECT_EQ(&rig.Mask(), tool->GetTargetSurface());
}

TEST_F(CPaintToolTest, WithoutAPaperThereIsNoTargetAndNothingToDo)
{
    rig.frame.paper = nullptr;
    EXPECT_EQ(nullptr, tool->GetTargetSurface());
    EXPECT_EQ(nullptr, tool->GetLayerSurface());
    EXPECT_FALSE(tool->BeginEdit(RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tool->HasBackup());
    EXPECT_FALSE(tool->CommitRegion(RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tool->RevertRegion(RECT{0, 0, 2, 2}));
    EXPECT_EQ(0, tool->ScrollIntoView(POINT{500, 500}).cx);
    tool->InvalidateImageRect(RECT{0, 0, 2, 2});
    tool->ForwardToCanvas();
}

TEST_F(CPaintToolTest, RestoreBackupPutsBackWhatWasPaintedSinceBeginEdit)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    const RECT area{1, 1, 5, 4};
    ASSERT_TRUE(tool->BeginEdit(area));
    ASSERT_TRUE(tool->HasBackup());
    EXPECT_EQ(4, tool->GetBackup().GetWidth());
    EXPECT_EQ(3, tool->GetBackup().GetHeight());
    Paint(rig.Work(), area, 0xFF00FF00u);
    rig.paper.ClearToolRecords();
    EXPECT_TRUE(tool->RestoreBackup());
    EXPECT_EQ(before, rig.WorkPixels());
    EXPECT_FALSE(tool->HasBackup());
    ASSERT_EQ(1u, rig.paper.recomposed.size());
    EXPECT_TRUE(EqualRect(&area, &rig.paper.recomposed[0]));
    // Nothing left to restore.
    EXPECT_FALSE(tool->RestoreBackup());
}

TEST_F(CPaintToolTest, ABackupReachingPastTheImageRestoresInPlace)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    const RECT area{-3, -2, 3, 2};
    ASSERT_TRUE(tool->BeginEdit(area));
    // The rectangle as given; the backup only of what lies in the image.
    EXPECT_TRUE(EqualRect(&area, &tool->GetBackupRect()));
    EXPECT_EQ(3, tool->GetBackup().GetWidth());
    EXPECT_EQ(2, tool->GetBackup().GetHeight());
    Paint(rig.Work(), kWholeImage, 0xFF0000FFu);
    ASSERT_TRUE(tool->RestoreBackup());
    const std::vector<uint32_t> restored = ReadPaintPixels(rig.Work(), RECT{0, 0, 3, 2});
    EXPECT_EQ(ReadPaintPixels(*rig.document.GetLayer(0), RECT{0, 0, 3, 2}), restored);
    // Outside the backed-up area the new paint stays.
    EXPECT_EQ(0xFF0000FFu, rig.Work().GetPixelAt(3, 0));
    EXPECT_EQ(0xFF0000FFu, rig.Work().GetPixelAt(0, 2));
}

TEST_F(CPaintToolTest, BeginEditOutsideTheImageFreesTheBackup)
{
    ASSERT_TRUE(tool->BeginEdit(RECT{1, 1, 3, 3}));
    ASSERT_TRUE(tool->HasBackup());
    const RECT outside{20, 20, 30, 30};
    EXPECT_TRUE(tool->BeginEdit(outside));
    EXPECT_FALSE(tool->HasBackup());
    EXPECT_TRUE(EqualRect(&outside, &tool->GetBackupRect()));
    EXPECT_FALSE(tool->RestoreBackup());
}

TEST_F(CPaintToolTest, RestoreBackupRectCopiesOnlyTheAskedPartBack)
{
    ASSERT_TRUE(tool->BeginEdit(kWholeImage));
    Paint(rig.Work(), kWholeImage, 0xFF0000FFu);
    ASSERT_TRUE(tool->RestoreBackupRect(RECT{2, 1, 4, 3}, RECT{2, 1, 4, 3}));
    for (int y = 0; y < kImageSize.cy; ++y) {
        for (int x = 0; x < kImageSize.cx; ++x) {
            const bool restored = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(restored ? test::PaintPatternPixel(0, x, y) : 0xFF0000FFu, rig.Work().GetPixelAt(x, y))
                << x << "," << y;
        }
    }
    // The backup stays for later restores; a source elsewhere moves pixels.
    EXPECT_TRUE(tool->HasBackup());
    ASSERT_TRUE(tool->RestoreBackupRect(RECT{0, 0, 1, 1}, RECT{5, 4, 6, 5}));
    EXPECT_EQ(test::PaintPatternPixel(0, 5, 4), rig.Work().GetPixelAt(0, 0));
    EXPECT_FALSE(tool->RestoreBackupRect(RECT{0, 0, 2, 2}, RECT{0, 0, 3, 3}));
    tool->DiscardBackup();
    EXPECT_FALSE(tool->RestoreBackupRect(RECT{0, 0, 1, 1}, RECT{0, 0, 1, 1}));
}

TEST_F(CPaintToolTest, AMaskEditIsRestoredAndTheSelectionToldOfIt)
{
    tool->paintMask = true;
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{1, 1, 3, 3}));
    const std::vector<uint32_t> before = rig.MaskPixels();
    ASSERT_TRUE(tool->BeginEdit(kWholeImage));
    Paint(rig.Mask(), RECT{4, 2, 7, 5}, 0xFF000000u);
    rig.paper.ClearToolRecords();
    ASSERT_TRUE(tool->RestoreBackup());
    EXPECT_EQ(before, rig.MaskPixels());
    // The mask variant of the canvas, and the bounds recomputed.
    EXPECT_TRUE(rig.paper.recomposed.empty());
    ASSERT_EQ(1u, rig.paper.maskRecomposed.size());
    EXPECT_TRUE(EqualRect(&kWholeImage, &rig.paper.maskRecomposed[0]));
    const RECT expected{1, 1, 3, 3};
    EXPECT_TRUE(EqualRect(&expected, &rig.paper.GetSelection().GetBounds()));
}

TEST_F(CPaintToolTest, BeginSelectionEditOnAnEmptySelectionOnlyFreesTheBackup)
{
    tool->paintMask = true;
    ASSERT_TRUE(tool->BeginEdit(RECT{0, 0, 2, 2}));
    ASSERT_TRUE(tool->HasBackup());
    const std::vector<uint32_t> before = rig.MaskPixels();
    EXPECT_TRUE(tool->BeginSelectionEdit());
    EXPECT_FALSE(tool->HasBackup());
    EXPECT_TRUE(rig.paper.GetSelection().IsEmpty());
    EXPECT_EQ(before, rig.MaskPixels());
}

TEST_F(CPaintToolTest, BeginSelectionEditBacksUpTheSelectionThenClearsIt)
{
    tool->paintMask = true;
    const RECT selected{2, 1, 6, 4};
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(selected));
    rig.Mask().SetPixelAt(3, 2, 0x40000000u);
    const std::vector<uint32_t> before = rig.MaskPixels();
    ASSERT_TRUE(tool->BeginSelectionEdit());
    EXPECT_TRUE(rig.paper.GetSelection().IsEmpty());
    EXPECT_EQ(0, rig.MaskAt(3, 1));
    ASSERT_TRUE(tool->HasBackup());
    EXPECT_TRUE(EqualRect(&selected, &tool->GetBackupRect()));
    // Cancelling the new selection brings the old one back, soft pixel too.
    ASSERT_TRUE(tool->RestoreBackup());
    EXPECT_EQ(before, rig.MaskPixels());
    EXPECT_TRUE(EqualRect(&selected, &rig.paper.GetSelection().GetBounds()));
}

TEST_F(CPaintToolTest, WithoutSelectionCopyAndBlendActOnTheWholeDestination)
{
    std::unique_ptr<paint::CSurface> green = Solid(0xFF00FF00u);
    ASSERT_NE(nullptr, green);
    ASSERT_TRUE(tool->CopyToTarget(&rig.Work(), kWholeImage, *green, kWholeImage));
    EXPECT_EQ(ReadPaintPixels(*green), rig.WorkPixels());
    std::unique_ptr<paint::CSurface> clearRed = Solid(0x00FF0000u);
    ASSERT_NE(nullptr, clearRed);
    // A transparent source copied replaces; blended over changes nothing.
    ASSERT_TRUE(
        tool->BlendToTarget(&rig.Work(), kWholeImage, *clearRed, kWholeImage, paint::kCompositeSourceOver));
    EXPECT_EQ(ReadPaintPixels(*green), rig.WorkPixels());
    ASSERT_TRUE(tool->CopyToTarget(&rig.Work(), RECT{0, 0, 2, 2}, *clearRed, RECT{0, 0, 2, 2}));
    EXPECT_EQ(0x00FF0000u, rig.Work().GetPixelAt(1, 1));
    EXPECT_EQ(0xFF00FF00u, rig.Work().GetPixelAt(2, 1));
}

TEST_F(CPaintToolTest, WithASelectionPixelsOutsideItsBoundsNeverChange)
{
    const RECT selected{2, 1, 5, 4};
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(selected));
    std::unique_ptr<paint::CSurface> green = Solid(0xFF00FF00u);
    ASSERT_NE(nullptr, green);
    const std::vector<uint32_t> before = rig.WorkPixels();
    ASSERT_TRUE(tool->CopyToTarget(&rig.Work(), kWholeImage, *green, kWholeImage));
    for (int y = 0; y < kImageSize.cy; ++y) {
        for (int x = 0; x < kImageSize.cx; ++x) {
            const POINT point{x, y};
            const bool inside = PtInRect(&selected, point) != FALSE;
            EXPECT_EQ(inside ? 0xFF00FF00u : before[y * kImageSize.cx + x], rig.Work().GetPixelAt(x, y))
                << x << "," << y;
        }
    }
}

TEST_F(CPaintToolTest, ASelectionClipsAnOffsetTransferPixelForPixel)
{
    // The source's pixel (sx, sy) lands at (sx + 3, sy + 2); the selection
    // cuts the destination, and the source must be cut the same way.
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{4, 3, 6, 5}));
    paint::CSurface source;
    ASSERT_TRUE(source.Create(4, 4));
    test::FillPaintPattern(source, 7);
    ASSERT_TRUE(tool->CopyToTarget(&rig.Work(), RECT{3, 2, 7, 6}, source, RECT{0, 0, 4, 4}));
    for (int y = 3; y < 5; ++y)
        for (int x = 4; x < 6; ++x)
            EXPECT_EQ(test::PaintPatternPixel(7, x - 3, y - 2), rig.Work().GetPixelAt(x, y)) << x << "," << y;
    EXPECT_EQ(test::PaintPatternPixel(0, 3, 2), rig.Work().GetPixelAt(3, 2));
    EXPECT_EQ(test::PaintPatternPixel(0, 6, 5), rig.Work().GetPixelAt(6, 5));
}

TEST_F(CPaintToolTest, PartialMaskValuesWeighTheCopyAndTheBlend)
{
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{0, 0, 4, 4}));
    rig.Mask().SetPixelAt(1, 1, 0x80000000u);
    rig.Mask().SetPixelAt(2, 2, 0x00000000u);
    std::unique_ptr<paint::CSurface> red = Solid(0xC0FF0000u);
    ASSERT_NE(nullptr, red);
    const uint32_t before11 = rig.Work().GetPixelAt(1, 1);
    ASSERT_TRUE(tool->CopyToTarget(&rig.Work(), kWholeImage, *red, kWholeImage));
    uint8_t expected[4];
    paint::ColorToPixel(before11, expected);
    uint8_t source[4];
    paint::ColorToPixel(0xC0FF0000u, source);
    paint::MixPixel(expected, source, 0x80);
    EXPECT_EQ(paint::PixelToColor(expected), rig.Work().GetPixelAt(1, 1));
    EXPECT_EQ(test::PaintPatternPixel(0, 2, 2), rig.Work().GetPixelAt(2, 2));
    EXPECT_EQ(0xC0FF0000u, rig.Work().GetPixelAt(3, 3));

    // The blend through the same mask: full strength at (3, 3), half at (1, 1).
    ASSERT_TRUE(rig.Work().FillAll(0xFF0000FFu));
    ASSERT_TRUE(
        tool->BlendToTarget(&rig.Work(), kWholeImage, *red, kWholeImage, paint::kCompositeSourceOver));
    uint8_t blue[4];
    paint::ColorToPixel(0xFF0000FFu, blue);
    uint8_t full[4];
    ASSERT_TRUE(paint::CompositePixel(source, blue, paint::kCompositeSourceOver, full));
    EXPECT_EQ(paint::PixelToColor(full), rig.Work().GetPixelAt(3, 3));
    uint8_t half[4];
    paint::ColorToPixel(0xFF0000FFu, half);
    ASSERT_TRUE(paint::CompositePixelMasked(half, source, paint::kCompositeSourceOver, 0x80));
    EXPECT_EQ(paint::PixelToColor(half), rig.Work().GetPixelAt(1, 1));
    EXPECT_EQ(0xFF0000FFu, rig.Work().GetPixelAt(2, 2));
    EXPECT_EQ(0xFF0000FFu, rig.Work().GetPixelAt(5, 5));
}

TEST_F(CPaintToolTest, PaintingTheMaskIgnoresTheSelectionWhenCopying)
{
    tool->paintMask = true;
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{2, 1, 5, 4}));
    std::unique_ptr<paint::CSurface> solid = Solid(0xFF000000u);
    ASSERT_NE(nullptr, solid);
    ASSERT_TRUE(tool->CopyToTarget(&rig.Mask(), kWholeImage, *solid, kWholeImage));
    EXPECT_EQ(ReadPaintPixels(*solid), rig.MaskPixels());
}

TEST_F(CPaintToolTest, TransfersOfUnequalSizesOrWithoutTargetChangeNothing)
{
    std::unique_ptr<paint::CSurface> green = Solid(0xFF00FF00u);
    ASSERT_NE(nullptr, green);
    const std::vector<uint32_t> before = rig.WorkPixels();
    EXPECT_FALSE(tool->CopyToTarget(&rig.Work(), RECT{0, 0, 3, 3}, *green, RECT{0, 0, 2, 3}));
    EXPECT_FALSE(tool->BlendToTarget(&rig.Work(), RECT{0, 0, 3, 3}, *green, RECT{0, 0, 3, 4}, 4));
    EXPECT_FALSE(tool->CopyToTarget(nullptr, RECT{0, 0, 3, 3}, *green, RECT{0, 0, 3, 3}));
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{6, 4, 8, 6}));
    // The transfer lies wholly outside the selection.
    EXPECT_FALSE(tool->CopyToTarget(&rig.Work(), RECT{0, 0, 3, 3}, *green, RECT{0, 0, 3, 3}));
    EXPECT_EQ(before, rig.WorkPixels());
}

TEST_F(CPaintToolTest, CommitRegionRecordsTheWorkPixelsAsOneUndoableStep)
{
    const RECT area{1, 1, 4, 3};
    Paint(rig.Work(), area, 0xFF00FF00u);
    const std::vector<uint32_t> painted = rig.WorkPixels();
    ASSERT_TRUE(tool->CommitRegion(area));
    EXPECT_EQ(painted, rig.LayerPixels(0));
    EXPECT_TRUE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(CPaintToolTest, RevertRegionPutsTheLayersPixelsBackIntoTheWorkSurface)
{
    const std::vector<uint32_t> layer = rig.LayerPixels(0);
    Paint(rig.Work(), kWholeImage, 0xFF00FF00u);
    const RECT area{2, 2, 5, 4};
    ASSERT_TRUE(tool->RevertRegion(area));
    ASSERT_EQ(1u, rig.paper.storedWork.size());
    EXPECT_TRUE(EqualRect(&area, &rig.paper.storedWork[0]));
    EXPECT_EQ(ReadPaintPixels(*rig.document.GetLayer(0), area), ReadPaintPixels(rig.Work(), area));
    EXPECT_EQ(0xFF00FF00u, rig.Work().GetPixelAt(1, 2));
    EXPECT_EQ(layer, rig.LayerPixels(0));
}

TEST_F(CPaintToolTest, ImageInvalidationRecomposesAndTheRegionVariantsUpdateTheOverlays)
{
    const RECT rects[] = {{0, 0, 2, 2}, {4, 4, 6, 6}};
    tool->InvalidateImage(rects, 2);
    ASSERT_EQ(2u, rig.paper.recomposed.size());
    EXPECT_TRUE(EqualRect(&rects[1], &rig.paper.recomposed[1]));
    EXPECT_EQ(0, rig.paper.updateCount);
    tool->InvalidateImageRect(rects[0]);
    EXPECT_EQ(3u, rig.paper.recomposed.size());
    EXPECT_EQ(0, rig.paper.updateCount);
    tool->InvalidateImageRegion(rects, 2);
    EXPECT_EQ(5u, rig.paper.recomposed.size());
    EXPECT_EQ(1, rig.paper.updateCount);
    tool->InvalidateImageRegion2(rects[1]);
    EXPECT_EQ(6u, rig.paper.recomposed.size());
    EXPECT_EQ(2, rig.paper.updateCount);
    tool->ForwardToCanvas();
    EXPECT_EQ(3, rig.paper.updateCount);
    EXPECT_TRUE(rig.paper.maskRecomposed.empty());
}

class CSelectionBoundsWatcher : public paint::CSelectionObserver
{
public:
    std::vector<RECT> changes;
    void OnSelectionChanged(const RECT&, const RECT& newBounds) override { changes.push_back(newBounds); }
};

TEST_F(CPaintToolTest, MaskInvalidationRecomputesTheBoundsBeforeTheCanvasRepaints)
{
    tool->paintMask = true;
    CSelectionBoundsWatcher watcher;
    ASSERT_TRUE(rig.paper.GetSelection().AddObserver(&watcher));
    Paint(rig.Mask(), RECT{2, 3, 4, 5}, 0xFF000000u);
    const RECT painted{2, 3, 4, 5};
    tool->InvalidateImageRegion2(painted);
    ASSERT_EQ(1u, watcher.changes.size());
    EXPECT_TRUE(EqualRect(&painted, &watcher.changes[0]));
    ASSERT_EQ(1u, rig.paper.maskRecomposed.size());
    EXPECT_TRUE(EqualRect(&painted, &rig.paper.maskRecomposed[0]));
    EXPECT_TRUE(rig.paper.recomposed.empty());
    EXPECT_EQ(1, rig.paper.updateCount);
    rig.paper.GetSelection().RemoveObserver(&watcher);
}

TEST_F(CPaintToolTest, ScrollIntoViewStepsTowardAPointThatLeftTheClientArea)
{
    rig.viewContext.clientSize = SIZE{100, 80};
    const struct
    {
        const char* name;
        POINT scrollOrigin;
        POINT viewPoint;
        SIZE step;
    } cases[] = {
        {"inside", {0, 0}, {50, 40}, {0, 0}},
        {"right", {0, 0}, {100, 40}, {10, 0}},
        {"below", {0, 0}, {50, 80}, {0, 10}},
        {"above and left", {0, 0}, {-1, -5}, {-10, -10}},
        {"scrolled, now inside", {30, 0}, {120, 40}, {0, 0}},
        {"scrolled, left of the client", {30, 20}, {29, 50}, {-10, 0}},
    };
    for (const auto& scroll : cases) {
        SCOPED_TRACE(scroll.name);
        rig.viewContext.scrollOrigin = scroll.scrollOrigin;
        const SIZE step = tool->ScrollIntoView(scroll.viewPoint);
        EXPECT_EQ(scroll.step.cx, step.cx);
        EXPECT_EQ(scroll.step.cy, step.cy);
        ASSERT_FALSE(rig.viewContext.autoScrollPoints.empty());
        EXPECT_EQ(scroll.viewPoint.x - scroll.scrollOrigin.x, rig.viewContext.autoScrollPoints.back().x);
        EXPECT_EQ(scroll.viewPoint.y - scroll.scrollOrigin.y, rig.viewContext.autoScrollPoints.back().y);
    }
}

TEST_F(CPaintToolTest, ActivationWithoutOptionObjectPaintsTheImage)
{
    tool->CacheDrawSettings();
    EXPECT_EQ(0, tool->GetPaintMode());
    ASSERT_TRUE(rig.Activate(nullptr));
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(0, tool->GetPaintMode());
}

} // namespace paint_tool_tests
