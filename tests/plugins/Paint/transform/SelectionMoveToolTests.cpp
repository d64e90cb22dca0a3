#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/transform/SelectionMoveTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using paint::CSelectionMoveTool;
using test::CPaintToolRig;

// A rectangle as comparable, printable sides.
std::vector<LONG> SelectionMoveSides(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The expected picture, built from the pixels before the tool acted.
class SelectionMovePicture
{
public:
    SelectionMovePicture(const std::vector<uint32_t>& pixels, int width) : m_pixels(pixels), m_width(width) {}

    uint32_t At(int x, int y) const { return m_pixels[y * m_width + x]; }
    void Set(int x, int y, uint32_t value)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < static_cast<int>(m_pixels.size()) / m_width)
            m_pixels[y * m_width + x] = value;
    }
    void Clear(const RECT& rect)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                Set(x, y, 0);
    }
    // The source area of original placed at destination (of one size),
    // mirrored as asked.
    void Place(const SelectionMovePicture& original, const RECT& source, const RECT& destination, bool mirror,
               bool upsideDown)
    {
        const int width = source.right - source.left;
        const int height = source.bottom - source.top;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int sx = source.left + (mirror ? width - 1 - x : x);
                const int sy = source.top + (upsideDown ? height - 1 - y : y);
                // The floating content is laid over what lies beneath it.
                uint8_t over[4];
                uint8_t under[4];
                uint8_t result[4];
                paint::ColorToPixel(original.At(sx, sy), over);
                paint::ColorToPixel(At(destination.left + x, destination.top + y), under);
                paint::CompositePixel(over, under, paint::kCompositeSourceOver, result);
                Set(destination.left + x, destination.top + y, paint::PixelToColor(result));
            }
        }
    }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

private:
    std::vector<uint32_t> m_pixels;
    int m_width;
};

class SelectionMoveToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CSelectionMoveTool* tool = nullptr;
    std::vector<uint32_t> before;

    void MakeRig(SIZE size)
    {
        ASSERT_TRUE(rig.Make(size));
        tool = rig.AddTool(std::make_unique<CSelectionMoveTool>());
        ASSERT_NE(tool, nullptr);
        before = rig.WorkPixels();
    }
    void Select(const RECT& rect)
    {
        ASSERT_TRUE(rig.paper.GetSelection().SelectRect(rect));
        ASSERT_TRUE(rig.Activate(tool));
    }
    // Leaves the tool; answers the number of steps it recorded.
    int Leave()
    {
        const int count = rig.editor.GetUndoMgr().GetUndoStack().GetCount();
        EXPECT_TRUE(rig.Activate(nullptr));
        return rig.editor.GetUndoMgr().GetUndoStack().GetCount() - count;
    }
    // After the tool was left: the layer holds the work surface's pixels,
    // and undo and redo go exactly between before and after.
    void ExpectOneExactStep(const std::vector<uint32_t>& after)
    {
        EXPECT_EQ(rig.WorkPixels(), after);
        EXPECT_EQ(rig.LayerPixels(0), after);
        paint::CUndoMgr& history = rig.editor.GetUndoMgr();
        ASSERT_EQ(history.GetUndoStack().GetCount(), 1);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history.Undo()) << round;
            EXPECT_EQ(rig.WorkPixels(), before) << round;
            EXPECT_EQ(rig.LayerPixels(0), before) << round;
            ASSERT_TRUE(history.Redo()) << round;
            EXPECT_EQ(rig.WorkPixels(), after) << round;
            EXPECT_EQ(rig.LayerPixels(0), after) << round;
        }
    }
};

TEST_F(SelectionMoveToolTest, DraggingMovesTheSelectedPixelsAndLeavingRecordsOneExactStep)
{
    // Handles reach four pixels around the corners and edge middles, so a
    // small selection is moved by a press away from it.
    MakeRig(SIZE{20, 16});
    Select(RECT{1, 1, 4, 3});
    EXPECT_EQ(SelectionMoveSides(tool->GetBounds().GetBounds()), SelectionMoveSides(RECT{1, 1, 4, 3}));
    rig.Drag(POINT{15, 12}, {POINT{16, 12}}, POINT{17, 13});
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_TRUE(rig.paper.GetSelection().IsEmpty()) << "the lift clears the selection";
    const SelectionMovePicture original(before, 20);
    SelectionMovePicture expected(before, 20);
    expected.Clear(RECT{1, 1, 4, 3});
    expected.Place(original, RECT{1, 1, 4, 3}, RECT{3, 2, 6, 4}, false, false);
    EXPECT_EQ(rig.WorkPixels(), expected.Pixels());
    EXPECT_EQ(rig.LayerPixels(0), before) << "nothing reaches the layer before the tool is left";
    EXPECT_EQ(SelectionMoveSides(tool->GetBounds().GetBounds()), SelectionMoveSides(RECT{3, 2, 6, 4}));
    EXPECT_EQ(rig.viewContext.LastStatus().text2, L"3 * 2");
    EXPECT_EQ(Leave(), 1);
    EXPECT_FALSE(tool->HasPendingEdit());
    ExpectOneExactStep(expected.Pixels());
}

