// Rectangles of child windows and previews stretched into dialog controls.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Layout.h"
#include "window/drawing/MemDC.h"

#include <gtest/gtest.h>

namespace {

uint32_t CanvasColor(COLORREF color)
{
    return GetBValue(color) | (GetGValue(color) << 8) | (GetRValue(color) << 16);
}

class DlgItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateHidden(nullptr, WS_POPUP));
        m_control = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD, 20, 10, 100, 60, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
        ASSERT_NE(m_control, nullptr);
        ASSERT_EQ(m_surface.Create(10, 5), 1);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 10; ++x)
                m_surface.SetPixel(x, y, 0xFF0000);
        }
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }

    static constexpr int kId = 42;
    CTestWindow m_parent;
    HWND m_control = nullptr;
    CMemDC m_surface;
};

TEST_F(DlgItem, ControlRectanglesInTheParentsClientCoordinates)
{
    RECT rect{};
    ASSERT_EQ(GetDlgItemRect(m_parent, kId, rect), 1);
    const RECT expected{20, 10, 120, 70};
    EXPECT_TRUE(EqualRect(&rect, &expected));
    EXPECT_EQ(GetDlgItemRect(m_parent, kId + 1, rect), 0);
    GetWindowRectInParent(m_control, rect);
    EXPECT_TRUE(EqualRect(&rect, &expected));
    GetWindowRectInOffset(m_control, m_parent, POINT{5, -5}, rect);
    EXPECT_EQ(rect.left, 25);
    EXPECT_EQ(rect.top, 5);
}

TEST_F(DlgItem, PreviewFillsTheControlOrSitsCentredOverTheWindowColour)
{
    const uint32_t back = 0x00FF00;
    const uint32_t window = CanvasColor(GetSysColor(COLOR_WINDOW));
    {
        test::Canvas canvas(140, 80, 32, back);
        DrawMemDCInDlgItem(m_parent, kId, canvas.Dc(), m_surface, 0);
        EXPECT_EQ(canvas.At(20, 10), 0xFF0000u);
        EXPECT_EQ(canvas.At(119, 69), 0xFF0000u);
        EXPECT_EQ(canvas.At(120, 69), back);
    }
    {
        // 10 x 5 is never enlarged: centred in the 100 x 60 control.
        test::Canvas canvas(140, 80, 32, back);
        DrawMemDCInDlgItem(m_parent, kId, canvas.Dc(), m_surface, 1);
        EXPECT_EQ(canvas.At(65, 37), 0xFF0000u);
        EXPECT_EQ(canvas.At(74, 41), 0xFF0000u);
        EXPECT_EQ(canvas.At(64, 37), window);
        EXPECT_EQ(canvas.At(75, 41), window);
        EXPECT_EQ(canvas.At(20, 10), window);
        EXPECT_EQ(canvas.At(19, 10), back);
    }
    {
        test::Canvas canvas(140, 80, 32, back);
        DrawMemDCInDlgItem(m_parent, kId, canvas.Dc(), m_surface, 2);
        EXPECT_EQ(canvas.At(20, 10), 0xFF0000u);
        EXPECT_EQ(canvas.At(29, 14), 0xFF0000u);
        EXPECT_EQ(canvas.At(30, 14), window);
    }
    {
        test::Canvas canvas(140, 80, 32, back);
        CMemDC empty;
        DrawMemDCInDlgItem(m_parent, kId, canvas.Dc(), empty, 0);
        DrawMemDCInDlgItem(m_parent, kId + 1, canvas.Dc(), m_surface, 0);
        for (uint32_t pixel : canvas.Pixels())
            ASSERT_EQ(pixel, back);
    }
}

} // namespace
