// The rectangle tracker's own loop on a real window, fed with posted mouse
// and key messages: rubber bands (inverted ones too), handle tracking,
// Escape, the right button and accept keys, the capture the loop takes or
// finds, a WM_QUIT arriving meanwhile, screen mode's lock of the desktop, and
// the inverted frames on a memory DC.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/panes/RectTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool IsUpdateLocked(HWND probe)
{
    if (LockWindowUpdate(probe)) {
        LockWindowUpdate(nullptr);
        return false;
    }
    return true;
}

struct Input
{
    UINT message;
    WPARAM wParam;
    int x, y;
};

class TrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        ASSERT_TRUE(
            m_window.Create(L"tracker", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr));
        UpdateWindow(m_window);
        // A mouse move the system makes up at the capture lands where the
        // press was, which changes nothing.
        SetCursorPos(10, 10);
        DrainThreadQueue();
    }
    void TearDown() override
    {
        ReleaseCapture();
        DrainThreadQueue();
    }
    void Post(const std::vector<Input>& inputs)
    {
        for (const Input& input : inputs) {
            const LPARAM at = input.message == WM_KEYDOWN ? 0 : MAKELPARAM(input.x, input.y);
            PostMessageW(m_window, input.message, input.wParam, at);
        }
    }

    CTestWindow m_window;
};

TEST_F(TrackerTest, RubberBandsEndAtTheReleaseOrGoBack)
{
    struct Case
    {
        const char* name;
        std::vector<Input> inputs;
        int result;
        RECT rect;
        UINT lastMessage;
    };
    const Case cases[] = {
        {"inverted",
         {{WM_MOUSEMOVE, MK_LBUTTON, 20, 20}, {WM_MOUSEMOVE, MK_LBUTTON, 4, 30}, {WM_LBUTTONUP, 0, 4, 30}},
         1,
         {10, 10, 4, 30},
         WM_LBUTTONUP},
        {"release without a move", {{WM_LBUTTONUP, 0, 40, 50}}, 0, {10, 10, 10, 10}, WM_LBUTTONUP},
        {"escape",
         {{WM_MOUSEMOVE, MK_LBUTTON, 60, 70}, {WM_KEYDOWN, VK_ESCAPE, 0, 0}},
         0,
         {10, 10, 10, 10},
         WM_KEYDOWN},
        {"right button",
         {{WM_MOUSEMOVE, MK_LBUTTON, 60, 70}, {WM_RBUTTONDOWN, MK_RBUTTON, 60, 70}},
         0,
         {10, 10, 10, 10},
         WM_RBUTTONDOWN},
        {"accept key",
         {{WM_MOUSEMOVE, MK_LBUTTON, 60, 70}, {WM_KEYDOWN, VK_RETURN, 0, 0}},
         1,
         {10, 10, 60, 70},
         WM_KEYDOWN},
        // Other keys are dropped, not dispatched.
        {"other key",
         {{WM_MOUSEMOVE, MK_LBUTTON, 60, 70}, {WM_KEYDOWN, 'A', 0, 0}, {WM_LBUTTONUP, 0, 80, 90}},
         1,
         {10, 10, 80, 90},
         WM_LBUTTONUP},
    };
    for (const Case& c : cases) {
        CRectTracker tracker;
        tracker.m_screenMode = 0;
        const int accept[] = {VK_RETURN};
        tracker.SetAcceptKeys(accept, 1);
        Post(c.inputs);
        EXPECT_EQ(tracker.TrackRubberBand(m_window, POINT{10, 10}, true), c.result) << c.name;
        EXPECT_EQ(Text(tracker.m_rect), Text(c.rect)) << c.name;
        EXPECT_EQ(tracker.m_lastMessage.message, c.lastMessage) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name << ": the capture it took is given back";
        EXPECT_EQ(tracker.GetTrackingDC(), nullptr) << c.name;
        DrainThreadQueue();
    }
    RECT normal{10, 10, 4, 30};
    CRectTracker::NormalizeRect(normal);
    EXPECT_EQ(Text(normal), "4,10,10,30");
}

