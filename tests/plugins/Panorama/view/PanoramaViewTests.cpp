#include "base/core/Platform.h"

#include "plugins/Panorama/view/PanoramaView.h"

#include <gtest/gtest.h>

namespace {

using panorama::CPanoramaView;

struct PanoramaLayoutCase
{
    const char* name;
    SIZE image;
    SIZE client;
    int vertical;
    float zoom;
    SIZE scaled;
    SIZE content;
    RECT window;
};

const PanoramaLayoutCase kPanoramaLayoutCases[] = {
    // Wide: scaled to the height, moving along x.
    {"wide", {4000, 1000}, {800, 400}, 0, 0.4f, {1600, 400}, {1600, 400}, {0, 0, 800, 400}},
    // Tall: scaled to the width, moving along y.
    {"tall", {500, 2000}, {800, 400}, 1, 1.6f, {800, 3200}, {800, 3200}, {0, 0, 800, 400}},
    // Narrower than the client once scaled: the content keeps the client's
    // width, leaving a 100-pixel band on each side.
    {"narrow", {300, 200}, {800, 400}, 0, 2.0f, {600, 400}, {800, 400}, {0, 0, 800, 400}},
    // Shorter than the client once scaled along y.
    {"short tall", {100, 150}, {400, 800}, 1, 4.0f, {400, 600}, {400, 800}, {0, 0, 400, 800}},
    // Square pictures count as wide.
    {"square", {300, 300}, {800, 400}, 0, 400.0f / 300.0f, {400, 400}, {800, 400}, {0, 0, 800, 400}},
};

TEST(PanoramaViewLayoutTest, ScalesAcrossTheAxisAndFillsTheClient)
{
    for (const PanoramaLayoutCase& c : kPanoramaLayoutCases) {
        SCOPED_TRACE(c.name);
        const CPanoramaView::LayoutResult layout = CPanoramaView::ComputeLayout(c.image, c.client, 0, 0);
        EXPECT_EQ(layout.vertical, c.vertical);
        EXPECT_FLOAT_EQ(layout.zoom, c.zoom);
        EXPECT_EQ(layout.scaled.cx, c.scaled.cx);
        EXPECT_EQ(layout.scaled.cy, c.scaled.cy);
        EXPECT_EQ(layout.content.cx, c.content.cx);
        EXPECT_EQ(layout.content.cy, c.content.cy);
        EXPECT_EQ(layout.window.left, c.window.left);
        EXPECT_EQ(layout.window.top, c.window.top);
        EXPECT_EQ(layout.window.right, c.window.right);
        EXPECT_EQ(layout.window.bottom, c.window.bottom);
    }
}

TEST(PanoramaViewLayoutTest, KeepsTheAxisOnceThePictureWraps)
{
    // An attached picture keeps the axis it was attached with.
    const CPanoramaView::LayoutResult layout = CPanoramaView::ComputeLayout({300, 200}, {800, 400}, 1, 1);
    EXPECT_EQ(layout.vertical, 1);
    EXPECT_FLOAT_EQ(layout.zoom, 800.0f / 300.0f);
    EXPECT_EQ(layout.scaled.cx, 800);
    EXPECT_EQ(layout.scaled.cy, 533);
}

TEST(PanoramaViewLayoutTest, NoPictureOrASideTooLongGivesNoContent)
{
    const struct
    {
        const char* name;
        SIZE image;
        SIZE client;
    } cases[] = {
        {"no picture", {0, 0}, {800, 400}},
        {"no height", {100, 0}, {800, 400}},
        {"negative width", {-5, 10}, {800, 400}},
        // A one-row strip scaled to 400 rows would be far wider than any
        // surface.
        {"endless strip", {0x7FFFFFF, 1}, {800, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPanoramaView::LayoutResult layout = CPanoramaView::ComputeLayout(c.image, c.client, 0, 0);
        EXPECT_EQ(layout.content.cx, 0);
        EXPECT_EQ(layout.content.cy, 0);
        EXPECT_EQ(layout.window.right, 0);
        EXPECT_EQ(layout.window.bottom, 0);
    }
}

TEST(PanoramaViewWheelTest, OffsetsFollowTheNotchesWithinBothBounds)
{
    const struct
    {
        short delta;
        int lines;
        int offset;
    } cases[] = {
        {-120, 3, 60},
        {120, 3, -60},
        {-240, 3, 120},
        {-60, 3, 40},
        {0, 3, 0},
        {-120, 10, 200},
        {120, 10, -200},
        {-32768, 3, 200},
        {32767, 3, -200},
        {120, 200, -200},
        {-120, 1, 20},
        // A page a notch: the direction alone counts.
        {-120, -1, 200},
        {120, -1, -200},
        {0, -1, 200},
        {120, 201, -200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta << " with " << c.lines << " lines");
        EXPECT_EQ(CPanoramaView::GetWheelOffset(c.delta, c.lines), c.offset);
    }
}

TEST(PanoramaViewBackgroundTest, BlackInFullScreenOrWithoutATopByte)
{
    const struct
    {
        uint32_t color;
        int fullScreen;
        COLORREF opaque;
        bool stockBlack;
    } cases[] = {
        {0x00FFFFFFu, 0, RGB(0, 0, 0), true},  {0xFF0000FFu, 0, RGB(255, 0, 0), false},
        {0xFF0000FFu, 1, RGB(0, 0, 0), true},  {0x01123456u, 0, 0x123456u, false},
        {0xFF000000u, 0, RGB(0, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color << " full screen " << c.fullScreen);
        CPanoramaView view;
        view.SetBackgroundColor(c.color);
        view.SetFullScreen(c.fullScreen);
        EXPECT_EQ(view.GetOpaqueBackground(), c.opaque);
        HBRUSH brush = view.GetBackgroundBrush();
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush == GetStockObject(BLACK_BRUSH), c.stockBlack);
        LOGBRUSH info{};
        ASSERT_NE(GetObjectW(brush, sizeof(info), &info), 0);
        EXPECT_EQ(info.lbColor, c.opaque);
    }
}

TEST(PanoramaViewImageTest, TakesAPictureOverAndRefusesAnEmptyOne)
{
    CPanoramaView view;
    CImage empty;
    EXPECT_EQ(view.SetImage(empty), 0);
    EXPECT_FALSE(view.GetPicture().IsValid());

    CImage picture(40, 10, 24);
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(view.SetImage(picture), 1);
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(view.GetPicture().GetWidth(), 40);
    EXPECT_EQ(view.GetPicture().GetHeight(), 10);
    // Without a window nothing is laid out or started yet.
    EXPECT_EQ(view.GetContext().GetWrap(), 0);
    EXPECT_EQ(view.GetContext().GetPlaying(), 0);
}

} // namespace
