// Themed tool windows on real pop-up and child windows at fixed sizes: what
// they paint in each look is read back from the screen into a DIB, and the
// look's changes reach every open window through the visual manager. No
// titles are set, so no text is drawn (Wine's fonts differ); the canvas
// answers colours as 0xRRGGBB.
#include "base/core/Platform.h"

#include "controls/visual/ToolWindowEx.h"
#include "controls/visual/VisualManager.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

uint32_t Rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

uint32_t System(int index)
{
    const COLORREF color = GetSysColor(index);
    return Rgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

class CTestToolWindowEx : public CToolWindowEx
{
public:
    using CToolWindowEx::CToolWindowEx;
    ~CTestToolWindowEx() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(DWORD style, int x, int y, HWND parent = nullptr)
    {
        return Create(L"tool", style, x, y, kWidth, kHeight, parent, nullptr, nullptr);
    }
};

// The window as it is on the screen after a full repaint.
std::unique_ptr<test::Canvas> Capture(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    auto canvas = std::make_unique<test::Canvas>(kWidth, kHeight);
    HDC screen = GetDC(window);
    BitBlt(canvas->Dc(), 0, 0, kWidth, kHeight, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    return canvas;
}

bool HasUpdate(HWND window)
{
    RECT rect{};
    return GetUpdateRect(window, &rect, FALSE) != FALSE;
}

class ToolWindowExTest : public ::testing::Test
{
protected:
    ToolWindowExTest() : m_manager(&m_store.Settings(), test::ProgramModule().GetInstance()) {}

    int TitleMiddle() const { return m_manager.GetTitleHeight() / 2 + 2; }

    test::CSettingsStore m_store{L"toolex"};
    CVisualManager m_manager;
};

TEST_F(ToolWindowExTest, AModernPopupHasTheDarkTitleBarTheCloseButtonAndTheWindowColour)
{
    m_manager.SetMode(1, 0);
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    EXPECT_EQ(tool.GetCloseButtonSize().cx, 16);
    EXPECT_EQ(tool.GetCloseButtonSize().cy, 16);
    const auto shot = Capture(tool);
    EXPECT_EQ(shot->At(60, TitleMiddle()), Rgb(45, 45, 48)) << "title band";
    EXPECT_EQ(shot->At(0, 100), Rgb(80, 80, 84)) << "left border";
    EXPECT_EQ(shot->At(100, kHeight - 1), Rgb(80, 80, 84)) << "bottom border";
    EXPECT_EQ(shot->At(100, 100), Rgb(0x34, 0x34, 0x34)) << "body";
    RECT button{};
    tool.GetCloseButtonClientRect(button);
    EXPECT_EQ(button.right - button.left, 16);
    EXPECT_EQ(shot->At(button.left + 4, button.top + 4), Rgb(220, 220, 220)) << "the close button's cross";
}

TEST_F(ToolWindowExTest, AModernChildHasTheChildTitleBar)
{
    m_manager.SetMode(1, 0);
    CTestWindow parent;
    ASSERT_TRUE(parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr, nullptr));
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_CHILD | WS_VISIBLE, 10, 10, parent));
    const auto shot = Capture(tool);
    EXPECT_EQ(shot->At(60, TitleMiddle()), Rgb(60, 60, 64));
    EXPECT_EQ(shot->At(100, 100), Rgb(0x34, 0x34, 0x34));
}

TEST_F(ToolWindowExTest, AUserBackgroundColourFillsTheModernBody)
{
    ASSERT_TRUE(m_store.SetInt(L"Background", 0x01563412));
    m_manager.SetMode(1, 0);
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    EXPECT_EQ(tool.GetBodyColor(), static_cast<COLORREF>(0x563412));
    EXPECT_EQ(tool.GetTitleTextColor(), static_cast<COLORREF>(0xDCDCDC));
    EXPECT_EQ(tool.GetTitleFont(), m_manager.GetTitleFont());
    const auto shot = Capture(tool);
    EXPECT_EQ(shot->At(100, 100), Rgb(0x12, 0x34, 0x56));
}

