#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolBox.h"

#include "window/drawing/IconConversions.h"
#include "support/ClientPixels.h"
#include "support/OptionBoxFixtures.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

namespace {

uint32_t ToolBoxPixel(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

TEST(ToolBoxTest, ACellIs28x40Or52PixelsWideByUiScaleStep)
{
    const struct
    {
        int step;
        int expected;
    } cases[] = {{0, 28}, {1, 40}, {2, 52}, {-1, 28}, {3, 52}};
    for (const auto& c : cases)
        EXPECT_EQ(paint::CToolBox::GetToolCellWidthFor(c.step), c.expected) << c.step;
}

TEST(ToolBoxTest, TheCellWidthFollowsTheFramesScaleStep)
{
    test::COptionBoxFrame frame;
    ASSERT_TRUE(frame.Create(200, 200));
    paint::CToolBox box;
    box.SetFrame(&frame);
    EXPECT_EQ(box.GetToolCellWidth(),
              paint::CToolBox::GetToolCellWidthFor(GetUiScaleStep(frame.GetFrameWindow())));
}

TEST(ToolBoxTest, TheCurrentToolIsTheEditorsAndTheLookAndToolChangesAreTheFramesBusiness)
{
    test::COptionBoxFrame frame;
    paint::CToolBox box;
    EXPECT_EQ(box.GetCurrentTool(), nullptr);
    EXPECT_FALSE(box.IsFlatStyle());
    box.OnToolChanged();

    box.SetFrame(&frame);
    EXPECT_EQ(box.GetFrame(), &frame);
    test::COptionBoxTool tool(L"Brush", nullptr);
    EXPECT_EQ(box.GetCurrentTool(), nullptr);
    frame.Editor().SetCurrentTool(&tool);
    EXPECT_EQ(box.GetCurrentTool(), &tool);
    frame.flat = true;
    EXPECT_TRUE(box.IsFlatStyle());
    box.OnToolChanged();
    EXPECT_EQ(frame.toolChanges, 1);
}

TEST(ToolBoxTest, CreationMakesAVisibleChildOfTheFrameAndNeedsAFrame)
{
    paint::CToolBox orphan;
    EXPECT_FALSE(orphan.Create(nullptr));
    test::COptionBoxFrame frame;
    ASSERT_TRUE(frame.Create(200, 200));
    paint::CToolBox box;
    ASSERT_TRUE(box.Create(&frame));
    EXPECT_EQ(GetParent(box.GetHandle()), frame.GetFrameWindow());
    EXPECT_NE(box.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_FALSE(box.Create(&frame));
}

TEST(ToolBoxTest, TheBorderIsAShadowColumnWhenFlatElseARaisedFrame)
{
    const uint32_t face = ToolBoxPixel(GetSysColor(COLOR_BTNFACE));
    const uint32_t shadow = ToolBoxPixel(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t highlight = ToolBoxPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
    const struct
    {
        bool flat;
        uint32_t top, left, bottom, right;
    } cases[] = {
        {true, face, face, face, shadow},
        {false, highlight, highlight, shadow, shadow},
    };
    test::COptionBoxFrame frame;
    ASSERT_TRUE(frame.Create(200, 200));
    paint::CToolBox box;
    ASSERT_TRUE(box.Create(&frame));
    box.MoveWindow(0, 0, 60, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flat);
        frame.flat = c.flat;
        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(box.GetHandle()));
        EXPECT_EQ(pixels.At(30, 0), c.top);
        EXPECT_EQ(pixels.At(0, 50), c.left);
        EXPECT_EQ(pixels.At(30, 99), c.bottom);
        EXPECT_EQ(pixels.At(59, 50), c.right);
        EXPECT_EQ(pixels.At(30, 50), face);
    }
}

TEST(ToolBoxTest, AnIconIsCentredInItsRectangleOrPinnedToTheCornerWhenLarger)
{
    const COLORREF green = RGB(0, 180, 0);
    CIcon icon = test::CreateSolidOptionIcon(24, green);
    ASSERT_TRUE(icon);
    const struct
    {
        RECT rect;
        POINT expectedTopLeft;
    } cases[] = {
        {{0, 0, 40, 30}, {8, 3}},
        {{5, 6, 29, 30}, {5, 6}},
        {{2, 2, 12, 12}, {2, 2}},
        {{0, 0, 35, 35}, {5, 5}},
    };
    CClientDC screen(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.right);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 64;
        info.bmiHeader.biHeight = -64;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        CMemoryDC dc(CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_TRUE(bitmap && bits != nullptr);
        CSelectedObject selected(dc, bitmap);
        DrawIconCentered(dc, c.rect, icon, SIZE{24, 24});
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        const auto at = [pixels](int x, int y) { return pixels[y * 64 + x] & 0xFFFFFFu; };
        EXPECT_EQ(at(c.expectedTopLeft.x, c.expectedTopLeft.y), ToolBoxPixel(green));
        EXPECT_EQ(at(c.expectedTopLeft.x + 23, c.expectedTopLeft.y + 23), ToolBoxPixel(green));
        EXPECT_NE(at(c.expectedTopLeft.x + 24, c.expectedTopLeft.y), ToolBoxPixel(green));
        if (c.expectedTopLeft.x > 0) {
            EXPECT_NE(at(c.expectedTopLeft.x - 1, c.expectedTopLeft.y), ToolBoxPixel(green));
        }
    }
}

} // namespace
