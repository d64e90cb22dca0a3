// The image view's fit and zoom arithmetic and its choice of layout, case by
// case: every fit mode against images smaller and larger than the area, the
// zoom limit, images of unknown size and FillView's cut.
#include "base/core/Platform.h"

#include "viewer/layout/ImageFit.h"
#include "window/drawing/Layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FitCase
{
    const char* name;
    SIZE image;
    SIZE area;
    int zoomMode;
    float scale;
    int fitMode;
    SIZE expected;
};

TEST(ImageFitTest, EveryFitModeSizesImagesAsItsRuleSays)
{
    const FitCase cases[] = {
        {"FitPicture keeps a small image", {200, 100}, {400, 300}, 0, 1.0f, FitPicture, {200, 100}},
        {"FitPicture shrinks a wide image", {800, 200}, {400, 300}, 0, 1.0f, FitPicture, {400, 100}},
        {"FitPicture shrinks a tall image", {300, 600}, {400, 300}, 0, 1.0f, FitPicture, {150, 300}},
        {"FillView takes the whole area", {400, 100}, {200, 200}, 0, 1.0f, FillView, {200, 200}},
        {"FitWidth keeps a narrow image", {300, 900}, {400, 300}, 0, 1.0f, FitWidth, {300, 900}},
        {"FitWidth shrinks to the width", {800, 1600}, {400, 300}, 0, 1.0f, FitWidth, {400, 800}},
        {"FitHeight keeps a low image", {900, 200}, {400, 300}, 0, 1.0f, FitHeight, {900, 200}},
        {"FitHeight shrinks to the height", {1200, 600}, {400, 300}, 0, 1.0f, FitHeight, {600, 300}},
        {"FitView enlarges a small image", {100, 50}, {400, 300}, 0, 1.0f, FitView, {400, 200}},
        {"FitView shrinks like FitPicture", {800, 200}, {400, 300}, 0, 1.0f, FitView, {400, 100}},
        {"LimitWidth without a scale is FitWidth", {800, 1600}, {400, 300}, 0, 0.0f, LimitWidth, {400, 800}},
        {"LimitWidth below the width zooms", {100, 80}, {400, 300}, 0, 2.0f, LimitWidth, {200, 160}},
        {"LimitWidth at twice past the width stops there",
         {300, 100},
         {400, 300},
         0,
         2.0f,
         LimitWidth,
         {400, 133}},
        {"LimitHeight below the height zooms", {50, 100}, {400, 300}, 0, 2.0f, LimitHeight, {100, 200}},
        {"LimitHeight past the height stops there", {300, 200}, {400, 300}, 0, 2.0f, LimitHeight, {450, 300}},
        {"LimitHeight without a scale is FitHeight",
         {1200, 600},
         {400, 300},
         0,
         0.0f,
         LimitHeight,
         {600, 300}},
        {"zoom mode 1 scales", {200, 100}, {10, 10}, 1, 1.5f, FitPicture, {300, 150}},
        {"zoom mode 1 with no scale is 100 %", {200, 100}, {10, 10}, 1, 0.0f, FitPicture, {200, 100}},
        {"zoom mode 1 with a negative scale is 100 %",
         {200, 100},
         {10, 10},
         1,
         -3.0f,
         FitPicture,
         {200, 100}},
        {"an unknown fit mode is FitPicture", {800, 200}, {400, 300}, 0, 1.0f, 42, {400, 100}},
        {"an unknown width keeps the size", {0, 100}, {400, 300}, 0, 1.0f, FitView, {0, 100}},
        {"an unknown height keeps the size", {100, 0}, {400, 300}, 1, 3.0f, FitPicture, {100, 0}},
        {"an empty area gives nothing to fit into", {100, 100}, {0, 0}, 0, 1.0f, FitPicture, {0, 0}},
        {"a negative area counts as empty", {100, 100}, {-50, -5}, 0, 1.0f, FillView, {0, 0}},
    };
    for (const FitCase& c : cases) {
        const SIZE shown = FitImageSize(c.image, c.area, c.zoomMode, c.scale, c.fitMode);
        EXPECT_EQ(shown.cx, c.expected.cx) << c.name;
        EXPECT_EQ(shown.cy, c.expected.cy) << c.name;
    }
}