TEST_F(ToolWindowExTest, TheClassicLookIsTheTitledToolWindowsOwnFrame)
{
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    const auto shot = Capture(tool);
    EXPECT_EQ(shot->At(60, TitleMiddle()), System(COLOR_BTNFACE));
    EXPECT_EQ(shot->At(100, 100), System(COLOR_WINDOW));
    EXPECT_EQ(tool.GetTitleTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    // The close button is the manager's in both looks.
    RECT button{};
    tool.GetCloseButtonClientRect(button);
    EXPECT_EQ(shot->At(button.left + 4, button.top + 4), Rgb(220, 220, 220));
}

TEST_F(ToolWindowExTest, SwitchingToTheModernLookRepaintsEveryOpenWindowWithoutReopening)
{
    CTestToolWindowEx first(&m_manager);
    CTestToolWindowEx second(&m_manager);
    ASSERT_TRUE(first.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    ASSERT_TRUE(second.Make(WS_POPUP | WS_VISIBLE, 350, 100));
    UpdateWindow(first);
    UpdateWindow(second);
    ASSERT_FALSE(HasUpdate(first));
    ASSERT_FALSE(HasUpdate(second));
    m_manager.SetMode(1, 0);
    EXPECT_TRUE(HasUpdate(first));
    EXPECT_TRUE(HasUpdate(second));
    EXPECT_EQ(Capture(first)->At(60, TitleMiddle()), Rgb(45, 45, 48));
    EXPECT_EQ(Capture(second)->At(100, 100), Rgb(0x34, 0x34, 0x34));
}

TEST_F(ToolWindowExTest, InFullScreenOnlyTheFullScreenColourRepaints)
{
    m_manager.SetMode(1, 1);
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    UpdateWindow(tool);
    m_manager.OnBackgroundChanged();
    EXPECT_FALSE(HasUpdate(tool));
    m_manager.OnFullScreenColorChanged();
    EXPECT_TRUE(HasUpdate(tool));
}

TEST_F(ToolWindowExTest, ADestroyedWindowLeavesTheManager)
{
    auto tool = std::make_unique<CTestToolWindowEx>(&m_manager);
    CVisualThemeObserver* observer = tool.get();
    EXPECT_EQ(m_manager.IndexOf(observer), -1) << "not before creation";
    ASSERT_TRUE(tool->Make(WS_POPUP | WS_VISIBLE, 100, 100));
    EXPECT_GE(m_manager.IndexOf(observer), 0);
    tool->DestroyWindow();
    EXPECT_EQ(m_manager.IndexOf(observer), -1);
    tool.reset();
    m_manager.SetMode(1, 0);

    // An object deleted while its window still stands leaves the manager
    // too.
    auto standing = std::make_unique<CTestToolWindowEx>(&m_manager);
    ASSERT_TRUE(standing->Make(WS_POPUP | WS_VISIBLE, 100, 100));
    observer = standing.get();
    HWND window = standing->Detach();
    standing.reset();
    EXPECT_EQ(m_manager.IndexOf(observer), -1);
    ::DestroyWindow(window);
    m_manager.SetMode(0, 0);
}

TEST_F(ToolWindowExTest, TheCloseButtonDrawsPressedOverHot)
{
    CTestToolWindowEx tool(&m_manager);
    ASSERT_TRUE(tool.Make(WS_POPUP, 100, 100));
    struct Case
    {
        bool hot;
        bool pressed;
        uint32_t back;
    };
    const uint32_t paper = 0x102030;
    const Case cases[] = {{false, false, paper},
                          {true, false, Rgb(90, 90, 96)},
                          {true, true, Rgb(30, 30, 34)},
                          {false, true, Rgb(30, 30, 34)}};
    for (const Case& c : cases) {
        test::Canvas canvas(20, 20, 32, paper);
        tool.DrawCloseButton(canvas.Dc(), RECT{2, 2, 18, 18}, c.hot, c.pressed);
        EXPECT_EQ(canvas.At(4, 10), c.back) << c.hot << c.pressed;
    }
}

TEST_F(ToolWindowExTest, WithoutTheBitmapsTheWindowDrawsItsPlainFrameAndButton)
{
    CVisualManager bare(&m_store.Settings(), GetModuleHandleW(L"kernel32.dll"));
    bare.SetMode(1, 0);
    CTestToolWindowEx tool(&bare);
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    // The window keeps a button it can be closed by.
    EXPECT_EQ(tool.GetCloseButtonSize().cx, 15);
    const auto shot = Capture(tool);
    EXPECT_EQ(shot->At(60, bare.GetTitleHeight() / 2 + 2), System(COLOR_BTNFACE));
    RECT button{};
    tool.GetCloseButtonClientRect(button);
    int black = 0;
    for (int y = button.top; y < button.bottom; ++y) {
        for (int x = button.left; x < button.right; ++x)
            black += shot->At(x, y) == 0 ? 1 : 0;
    }
    EXPECT_GT(black, 0) << "the plain cross";
}

TEST_F(ToolWindowExTest, TheProgramsManagerServesWindowsMadeWithoutOne)
{
    SetVisualManager(&m_manager);
    m_manager.SetMode(1, 0);
    {
        CTestToolWindowEx tool;
        ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100));
        EXPECT_EQ(tool.GetManager(), &m_manager);
        EXPECT_EQ(Capture(tool)->At(60, TitleMiddle()), Rgb(45, 45, 48));
    }
    SetVisualManager(nullptr);
    // Without any manager the window is a plain titled tool window.
    CTestToolWindowEx orphan;
    ASSERT_TRUE(orphan.Make(WS_POPUP | WS_VISIBLE, 100, 100));
    EXPECT_EQ(orphan.GetManager(), nullptr);
    EXPECT_EQ(Capture(orphan)->At(100, 100), System(COLOR_WINDOW));
}

} // namespace
