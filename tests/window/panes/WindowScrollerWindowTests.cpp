// The middle-button pan scroller on a real pop-up: the dead zone, the step by distance and divisor, one axis
// at a time in both-directions mode, the cursor by direction, the end by a click or a key, the keyboard hook
// removed, and the object deleting itself with its window. The pointer comes from the scroller's replaceable
// source: under Xvfb the position SetCursorPos sets is not reliably the one GetCursorPos reads back right
// after (the X server's own motion events overtake it).
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/panes/WindowScroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// System cursors stand in for the views' own five.
const UINT kNeutral = 32512, kLeft = 32513, kUp = 32514, kRight = 32515, kDown = 32516;

HCURSOR Cursor(UINT id)
{
    return LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
}

struct Handler : CWindowScrollerHandler
{
    int directions = kBoth;
    std::vector<POINT> scrolls;
    int GetAutoScrollDirections() override { return directions; }
    void AutoScrollBy(int dx, int dy) override { scrolls.push_back(POINT{dx, dy}); }
};

class CCountedScroller : public CWindowScroller
{
public:
    CCountedScroller(int* deleted, POINT* pointer) : m_deleted(deleted), m_pointer(pointer) {}
    ~CCountedScroller() override { ++*m_deleted; }
    BOOL GetPointerPos(POINT& point) override
    {
        point = *m_pointer;
        return TRUE;
    }

private:
    int* m_deleted;
    POINT* m_pointer;
};

class ScrollerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        ASSERT_TRUE(
            m_owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (CWindowScroller::GetRunning() != nullptr)
            CWindowScroller::GetRunning()->DestroyWindow();
        // A queue drained without dispatching never loses an invalid
        // window's WM_PAINT: the window goes first.
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    CWindowScroller* Start(Handler& handler, int divisor = 10)
    {
        m_pointer = m_origin;
        auto* scroller = new CCountedScroller(&m_deleted, &m_pointer);
        scroller->LoadCursors(nullptr, kNeutral, kLeft, kUp, kRight, kDown);
        if (!scroller->Start(&m_owner, &handler, m_origin, divisor, 10)) {
            delete scroller;
            return nullptr;
        }
        return scroller;
    }
    void MoveTo(CWindowScroller* scroller, int dx, int dy)
    {
        m_pointer = POINT{m_origin.x + dx, m_origin.y + dy};
        SendMessageW(*scroller, WM_MOUSEMOVE, 0, 0);
    }

    CTestWindow m_owner;
    POINT m_origin{200, 150};
    POINT m_pointer{200, 150};
    int m_deleted = 0;
};

