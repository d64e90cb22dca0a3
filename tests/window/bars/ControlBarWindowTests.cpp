// The control bar turning mouse messages into hot, pressed and click events:
// capture and its loss, one leave request per entry, presses that began
// elsewhere, the window class and the inside rectangle.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/ControlBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four items of 50 pixels side by side, each event written to a log.
class CLoggingBar : public CControlBar
{
public:
    std::vector<std::string> log;
    bool defaultClass = false;

    bool CreateIn(HWND parent, const wchar_t* className = nullptr)
    {
        return CreateEx(0, className, L"bar", WS_CHILD, 0, 0, 200, 30, parent, nullptr, nullptr);
    }
    ~CLoggingBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    int HitTest(POINT point) override
    {
        if (point.y < 0 || point.y >= 30 || point.x < 0 || point.x >= 200)
            return -1;
        return point.x / 50;
    }
    bool UseDefaultWindowClass() override { return defaultClass; }
    using CAbstractEventModel::OnMouseEnter;
    bool OnMouseEnter(POINT point) override
    {
        log.push_back("enter");
        return CControlBar::OnMouseEnter(point);
    }
    void OnHotEnter(POINT, int item) override { log.push_back("hot " + std::to_string(item)); }
    void OnHotLeave(int item) override { log.push_back("cold " + std::to_string(item)); }
    void OnPressed(POINT, int item) override { log.push_back("press " + std::to_string(item)); }
    void OnUnpressed(int item) override { log.push_back("unpress " + std::to_string(item)); }
    void OnReleasedOver(POINT, int item) override { log.push_back("release " + std::to_string(item)); }
    void OnClick(POINT, int item, LPARAM) override { log.push_back("click " + std::to_string(item)); }
};

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

using Log = std::vector<std::string>;

class ControlBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateHidden());
        ASSERT_TRUE(m_bar.CreateIn(m_parent));
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    void Send(UINT message, LPARAM lParam, WPARAM wParam = 0)
    {
        SendMessageW(m_bar, message, wParam, lParam);
    }

    CTestWindow m_parent;
    CLoggingBar m_bar;
};

TEST_F(ControlBar, MovesMakeItemsHotAndAskForOneLeaveNoticePerEntry)
{
    Send(WM_MOUSEMOVE, At(10, 5));
    Send(WM_MOUSEMOVE, At(20, 5));
    Send(WM_MOUSEMOVE, At(60, 5));
    EXPECT_EQ(m_bar.log, (Log{"enter", "hot 0", "cold 0", "hot 1"}));
    EXPECT_TRUE(m_bar.IsTrackingMouseLeave());
    EXPECT_EQ(m_bar.GetHotItem(), 1);

    m_bar.log.clear();
    Send(WM_MOUSELEAVE, 0);
    EXPECT_EQ(m_bar.log, (Log{"cold 1"}));
    EXPECT_FALSE(m_bar.IsTrackingMouseLeave());
    m_bar.log.clear();
    Send(WM_MOUSEMOVE, At(160, 5));
    EXPECT_EQ(m_bar.log, (Log{"enter", "hot 3"})) << "the next entry asks again";
}

TEST_F(ControlBar, AClickCapturesReleasesAndLeavesNoHotItem)
{
    Send(WM_MOUSEMOVE, At(60, 5));
    Send(WM_LBUTTONDOWN, At(60, 5), MK_LBUTTON);
    EXPECT_TRUE(m_bar.HasCapture());
    EXPECT_EQ(m_bar.GetPressedItem(), 1);
    m_bar.log.clear();
    Send(WM_LBUTTONUP, At(70, 5));
    EXPECT_FALSE(m_bar.HasCapture());
    EXPECT_EQ(m_bar.log, (Log{"click 1", "release 1", "cold 1"}));
    EXPECT_EQ(m_bar.GetHotItem(), -1);
    EXPECT_EQ(m_bar.GetPressedItem(), -1);
    m_bar.log.clear();
    Send(WM_MOUSEMOVE, At(70, 5));
    EXPECT_EQ(m_bar.log, (Log{"hot 1"}));
}