TEST_F(SelectionMoveToolTest, AClickLiftsWithoutMovingAndLeavingRecordsAStepOfEqualRectangles)
{
    MakeRig(SIZE{20, 16});
    Select(RECT{2, 1, 5, 4});
    rig.Click(POINT{15, 12});
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_EQ(Leave(), 1);
    ExpectOneExactStep(before);
}

TEST_F(SelectionMoveToolTest, WithoutASelectionTheWholeLayerMovesLeavingTransparency)
{
    MakeRig(SIZE{8, 6});
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{3, 3}, {}, POINT{5, 2});
    const SelectionMovePicture original(before, 8);
    SelectionMovePicture expected(before, 8);
    expected.Clear(RECT{0, 0, 8, 6});
    expected.Place(original, RECT{0, 1, 6, 6}, RECT{2, 0, 8, 5}, false, false);
    EXPECT_EQ(rig.WorkPixels(), expected.Pixels());
    EXPECT_EQ(Leave(), 1);
    ExpectOneExactStep(expected.Pixels());
}

struct SelectionMoveResizeCase
{
    int handle;
    POINT press;
    POINT release;
    RECT result;
    bool mirrored;
    bool upsideDown;
};

// A 12 x 12 selection at (18, 18) of a 48 x 48 image; every handle dragged
// past its opposite by the full size, so no resampling is involved.
const SelectionMoveResizeCase kSelectionMoveResizeCases[] = {
    {2, {18, 18}, {42, 42}, {30, 30, 42, 42}, true, true},
    {3, {24, 18}, {24, 42}, {18, 30, 30, 42}, false, true},
    {4, {30, 18}, {6, 42}, {6, 30, 18, 42}, true, true},
    {5, {18, 30}, {42, 6}, {30, 6, 42, 18}, true, true},
    {6, {24, 30}, {24, 6}, {18, 6, 30, 18}, false, true},
    {7, {30, 30}, {6, 6}, {6, 6, 18, 18}, true, true},
    {8, {18, 24}, {42, 24}, {30, 18, 42, 30}, true, false},
    {9, {30, 24}, {6, 24}, {6, 18, 18, 30}, true, false},
};

TEST_F(SelectionMoveToolTest, EveryHandleDraggedPastItsOppositeFlipsTheContentAndTheFlipIsKept)
{
    for (const SelectionMoveResizeCase& entry : kSelectionMoveResizeCases) {
        SCOPED_TRACE(entry.handle);
        CPaintToolRig& r = rig;
        if (tool == nullptr)
            MakeRig(SIZE{48, 48});
        Select(RECT{18, 18, 30, 30});
        EXPECT_EQ(tool->HitTest(entry.press), entry.handle);
        r.Drag(entry.press, {POINT{entry.press.x + 1, entry.press.y + 1}}, entry.release);
        EXPECT_EQ(SelectionMoveSides(tool->GetBounds().GetBounds()), SelectionMoveSides(entry.result));
        EXPECT_EQ(tool->IsFlippedHorizontally(), entry.mirrored);
        EXPECT_EQ(tool->IsFlippedVertically(), entry.upsideDown);
        const SelectionMovePicture original(before, 48);
        SelectionMovePicture expected(before, 48);
        expected.Clear(RECT{18, 18, 30, 30});
        expected.Place(original, RECT{18, 18, 30, 30}, entry.result, entry.mirrored, entry.upsideDown);
        EXPECT_EQ(r.WorkPixels(), expected.Pixels());
        // A later move carries the flipped content along.
        const POINT inside{entry.result.left + 6, entry.result.top + 6};
        r.Drag(inside, {}, POINT{inside.x + 1, inside.y});
        SelectionMovePicture moved(before, 48);
        moved.Clear(RECT{18, 18, 30, 30});
        RECT shifted = entry.result;
        OffsetRect(&shifted, 1, 0);
        moved.Place(original, RECT{18, 18, 30, 30}, shifted, entry.mirrored, entry.upsideDown);
        EXPECT_EQ(r.WorkPixels(), moved.Pixels());
        EXPECT_EQ(Leave(), 1);
        ExpectOneExactStep(moved.Pixels());
        // Back to the start for the next case.
        paint::CUndoMgr& history = r.editor.GetUndoMgr();
        ASSERT_TRUE(history.Undo());
        ASSERT_EQ(r.WorkPixels(), before);
    }
}

