// The window-bound context kinds under Xvfb: what they draw lands on the
// window or the screen, they are registered while alive and give their
// context back when they go.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/gdi/DC.h"

#include <gtest/gtest.h>

namespace {

// A shown window whose WM_PAINT paints through a CPaintDC.
class CPaintedWindow : public CTestWindow
{
public:
    COLORREF m_color = RGB(0, 0, 200);
    HDC m_paintDC = nullptr;
    bool m_registeredWhilePainting = false;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            gdi::CPaintDC dc(this);
            m_paintDC = dc.GetSafeHdc();
            m_registeredWhilePainting = gdi::CDC::FromHandle(m_paintDC) == &dc;
            dc.FillSolidRect(dc.GetPaintStruct().rcPaint, m_color);
            return 0;
        }
        return CTestWindow::HandleMessage(message, wParam, lParam);
    }
};

TEST(WindowDCs, APaintDCPaintsTheUpdateAreaAndIsGoneAfterwards)
{
    CPaintedWindow window;
    ASSERT_TRUE(window.Create(L"paint", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr, nullptr));
    window.ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(window);
    EXPECT_TRUE(window.m_registeredWhilePainting);
    EXPECT_EQ(gdi::CDC::FromHandle(window.m_paintDC), nullptr);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "EndPaint validated the window";
    gdi::CClientDC client(&window);
    EXPECT_EQ(client.GetPixel(60, 40), RGB(0, 0, 200));
}

TEST(WindowDCs, AClientDCDrawsOnItsWindowAndIsReleased)
{
    CTestWindow window;
    ASSERT_TRUE(window.Create(L"client", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr, nullptr));
    window.ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(window);
    HDC handle = nullptr;
    {
        gdi::CClientDC dc(&window);
        handle = dc.GetSafeHdc();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(gdi::CDC::FromHandle(handle), &dc);
        EXPECT_EQ(dc.GetWindow(), window.GetHandle());
        dc.FillSolidRect(10, 10, 20, 20, RGB(200, 0, 0));
        EXPECT_EQ(dc.GetPixel(15, 15), RGB(200, 0, 0));
    }
    EXPECT_EQ(gdi::CDC::FromHandle(handle), nullptr);
    HDC again = GetDC(window);
    EXPECT_EQ(GetPixel(again, 15, 15), RGB(200, 0, 0));
    ReleaseDC(window, again);
}

TEST(WindowDCs, WithoutAWindowTheClientAndWindowDCsAreTheScreens)
{
    {
        gdi::CClientDC screen(nullptr);
        ASSERT_NE(screen.GetSafeHdc(), nullptr);
        EXPECT_EQ(screen.GetDeviceCaps(HORZRES), GetSystemMetrics(SM_CXSCREEN));
    }
    {
        gdi::CWindowDC screen(nullptr);
        ASSERT_NE(screen.GetSafeHdc(), nullptr);
        EXPECT_EQ(screen.GetDeviceCaps(VERTRES), GetSystemMetrics(SM_CYSCREEN));
    }
    // A paint context needs a window: without one it stays empty.
    gdi::CPaintDC none(nullptr);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
}

TEST(WindowDCs, AWindowDCCoversTheNonClientArea)
{
    CTestWindow window;
    ASSERT_TRUE(window.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 160, 120, nullptr, nullptr, nullptr));
    window.ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(window);
    gdi::CWindowDC dc(&window);
    dc.FillSolidRect(0, 0, 3, 3, RGB(0, 150, 0));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 150, 0));
    RECT clip{};
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip.right - clip.left, 160);
}

} // namespace
