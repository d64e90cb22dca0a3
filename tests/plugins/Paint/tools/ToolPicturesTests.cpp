// The tools' icons and pointers the build draws (make_tool_pictures.py) and
// the paint library's resource script names: each icon loads at 24 x 24 as
// a drawing on a clear ground, no two icons are the same drawing, and each
// pointer loads with its hot spot where the tool acts, on a pixel of the
// drawing.
#include "base/core/Platform.h"

#include "plugins/Paint/PaintToolResources.h"

#include "base/graphics/GdiOwners.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace paint_tool_pictures_tests {

// Top-down 32-bit pixels (0xAARRGGBB) of a bitmap and its shape; empty when
// it cannot be read.
std::vector<uint32_t> ReadToolPicturePixels(HBITMAP bitmap, BITMAP& shape)
{
    shape = BITMAP{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(shape), &shape) != sizeof(shape))
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shape.bmWidth;
    info.bmiHeader.biHeight = -shape.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    CClientDC screen(nullptr);
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight), pixels.data(), &info,
                  DIB_RGB_COLORS) != shape.bmHeight)
        return {};
    return pixels;
}

struct ToolPicture
{
    int width = 0;
    int height = 0;
    POINT hotspot{};
    std::vector<uint32_t> pixels;
};

ToolPicture ReadToolPicture(HICON icon)
{
    ToolPicture picture;
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return picture;
    CGdiObject<HBITMAP> colour(info.hbmColor), mask(info.hbmMask);
    BITMAP shape{};
    picture.pixels = ReadToolPicturePixels(colour.Get(), shape);
    picture.width = shape.bmWidth;
    picture.height = shape.bmHeight;
    picture.hotspot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    return picture;
}

struct ToolIconCase
{
    UINT id;
    const char* name;
};

const ToolIconCase kToolIcons[] = {
    {IDI_TOOL_RECTANGLE_SELECTION, "rectangle selection"},
    {IDI_TOOL_ELLIPSE_SELECTION, "ellipse selection"},
    {IDI_TOOL_LASSO_SELECTION, "lasso"},
    {IDI_TOOL_WAND_SELECTION, "magic wand"},
    {IDI_TOOL_MOVE_SELECTION, "move selection"},
    {IDI_TOOL_SELECTION_MOVE, "move"},
    {IDI_TOOL_COLOR_PICKER, "colour picker"},
    {IDI_TOOL_PENCIL, "pencil"},
    {IDI_TOOL_BRUSH, "brush"},
    {IDI_TOOL_ERASER, "eraser"},
    {IDI_TOOL_FILL, "fill"},
    {IDI_TOOL_CLONE_STAMP, "clone stamp"},
    {IDI_TOOL_IMAGE, "image"},
    {IDI_TOOL_TEXT, "text"},
    {IDI_TOOL_LINE, "line"},
    {IDI_TOOL_CURVE, "curve"},
    {IDI_TOOL_RECTANGLE, "rectangle"},
    {IDI_TOOL_ROUND_RECTANGLE, "round rectangle"},
    {IDI_TOOL_ELLIPSE, "ellipse"},
    {IDI_TOOL_ARC, "arc"},
    {IDI_TOOL_FREE_SHAPE, "free shape"},
    {IDI_TOOL_REGULAR_POLYGON, "regular polygon"},
    {IDI_TOOL_ARROW, "arrow"},
    {IDI_TOOL_GRADIENT, "gradient"},
    {IDI_TOOL_PERSPECTIVE, "perspective"},
    {IDI_TOOL_DRAG, "drag"},
    {IDI_TOOL_ZOOM, "zoom"},
};

TEST(PaintToolPictures, EveryToolIconIsADrawingOfItsOwnAtTwentyFourPixels)
{
    std::set<std::vector<uint32_t>> drawings;
    for (const ToolIconCase& c : kToolIcons) {
        CIcon icon(static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), IMAGE_ICON, 24, 24, 0)));
        ASSERT_TRUE(icon) << c.name;
        const ToolPicture picture = ReadToolPicture(icon.Get());
        ASSERT_EQ(picture.width, 24) << c.name;
        ASSERT_EQ(picture.height, 24) << c.name;
        ASSERT_EQ(picture.pixels.size(), 24u * 24u) << c.name;
        size_t clear = 0, solid = 0;
        for (const uint32_t pixel : picture.pixels) {
            clear += (pixel >> 24) == 0;
            solid += (pixel >> 24) >= 128;
        }
        // A drawing, not a faint smudge, and the ground shows through round it.
        EXPECT_GT(solid, 24u * 2u) << c.name;
        EXPECT_GT(clear, 24u * 4u) << c.name;
        EXPECT_TRUE(drawings.insert(picture.pixels).second) << c.name << " repeats another icon";
    }
}

struct ToolCursorCase
{
    UINT id;
    POINT hotspot;
    const char* name;
};

// Where each tool acts: the crosshairs' centres, the pencil's and the
// dropper's points, the eraser's corner, the bucket's drop, the wand's star,
// the arrow's tip, the hands' palms and the lenses' centres.
const ToolCursorCase kToolCursors[] = {
    {IDC_TOOL_CROSSHAIR, {15, 15}, "crosshair"},
    {IDC_TOOL_PENCIL, {1, 30}, "pencil"},
    {IDC_TOOL_MOVE, {15, 15}, "move"},
    {IDC_TOOL_ERASER, {2, 25}, "eraser"},
    {IDC_TOOL_COLOR_PICKER, {1, 30}, "colour picker"},
    {IDC_TOOL_OPEN_HAND, {15, 15}, "open hand"},
    {IDC_TOOL_GRADIENT, {9, 9}, "gradient"},
    {IDC_TOOL_FILL, {8, 23}, "fill"},
    {IDC_TOOL_MAGIC_WAND, {6, 6}, "magic wand"},
    {IDC_TOOL_MOVE_SELECTION, {1, 1}, "move selection"},
    {IDC_TOOL_CLOSED_HAND, {15, 15}, "closed hand"},
    {IDC_TOOL_ZOOM, {12, 12}, "zoom"},
    {IDC_TOOL_ZOOM_IN, {12, 12}, "zoom in"},
    {IDC_TOOL_ZOOM_OUT, {12, 12}, "zoom out"},
};

TEST(PaintToolPictures, EveryToolPointerHasItsHotSpotOnTheDrawing)
{
    for (const ToolCursorCase& c : kToolCursors) {
        // Shared: the system keeps the pointer, nobody destroys it.
        const HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), IMAGE_CURSOR, 32, 32, LR_SHARED));
        ASSERT_NE(cursor, nullptr) << c.name;
        const ToolPicture picture = ReadToolPicture(cursor);
        ASSERT_EQ(picture.width, 32) << c.name;
        ASSERT_EQ(picture.pixels.size(), 32u * 32u) << c.name;
        EXPECT_EQ(picture.hotspot.x, c.hotspot.x) << c.name;
        EXPECT_EQ(picture.hotspot.y, c.hotspot.y) << c.name;
        const uint32_t atHotspot = picture.pixels[static_cast<size_t>(c.hotspot.y) * 32 + c.hotspot.x];
        EXPECT_NE(atHotspot >> 24, 0u) << c.name;
    }
}

} // namespace paint_tool_pictures_tests
