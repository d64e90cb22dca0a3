#include "base/core/Platform.h"

#include "sources/window/WindowCapturer.h"

#include <gtest/gtest.h>

namespace {

struct CPlacementCase
{
    const char* what;
    RECT area;
    bool stored;
    POINT offset; // the stored offset from the area's corner
    POINT expected;
};

// The 450 x 220 window keeps at least 10 pixels on the area each way.
const CPlacementCase kPlacements[] = {
    {"no stored place: the area's corner", {100, 50, 1380, 1074}, false, {0, 0}, {100, 50}},
    {"a stored place inside the area", {100, 50, 1380, 1074}, true, {300, 200}, {400, 250}},
    {"a negative offset within reach", {0, 0, 1280, 1024}, true, {-100, -50}, {-100, -50}},
    {"far right and below", {0, 0, 1280, 1024}, true, {30000, 30000}, {1270, 1014}},
    {"far left and above", {0, 0, 1280, 1024}, true, {-30000, -30000}, {-440, -210}},
    {"a second monitor on the left", {-1920, 0, 0, 1080}, true, {5000, -5000}, {-10, -210}},
};

TEST(CapturePlacementTest, KeepsTheWindowOnItsMonitor)
{
    for (const CPlacementCase& c : kPlacements) {
        const RECT at{c.area.left + c.offset.x, c.area.top + c.offset.y, 0, 0};
        const int pos = EncodeCapturePos(at, c.area);
        const POINT placed = PlaceCaptureWindow(c.area, c.stored ? &pos : nullptr);
        EXPECT_EQ(placed.x, c.expected.x) << c.what;
        EXPECT_EQ(placed.y, c.expected.y) << c.what;
    }
}

TEST(CapturePlacementTest, StoresLeftHighAndTopLowAsSignedSixteenBits)
{
    const RECT area{100, 100, 1000, 1000};
    EXPECT_EQ(EncodeCapturePos(RECT{130, 110, 0, 0}, area), (30 << 16) | 10);
    EXPECT_EQ(static_cast<unsigned>(EncodeCapturePos(RECT{99, 98, 0, 0}, area)), 0xFFFFFFFEu);
}

} // namespace
