// Tool windows on real pop-up and child windows driven by sent mouse
// messages: the close button, dragging by the exact mouse movement, refusals
// without a later jump, the end of a drag on a lost capture or a move without
// the button, and the title and close-button geometry.
#include "base/core/Platform.h"

#include "window/drawing/Metrics.h"
#include "window/tools/TitledToolWindow.h"
#include "window/tools/ToolWindow.h"
#include "window/tools/WindowPlacement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CTestToolWindow : public CTitledToolWindow
{
public:
    ~CTestToolWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(DWORD style, int x, int y, int width, int height, HWND parent = nullptr)
    {
        return Create(L"tool", style, x, y, width, height, parent, nullptr, nullptr);
    }
    int CanMoveTo(POINT& topLeft) override
    {
        ++m_canMoveCalls;
        return m_canMove ? m_canMove(topLeft) : 1;
    }
    void OnClose() override { ++m_closeCalls; }
    void OnBeginDrag() override { ++m_beginDrags; }
    void OnEndDrag() override { ++m_endDrags; }
    SIZE GetCloseButtonSize() override { return m_buttonSize; }
    int GetTitleHeight() override
    {
        return m_titleHeight > 0 ? m_titleHeight : CTitledToolWindow::GetTitleHeight();
    }

    std::function<int(POINT&)> m_canMove;
    SIZE m_buttonSize{15, 15};
    int m_titleHeight = 0;
    int m_canMoveCalls = 0;
    int m_closeCalls = 0;
    int m_beginDrags = 0;
    int m_endDrags = 0;
};

// The message at a screen point, converted to the window's client
// coordinates as they are when it is sent (the window moves under a drag).
void SendAt(HWND window, UINT message, WPARAM keys, POINT screen)
{
    POINT client = screen;
    ScreenToClient(window, &client);
    SendMessageW(window, message, keys, MAKELPARAM(client.x, client.y));
}

POINT TopLeftOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{rect.left, rect.top};
}

void ExpectAt(HWND window, int x, int y, const char* what)
{
    const POINT at = TopLeftOf(window);
    EXPECT_EQ(at.x, x) << what;
    EXPECT_EQ(at.y, y) << what;
}

TEST(ToolWindowDrag, ThePopupFollowsTheExactMouseMovement)
{
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 150});
    EXPECT_TRUE(tool.IsDragging());
    EXPECT_EQ(GetCapture(), tool.GetHandle());
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{180, 170});
    ExpectAt(tool, 130, 120, "first step");
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{175, 190});
    ExpectAt(tool, 125, 140, "second step");
    SendAt(tool, WM_LBUTTONUP, 0, POINT{175, 190});
    EXPECT_FALSE(tool.IsDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(tool.m_beginDrags, 1);
    EXPECT_EQ(tool.m_endDrags, 1);
    EXPECT_EQ(tool.m_closeCalls, 0);
}

TEST(ToolWindowDrag, ARefusedStepDoesNotPileUpIntoALaterJump)
{
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 150});
    tool.m_canMove = [](POINT&) { return 0; };
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{200, 200});
    ExpectAt(tool, 100, 100, "refused");
    tool.m_canMove = nullptr;
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{205, 203});
    ExpectAt(tool, 105, 103, "moves on from the current pointer");
    // An adjusted target is taken as adjusted.
    tool.m_canMove = [](POINT& p) {
        p.y = 0;
        return 1;
    };
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{215, 213});
    ExpectAt(tool, 115, 0, "adjusted");
    SendAt(tool, WM_LBUTTONUP, 0, POINT{215, 213});
}

TEST(ToolWindowDrag, AChildToolWindowNeverMoves)
{
    CTestToolWindow parent;
    ASSERT_TRUE(parent.Make(WS_POPUP | WS_VISIBLE, 50, 50, 400, 300));
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_CHILD | WS_VISIBLE, 10, 10, 200, 120, parent));
    const POINT before = TopLeftOf(tool);
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{before.x + 30, before.y + 60});
    EXPECT_FALSE(tool.IsDragging());
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{before.x + 90, before.y + 90});
    SendAt(tool, WM_LBUTTONUP, 0, POINT{before.x + 90, before.y + 90});
    ExpectAt(tool, before.x, before.y, "child");
    EXPECT_EQ(tool.m_canMoveCalls, 0);
}

TEST(ToolWindowDrag, LosingTheCaptureEndsTheDrag)
{
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    CTestToolWindow other;
    ASSERT_TRUE(other.Make(WS_POPUP, 400, 400, 50, 50));
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 150});
    ASSERT_TRUE(tool.IsDragging());
    // Alt+Tab or a pop-up takes the mouse; the release never comes.
    SetCapture(other);
    EXPECT_FALSE(tool.IsDragging());
    EXPECT_EQ(tool.m_endDrags, 1);
    EXPECT_EQ(GetCapture(), other.GetHandle()) << "the new owner keeps its capture";
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{200, 200});
    ExpectAt(tool, 100, 100, "later moves leave it alone");
    ReleaseCapture();
}

TEST(ToolWindowDrag, AMoveWithoutTheButtonEndsTheDrag)
{
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 150});
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{160, 150});
    ExpectAt(tool, 110, 100, "dragged");
    SendAt(tool, WM_MOUSEMOVE, 0, POINT{220, 190});
    EXPECT_FALSE(tool.IsDragging());
    EXPECT_EQ(tool.m_endDrags, 1);
    ExpectAt(tool, 110, 100, "a move without the button does not drag");
    EXPECT_NE(GetCapture(), tool.GetHandle());
}

