#include "base/core/Platform.h"

#include "plugins/Paint/fill/FillTool.h"
#include "plugins/Paint/fill/FloodFillFilter.h"
#include "plugins/Paint/fill/WandSelectionTool.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CFillTool;
using paint::CFloodTool;
using paint::CWandSelectionTool;
using test::CPaintToolRig;

constexpr uint32_t kFloodToolWhite = 0xFFFFFFFFu;
constexpr uint32_t kFloodToolBlack = 0xFF000000u;
constexpr uint32_t kFloodToolPaint = 0xFF00C000u;

// Rows of '.' (white) and '#' (black); the layer and the work surface both
// get the picture, as they hold the same pixels between edits.
const std::vector<std::string> kFloodToolPicture = {
    "..#.....", "..#.....", "###.#...", "...#....", "...#....", "...#....",
};

bool PaintFloodToolPicture(CPaintToolRig& rig, const std::vector<std::string>& rows)
{
    paint::CSurface* layer = rig.document.GetLayer(0);
    if (layer == nullptr)
        return false;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const uint32_t pixel = rows[y][x] == '#' ? kFloodToolBlack : kFloodToolWhite;
            layer->SetPixelAt(x, y, pixel);
            rig.Work().SetPixelAt(x, y, pixel);
        }
    }
    return true;
}

// The work surface as rows: 'F' the fill colour, '.' white, '#' black, '?'
// anything else.
std::vector<std::string> ReadFloodToolWork(CPaintToolRig& rig, uint32_t fill = kFloodToolPaint)
{
    std::vector<std::string> rows;
    for (int y = 0; y < rig.Work().GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < rig.Work().GetWidth(); ++x) {
            const uint32_t pixel = rig.Work().GetPixelAt(x, y);
            row += pixel == fill              ? 'F'
                   : pixel == kFloodToolWhite ? '.'
                   : pixel == kFloodToolBlack ? '#'
                                              : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The selection mask as rows: 'S' fully selected, '.' not, '?' partly.
std::vector<std::string> ReadFloodToolMask(CPaintToolRig& rig)
{
    std::vector<std::string> rows;
    for (int y = 0; y < rig.Mask().GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < rig.Mask().GetWidth(); ++x) {
            const int alpha = rig.MaskAt(x, y);
            row += alpha == 255 ? 'S' : alpha == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class FillToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CFillTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{8, 6}));
        ASSERT_TRUE(PaintFloodToolPicture(rig, kFloodToolPicture));
        tool = rig.AddTool(std::make_unique<CFillTool>());
        ASSERT_NE(tool, nullptr);
        tool->GetFloodConfig()->SetDrawMode(paint::CPaintTool::kDrawReplace);
        tool->GetFloodConfig()->SetTolerance(0.0f);
        rig.colorBox.SetForeColorOnly(kFloodToolPaint);
        ASSERT_TRUE(rig.Activate(tool));
    }
};

TEST_F(FillToolTest, AClickFillsTheConnectedAreaAndCommitsOneUndoStep)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Click(POINT{0, 4});
    EXPECT_EQ(ReadFloodToolWork(rig), (std::vector<std::string>{
                                          "..#.....",
                                          "..#.....",
                                          "###.#...",
                                          "FFF#....",
                                          "FFF#....",
                                          "FFF#....",
                                      }));
    const std::vector<uint32_t> after = rig.WorkPixels();
    EXPECT_EQ(rig.LayerPixels(0), after);
    paint::CUndoMgr& history = rig.editor.GetUndoMgr();
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo()) << round;
        EXPECT_EQ(rig.WorkPixels(), before) << round;
        EXPECT_EQ(rig.LayerPixels(0), before) << round;
        ASSERT_TRUE(history.Redo()) << round;
        EXPECT_EQ(rig.WorkPixels(), after) << round;
        EXPECT_EQ(rig.LayerPixels(0), after) << round;
    }
}

TEST_F(FillToolTest, TheGapOfADiagonalDoesNotLetTheFillThrough)
{
    // (3, 2) belongs to the right area; the bottom-left area touches it
    // only at a corner, through (2, 3).
    rig.Click(POINT{7, 0});
    EXPECT_EQ(ReadFloodToolWork(rig), (std::vector<std::string>{
                                          "..#FFFFF",
                                          "..#FFFFF",
                                          "###F#FFF",
                                          "...#FFFF",
                                          "...#FFFF",
                                          "...#FFFF",
                                      }));
    rig.Click(POINT{0, 0});
    EXPECT_EQ(ReadFloodToolWork(rig)[0], "FF#FFFFF");
    EXPECT_EQ(ReadFloodToolWork(rig)[3], "...#FFFF") << "the bottom-left area meets nothing";
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 2);
}