TEST(ImageFitTest, HugeZoomsStayInRangeInsteadOfWrapping)
{
    const SIZE shown = FitImageSize(SIZE{60000, 60000}, SIZE{100, 100}, 1, 100.0f, FitPicture);
    EXPECT_GT(shown.cx, 0);
    EXPECT_LE(shown.cx, std::numeric_limits<int>::max() / 4);
    const SIZE nan = FitImageSize(SIZE{200, 100}, SIZE{100, 100}, 1, std::nanf(""), FitPicture);
    EXPECT_EQ(nan.cx, 200);
}

TEST(ImageFitTest, FillViewCutsTheLargestCentredPartWithTheAreasAspect)
{
    struct Case
    {
        SIZE image;
        SIZE destination;
        RECT source;
    };
    const Case cases[] = {
        {{400, 100}, {200, 200}, {150, 0, 250, 100}},
        {{100, 400}, {200, 200}, {0, 150, 100, 250}},
        {{400, 200}, {200, 100}, {0, 0, 400, 200}},
        {{400, 200}, {0, 100}, {0, 0, 400, 200}},
        {{0, 0}, {10, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RECT source = FillViewSourceRect(c.image, c.destination);
        EXPECT_EQ(source.left, c.source.left);
        EXPECT_EQ(source.top, c.source.top);
        EXPECT_EQ(source.right, c.source.right);
        EXPECT_EQ(source.bottom, c.source.bottom);
    }
}

TEST(ImageFitTest, ZoomsPastTenThousandPercentAreRefusedWhereTheScaleCounts)
{
    struct Case
    {
        int zoomMode;
        float scale;
        int fitMode;
        bool accepted;
    };
    const Case cases[] = {
        {1, 100.0f, FitPicture, true},   {1, 200.0f, FitPicture, false},
        {1, 100.01f, FitPicture, false}, {0, 200.0f, LimitWidth, false},
        {0, 200.0f, LimitHeight, false}, {0, 200.0f, FitWidth, true},
        {0, 0.5f, LimitWidth, true},     {1, std::nanf(""), FitPicture, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsZoomAccepted(c.zoomMode, c.scale, c.fitMode), c.accepted) << c.zoomMode << " " << c.scale;
}

TEST(ImageFitTest, TheLayoutFollowsViewModeZoomAndTheAxis)
{
    struct Case
    {
        int viewMode, scrollMode, zoomMode, fitMode;
        ImageViewLayoutKind kind;
    };
    const Case cases[] = {
        {0, 1, 0, FitPicture, kLayoutSingleFitted},
        {0, 1, 0, FillView, kLayoutSingleFitted},
        {0, 1, 0, FitView, kLayoutSingleFitted},
        {0, 1, 0, FitWidth, kLayoutSingleScrolled},
        {0, 1, 1, FitPicture, kLayoutSingleScrolled},
        {1, 1, 0, FitPicture, kLayoutCells},
        {1, 0, 0, FitView, kLayoutCells},
        {1, 1, 0, FitWidth, kLayoutStrip},
        {1, 1, 0, LimitWidth, kLayoutStrip},
        {1, 0, 0, FitHeight, kLayoutStrip},
        {1, 0, 0, LimitHeight, kLayoutStrip},
        {1, 1, 0, FitHeight, kLayoutSingleScrolled},
        {1, 0, 0, FitWidth, kLayoutSingleScrolled},
        {1, 1, 1, FitWidth, kLayoutSingleScrolled},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseImageViewLayout(c.viewMode, c.scrollMode, c.zoomMode, c.fitMode), c.kind)
            << c.viewMode << c.scrollMode << c.zoomMode << c.fitMode;
}

} // namespace