TEST_F(TrackerTest, HandlesAndTheMiddleMoveTheirEdges)
{
    struct Case
    {
        const char* name;
        POINT press;
        Input move;
        RECT rect;
    };
    const Case cases[] = {
        {"middle", {100, 100}, {WM_LBUTTONUP, 0, 110, 95}, {60, 55, 160, 125}},
        {"bottom right", {149, 129}, {WM_LBUTTONUP, 0, 179, 139}, {50, 60, 180, 140}},
        {"top", {100, 61}, {WM_LBUTTONUP, 0, 130, 41}, {50, 40, 150, 130}},
        {"left", {51, 95}, {WM_LBUTTONUP, 0, 31, 10}, {30, 60, 150, 130}},
    };
    for (const Case& c : cases) {
        CRectTracker tracker(RECT{50, 60, 150, 130}, CRectTracker::kResizeInside | CRectTracker::kSolidLine);
        tracker.m_screenMode = 0;
        Post({{WM_MOUSEMOVE, MK_LBUTTON, c.move.x - 1, c.move.y}, c.move});
        EXPECT_EQ(tracker.Track(m_window, c.press, nullptr, false), 1) << c.name;
        EXPECT_EQ(Text(tracker.m_rect), Text(c.rect)) << c.name;
        DrainThreadQueue();
    }
    CRectTracker tracker(RECT{50, 60, 150, 130}, CRectTracker::kResizeInside);
    EXPECT_EQ(tracker.Track(m_window, POINT{5, 5}, nullptr, false), 0) << "no hit, no loop";
}

TEST_F(TrackerTest, ACaptureHeldBeforeTheLoopIsKept)
{
    CRectTracker tracker;
    tracker.m_screenMode = 0;
    SetCapture(m_window);
    Post({{WM_MOUSEMOVE, MK_LBUTTON, 30, 30}, {WM_LBUTTONUP, 0, 30, 30}});
    EXPECT_EQ(tracker.TrackRubberBand(m_window, POINT{10, 10}, true), 1);
    EXPECT_EQ(GetCapture(), m_window.GetHandle());

    CTestWindow other;
    ASSERT_TRUE(other.CreateHidden());
    SetCapture(other);
    EXPECT_EQ(tracker.TrackRubberBand(m_window, POINT{10, 10}, true), 0) << "another window's capture";
    EXPECT_EQ(GetCapture(), other.GetHandle());
}