TEST_F(ScrollerTest, TheStepGrowsWithTheDistanceOutsideTheDeadZone)
{
    struct Case
    {
        const char* name;
        int directions;
        int dx, dy;
        POINT step;
        UINT cursor;
    };
    const Case cases[] = {
        {"30 below, vertical", CWindowScrollerHandler::kVertical, 0, 30, {0, 3}, kDown},
        {"16 below is still", CWindowScrollerHandler::kVertical, 0, 16, {0, 0}, kNeutral},
        {"17 above steps one", CWindowScrollerHandler::kVertical, 0, -17, {0, -1}, kUp},
        {"12 right, horizontal", CWindowScrollerHandler::kHorizontal, 12, 0, {0, 0}, kNeutral},
        {"17 right steps one", CWindowScrollerHandler::kHorizontal, 17, 0, {1, 0}, kRight},
        {"55 left", CWindowScrollerHandler::kHorizontal, -55, 3, {-5, 0}, kLeft},
        // Both ways: the larger distance wins, never diagonally; a tie goes
        // vertical.
        {"40 right, 40 up", CWindowScrollerHandler::kBoth, 40, -40, {0, -4}, kUp},
        {"40 right, 20 down", CWindowScrollerHandler::kBoth, 40, 20, {4, 0}, kRight},
        {"both in the dead zone", CWindowScrollerHandler::kBoth, 16, -16, {0, 0}, kNeutral},
        {"no direction", 0, 100, 100, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        Handler handler;
        handler.directions = c.directions;
        CWindowScroller* scroller = Start(handler);
        ASSERT_NE(scroller, nullptr) << c.name;
        MoveTo(scroller, c.dx, c.dy);
        EXPECT_EQ(scroller->GetStep().x, c.step.x) << c.name;
        EXPECT_EQ(scroller->GetStep().y, c.step.y) << c.name;
        EXPECT_EQ(scroller->GetCurrentCursor(), c.cursor != 0 ? Cursor(c.cursor) : nullptr) << c.name;
        SendMessageW(*scroller, WM_TIMER, CWindowScroller::kTimerId + 1, 0);
        EXPECT_TRUE(handler.scrolls.empty()) << c.name << ": other timers are not the scroller's";
        SendMessageW(*scroller, WM_TIMER, CWindowScroller::kTimerId, 0);
        if (c.step.x != 0 || c.step.y != 0) {
            ASSERT_EQ(handler.scrolls.size(), 1u) << c.name;
            EXPECT_EQ(handler.scrolls[0].x, c.step.x) << c.name;
            EXPECT_EQ(handler.scrolls[0].y, c.step.y) << c.name;
        } else {
            EXPECT_TRUE(handler.scrolls.empty()) << c.name;
        }
        scroller->DestroyWindow();
    }
}

TEST_F(ScrollerTest, AClickWithoutMovingKeepsTheModeUntilTheNextClick)
{
    Handler handler;
    CWindowScroller* scroller = Start(handler);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(CWindowScroller::GetRunning(), scroller);
    EXPECT_EQ(GetCapture(), scroller->GetHandle());
    EXPECT_NE(CWindowScroller::GetKeyboardHook(), nullptr);
    EXPECT_EQ(GetFocus(), m_owner.GetHandle()) << "the owner keeps the focus";
    SendMessageW(*scroller, WM_MBUTTONUP, 0, 0);
    EXPECT_EQ(CWindowScroller::GetRunning(), scroller) << "the middle button's own release";
    EXPECT_EQ(m_deleted, 0);
    SendMessageW(*scroller, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);
    EXPECT_EQ(m_deleted, 1) << "the object went with its window";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollerTest, AReleaseAfterScrollingEndsTheMode)
{
    Handler handler;
    handler.directions = CWindowScrollerHandler::kVertical;
    CWindowScroller* scroller = Start(handler);
    ASSERT_NE(scroller, nullptr);
    MoveTo(scroller, 0, 40);
    SendMessageW(*scroller, WM_TIMER, CWindowScroller::kTimerId, 0);
    EXPECT_TRUE(scroller->HasMoved());
    SendMessageW(*scroller, WM_MBUTTONUP, 0, 0);
    EXPECT_EQ(m_deleted, 1);

    // Moving across the scrolling direction also counts as moved.
    scroller = Start(handler);
    ASSERT_NE(scroller, nullptr);
    MoveTo(scroller, 30, 0);
    EXPECT_TRUE(scroller->HasMoved());
    SendMessageW(*scroller, WM_MBUTTONUP, 0, 0);
    EXPECT_EQ(m_deleted, 2);
}

TEST_F(ScrollerTest, AnyKeyEndsTheModeAndTheHookGoesWithIt)
{
    Handler handler;
    CWindowScroller* scroller = Start(handler);
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(CWindowScroller::GetKeyboardHook(), nullptr);
    // What the thread's hook sees for a key press.
    CWindowScroller::KeyboardProc(HC_ACTION, 'A', 0);
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);
    EXPECT_EQ(CWindowScroller::GetKeyboardHook(), nullptr);
    EXPECT_EQ(m_deleted, 1);
    EXPECT_EQ(CWindowScroller::KeyboardProc(HC_ACTION, 'A', 0), 0) << "no scroller, nothing to end";
}

TEST_F(ScrollerTest, DestroyingTheOwnerDeletesTheScroller)
{
    Handler handler;
    ASSERT_NE(Start(handler), nullptr);
    m_owner.DestroyWindow();
    EXPECT_EQ(m_deleted, 1);
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);
}

TEST_F(ScrollerTest, DivisorAndIntervalBelowOneBecomeOne)
{
    Handler handler;
    handler.directions = CWindowScrollerHandler::kHorizontal;
    CWindowScroller* scroller = Start(handler, 0);
    ASSERT_NE(scroller, nullptr);
    MoveTo(scroller, 20, 0);
    EXPECT_EQ(scroller->GetStep().x, 20);
    scroller->DestroyWindow();
}

} // namespace
