#include "base/core/Platform.h"

#include "plugins/Paint/freehand/PencilTool.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using paint::CPencilTool;
using test::CPaintToolRig;

constexpr SIZE kPencilImage{12, 9};
constexpr uint32_t kPencilWhite = 0xFFFFFFFFu;
constexpr uint32_t kPencilInk = 0xFF0000FFu;

// A rig with the pencil on an opaque white layer (work surface and layer
// alike), drawing through the software back end, whose coverage is exact.
class PencilToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CPencilTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(kPencilImage));
        ASSERT_TRUE(rig.document.GetLayer(0)->FillAll(kPencilWhite));
        ASSERT_TRUE(rig.Work().FillAll(kPencilWhite));
        tool = rig.AddTool(std::make_unique<CPencilTool>());
        ASSERT_NE(tool, nullptr);
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        tool->GetFreeLineConfig().SetDrawMode(paint::CPaintTool::kDrawReplace);
        rig.colorBox.SetForeColorOnly(kPencilInk);
        ASSERT_TRUE(rig.Activate(tool));
    }

    // The changed pixels of the work surface, as (x, y) pairs.
    std::set<std::pair<int, int>> Inked()
    {
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < kPencilImage.cy; ++y)
            for (int x = 0; x < kPencilImage.cx; ++x)
                if (rig.Work().GetPixelAt(x, y) != kPencilWhite)
                    inked.insert({x, y});
        return inked;
    }

    static std::set<std::pair<int, int>> Square(int left, int top, int width)
    {
        std::set<std::pair<int, int>> square;
        for (int y = top; y < top + width; ++y)
            for (int x = left; x < left + width; ++x)
                square.insert({x, y});
        return square;
    }
};

struct SPencilClickCase
{
    int width;
    int left;
    int top;
};

class PencilToolClickTest : public PencilToolTest, public testing::WithParamInterface<SPencilClickCase>
{};

TEST_P(PencilToolClickTest, AClickWithoutMovementStampsOneSquareOfTheWidth)
{
    const SPencilClickCase& c = GetParam();
    tool->GetFreeLineConfig().SetLineSize(c.width);
    rig.Click(POINT{5, 4});
    EXPECT_EQ(Inked(), Square(c.left, c.top, c.width));
    EXPECT_EQ(rig.Work().GetPixelAt(5, 4), kPencilInk);
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels()) << "the click is committed";
}

// The square starts w / 2 left of and above the pixel, for odd and even w.
INSTANTIATE_TEST_SUITE_P(Widths, PencilToolClickTest,
                         testing::Values(SPencilClickCase{1, 5, 4}, SPencilClickCase{2, 4, 3},
                                         SPencilClickCase{3, 4, 3}, SPencilClickCase{4, 3, 2},
                                         SPencilClickCase{5, 3, 2}));

TEST_F(PencilToolTest, AWidthOneLineIsTheDdaPixelsAndBothEndsWithoutAntiAliasing)
{
    rig.Drag(POINT{1, 1}, {}, POINT{9, 4});
    std::set<std::pair<int, int>> expected{{1, 1}, {9, 4}};
    std::vector<POINT> walked;
    LineDDA(
        1, 1, 9, 4,
        [](int x, int y, LPARAM data) {
            reinterpret_cast<std::vector<POINT>*>(data)->push_back(POINT{x, y});
        },
        reinterpret_cast<LPARAM>(&walked));
    for (const POINT& p : walked)
        expected.insert({p.x, p.y});
    EXPECT_EQ(Inked(), expected);
    // Every changed pixel is the full colour: nothing is partly covered.
    for (const auto& [x, y] : Inked())
        EXPECT_EQ(rig.Work().GetPixelAt(x, y), kPencilInk) << x << "," << y;
}

TEST_F(PencilToolTest, SegmentsJoinAtEveryMovePoint)
{
    rig.Drag(POINT{1, 1}, {POINT{4, 1}}, POINT{4, 3});
    EXPECT_EQ(Inked(), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(PencilToolTest, TheGdiPlusBackEndDrawsTheSameLineWithinItsEdgeTolerance)
{
    // GDI+ under Wine gives no partial coverage, so only pixels well inside
    // and well outside the squares are compared.
    paint::CGdiPlusSession session;
    ASSERT_TRUE(session.IsStarted());
    tool->SetGraphicsBackEnd(paint::kGraphicsGdiPlus);
    tool->GetFreeLineConfig().SetLineSize(3);
    rig.Drag(POINT{2, 4}, {}, POINT{9, 4});
    for (int x = 2; x <= 9; ++x)
        EXPECT_EQ(rig.Work().GetPixelAt(x, 4), kPencilInk) << x;
    for (int x = 0; x < kPencilImage.cx; ++x) {
        EXPECT_EQ(rig.Work().GetPixelAt(x, 1), kPencilWhite) << x;
        EXPECT_EQ(rig.Work().GetPixelAt(x, 7), kPencilWhite) << x;
    }
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels());
}

TEST_F(PencilToolTest, TheWalkVisitsTheEndPointOnceAndAPointToItselfOnlyItself)
{
    std::vector<POINT> pixels;
    CPencilTool::WalkSegment(POINT{3, 3}, POINT{3, 3}, pixels);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].x, 3);
    CPencilTool::WalkSegment(POINT{0, 0}, POINT{3, 0}, pixels);
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels.back().x, 3);
}