TEST_F(ControlBar, AReleaseOutsideGivesNoClick)
{
    Send(WM_MOUSEMOVE, At(10, 5));
    Send(WM_LBUTTONDOWN, At(10, 5), MK_LBUTTON);
    Send(WM_MOUSEMOVE, At(300, 90), MK_LBUTTON);
    EXPECT_EQ(m_bar.GetHotItem(), -1) << "outside the items while captured";
    m_bar.log.clear();
    Send(WM_LBUTTONUP, At(300, 90));
    EXPECT_EQ(m_bar.log, (Log{"unpress 0"}));
    EXPECT_FALSE(m_bar.HasCapture());
}

TEST_F(ControlBar, LosingTheCaptureCancelsHotAndPressedWithoutAClick)
{
    Send(WM_MOUSEMOVE, At(110, 5));
    Send(WM_LBUTTONDOWN, At(110, 5), MK_LBUTTON);
    ASSERT_TRUE(m_bar.HasCapture());
    m_bar.log.clear();
    SetCapture(m_parent);
    EXPECT_EQ(m_bar.log, (Log{"cold 2", "unpress 2"}));
    EXPECT_EQ(m_bar.GetPressedItem(), -1);
    m_bar.log.clear();
    Send(WM_LBUTTONUP, At(110, 5));
    EXPECT_EQ(m_bar.log, (Log{"release 2"})) << "the model sees the release, but nothing was pressed";
}

TEST_F(ControlBar, AReleaseWhosePressWasElsewhereNeverReachesTheModel)
{
    Send(WM_LBUTTONUP, At(60, 5));
    Send(WM_LBUTTONUP, At(60, 5));
    EXPECT_TRUE(m_bar.log.empty());
}

TEST_F(ControlBar, TheCaptureCallsAnswerWhetherTheyChangedAnything)
{
    EXPECT_FALSE(m_bar.EndCapture());
    EXPECT_TRUE(m_bar.BeginCapture());
    EXPECT_FALSE(m_bar.BeginCapture());
    EXPECT_TRUE(m_bar.EndCapture());
    EXPECT_FALSE(m_bar.HasCapture());
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST(ControlBarClass, BarClassDefaultClassOrTheOneNamed)
{
    CTestWindow parent;
    ASSERT_TRUE(parent.CreateHidden());
    CLoggingBar bar, general, named;
    ASSERT_TRUE(bar.CreateIn(parent));
    EXPECT_EQ(ClassOf(bar), L"PIXAVONBAR");
    general.defaultClass = true;
    ASSERT_TRUE(general.CreateIn(parent));
    EXPECT_EQ(ClassOf(general), L"PIXAVONWND");
    ASSERT_TRUE(named.CreateIn(parent, L"STATIC"));
    EXPECT_EQ(ClassOf(named), L"Static");
}

TEST(ControlBarInside, BordersShrinkTheRectangleCrossedWhenUpright)
{
    struct Case
    {
        RECT borders; // left, top, right, bottom
        bool horizontal;
        RECT expected;
    } cases[] = {
        {{0, 0, 0, 0}, false, {0, 0, 100, 50}},
        {{1, 2, 3, 4}, true, {1, 2, 97, 46}},
        {{1, 2, 3, 4}, false, {2, 1, 96, 47}},
    };
    for (const Case& c : cases) {
        CLoggingBar bar;
        bar.SetBorders(c.borders.left, c.borders.top, c.borders.right, c.borders.bottom);
        RECT rect{0, 0, 100, 50};
        bar.CalcInsideRect(rect, c.horizontal);
        EXPECT_TRUE(EqualRect(&rect, &c.expected)) << c.horizontal << ": " << rect.left << "," << rect.top
                                                   << "," << rect.right << "," << rect.bottom;
    }
}

} // namespace
