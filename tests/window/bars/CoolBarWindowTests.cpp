// The cool bars: button widths from the table, drop-down and disabled
// buttons, commands posted to the target's window, auto-repeat driven by
// delivering the bar's timer messages, far-end alignment and PlaceInRect.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/CoolToolBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/MessageDispatcher.h"
#include "window/images/ToolBarImageMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CTarget : public CToolBarCmdTarget
{
public:
    HWND window = nullptr;
    HWND GetTargetWindow() override { return window; }
};

class CTestCoolBar : public CCoolToolBar
{
public:
    std::vector<int> dropDowns;
    ~CTestCoolBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    void OnDropDown(POINT, int index) override { dropDowns.push_back(index); }
};

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Ids 10 (plain), 0/0 separator, 0/1 spacer, 11 drop-down, 12 auto-repeat.
const CCoolToolBarEntry kTable[] = {
    {10, 0, 0}, {0, 0, 0}, {0, 0, 1}, {11, 0, CCoolBar::kDropDown}, {12, 0, CCoolBar::kAutoRepeat},
};

class CoolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_commands.clear();
        m_frame.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            if (message != WM_COMMAND)
                return false;
            m_commands.push_back(static_cast<UINT>(wParam));
            return true;
        };
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 500, 200, nullptr, nullptr, nullptr));
        m_target.window = m_frame;
        ASSERT_TRUE(m_images.Create(SIZE{16, 16}, ILC_COLOR32 | ILC_MASK));
        m_bar.SetCmdTarget(&m_target);
        ASSERT_TRUE(m_bar.Create(&m_frame, RECT{0, 0, 400, 40}));
        ASSERT_TRUE(m_bar.SetButtons(kTable, 5, &m_images));
        ShowWindow(m_frame, SW_SHOWNA);
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    // Delivers what the bar posted to the frame.
    void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, m_frame, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    POINT Centre(int index)
    {
        RECT rect{};
        m_bar.GetItemRect(index, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Click(int index)
    {
        const POINT point = Centre(index);
        SendMessageW(m_bar, WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
        SendMessageW(m_bar, WM_LBUTTONUP, 0, At(point.x, point.y));
    }

    CTestWindow m_frame;
    CTarget m_target;
    CToolBarImageMgr m_images;
    CTestCoolBar m_bar;
    std::vector<UINT> m_commands;
};

TEST_F(CoolBar, TableEntriesGiveSeparatorsSpacersAndDropDownWidths)
{
    const int widths[] = {32, 3, 4, 41, 32};
    int left = 4;
    for (int i = 0; i < 5; ++i) {
        RECT rect{};
        ASSERT_TRUE(m_bar.GetItemRect(i, &rect));
        EXPECT_EQ(rect.right - rect.left, widths[i]) << i;
        EXPECT_EQ(rect.left, left) << i;
        left = rect.right + 1;
    }
    EXPECT_EQ(m_bar.GetContentWidth(), 4 + 4 + (32 + 3 + 4 + 41 + 32) + 5);
    EXPECT_EQ(m_bar.GetContentHeight(), 4 + 4 + 32);
    EXPECT_EQ(m_bar.GetButton(1)->m_image, -1);
    EXPECT_EQ(m_bar.GetButton(2)->m_style, CCoolBar::kSpacer);
}

TEST_F(CoolBar, TheIdleUpdateRepaintsOnlyButtonsWhoseStateChanged)
{
    const DWORD state = m_bar.GetButtonState(0);
    ValidateRect(m_bar, nullptr);
    RECT dirty{};
    m_bar.SetButtonState(0, state);
    EXPECT_FALSE(GetUpdateRect(m_bar, &dirty, FALSE));

    m_bar.SetButtonState(0, state | CCoolBar::kDisabled);
    ASSERT_TRUE(GetUpdateRect(m_bar, &dirty, FALSE));
    RECT item{};
    ASSERT_TRUE(m_bar.GetItemRect(0, &item));
    RECT both{};
    UnionRect(&both, &dirty, &item);
    EXPECT_TRUE(EqualRect(&both, &item)) << "only the changed button";
    EXPECT_EQ(m_bar.GetButtonState(0), state | CCoolBar::kDisabled);
}

TEST_F(CoolBar, AClickPostsTheCommandToTheTargetWindowOnly)
{
    Click(0);
    EXPECT_TRUE(m_commands.empty());
    Pump();
    EXPECT_EQ(m_commands, (std::vector<UINT>{10}));
    // Separators and spacers take no clicks.
    Click(1);
    Click(2);
    Pump();
    EXPECT_EQ(m_commands.size(), 1u);
    m_bar.SetCmdTarget(nullptr);
    Click(0);
    Pump();
    EXPECT_EQ(m_commands.size(), 1u);
}

TEST_F(CoolBar, ADropDownOpensOnThePressAndPostsNothing)
{
    const POINT point = Centre(3);
    SendMessageW(m_bar, WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
    EXPECT_EQ(m_bar.dropDowns, (std::vector<int>{3}));
    SendMessageW(m_bar, WM_LBUTTONUP, 0, At(point.x, point.y));
    Pump();
    EXPECT_TRUE(m_commands.empty());
}

TEST_F(CoolBar, ADisabledButtonIsInert)
{
    for (int index : {0, 3, 4})
        m_bar.SetButtonState(index, CCoolBar::kDisabled);
    for (int index : {0, 3, 4})
        Click(index);
    Pump();
    EXPECT_TRUE(m_commands.empty());
    EXPECT_TRUE(m_bar.dropDowns.empty());
    EXPECT_EQ(m_bar.GetRepeatCommand(), 0u);
}

TEST_F(CoolBar, AutoRepeatPostsOnEveryTickOfItsInterval)
{
    const struct
    {
        int data;
        int interval;
    } cases[] = {{0, 500}, {9, 500}, {10, 10}, {50, 50}};
    for (const auto& test : cases) {
        m_bar.SetButtonData(4, test.data);
        m_commands.clear();
        const POINT point = Centre(4);
        SendMessageW(m_bar, WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
        EXPECT_EQ(m_bar.GetRepeatCommand(), 12u);
        EXPECT_EQ(m_bar.GetRepeatInterval(), test.interval) << test.data;
        SendMessageW(m_bar, WM_TIMER, CCoolBar::kRepeatTimer, 0);
        SendMessageW(m_bar, WM_TIMER, CCoolBar::kRepeatTimer, 0);
        SendMessageW(m_bar, WM_LBUTTONUP, 0, At(point.x, point.y));
        EXPECT_EQ(m_bar.GetRepeatCommand(), 0u);
        // Two ticks and the click.
        Pump();
        EXPECT_EQ(m_commands, (std::vector<UINT>{12, 12, 12}));
        SendMessageW(m_bar, WM_TIMER, CCoolBar::kRepeatTimer, 0);
        Pump();
        EXPECT_EQ(m_commands.size(), 3u);
    }
}

TEST_F(CoolBar, FarEndAlignmentFollowsResizes)
{
    RECT before{};
    m_bar.GetItemRect(4, &before);
    MoveWindow(m_bar, 0, 0, 300, 40, TRUE);
    RECT after{};
    m_bar.GetItemRect(4, &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    m_bar.SetAlignFar(true);
    m_bar.GetItemRect(4, &after);
    EXPECT_EQ(after.right, 300 - 4);
    MoveWindow(m_bar, 0, 0, 350, 40, TRUE);
    m_bar.GetItemRect(4, &after);
    EXPECT_EQ(after.right, 350 - 4);
}

TEST_F(CoolBar, PlaceInRectTakesAStripAndNarrowAreasAreUsedUp)
{
    const int width = m_bar.GetContentWidth();
    RECT area{10, 0, 10 + width + 50, 60};
    ASSERT_TRUE(m_bar.PlaceInRect(area, true));
    EXPECT_EQ(area.left, 10 + width);
    RECT placed{};
    GetWindowRect(m_bar, &placed);
    MapWindowPoints(nullptr, m_frame, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, (60 - m_bar.GetContentHeight()) / 2);

    RECT narrow{0, 0, 20, 60};
    ASSERT_TRUE(m_bar.PlaceInRect(narrow, false));
    EXPECT_EQ(narrow.right, narrow.left);
    CCoolToolBar unmade;
    EXPECT_FALSE(unmade.PlaceInRect(narrow, true));
    EXPECT_EQ(unmade.GetContentWidth(), 0);
}

// The target's default rule disables every command: the idle pass over the
// frame must reach the cool bar to apply it.
TEST_F(CoolBar, TheIdlePassOverTheFrameUpdatesTheBar)
{
    CMessageDispatcher dispatcher;
    dispatcher.SetMainWindow(&m_frame);
    ASSERT_EQ(m_bar.GetButtonState(0) & CCoolBar::kDisabled, 0u);
    dispatcher.OnIdle(0);
    EXPECT_NE(m_bar.GetButtonState(0) & CCoolBar::kDisabled, 0u);
    dispatcher.SetMainWindow(nullptr);
}

} // namespace