TEST_F(PencilToolTest, ALineIsOneUndoStepAlsoAfterTheSpoolRoundTrip)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    tool->GetFreeLineConfig().SetLineSize(3);
    rig.Drag(POINT{2, 2}, {POINT{5, 3}, POINT{8, 6}}, POINT{9, 6});
    const std::vector<uint32_t> after = rig.WorkPixels();
    ASSERT_NE(before, after);
    EXPECT_EQ(rig.LayerPixels(0), after);
    paint::CUndoMgr& history = rig.editor.GetUndoMgr();
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo()) << round;
        EXPECT_EQ(rig.LayerPixels(0), before) << round;
        EXPECT_EQ(rig.WorkPixels(), before) << round;
        ASSERT_TRUE(history.Redo()) << round;
        EXPECT_EQ(rig.LayerPixels(0), after) << round;
        EXPECT_EQ(rig.WorkPixels(), after) << round;
    }
}

TEST_F(PencilToolTest, EscDuringTheDragPutsEveryPixelBackAndRecordsNothing)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    tool->GetFreeLineConfig().SetLineSize(4);
    rig.Press(POINT{1, 1});
    rig.MoveTo(POINT{6, 5});
    rig.MoveTo(POINT{10, 2});
    ASSERT_NE(rig.WorkPixels(), before);
    EXPECT_TRUE(tool->HasPendingEdit());
    rig.Key(VK_ESCAPE);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    rig.MoveTo(POINT{3, 3});
    rig.Release(POINT{3, 3});
    EXPECT_EQ(rig.WorkPixels(), before) << "nothing is drawn after Esc";
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    EXPECT_FALSE(tool->CancelEdit()) << "nothing left to cancel";
}

TEST_F(PencilToolTest, ALineLeavingTheImageIsCommittedUpToTheEdge)
{
    tool->GetFreeLineConfig().SetLineSize(3);
    rig.Drag(POINT{8, 4}, {POINT{30, 4}}, POINT{30, -20});
    EXPECT_EQ(rig.Work().GetPixelAt(11, 4), kPencilInk);
    EXPECT_EQ(rig.Work().GetPixelAt(11, 2), kPencilWhite) << "the segment back up runs at x = 30";
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels());
    const RECT line = tool->GetLineRect();
    EXPECT_EQ(line.left, 7);
    EXPECT_EQ(line.top, -21);
    EXPECT_EQ(line.right, 32);
    EXPECT_EQ(line.bottom, 6);
}

TEST_F(PencilToolTest, NothingOutsideTheSelectionChangesAndPartialMaskValuesWeighTheInk)
{
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{3, 0, 8, 9}));
    rig.Mask().SetPixelAt(5, 4, 0x80000000u);
    tool->GetFreeLineConfig().SetLineSize(1);
    rig.Drag(POINT{0, 4}, {}, POINT{11, 4});
    for (int x = 0; x < kPencilImage.cx; ++x) {
        const uint32_t pixel = rig.Work().GetPixelAt(x, 4);
        if (x < 3 || x >= 8) {
            EXPECT_EQ(pixel, kPencilWhite) << x;
        } else if (x != 5) {
            EXPECT_EQ(pixel, kPencilInk) << x;
        }
    }
    // Half selected: half-way between white and the ink.
    uint8_t mixed[4];
    uint8_t ink[4];
    paint::ColorToPixel(kPencilWhite, mixed);
    paint::ColorToPixel(kPencilInk, ink);
    paint::MixPixel(mixed, ink, 0x80);
    const uint32_t half = rig.Work().GetPixelAt(5, 4);
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>((half >> shift) & 0xFF),
                    static_cast<int>((paint::PixelToColor(mixed) >> shift) & 0xFF), 1)
            << shift;
}