TEST_F(FillToolTest, ToleranceDecidesWhichNearColoursJoin)
{
    // A grey step of 0x20 in all channels next to the seed: D = 3 * 1020
    // = 3060, within 4T^2 at T = 28 (3136) but not at T = 27 (2916).
    rig.Work().SetPixelAt(1, 0, 0xFFDFDFDF);
    rig.document.GetLayer(0)->SetPixelAt(1, 0, 0xFFDFDFDF);
    // t = 0.33 gives floor(0.1089 * 256) = 27; t = 0.331 gives 28.
    EXPECT_EQ(CFloodTool::ToleranceValue(0.33f), 27);
    EXPECT_EQ(CFloodTool::ToleranceValue(0.331f), 28);
    tool->GetFloodConfig()->SetTolerance(0.33f);
    rig.Click(POINT{0, 0});
    EXPECT_EQ(rig.Work().GetPixelAt(1, 0), 0xFFDFDFDFu);
    EXPECT_EQ(rig.Work().GetPixelAt(0, 1), kFloodToolPaint);
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    tool->GetFloodConfig()->SetTolerance(0.331f);
    rig.Click(POINT{0, 0});
    EXPECT_EQ(rig.Work().GetPixelAt(1, 0), kFloodToolPaint);
}

TEST_F(FillToolTest, TheFullToleranceFillsTheWholeImage)
{
    tool->GetFloodConfig()->SetTolerance(1.0f);
    rig.Click(POINT{3, 3});
    for (const std::string& row : ReadFloodToolWork(rig))
        EXPECT_EQ(row, "FFFFFFFF");
}

TEST_F(FillToolTest, ClicksOutsideTheImageOrOutsideTheSelectionChangeNothing)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    for (POINT outside : {POINT{-1, 0}, POINT{8, 0}, POINT{0, 6}, POINT{40, -3}})
        rig.Click(outside);
    EXPECT_EQ(rig.WorkPixels(), before);
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{5, 0, 8, 3}));
    rig.Click(POINT{0, 4});
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(FillToolTest, TheSelectionBoundsTheFillAndPartialMaskValuesWeighIt)
{
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{0, 3, 2, 6}));
    rig.Mask().SetPixelAt(1, 4, 0x80000000u);
    rig.Click(POINT{0, 5});
    const std::vector<std::string> rows = ReadFloodToolWork(rig);
    EXPECT_EQ(rows[3], "FF.#....");
    EXPECT_EQ(rows[4], "F?.#....");
    EXPECT_EQ(rows[5], "FF.#....");
    uint8_t expected[4];
    uint8_t paint[4];
    paint::ColorToPixel(kFloodToolWhite, expected);
    paint::ColorToPixel(kFloodToolPaint, paint);
    paint::MixPixel(expected, paint, 0x80);
    EXPECT_EQ(rig.Work().GetPixelAt(1, 4), paint::PixelToColor(expected));
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels());
}

TEST_F(FillToolTest, BlendOverLaysAHalfTransparentColourOncePerPixel)
{
    tool->GetFloodConfig()->SetDrawMode(paint::CPaintTool::kDrawBlendOver);
    rig.colorBox.SetForeColorOnly(0x80FF0000u);
    rig.Click(POINT{0, 4});
    const uint32_t once = paint::CFloodFillFilter::WritePixel(kFloodToolWhite, 0x80FF0000u, 4);
    EXPECT_EQ(once, 0xFFFF7F7Fu);
    EXPECT_EQ(ReadFloodToolWork(rig, once)[4], "FFF#....");
    EXPECT_EQ(ReadFloodToolWork(rig, once)[3], "FFF#....");
}

TEST_F(FillToolTest, EraseClearsTheArea)
{
    tool->GetFloodConfig()->SetDrawMode(paint::CPaintTool::kDrawErase);
    rig.Click(POINT{0, 4});
    EXPECT_EQ(ReadFloodToolWork(rig, 0)[5], "FFF#....");
}

TEST_F(FillToolTest, PaintingTheMaskFloodsTheMaskFromTheImagesColours)
{
    tool->GetFloodConfig()->SetPaintMode(paint::CPaintTool::kPaintMask);
    const std::vector<uint32_t> work = rig.WorkPixels();
    rig.Click(POINT{0, 4});
    EXPECT_EQ(rig.WorkPixels(), work);
    EXPECT_EQ(ReadFloodToolMask(rig)[4], "SSS.....");
    EXPECT_EQ(ReadFloodToolMask(rig)[0], "........");
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    EXPECT_FALSE(rig.paper.GetSelection().IsEmpty()) << "the selection's bounds follow the mask";
}

TEST_F(FillToolTest, TheToleranceIsStoredInThousandthsAndHeldToItsRange)
{
    tool->LoadSettings();
    EXPECT_FLOAT_EQ(tool->GetTolerance(), 0.25f) << "no key: 250";
    for (int stored : {0, 700, 999, 1000}) {
        rig.settings.SetInt(L"FloodTool.Tolerance", stored);
        tool->LoadSettings();
        tool->SaveSettings();
        EXPECT_EQ(rig.settings.GetInt(L"FloodTool.Tolerance"), stored) << "a load and save keep the value";
    }
    rig.settings.SetInt(L"FloodTool.Tolerance", 5000);
    tool->LoadSettings();
    EXPECT_FLOAT_EQ(tool->GetTolerance(), 1.0f);
    rig.settings.SetInt(L"FloodTool.Tolerance", -20);
    tool->LoadSettings();
    EXPECT_FLOAT_EQ(tool->GetTolerance(), 0.0f);
}