TEST_F(TrackerTest, AQuitDuringTheLoopRestoresAndIsPostedAgain)
{
    CRectTracker tracker(RECT{1, 2, 3, 4}, 0);
    tracker.m_screenMode = 0;
    Post({{WM_MOUSEMOVE, MK_LBUTTON, 40, 40}});
    PostQuitMessage(7);
    EXPECT_EQ(tracker.TrackRubberBand(m_window, POINT{10, 10}, true), 0);
    EXPECT_EQ(Text(tracker.m_rect), "10,10,10,10") << "the starting rectangle, as for Escape";
    EXPECT_EQ(GetCapture(), nullptr);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit reaches the thread's loop";
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(TrackerTest, ScreenModeLocksTheDesktopOnlyWhileItsDCIsHeld)
{
    CRectTracker tracker;
    ASSERT_EQ(tracker.m_screenMode, 1);
    ASSERT_EQ(tracker.GetTrackDC(m_window, nullptr), 1);
    EXPECT_EQ(tracker.GetTrackingWindow(), GetDesktopWindow());
    EXPECT_TRUE(IsUpdateLocked(m_window));
    EXPECT_EQ(tracker.ReleaseTrackDC(), 1);
    EXPECT_FALSE(IsUpdateLocked(m_window));
    EXPECT_EQ(tracker.ReleaseTrackDC(), 0);

    // A rubber band in screen coordinates; the DC is given back at the end.
    SetWindowPos(m_window, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetCursorPos(110, 60);
    DrainThreadQueue();
    Post({{WM_MOUSEMOVE, MK_LBUTTON, 40, 30}, {WM_LBUTTONUP, 0, 40, 30}});
    EXPECT_EQ(tracker.TrackRubberBand(m_window, POINT{10, 10}, true), 1);
    EXPECT_EQ(Text(tracker.m_rect), "110,60,140,80");
    EXPECT_EQ(tracker.GetTrackingDC(), nullptr);
    EXPECT_FALSE(IsUpdateLocked(m_window));
}

TEST(RectTrackerHandles, CountAndSizeFollowTheRectangle)
{
    struct Case
    {
        const char* name;
        RECT rect;
        int style;
        UINT mask;
        int size;
    };
    const Case cases[] = {
        {"16 x 16: corners only", {0, 0, 16, 16}, CRectTracker::kResizeInside, 0x0F, 4},
        {"17 x 17: all eight", {0, 0, 17, 17}, CRectTracker::kResizeInside, 0xFF, 4},
        {"wide and low", {0, 0, 40, 10}, CRectTracker::kResizeInside, 0x5F, 4},
        {"6 x 30 shrinks the handles", {0, 0, 6, 30}, CRectTracker::kResizeInside, 0xAF, 3},
        {"inverted 6 x 30", {6, 30, 0, 0}, CRectTracker::kResizeInside, 0xAF, 3},
        {"outside handles keep their size", {0, 0, 6, 30}, CRectTracker::kResizeOutside, 0xAF, 4},
    };
    for (const Case& c : cases) {
        CRectTracker tracker(c.rect, c.style);
        EXPECT_EQ(tracker.GetHandleMask(), c.mask) << c.name;
        EXPECT_EQ(tracker.GetHandleSize(), c.size) << c.name;
    }

    CRectTracker tracker(RECT{50, 60, 150, 130}, CRectTracker::kResizeInside);
    RECT handle{};
    tracker.GetHandleRect(CRectTracker::kHitBottomRight, handle);
    EXPECT_EQ(Text(handle), "146,126,150,130");
    tracker.GetHandleRect(CRectTracker::kHitTop, handle);
    EXPECT_EQ(Text(handle), "98,60,102,64");
    EXPECT_EQ(tracker.HitTestHandles(POINT{148, 128}), CRectTracker::kHitBottomRight);
    EXPECT_EQ(tracker.HitTestHandles(POINT{100, 100}), CRectTracker::kHitMiddle);
    EXPECT_EQ(tracker.HitTestHandles(POINT{10, 10}), CRectTracker::kHitNothing);
    // Inverted along x, the top-left handle sits where the top-right would.
    CRectTracker inverted(RECT{150, 60, 50, 130}, CRectTracker::kResizeInside);
    inverted.GetHandleRect(CRectTracker::kHitTopLeft, handle);
    EXPECT_EQ(Text(handle), "146,60,150,64");
}

TEST(RectTrackerFrames, AFrameDrawnTwiceIsGoneAndAMoveRedrawsOnlyTheDifference)
{
    test::Canvas canvas(40, 40, 32, 0xFFFFFF);
    ASSERT_TRUE(canvas.IsValid());
    const std::vector<uint32_t> blank = canvas.Pixels();
    const RECT frame{5, 5, 25, 25};
    CRectTracker::DrawDragRect(canvas.Dc(), frame, SIZE{1, 1}, nullptr, SIZE{0, 0});
    int changed = 0;
    for (int x = 5; x < 25; ++x)
        changed += canvas.At(x, 5) != 0xFFFFFF;
    EXPECT_EQ(changed, 10) << "a halftone line inverts every other pixel";
    EXPECT_EQ(canvas.At(15, 15), 0xFFFFFFu) << "the inside is left alone";
    EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFu);

    // Moved by the tracker's own call: the old frame goes, the new one comes.
    const RECT moved{10, 10, 30, 30};
    CRectTracker::DrawDragRect(canvas.Dc(), moved, SIZE{1, 1}, &frame, SIZE{1, 1});
    test::Canvas expected(40, 40, 32, 0xFFFFFF);
    CRectTracker::DrawDragRect(expected.Dc(), moved, SIZE{1, 1}, nullptr, SIZE{0, 0});
    EXPECT_EQ(canvas.Pixels(), expected.Pixels());

    // Erasing with an empty new frame.
    CRectTracker::DrawDragRect(canvas.Dc(), RECT{0, 0, 0, 0}, SIZE{0, 0}, &moved, SIZE{1, 1});
    EXPECT_EQ(canvas.Pixels(), blank);
}

} // namespace
