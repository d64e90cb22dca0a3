// Placing rectangles: the fit table in all seven modes, centring with and
// without clipping, and alignment to a size.
#include "base/core/Platform.h"

#include "window/drawing/Layout.h"

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char* name;
    SIZE image;
    RECT box;
    int mode;
    float zoom;
    RECT expected;
};

const FitCase kFitCases[] = {
    {"shrinks the wider side to the box", {400, 300}, {0, 0, 200, 200}, FitPicture, 0, {0, 0, 200, 150}},
    {"shrinks the taller side to the box", {300, 400}, {10, 20, 210, 220}, FitPicture, 0, {10, 20, 160, 220}},
    {"never enlarges", {100, 50}, {0, 0, 400, 400}, FitPicture, 0, {0, 0, 100, 50}},
    {"any other mode is FitPicture", {400, 300}, {0, 0, 200, 200}, 42, 0, {0, 0, 200, 150}},
    {"FillView keeps the box", {400, 300}, {5, 5, 50, 60}, FillView, 0, {5, 5, 50, 60}},
    {"FitWidth shrinks by the width", {400, 300}, {0, 0, 200, 200}, FitWidth, 0, {0, 0, 200, 150}},
    {"FitWidth takes a narrower image as it is", {100, 500}, {0, 0, 200, 200}, FitWidth, 0, {0, 0, 100, 500}},
    {"FitHeight shrinks by the height", {400, 300}, {0, 0, 200, 200}, FitHeight, 0, {0, 0, 266, 200}},
    {"FitHeight takes a lower image as it is", {500, 100}, {0, 0, 200, 200}, FitHeight, 0, {0, 0, 500, 100}},
    {"FitView enlarges to the height", {100, 50}, {0, 0, 400, 400}, FitView, 0, {0, 0, 400, 200}},
    {"FitView enlarges to the width", {50, 100}, {0, 0, 400, 400}, FitView, 0, {0, 0, 200, 400}},
    {"FitView shrinks like FitPicture", {400, 300}, {0, 0, 200, 200}, FitView, 0, {0, 0, 200, 150}},
    {"LimitWidth zooms inside the box", {100, 50}, {0, 0, 300, 300}, LimitWidth, 2, {0, 0, 200, 100}},
    {"LimitWidth stops at the box's width", {100, 50}, {0, 10, 150, 300}, LimitWidth, 2, {0, 10, 150, 85}},
    {"LimitWidth without zoom is FitWidth", {400, 300}, {0, 0, 200, 200}, LimitWidth, 0, {0, 0, 200, 150}},
    {"LimitHeight zooms inside the box", {50, 100}, {0, 0, 300, 300}, LimitHeight, 2, {0, 0, 100, 200}},
    {"LimitHeight stops at the box's height", {50, 100}, {10, 0, 300, 150}, LimitHeight, 2, {10, 0, 85, 150}},
    {"LimitHeight without zoom is FitHeight", {400, 300}, {0, 0, 200, 200}, LimitHeight, 0, {0, 0, 266, 200}},
};

TEST(FitSizeToRect, PlacesTheImageByEachMode)
{
    for (const FitCase& c : kFitCases) {
        RECT box = c.box;
        FitSizeToRect(c.image, box, c.mode, c.zoom);
        EXPECT_EQ(box.left, c.expected.left) << c.name;
        EXPECT_EQ(box.top, c.expected.top) << c.name;
        EXPECT_EQ(box.right, c.expected.right) << c.name;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.name;
    }
}

TEST(FitSizeToRect, AnEmptyImageGetsItsNaturalPlacementInEveryModeButFillView)
{
    for (int mode = FitPicture; mode <= LimitHeight; ++mode) {
        for (SIZE image : {SIZE{0, 50}, SIZE{60, 0}}) {
            RECT box{5, 6, 100, 100};
            FitSizeToRect(image, box, mode, 2.0f);
            const RECT expected =
                mode == FillView ? RECT{5, 6, 100, 100} : RECT{5, 6, 5 + image.cx, 6 + image.cy};
            EXPECT_EQ(box.right, expected.right) << mode;
            EXPECT_EQ(box.bottom, expected.bottom) << mode;
        }
    }
}

TEST(CenterRectInRect, CentresASmallerRectangleAndAlignsALargerOne)
{
    struct Case
    {
        RECT outer;
        RECT inner;
        bool clip;
        RECT expected;
    } cases[] = {
        {{0, 0, 200, 100}, {0, 0, 100, 50}, false, {50, 25, 150, 75}},
        {{10, 10, 211, 111}, {0, 0, 100, 50}, false, {60, 35, 160, 85}},
        {{0, 0, 200, 100}, {50, 50, 350, 100}, false, {0, 25, 300, 75}},
        {{0, 0, 200, 100}, {50, 50, 350, 100}, true, {0, 25, 200, 75}},
        {{0, 0, 200, 100}, {0, 0, 50, 400}, true, {75, 0, 125, 100}},
    };
    for (const Case& c : cases) {
        RECT inner = c.inner;
        CenterRectInRect(c.outer, inner, c.clip);
        EXPECT_TRUE(EqualRect(&inner, &c.expected))
            << inner.left << "," << inner.top << "," << inner.right << "," << inner.bottom;
    }
    RECT inner{0, 0, 10, 10};
    EXPECT_EQ(CenterRectVertically(RECT{0, 20, 50, 60}, inner), 35);
    EXPECT_EQ(inner.left, 0);
    EXPECT_EQ(inner.bottom, 45);
}

TEST(AlignRectToSize, ShrinksTheAreaSideBySide)
{
    struct Case
    {
        UINT flags;
        RECT area;
        RECT size;
        RECT expectedArea;
        RECT expectedSize;
    } cases[] = {
        {0, {10, 10, 110, 60}, {0, 0, 40, 20}, {10, 10, 50, 30}, {0, 0, 40, 20}},
        {kAlignCenterX | kAlignCenterY, {10, 10, 110, 60}, {0, 0, 40, 20}, {40, 25, 80, 45}, {0, 0, 40, 20}},
        {kAlignRight | kAlignBottom, {10, 10, 110, 60}, {0, 0, 40, 20}, {70, 40, 110, 60}, {0, 0, 40, 20}},
        {kAlignCenterX, {10, 10, 30, 60}, {0, 0, 40, 20}, {10, 10, 30, 30}, {0, 0, 20, 20}},
        {kAlignBottom, {0, 0, 100, 10}, {0, 0, 40, 20}, {0, 0, 40, 10}, {0, 0, 40, 10}},
    };
    for (const Case& c : cases) {
        RECT area = c.area, size = c.size;
        AlignRectToSize(area, size, c.flags);
        EXPECT_TRUE(EqualRect(&area, &c.expectedArea))
            << c.flags << ": " << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        EXPECT_TRUE(EqualRect(&size, &c.expectedSize)) << c.flags;
    }
}

TEST(ClipRectToRect, CutsOnlyRightAndBottom)
{
    RECT inner{-5, -5, 300, 50};
    ClipRectToRect(RECT{0, 0, 100, 100}, inner);
    const RECT expected{-5, -5, 100, 50};
    EXPECT_TRUE(EqualRect(&inner, &expected));
}

} // namespace
