#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/PerspectiveTransformTool.h"
#include "plugins/Paint/undo/UndoMgr.h"
#include "services/processors/filters/PerspectiveFilter.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using paint::CPerspectiveTransformTool;
using test::CPaintToolRig;

std::vector<LONG> PerspectiveSides(const POINT& point)
{
    return {point.x, point.y};
}

std::vector<std::vector<LONG>> PerspectiveCorners(const CPerspectiveTransformTool& tool)
{
    std::vector<std::vector<LONG>> corners;
    for (int i = 0; i < tool.GetControlPoints().GetCount(); ++i)
        corners.push_back(PerspectiveSides(tool.GetControlPoints().GetImagePoint(i)));
    return corners;
}

std::vector<std::vector<LONG>> PerspectiveCornersOf(const RECT& rect)
{
    return {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
}

// One corner drag: the corner's index, where it starts and where it ends.
struct PerspectiveDrag
{
    int index;
    POINT from;
    POINT to;
};

// A layer, the tool and the pixels before it acted.
class PerspectiveScene
{
public:
    CPaintToolRig rig;
    CPerspectiveTransformTool* tool = nullptr;
    std::vector<uint32_t> before;
    paint::CSurface original;
    int width = 0;
    int height = 0;

    void MakeRig(SIZE size)
    {
        ASSERT_TRUE(rig.Make(size));
        width = size.cx;
        height = size.cy;
        tool = rig.AddTool(std::make_unique<CPerspectiveTransformTool>());
        ASSERT_NE(tool, nullptr);
        before = rig.WorkPixels();
        ASSERT_TRUE(original.CopyFrom(rig.Work()));
    }
    void Select(const RECT& rect) { ASSERT_TRUE(rig.paper.GetSelection().SelectRect(rect)); }
    int Leave()
    {
        const int count = rig.editor.GetUndoMgr().GetUndoStack().GetCount();
        EXPECT_TRUE(rig.Activate(nullptr));
        return rig.editor.GetUndoMgr().GetUndoStack().GetCount() - count;
    }
    // The whole layer warped directly through the filter onto corners, the
    // result placed at the corners' top-left over a transparent layer.
    std::vector<uint32_t> FilteredLayer(const POINT corners[4])
    {
        paint::CSurface warped;
        EXPECT_TRUE(warped.CopyFrom(original));
        CPerspectiveFilter filter;
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        filter.transform.SetSquareToQuad(corners[0].x / w, corners[0].y / h, corners[1].x / w,
                                         corners[1].y / h, corners[2].x / w, corners[2].y / h,
                                         corners[3].x / w, corners[3].y / h);
        EXPECT_TRUE(filter.Apply(&warped));
        LONG left = corners[0].x;
        LONG top = corners[0].y;
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, corners[i].x);
            top = std::min(top, corners[i].y);
        }
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < warped.GetHeight(); ++y) {
            for (int x = 0; x < warped.GetWidth(); ++x) {
                const int tx = left + x;
                const int ty = top + y;
                // The filter leaves colour in pixels it makes fully
                // transparent; composed over the cleared layer they carry
                // none.
                const uint32_t pixel = warped.GetPixelAt(x, y);
                if (tx >= 0 && ty >= 0 && tx < width && ty < height)
                    pixels[ty * width + tx] = (pixel >> 24) == 0 ? 0u : pixel;
            }
        }
        return pixels;
    }
    void ExpectOneExactStep(const std::vector<uint32_t>& after)
    {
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

class PerspectiveToolTest : public testing::Test, protected PerspectiveScene
{};

TEST_F(PerspectiveToolTest, ActivatingPutsTheCornersOnTheSelectionOrTheWholeLayer)
{
    MakeRig(SIZE{16, 12});
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(PerspectiveCorners(*tool), PerspectiveCornersOf(RECT{0, 0, 16, 12}));
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_EQ(tool->GetControlPoints().GetCount(), 0) << "leaving the tool empties the points";
    Select(RECT{3, 2, 9, 7});
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(PerspectiveCorners(*tool), PerspectiveCornersOf(RECT{3, 2, 9, 7}));
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(Leave(), 0);
}

TEST_F(PerspectiveToolTest, IdentityAndShortcut)
{
    MakeRig(SIZE{4, 4});
    EXPECT_STREQ(tool->GetName(), L"Perspective Tool");
    EXPECT_TRUE(tool->HasShortcutKey());
    EXPECT_EQ(tool->GetShortcutKey(), 'J');
}

TEST_F(PerspectiveToolTest, DraggedCornersWarpAsTheFilterDoesAndLeavingRecordsOneExactStep)
{
    struct Case
    {
        const char* name;
        std::vector<PerspectiveDrag> drags;
    };
    const Case cases[] = {
        {"bottom-right outward", {{2, {16, 16}, {19, 18}}}},
        {"top-left inward", {{0, {0, 0}, {3, 2}}}},
        {"top-right in steps", {{1, {16, 0}, {14, 3}}}},
        {"three corners one after another",
         {{0, {0, 0}, {2, 1}}, {1, {16, 0}, {13, 2}}, {3, {0, 16}, {3, 14}}}},
        {"all four corners inward",
         {{0, {0, 0}, {2, 2}}, {1, {16, 0}, {14, 1}}, {2, {16, 16}, {12, 13}}, {3, {0, 16}, {1, 12}}}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        PerspectiveScene scene;
        scene.MakeRig(SIZE{16, 16});
        CPaintToolRig& rig = scene.rig;
        CPerspectiveTransformTool* tool = scene.tool;
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(rig.Activate(tool));
        POINT corners[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
        for (const PerspectiveDrag& drag : entry.drags) {
            const POINT middle{(drag.from.x + drag.to.x) / 2, (drag.from.y + drag.to.y) / 2};
            rig.Drag(drag.from, {middle}, drag.to);
            corners[drag.index] = drag.to;
        }
        std::vector<std::vector<LONG>> wanted;
        for (const POINT& corner : corners)
            wanted.push_back(PerspectiveSides(corner));
        EXPECT_EQ(PerspectiveCorners(*tool), wanted);
        EXPECT_TRUE(tool->HasPendingEdit());
        EXPECT_TRUE(tool->IsWarped());
        const std::vector<uint32_t> expected = scene.FilteredLayer(corners);
        EXPECT_EQ(rig.WorkPixels(), expected);
        EXPECT_EQ(rig.LayerPixels(0), scene.before) << "nothing reaches the layer before the tool is left";
        EXPECT_EQ(scene.Leave(), 1);
        EXPECT_FALSE(tool->HasPendingEdit());
        scene.ExpectOneExactStep(expected);
    }
}

TEST_F(PerspectiveToolTest, AClickOnACornerLiftsAtOnceWithoutChangingAPixel)
{
    MakeRig(SIZE{16, 16});
    ASSERT_TRUE(rig.Activate(tool));
    rig.Click(POINT{16, 16});
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_EQ(Leave(), 1);
    EXPECT_EQ(rig.LayerPixels(0), before);
}

TEST_F(PerspectiveToolTest, APressAwayFromTheCornersLiftsNothing)
{
    MakeRig(SIZE{16, 16});
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{8, 8}, {POINT{9, 9}}, POINT{10, 10});
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_EQ(Leave(), 0);
}

TEST_F(PerspectiveToolTest, AWarpedSelectionLeavesThePixelsUnderItsTransparentCornersAlone)
{
    MakeRig(SIZE{16, 16});
    Select(RECT{4, 4, 10, 10});
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{10, 10}, {POINT{12, 11}}, POINT{14, 12});
    EXPECT_TRUE(rig.paper.GetSelection().IsEmpty()) << "the lift clears the selection";
    const std::vector<uint32_t> after = rig.WorkPixels();
    auto at = [&](const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 16 + x]; };
    // Outside the box of the points: untouched.
    EXPECT_EQ(at(after, 2, 2), at(before, 2, 2));
    EXPECT_EQ(at(after, 15, 15), at(before, 15, 15));
    // Inside the box, outside the lifted rectangle and outside the warped
    // quadrilateral (beyond the right edge near the top): kept.
    EXPECT_EQ(at(after, 13, 4), at(before, 13, 4));
    EXPECT_EQ(at(after, 4, 13), at(before, 4, 13));
    // The top-left corner stays where it was.
    EXPECT_EQ(at(after, 4, 4), at(before, 4, 4));
    EXPECT_EQ(Leave(), 1);
    ExpectOneExactStep(after);
}

