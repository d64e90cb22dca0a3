// Showing windows without a flash: cloaking only from Windows 8 on, through a
// DWM stand-in that records the calls (Wine's own DWM answers with a stub).
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "support/TestWindows.h"
#include "support/WindowDc.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CDwmCall
{
    HWND window;
    DWORD attribute;
    BOOL value;
};
std::vector<CDwmCall> g_calls;
HRESULT g_answer = S_OK;

HRESULT WINAPI RecordDwm(HWND window, DWORD attribute, const void* value, DWORD size)
{
    g_calls.push_back({window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
    return g_answer;
}

class Cloaking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_answer = S_OK;
    }
    const CDwmAPI m_dwm{CDwmAPI::Table{&RecordDwm}};
};

TEST_F(Cloaking, IsGatedByTheOsVersionIndex)
{
    HWND window = reinterpret_cast<HWND>(0x1234);
    struct Case
    {
        int os;
        bool cloaks;
    } cases[] = {{kOsWindowsXP, false}, {kOsWindowsVista, false}, {kOsWindows7, false},
                 {kOsWindows8, true},   {kOsWindows10, true},     {kOsOther, false}};
    for (const Case& c : cases) {
        g_calls.clear();
        const CWindowCloaking cloaking(m_dwm, c.os);
        EXPECT_EQ(cloaking.SetCloaked(window, true), c.cloaks ? 1 : 0) << c.os;
        ASSERT_EQ(g_calls.size(), c.cloaks ? 1u : 0u) << c.os;
        if (c.cloaks) {
            EXPECT_EQ(g_calls[0].window, window);
            EXPECT_EQ(g_calls[0].attribute, 13u);
            EXPECT_EQ(g_calls[0].value, TRUE);
        }
    }
    g_answer = E_FAIL;
    EXPECT_EQ(CWindowCloaking(m_dwm, kOsWindows10).SetCloaked(window, false), 0);
    const CDwmAPI missing(CDwmAPI::Table{});
    EXPECT_EQ(CWindowCloaking(missing, kOsWindows10).SetCloaked(window, true), 0);
}

TEST_F(Cloaking, ShowCloaksPaintsAndUncloaksButNeverForHidingOrMinimising)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    const CWindowCloaking cloaking(m_dwm, kOsWindows10);
    for (int command : {SW_HIDE, SW_MINIMIZE}) {
        EXPECT_EQ(cloaking.Show(window, command, nullptr, nullptr, nullptr), 1);
        EXPECT_TRUE(g_calls.empty()) << command;
    }
    static int s_painted = 0;
    static RECT s_client{};
    auto paint = [](void*, HDC dc, const RECT& client) {
        ++s_painted;
        s_client = client;
    };
    EXPECT_EQ(cloaking.Show(window, SW_SHOWNOACTIVATE, nullptr, paint, nullptr), 1);
    EXPECT_TRUE(IsWindowVisible(window));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].value, TRUE);
    EXPECT_EQ(g_calls[1].value, FALSE);
    EXPECT_EQ(s_painted, 1);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(s_client.right - s_client.left, client.right);
    EXPECT_EQ(s_client.bottom - s_client.top, client.bottom);

    // Where cloaking does not exist the window is only shown.
    g_calls.clear();
    s_painted = 0;
    ShowWindow(window, SW_HIDE);
    EXPECT_EQ(CWindowCloaking(m_dwm, kOsWindows7).Show(window, SW_SHOWNOACTIVATE, nullptr, paint, nullptr),
              1);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(s_painted, 0);
    ShowWindow(window, SW_HIDE);
}

// A window that fills its client area in one colour and counts the paints it
// got and the frame paints the system sent.
struct CCountedPaintWindow
{
    CTestWindow window;
    COLORREF color = RGB(0, 0, 0);
    int paints = 0;
    int framePaints = 0;

    bool Create(HWND parent, COLORREF fill)
    {
        color = fill;
        window.m_handler = [this](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == WM_NCPAINT)
                ++framePaints;
            if (message != WM_PAINT)
                return false;
            ++paints;
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            CGdiObject<HBRUSH> brush(CreateSolidBrush(color));
            FillRect(dc, &client, brush);
            EndPaint(window, &paint);
            return true;
        };
        return window.CreateHidden(parent, parent != nullptr ? WS_VISIBLE : 0);
    }
};

COLORREF ClientPixelOf(HWND window, int x, int y)
{
    test::CWindowDc dc(window);
    return GetPixel(dc.Get(), x, y) & 0x00FFFFFF;
}

TEST(DrawWindow, PaintsTheWindowAndItsChildrenAtOnceWithoutTheMessageLoop)
{
    CCountedPaintWindow frame;
    ASSERT_TRUE(frame.Create(nullptr, RGB(10, 200, 30)));
    CCountedPaintWindow child;
    ASSERT_TRUE(child.Create(frame.window, RGB(200, 20, 90)));
    SetWindowPos(child.window, nullptr, 0, 0, 40, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(frame.window, SW_SHOWNOACTIVATE);
    UpdateWindow(frame.window);
    {
        // Stale content where the paint must reach.
        test::CWindowDc dc(frame.window);
        RECT client{};
        GetClientRect(frame.window, &client);
        CGdiObject<HBRUSH> stale(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc.Get(), &client, stale);
    }
    frame.paints = child.paints = frame.framePaints = 0;

    EXPECT_EQ(DrawWindow(frame.window), 1);
    EXPECT_EQ(frame.paints, 1);
    EXPECT_EQ(child.paints, 1);
    EXPECT_GE(frame.framePaints, 1) << "the frame is drawn too";
    EXPECT_EQ(GetUpdateRect(frame.window, nullptr, FALSE), FALSE) << "nothing is left for the loop";
    EXPECT_EQ(ClientPixelOf(frame.window, 100, 60), RGB(10, 200, 30));
    EXPECT_EQ(ClientPixelOf(child.window, 5, 5), RGB(200, 20, 90));

    ShowWindow(frame.window, SW_HIDE);
    frame.paints = child.paints = 0;
    EXPECT_EQ(DrawWindow(frame.window), 1);
    EXPECT_EQ(frame.paints, 0) << "a hidden window does not paint";
}

TEST(DrawWindow, RefusesAHandleThatIsNoWindow)
{
    EXPECT_EQ(DrawWindow(nullptr), 0);
    HWND gone = nullptr;
    {
        CTestWindow window;
        ASSERT_TRUE(window.CreateHidden());
        gone = window;
    }
    EXPECT_EQ(DrawWindow(gone), 0);
}

} // namespace