TEST_F(SelectionMoveToolTest, AFeatheredSelectionMovesOnlyTheSelectedFraction)
{
    MakeRig(SIZE{20, 16});
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{1, 1, 3, 3}));
    rig.Mask().SetPixelAt(2, 2, 0x80000000u);
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{12, 12}, {}, POINT{16, 12});
    const SelectionMovePicture original(before, 20);
    uint8_t left[4];
    uint8_t transparent[4] = {0, 0, 0, 0};
    paint::ColorToPixel(original.At(2, 2), left);
    paint::MixPixel(left, transparent, 0x80);
    uint8_t moved[4] = {0, 0, 0, 0};
    uint8_t source[4];
    paint::ColorToPixel(original.At(2, 2), source);
    paint::MixPixel(moved, source, 0x80);
    // The moved pixels lie over those at their new place, which stay
    // beneath wherever the moved ones are not opaque.
    const auto laidOver = [&original](const uint8_t* over, int x, int y) {
        uint8_t under[4];
        uint8_t result[4];
        paint::ColorToPixel(original.At(x, y), under);
        paint::CompositePixel(over, under, paint::kCompositeSourceOver, result);
        return paint::PixelToColor(result);
    };
    EXPECT_EQ(rig.Work().GetPixelAt(2, 2), paint::PixelToColor(left)) << "the unselected fraction stays";
    EXPECT_EQ(rig.Work().GetPixelAt(6, 2), laidOver(moved, 6, 2)) << "the selected fraction moves";
    for (POINT full : {POINT{1, 1}, POINT{2, 1}, POINT{1, 2}}) {
        EXPECT_EQ(rig.Work().GetPixelAt(full.x, full.y), 0u);
        uint8_t whole[4];
        paint::ColorToPixel(original.At(full.x, full.y), whole);
        EXPECT_EQ(rig.Work().GetPixelAt(full.x + 4, full.y), laidOver(whole, full.x + 4, full.y));
    }
    const std::vector<uint32_t> after = rig.WorkPixels();
    EXPECT_EQ(Leave(), 1);
    ExpectOneExactStep(after);
}

TEST_F(SelectionMoveToolTest, EscapeInEveryStateRestoresThePixelsAndRecordsNothing)
{
    MakeRig(SIZE{16, 16});
    enum Stage
    {
        kIdle,
        kDragging,
        kMoved,
        kResizedInverted,
        kNudged,
    };
    for (int stage = kIdle; stage <= kNudged; ++stage) {
        SCOPED_TRACE(stage);
        Select(RECT{4, 4, 8, 8});
        switch (stage) {
        case kIdle:
            break;
        case kDragging:
            rig.Press(POINT{14, 14});
            rig.MoveTo(POINT{15, 14});
            break;
        case kMoved:
            rig.Drag(POINT{14, 14}, {}, POINT{15, 13});
            break;
        case kResizedInverted:
            rig.Drag(POINT{8, 6}, {}, POINT{0, 6});
            break;
        case kNudged:
            rig.Key(VK_RIGHT);
            break;
        }
        const bool lifted = stage >= kDragging;
        EXPECT_EQ(tool->HasPendingEdit(), lifted);
        EXPECT_EQ(rig.editor.CancelPendingEdit(), lifted);
        EXPECT_FALSE(tool->HasPendingEdit());
        EXPECT_EQ(tool->GetDragMode(), 0);
        rig.Release(POINT{12, 12});
        EXPECT_EQ(rig.WorkPixels(), before);
        EXPECT_EQ(rig.paper.GetSelection().IsEmpty(), lifted) << "Esc does not bring the selection back";
        EXPECT_EQ(Leave(), 0);
        EXPECT_EQ(rig.LayerPixels(0), before);
        EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    }
}

