#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "window/images/RelativePosition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RelativePositionFromPointTest, ThePointIsAnchoredToTheNearestSideByThirds)
{
    struct Case
    {
        POINT point;
        int horizontal;
        int vertical;
        RECT offsets;
    };
    // A 300 x 150 rectangle at (100, 50): thirds at x 200 and 300, y 100 and 150.
    const RECT rect{100, 50, 400, 200};
    const Case cases[] = {
        {{250, 125}, 1, 1, {0, 0, 0, 0}},   // the centre third
        {{390, 125}, 2, 1, {0, 0, 10, 0}},  // 10 pixels from the right edge
        {{110, 60}, 0, 0, {10, 10, 0, 0}},  // near the top-left corner
        {{350, 190}, 2, 2, {0, 0, 50, 10}}, // bottom right
        {{199, 99}, 0, 0, {99, 49, 0, 0}},  // just below one third
        {{200, 100}, 1, 1, {0, 0, 0, 0}},   // exactly one third is the centre
        {{300, 150}, 1, 1, {0, 0, 0, 0}},   // exactly two thirds is not beyond
        {{301, 151}, 2, 2, {0, 0, 99, 49}}, // just beyond two thirds
        {{50, 20}, 0, 0, {0, 0, 0, 0}},     // outside before: negative offsets become 0
        {{500, 300}, 2, 2, {0, 0, 0, 0}},   // outside after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        CRelativePosition position;
        position.SetOffsets({7, 7, 7, 7});
        SetRelativePositionFromPoint(rect, c.point, position);
        EXPECT_EQ(position.GetHorizontalAlign(), c.horizontal);
        EXPECT_EQ(position.GetVerticalAlign(), c.vertical);
        const RECT* offsets = position.GetOffsets();
        EXPECT_EQ(offsets->left, c.offsets.left);
        EXPECT_EQ(offsets->top, c.offsets.top);
        EXPECT_EQ(offsets->right, c.offsets.right);
        EXPECT_EQ(offsets->bottom, c.offsets.bottom);
    }
}

} // namespace