TEST_F(PerspectiveToolTest, EscapeInEveryStateRestoresThePixelsAndTheCorners)
{
    MakeRig(SIZE{16, 16});
    enum Stage
    {
        kIdle,
        kPressed,
        kDragging,
        kDragged,
        kDraggedTwice,
    };
    for (int stage = kIdle; stage <= kDraggedTwice; ++stage) {
        SCOPED_TRACE(stage);
        Select(RECT{2, 2, 12, 12});
        ASSERT_TRUE(rig.Activate(tool));
        switch (stage) {
        case kIdle:
            break;
        case kPressed:
            rig.Press(POINT{12, 12});
            break;
        case kDragging:
            rig.Press(POINT{12, 12});
            rig.MoveTo(POINT{15, 14});
            break;
        case kDragged:
            rig.Drag(POINT{2, 2}, {}, POINT{0, 5});
            break;
        case kDraggedTwice:
            rig.Drag(POINT{2, 2}, {}, POINT{0, 5});
            rig.Drag(POINT{12, 2}, {}, POINT{15, 0});
            break;
        }
        const bool lifted = stage >= kPressed;
        EXPECT_EQ(tool->HasPendingEdit(), lifted);
        EXPECT_EQ(rig.editor.CancelPendingEdit(), lifted);
        EXPECT_FALSE(tool->HasPendingEdit());
        EXPECT_FALSE(tool->IsDragging());
        rig.Release(POINT{15, 15});
        EXPECT_EQ(rig.WorkPixels(), before);
        // The lift cleared the selection and Esc leaves it cleared, so the
        // points go to the corners of what the next drag lifts: the layer.
        EXPECT_EQ(rig.paper.GetSelection().IsEmpty(), lifted);
        const RECT next = lifted ? RECT{0, 0, 16, 16} : RECT{2, 2, 12, 12};
        EXPECT_EQ(PerspectiveCorners(*tool), PerspectiveCornersOf(next));
        // A click on a corner lifts what the points frame and moves nothing.
        rig.Press(POINT{next.left, next.top});
        rig.Release(POINT{next.left, next.top});
        EXPECT_EQ(rig.WorkPixels(), before);
        rig.editor.CancelPendingEdit();
        EXPECT_EQ(Leave(), 0);
        EXPECT_EQ(rig.LayerPixels(0), before);
        EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    }
}

} // namespace
