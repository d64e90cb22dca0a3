#include "base/core/Platform.h"

#include "plugins/Paint/options/PercentageSlider.h"

#include "support/ClientPixels.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace percentage_slider_window_tests {

// 0x00RRGGBB, as CClientPixels reads.
uint32_t SliderSystemColour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

LPARAM SliderPoint(int x, int y)
{
    return MAKELPARAM(static_cast<short>(x), static_cast<short>(y));
}

class PercentageSliderWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateHidden(nullptr, WS_CLIPCHILDREN));
        ASSERT_TRUE(m_slider.CreateIn(m_parent, RECT{0, 0, m_slider.GetItemWidth(), m_slider.GetItemHeight()},
                                      nullptr));
        GetClientRect(m_slider.GetItemWindow(), &m_client);
        m_bar = paint::CPercentageSlider::GetBarRect(m_client);
        m_inner = paint::CPercentageSlider::GetInnerBarRect(m_client);
    }
    void TearDown() override
    {
        if (GetCapture() == m_slider.GetItemWindow())
            ReleaseCapture();
        m_slider.DestroyWindow();
        DrainThreadQueue();
    }

    int MiddleY() const { return (m_client.top + m_client.bottom) / 2; }

    CTestWindow m_parent;
    paint::CPercentageSlider m_slider;
    RECT m_client{};
    RECT m_bar{};
    RECT m_inner{};
};

TEST_F(PercentageSliderWindow, TheFirstPaintShowsAQuarterFilledWith25Percent)
{
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(m_slider.GetItemWindow()));
    const uint32_t face = SliderSystemColour(COLOR_BTNFACE);
    const uint32_t shadow = SliderSystemColour(COLOR_BTNSHADOW);
    const uint32_t ink = SliderSystemColour(COLOR_WINDOWTEXT);
    const uint32_t paper = SliderSystemColour(COLOR_WINDOW);
    const uint32_t grey = SliderSystemColour(COLOR_GRAYTEXT);

    // Around the bar: the button face; the bar's outline: the shadow.
    EXPECT_EQ(face, pixels.At(0, 0));
    EXPECT_EQ(face, pixels.At(m_client.right - 1, m_client.bottom - 1));
    EXPECT_EQ(shadow, pixels.At(m_bar.left, MiddleY()));
    EXPECT_EQ(shadow, pixels.At(m_bar.right - 1, MiddleY()));
    EXPECT_EQ(shadow, pixels.At((m_bar.left + m_bar.right) / 2, m_bar.top));

    // A quarter of the inner width, truncated, is filled; the text starts 4
    // pixels in, so the first columns show the fill alone.
    const int filled = (m_inner.right - m_inner.left) / 4;
    for (int y = m_inner.top; y < m_inner.bottom; ++y) {
        EXPECT_EQ(ink, pixels.At(m_inner.left, y)) << y;
        EXPECT_EQ(ink, pixels.At(m_inner.left + 3, y)) << y;
        EXPECT_EQ(paper, pixels.At(m_inner.right - 1, y)) << y;
    }
    EXPECT_EQ(ink, pixels.At(m_inner.left + filled - 1, m_inner.top));
    EXPECT_EQ(paper, pixels.At(m_inner.left + filled, m_inner.top));

    // The text is there, in grey, and not left of its start.
    int greyPixels = 0;
    for (int y = m_inner.top; y < m_inner.bottom; ++y)
        for (int x = m_inner.left; x < m_inner.right; ++x)
            if (pixels.At(x, y) == grey) {
                ++greyPixels;
                EXPECT_GE(x, m_inner.left + 4);
            }
    EXPECT_GT(greyPixels, 10);
}

TEST_F(PercentageSliderWindow, TheFillFollowsTheValue)
{
    test::CClientPixels quarter;
    ASSERT_TRUE(quarter.Read(m_slider.GetItemWindow()));
    // 0.5 fills the left half, checked on the top row, where no text is.
    m_slider.SetValue(0.5f);
    test::CClientPixels half;
    ASSERT_TRUE(half.Read(m_slider.GetItemWindow()));
    const int filledHalf = (m_inner.right - m_inner.left) / 2;
    EXPECT_EQ(SliderSystemColour(COLOR_WINDOWTEXT), half.At(m_inner.left + filledHalf - 1, m_inner.top));
    EXPECT_EQ(SliderSystemColour(COLOR_WINDOW), half.At(m_inner.left + filledHalf, m_inner.top));
    EXPECT_EQ(SliderSystemColour(COLOR_WINDOW), quarter.At(m_inner.left + filledHalf - 1, m_inner.top));
}