struct SelectionMoveKeyCase
{
    UINT key;
    int keys;
    RECT bounds;
};

const SelectionMoveKeyCase kSelectionMoveKeyCases[] = {
    {VK_LEFT, test::kPaintNoKeys, {3, 4, 7, 8}}, {VK_RIGHT, test::kPaintNoKeys, {5, 4, 9, 8}},
    {VK_UP, test::kPaintNoKeys, {4, 3, 8, 7}},   {VK_DOWN, test::kPaintNoKeys, {4, 5, 8, 9}},
    {VK_LEFT, test::kPaintCtrl, {4, 4, 7, 8}},   {VK_RIGHT, test::kPaintCtrl, {4, 4, 9, 8}},
    {VK_UP, test::kPaintCtrl, {4, 4, 8, 7}},     {VK_DOWN, test::kPaintCtrl, {4, 4, 8, 9}},
    {VK_LEFT, test::kPaintShift, {5, 4, 8, 8}},  {VK_RIGHT, test::kPaintShift, {3, 4, 8, 8}},
    {VK_UP, test::kPaintShift, {4, 5, 8, 8}},    {VK_DOWN, test::kPaintShift, {4, 3, 8, 8}},
};

TEST_F(SelectionMoveToolTest, ArrowKeysNudgeOrMoveOneEdgeAndOtherKeysAreNotTaken)
{
    MakeRig(SIZE{16, 16});
    for (const SelectionMoveKeyCase& entry : kSelectionMoveKeyCases) {
        SCOPED_TRACE(::testing::Message() << entry.key << " keys " << entry.keys);
        Select(RECT{4, 4, 8, 8});
        EXPECT_EQ(rig.Key(entry.key, entry.keys), 1);
        EXPECT_TRUE(tool->HasPendingEdit());
        EXPECT_EQ(SelectionMoveSides(tool->GetBounds().GetBounds()), SelectionMoveSides(entry.bounds));
        EXPECT_EQ(SelectionMoveSides(tool->GetCurrentRect()), SelectionMoveSides(entry.bounds));
        if (entry.keys == test::kPaintNoKeys) {
            const SelectionMovePicture original(before, 16);
            SelectionMovePicture expected(before, 16);
            expected.Clear(RECT{4, 4, 8, 8});
            expected.Place(original, RECT{4, 4, 8, 8}, entry.bounds, false, false);
            EXPECT_EQ(rig.WorkPixels(), expected.Pixels());
        }
        EXPECT_EQ(Leave(), 1);
        ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
        ASSERT_EQ(rig.WorkPixels(), before);
    }
    Select(RECT{4, 4, 8, 8});
    EXPECT_EQ(rig.Key('A'), 0);
    EXPECT_FALSE(tool->HasPendingEdit());
}

TEST_F(SelectionMoveToolTest, TheOverlayTimerRunsWhileActiveAndHandlesGiveTheirCursors)
{
    MakeRig(SIZE{48, 48});
    Select(RECT{18, 18, 30, 30});
    EXPECT_TRUE(rig.viewContext.IsTimerRunning(paint::CTransformTool::kOverlayTimer));
    ASSERT_FALSE(rig.viewContext.timersStarted.empty());
    EXPECT_EQ(rig.viewContext.timersStarted.back().milliseconds, 100u);
    EXPECT_EQ(tool->HitTest(POINT{24, 24}), 1);
    EXPECT_EQ(tool->HitTest(POINT{2, 2}), 0);
    EXPECT_EQ(tool->GetCursor(nullptr, POINT{24, 24}), LoadCursorW(nullptr, IDC_SIZEALL));
    EXPECT_EQ(tool->GetCursor(nullptr, POINT{30, 30}), LoadCursorW(nullptr, IDC_SIZENWSE));
    EXPECT_EQ(tool->GetCursor(nullptr, POINT{24, 18}), LoadCursorW(nullptr, IDC_SIZENS));
    EXPECT_EQ(tool->GetCursor(nullptr, POINT{18, 30}), LoadCursorW(nullptr, IDC_SIZENESW));
    EXPECT_EQ(tool->GetCursor(nullptr, POINT{30, 24}), LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(Leave(), 0);
    EXPECT_FALSE(rig.viewContext.IsTimerRunning(paint::CTransformTool::kOverlayTimer));
    EXPECT_TRUE(IsRectEmpty(&tool->GetBounds().GetBounds()));
}

} // namespace