TEST(FloodToolTolerance, TheFilterValueIsTheSquareTimes256RoundedDown)
{
    const struct
    {
        float tolerance;
        int value;
    } cases[] = {{0.0f, 0}, {0.25f, 16}, {0.5f, 64}, {1.0f, 256}, {-0.5f, 0}, {2.0f, 256}, {0.1f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CFloodTool::ToleranceValue(c.tolerance), c.value) << c.tolerance;
}

TEST_F(FillToolTest, IdentityComesFromTheToolTable)
{
    EXPECT_STREQ(tool->GetName(), L"Fill Tool");
    EXPECT_EQ(tool->GetShortcutKey(), 'F');
    EXPECT_FALSE(tool->HasPendingEdit());
}

class WandSelectionToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CWandSelectionTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{8, 6}));
        ASSERT_TRUE(PaintFloodToolPicture(rig, kFloodToolPicture));
        tool = rig.AddTool(std::make_unique<CWandSelectionTool>());
        ASSERT_NE(tool, nullptr);
        tool->GetWandConfig().SetTolerance(0.0f);
        ASSERT_TRUE(rig.Activate(tool));
    }
};

struct SWandModeCase
{
    const char* name;
    int mode;
    std::vector<std::string> expected;
};

class WandSelectionToolModeTest : public WandSelectionToolTest,
                                  public testing::WithParamInterface<SWandModeCase>
{};

TEST_P(WandSelectionToolModeTest, TheClickedAreaCombinesWithTheSelectionByTheMode)
{
    // Selected before: the right half's column 6 and (0, 5).
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{6, 0, 7, 6}));
    rig.Mask().SetPixelAt(0, 5, 0xFF000000u);
    ASSERT_TRUE(rig.paper.GetSelection().UpdateBounds());
    tool->GetWandConfig().SetSelectionMode(GetParam().mode);
    const std::vector<uint32_t> work = rig.WorkPixels();
    rig.Click(POINT{0, 4});
    EXPECT_EQ(ReadFloodToolMask(rig), GetParam().expected);
    EXPECT_EQ(rig.WorkPixels(), work) << "the wand never paints the image";
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WandSelectionToolModeTest,
    testing::Values(
        SWandModeCase{"Replace", 0, {"........", "........", "........", "SSS.....", "SSS.....", "SSS....."}},
        SWandModeCase{"Add", 1, {"......S.", "......S.", "......S.", "SSS...S.", "SSS...S.", "SSS...S."}},
        SWandModeCase{
            "Subtract", 2, {"......S.", "......S.", "......S.", "......S.", "......S.", "......S."}}),
    [](const testing::TestParamInfo<SWandModeCase>& info) { return std::string(info.param.name); });

TEST_F(WandSelectionToolTest, ItPaintsOnlyTheMaskWithoutDrawOrPaintModes)
{
    EXPECT_TRUE(tool->IsPaintingMask());
    EXPECT_FALSE(tool->SupportsMaskPainting());
    EXPECT_FALSE(tool->SupportsDrawMode());
    EXPECT_STREQ(tool->GetName(), L"Magic Wand Tool");
    EXPECT_EQ(tool->GetShortcutKey(), 'X');
    tool->GetWandConfig().SetSelectionMode(2);
    EXPECT_EQ(tool->GetFillColor(), 0x00000000u);
    EXPECT_EQ(tool->GetFillWriteMode(), paint::kCompositeClear);
    tool->GetWandConfig().SetSelectionMode(1);
    EXPECT_EQ(tool->GetFillColor(), 0xFF000000u);
    EXPECT_EQ(tool->GetFillWriteMode(), paint::kCompositeCopy);
}

TEST_F(WandSelectionToolTest, ItsSelectionModeIsStoredApartFromTheCommonPaintKey)
{
    rig.settings.SetInt(L"PaintTool.SelectionMode", 1);
    rig.settings.SetInt(L"Selection.Mode", 2);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetWandConfig().GetSelectionMode(), 2);
    tool->GetWandConfig().SetSelectionMode(0);
    tool->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(L"Selection.Mode"), 0);
    EXPECT_EQ(rig.settings.GetInt(L"PaintTool.SelectionMode"), 1) << "the common key keeps its own value";
    EXPECT_EQ(rig.settings.GetInt(L"FloodTool.Tolerance"), 250) << "no key: the default";

    rig.settings.SetInt(L"Selection.Mode", 7);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetWandConfig().GetSelectionMode(), 0) << "an unknown mode reads as replace";
}

} // namespace