TEST(ToolWindowCloseButton, AClickCloses_AReleaseOutsideDoesNothing)
{
    CTestToolWindow tool;
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    RECT button{};
    tool.GetCloseButtonClientRect(button);
    const POINT inside{100 + (button.left + button.right) / 2, 100 + (button.top + button.bottom) / 2};
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(tool.GetPressedItem(), 0);
    EXPECT_FALSE(tool.IsDragging());
    SendAt(tool, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(tool.m_closeCalls, 1);
    ExpectAt(tool, 100, 100, "a click never moves");

    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendAt(tool, WM_MOUSEMOVE, MK_LBUTTON, POINT{130, 190});
    SendAt(tool, WM_LBUTTONUP, 0, POINT{130, 190});
    EXPECT_EQ(tool.m_closeCalls, 1);
    ExpectAt(tool, 100, 100, "pressing the button starts no drag");
    EXPECT_EQ(tool.m_beginDrags, 0);
}

TEST(ToolWindowGeometry, CloseButtonAndTitleRectangles)
{
    struct Case
    {
        const char* name;
        SIZE button;
        int titleHeight;
        RECT client;
        RECT expectedButton;
        RECT expectedText;
        int areaWidth;
    };
    const Case cases[] = {
        // Centred in a 25-pixel title bar: (25 - 15) / 2 = 5 from the top.
        {"default", {15, 15}, 25, {0, 0, 200, 120}, {181, 5, 196, 20}, {4, 4, 185, 21}, 23},
        // A title bar lower than the button keeps it at the top, never above.
        {"low title", {15, 15}, 9, {0, 0, 200, 120}, {181, 0, 196, 15}, {4, 4, 185, 5}, 23},
        // Without a button the text reaches the title bar's right edge.
        {"no button", {0, 0}, 25, {0, 0, 200, 120}, {200, 0, 200, 120}, {4, 4, 200, 21}, 0},
        // Narrower than 4 pixels: an empty text rectangle, right on left.
        {"narrow", {0, 0}, 25, {0, 0, 3, 120}, {3, 0, 3, 120}, {3, 4, 3, 21}, 0},
    };
    for (const Case& c : cases) {
        CTestToolWindow tool;
        tool.m_buttonSize = c.button;
        tool.m_titleHeight = c.titleHeight;
        RECT button{};
        tool.GetCloseButtonRect(c.client, button);
        EXPECT_TRUE(EqualRect(&button, &c.expectedButton))
            << c.name << ": button " << button.left << "," << button.top << "," << button.right << ","
            << button.bottom;
        RECT text{};
        tool.GetTitleTextRect(c.client, text);
        EXPECT_TRUE(EqualRect(&text, &c.expectedText))
            << c.name << ": text " << text.left << "," << text.top << "," << text.right << "," << text.bottom;
        EXPECT_EQ(tool.GetCloseButtonAreaWidth(), c.areaWidth) << c.name;
    }
}

TEST(ToolWindowGeometry, NoButtonIsHitWhenItsSizeIsEmpty)
{
    CTestToolWindow tool;
    tool.m_buttonSize = SIZE{0, 0};
    ASSERT_TRUE(tool.Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 120));
    EXPECT_EQ(tool.HitTest(POINT{199, 0}), -1);
    EXPECT_EQ(tool.HitTest(POINT{188, 10}), -1);
    SendAt(tool, WM_LBUTTONDOWN, MK_LBUTTON, POINT{100 + 188, 100 + 10});
    EXPECT_TRUE(tool.IsDragging()) << "the corner drags like any other point";
    SendAt(tool, WM_LBUTTONUP, 0, POINT{100 + 188, 100 + 10});
}

TEST(ToolWindowGeometry, TheDefaultTitleHeightIsTheCaptionHeight)
{
    CTitledToolWindow tool;
    EXPECT_EQ(tool.GetTitleHeight(), GetCaptionHeight());
}

TEST(WindowPlacement, DefaultsCopiesAndSelfAssignment)
{
    CWindowPlacement placement;
    EXPECT_EQ(placement.GetFlags(), 0u);
    EXPECT_EQ(placement.GetShowCmd(), static_cast<UINT>(SW_SHOW));
    const RECT empty{0, 0, 0, 0};
    EXPECT_TRUE(EqualRect(placement.GetRect(), &empty));

    placement.SetFlags(WPF_RESTORETOMAXIMIZED);
    placement.SetShowCmd(SW_SHOWMAXIMIZED);
    placement.SetRect(RECT{10, 20, 300, 400});
    placement.Assign(placement);
    EXPECT_EQ(placement.GetFlags(), static_cast<UINT>(WPF_RESTORETOMAXIMIZED));
    EXPECT_EQ(placement.GetRect()->right, 300);

    CWindowPlacement copy(placement);
    EXPECT_EQ(copy.GetShowCmd(), static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(copy.GetRect()->bottom, 400);
    CWindowPlacement other;
    other.Assign(copy);
    EXPECT_EQ(other.GetFlags(), copy.GetFlags());
    EXPECT_TRUE(EqualRect(other.GetRect(), copy.GetRect()));
}

} // namespace