TEST_F(PencilToolTest, BlendOverLaysAHalfTransparentInkOnceWhereTheSquaresOfASegmentOverlap)
{
    tool->GetFreeLineConfig().SetDrawMode(paint::CPaintTool::kDrawBlendOver);
    tool->GetFreeLineConfig().SetLineSize(3);
    const uint32_t ink = 0x80FF0000u;
    rig.colorBox.SetForeColorOnly(ink);
    rig.Press(POINT{2, 4});
    rig.MoveTo(POINT{9, 4});
    uint8_t white[4];
    uint8_t once[4];
    uint8_t source[4];
    paint::ColorToPixel(kPencilWhite, white);
    paint::ColorToPixel(ink, source);
    paint::OverPixel(source, 0x80, white, once);
    const uint32_t expected = paint::PixelToColor(once);
    for (int x = 1; x <= 10; ++x)
        for (int y = 3; y <= 5; ++y)
            EXPECT_EQ(rig.Work().GetPixelAt(x, y), expected) << x << "," << y;
    EXPECT_EQ(rig.Work().GetPixelAt(0, 4), kPencilWhite);
    EXPECT_EQ(rig.Work().GetPixelAt(11, 4), kPencilWhite);
    rig.Key(VK_ESCAPE);
}

TEST_F(PencilToolTest, PaintingTheMaskDrawsIntoTheSelectionAndEscPutsTheMaskBack)
{
    tool->GetFreeLineConfig().SetPaintMode(paint::CPaintTool::kPaintMask);
    const std::vector<uint32_t> mask = rig.MaskPixels();
    const std::vector<uint32_t> work = rig.WorkPixels();
    rig.Press(POINT{2, 2});
    rig.MoveTo(POINT{6, 2});
    EXPECT_EQ(rig.MaskAt(4, 2), 0xFF);
    EXPECT_EQ(rig.WorkPixels(), work) << "the image is not painted";
    rig.Key(VK_ESCAPE);
    EXPECT_EQ(rig.MaskPixels(), mask);

    rig.Drag(POINT{2, 2}, {}, POINT{6, 2});
    EXPECT_EQ(rig.MaskAt(6, 2), 0xFF);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo()) << "mask strokes keep no image history";
}

TEST_F(PencilToolTest, ReleasingCommitsAndDeactivatingCommitsAPendingLine)
{
    rig.Press(POINT{1, 1});
    rig.MoveTo(POINT{4, 1});
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels());
    EXPECT_TRUE(rig.editor.GetUndoMgr().CanUndo());
    EXPECT_EQ(rig.viewContext.LastStatus(), (test::CRecordingViewContext::SStatus{L"", L""}));
}

struct SPencilSizeCase
{
    int stored;
    int read;
};

class PencilToolSizeSettingTest : public PencilToolTest, public testing::WithParamInterface<SPencilSizeCase>
{};

TEST_P(PencilToolSizeSettingTest, AStoredWidthOutsideTheListReadsAsOne)
{
    rig.settings.SetInt(L"PencilTool.LineSize", GetParam().stored);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetFreeLineConfig().GetLineSize(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Widths, PencilToolSizeSettingTest,
                         testing::Values(SPencilSizeCase{1, 1}, SPencilSizeCase{30, 30},
                                         SPencilSizeCase{300, 300}, SPencilSizeCase{10, 1},
                                         SPencilSizeCase{0, 1}, SPencilSizeCase{-4, 1},
                                         SPencilSizeCase{301, 1}));

TEST_F(PencilToolTest, SettingsLoadDefaultsAndSaveTheirOwnKeys)
{
    tool->GetFreeLineConfig().SetLineSize(40);
    tool->GetFreeLineConfig().SetDrawMode(paint::CPaintTool::kDrawErase);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetFreeLineConfig().GetLineSize(), 1) << "no key: the first width";
    EXPECT_EQ(tool->GetFreeLineConfig().GetDrawMode(), paint::CPaintTool::kDrawReplace);

    tool->GetFreeLineConfig().SetLineSize(13);
    tool->GetFreeLineConfig().SetDrawMode(paint::CPaintTool::kDrawBlendOver);
    tool->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(L"PencilTool.LineSize"), 13);
    EXPECT_EQ(rig.settings.GetInt(L"FreeLineTool.DrawMode"), 1);
    EXPECT_FALSE(rig.settings.HasInt(L"PaintTool.DrawMode"))
        << "the free-line tools keep their own draw mode";
}

TEST_F(PencilToolTest, IdentityComesFromTheToolTable)
{
    EXPECT_STREQ(tool->GetName(), L"Pencil Tool");
    EXPECT_TRUE(tool->HasShortcutKey());
    EXPECT_EQ(tool->GetShortcutKey(), 'P');
    EXPECT_TRUE(tool->SupportsMaskPainting());
    EXPECT_TRUE(tool->SupportsDrawMode());
    EXPECT_EQ(paint::GetToolConfig(tool), static_cast<paint::CToolConfig*>(&tool->GetFreeLineConfig()));
}

} // namespace