constexpr int kSliderRightEdge = -32768;

struct SliderDragCase
{
    const char* name;
    int releaseOffset; // from the inner bar's left edge; kSliderRightEdge: its right edge
    float value;
};

std::ostream& operator<<(std::ostream& out, const SliderDragCase& drag)
{
    return out << drag.name;
}

class PercentageSliderDrag : public PercentageSliderWindow, public testing::WithParamInterface<SliderDragCase>
{};

TEST_P(PercentageSliderDrag, EndsHeldToTheBar)
{
    const int width = m_inner.right - m_inner.left;
    const HWND window = m_slider.GetItemWindow();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, SliderPoint(m_inner.left + width / 2, MiddleY()));
    EXPECT_TRUE(m_slider.IsDragging());
    EXPECT_EQ(window, GetCapture());
    EXPECT_FLOAT_EQ(static_cast<float>(width / 2) / width, m_slider.GetValue());

    const int x = GetParam().releaseOffset == kSliderRightEdge ? m_inner.right
                                                               : m_inner.left + GetParam().releaseOffset;
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, SliderPoint(x, MiddleY() + 40));
    EXPECT_FLOAT_EQ(GetParam().value, m_slider.GetValue());
    SendMessageW(window, WM_LBUTTONUP, 0, SliderPoint(x, MiddleY() + 40));
    EXPECT_FLOAT_EQ(GetParam().value, m_slider.GetValue());
    EXPECT_FALSE(m_slider.IsDragging());
    EXPECT_NE(window, GetCapture());
}

const SliderDragCase kSliderDrags[] = {
    {"FarBeyondTheLeftEnd", -1000, 0.0f},
    {"OnePixelLeftOfTheBar", -1, 0.0f},
    {"FarBeyondTheRightEnd", 5000, 1.0f},
    {"TheRightEdge", kSliderRightEdge, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Drags, PercentageSliderDrag, testing::ValuesIn(kSliderDrags));

TEST_F(PercentageSliderWindow, ADragToTheRightEndShowsAFullBar)
{
    const HWND window = m_slider.GetItemWindow();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, SliderPoint(m_inner.left + 2, MiddleY()));
    SendMessageW(window, WM_LBUTTONUP, 0, SliderPoint(m_client.right + 30, MiddleY()));
    EXPECT_FLOAT_EQ(1.0f, m_slider.GetValue());
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(window));
    EXPECT_EQ(SliderSystemColour(COLOR_WINDOWTEXT), pixels.At(m_inner.right - 1, m_inner.top));
}

TEST_F(PercentageSliderWindow, MovesWithoutAPressChangeNothing)
{
    SendMessageW(m_slider.GetItemWindow(), WM_MOUSEMOVE, 0, SliderPoint(m_inner.right - 2, MiddleY()));
    EXPECT_FLOAT_EQ(0.25f, m_slider.GetValue());
    SendMessageW(m_slider.GetItemWindow(), WM_LBUTTONUP, 0, SliderPoint(m_inner.right - 2, MiddleY()));
    EXPECT_FLOAT_EQ(0.25f, m_slider.GetValue());
}

TEST_F(PercentageSliderWindow, LosingTheCaptureEndsTheDrag)
{
    const HWND window = m_slider.GetItemWindow();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, SliderPoint(m_inner.left, MiddleY()));
    EXPECT_FLOAT_EQ(0.0f, m_slider.GetValue());
    // Another window takes the mouse (a menu, a dialog): a later plain move
    // over the bar must not keep setting the value.
    ReleaseCapture();
    EXPECT_FALSE(m_slider.IsDragging());
    SendMessageW(window, WM_MOUSEMOVE, 0, SliderPoint(m_inner.right - 2, MiddleY()));
    EXPECT_FLOAT_EQ(0.0f, m_slider.GetValue());
}

TEST_F(PercentageSliderWindow, ThePointerIsAHandOverTheBar)
{
    const HWND window = m_slider.GetItemWindow();
    EXPECT_EQ(TRUE, SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
}

} // namespace percentage_slider_window_tests
