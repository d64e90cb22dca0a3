// The capture window on a display of its own: a pattern window of known
// pixels on another thread (the hand never picks the capture window's own
// thread's windows) holding a group box with a button, the capture window
// driven by posted mouse messages and commands, and the captured bitmaps
// compared with the pattern.
#include "base/core/Platform.h"

#include "sources/window/WindowCaptureSaver.h"
#include "sources/window/WindowCapturer.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/CapturePattern.h"
#include "support/PumpMessages.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace test;

class CRecordingSaver : public CWindowCaptureSaver
{
public:
    int SaveCapture(HDC memoryDC, HBITMAP bitmap) override
    {
        captures.push_back(ReadBitmap(memoryDC, bitmap));
        return 0;
    }

    std::vector<CCapture> captures;
};

// Whether the desktop's update lock is free: another window can take it.
bool UpdateLockIsFree(HWND other)
{
    if (!LockWindowUpdate(other))
        return false;
    LockWindowUpdate(nullptr);
    return true;
}

class CapturerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pattern.Painted());
        m_store.SetInt(L"AutoHide", 0, L"Services\\Window");
    }
    void TearDown() override
    {
        if (m_capturer != nullptr && IsWindow(m_capturer->GetHandle()))
            m_capturer->DestroyWindow();
        // The capture window's quit message belongs to the loop of a run,
        // not to the test's thread.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void Open(bool autoHide = false)
    {
        m_store.SetInt(L"AutoHide", autoHide ? 1 : 0, L"Services\\Window");
        m_capturer = std::make_unique<CWindowCapturer>(&m_store.Settings());
        ASSERT_TRUE(m_capturer->Create(&m_saver, nullptr));
        Pump();
    }

    // Pumps the queue until the window's run is told to end (WM_QUIT, which
    // the run's own loop would stop at), at most 100 rounds of 50 ms.
    static bool PumpUntilQuit()
    {
        for (int round = 0; round < 100; ++round) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    return true;
                DispatchMessageW(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return false;
    }

    void Post(UINT message, WPARAM wParam, LPARAM lParam)
    {
        PostMessageW(m_capturer->GetHandle(), message, wParam, lParam);
    }
    void PressOnTool(const RECT& tool)
    {
        Post(WM_LBUTTONDOWN, MK_LBUTTON,
             PackPoint(POINT{(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2}));
        Pump();
    }
    // A mouse move to a screen point, in the capture window's client
    // coordinates as they are when the message is posted.
    void PostMoveTo(POINT screen)
    {
        ScreenToClient(m_capturer->GetHandle(), &screen);
        Post(WM_MOUSEMOVE, MK_LBUTTON, PackPoint(screen));
    }
    void PostAct() { Post(WM_COMMAND, ID_CAPTURE_ACT, 0); }
    void PostKey(WPARAM key) { Post(WM_KEYDOWN, key, 1); }
    void Pump()
    {
        test::PumpMessagesUntil(
            [] {
                MSG message;
                return !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
            },
            40);
    }
    bool PumpUntilCaptures(size_t count)
    {
        return test::PumpMessagesUntil([&] { return m_saver.captures.size() >= count; }, 100);
    }

    void ExpectPattern(const CCapture& capture, POINT origin)
    {
        int wrong = 0;
        for (int y = 0; y < capture.height; ++y) {
            for (int x = 0; x < capture.width; ++x) {
                if (capture.At(x, y) != PatternColour(origin.x + x, origin.y + y) && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    CPatternWindow m_pattern;
    test::CSettingsStore m_store{L"CaptureWindow"};
    CRecordingSaver m_saver;
    std::unique_ptr<CWindowCapturer> m_capturer;
};

TEST_F(CapturerTest, SpaceCropsTheRectangleBetweenTwoPointsAndKeepsCropping)
{
    Open();
    PressOnTool(CWindowCapturer::kCrossTool);
    ASSERT_TRUE(m_capturer->IsCropMode());
    EXPECT_FALSE(UpdateLockIsFree(m_pattern.Window())) << "the tracker holds the screen while cropping";

    PostMoveTo(CPatternWindow::Screen(10, 20));
    PostAct();
    PostMoveTo(CPatternWindow::Screen(130, 95));
    PostKey(VK_SPACE);
    ASSERT_TRUE(PumpUntilCaptures(1));
    const CCapture& capture = m_saver.captures[0];
    EXPECT_EQ(capture.width, 120);
    EXPECT_EQ(capture.height, 75);
    ExpectPattern(capture, POINT{10, 20});
    EXPECT_TRUE(m_capturer->IsCropMode());

    // A second rectangle in the same crop mode, drawn upwards and leftwards.
    PostMoveTo(CPatternWindow::Screen(60, 60));
    PostAct();
    PostMoveTo(CPatternWindow::Screen(20, 30));
    PostKey(VK_SPACE);
    ASSERT_TRUE(PumpUntilCaptures(2));
    EXPECT_EQ(m_saver.captures[1].width, 40);
    EXPECT_EQ(m_saver.captures[1].height, 30);
    ExpectPattern(m_saver.captures[1], POINT{20, 30});

    Post(WM_COMMAND, ID_CAPTURE_CANCEL_TOOL, 0);
    Pump();
    EXPECT_FALSE(m_capturer->IsCropMode());
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CapturerTest, ReleasingTheButtonWhileTrackingCapturesAndEndsCropMode)
{
    Open();
    PressOnTool(CWindowCapturer::kCrossTool);
    PostMoveTo(CPatternWindow::Screen(5, 5));
    PostAct();
    PostMoveTo(CPatternWindow::Screen(55, 45));
    {
        POINT end = CPatternWindow::Screen(55, 45);
        ScreenToClient(m_capturer->GetHandle(), &end);
        Post(WM_LBUTTONUP, 0, PackPoint(end));
    }
    ASSERT_TRUE(PumpUntilCaptures(1));
    Pump();
    EXPECT_EQ(m_saver.captures[0].width, 50);
    EXPECT_EQ(m_saver.captures[0].height, 40);
    ExpectPattern(m_saver.captures[0], POINT{5, 5});
    EXPECT_FALSE(m_capturer->IsCropMode());
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
    // The frame drawn for the capture went with the crop mode.
    ExpectPattern(
        ReadScreen(RECT{kPatternRect.left, kPatternRect.top, kPatternRect.left + 60, kPatternRect.top + 50}),
        POINT{0, 0});
}

TEST_F(CapturerTest, CropGesturesThatMakeNoRectangleCaptureNothing)
{
    Open();

    // SPACE twice without moving: the rectangle did not change.
    PressOnTool(CWindowCapturer::kCrossTool);
    PostMoveTo(CPatternWindow::Screen(30, 30));
    PostAct();
    PostKey(VK_SPACE);
    Pump();
    EXPECT_TRUE(m_saver.captures.empty());
    EXPECT_TRUE(m_capturer->IsCropMode());
    EXPECT_TRUE(m_capturer->GetTracker().m_rect.IsRectEmpty());

    // ESC while tracking cancels the rectangle.
    PostAct();
    PostMoveTo(CPatternWindow::Screen(80, 80));
    PostKey(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(m_saver.captures.empty());
    EXPECT_TRUE(m_capturer->IsCropMode());

    // Releasing the button before SPACE leaves crop mode without a capture.
    Post(WM_LBUTTONUP, 0, 0);
    Pump();
    EXPECT_TRUE(m_saver.captures.empty());
    EXPECT_FALSE(m_capturer->IsCropMode());
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
}

TEST_F(CapturerTest, HandHighlightsTheControlInsideAGroupBoxAndGrabsIt)
{
    Open();
    const POINT onButton = CPatternWindow::Screen(kButtonRect.left + 10, kButtonRect.top + 10);
    PressOnTool(CWindowCapturer::kHandTool);
    ASSERT_TRUE(m_capturer->IsGrabMode());
    EXPECT_FALSE(UpdateLockIsFree(m_pattern.Window()));
    PostMoveTo(onButton);
    Pump();
    EXPECT_EQ(m_capturer->GetHighlightedWindow(), m_pattern.Button());

    PostAct();
    ASSERT_TRUE(PumpUntilCaptures(1));
    EXPECT_TRUE(m_capturer->IsGrabMode()) << "the hand stays for further grabs";
    const CCapture& button = m_saver.captures[0];
    EXPECT_EQ(button.width, kButtonRect.right - kButtonRect.left);
    EXPECT_EQ(button.height, kButtonRect.bottom - kButtonRect.top);

    Post(WM_LBUTTONUP, 0, 0);
    Pump();
    EXPECT_FALSE(m_capturer->IsGrabMode());
    EXPECT_EQ(m_capturer->GetHighlightedWindow(), nullptr);
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
    // The grab holds the button as the screen shows it once the highlight
    // is gone.
    RECT buttonRect{};
    GetWindowRect(m_pattern.Button(), &buttonRect);
    const CCapture screen = ReadScreen(buttonRect);
    EXPECT_EQ(button.pixels, screen.pixels);
}

TEST_F(CapturerTest, HandGrabsTheWholeTopLevelWindowAndSkipsItsOwnThread)
{
    Open();
    const POINT onPattern = CPatternWindow::Screen(40, 40);
    PressOnTool(CWindowCapturer::kHandTool);
    PostMoveTo(onPattern);
    Pump();
    ASSERT_EQ(m_capturer->GetHighlightedWindow(), m_pattern.Window());
    PostAct();
    ASSERT_TRUE(PumpUntilCaptures(1));
    const CCapture& window = m_saver.captures[0];
    ASSERT_EQ(window.width, kPatternRect.right - kPatternRect.left);
    ASSERT_EQ(window.height, kPatternRect.bottom - kPatternRect.top);
    // Away from the children and the highlight's edge the grab is the
    // pattern itself.
    CCapture inner;
    inner.width = 150;
    inner.height = 150;
    for (int y = 10; y < 160; ++y) {
        for (int x = 10; x < 160; ++x) {
            const COLORREF colour = window.At(x, y);
            inner.pixels.push_back((GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
        }
    }
    ExpectPattern(inner, POINT{10, 10});

    // Over the capture window itself nothing is highlighted.
    RECT own{};
    GetWindowRect(m_capturer->GetHandle(), &own);
    const POINT onOwn{own.left + 200, own.top + 100};
    PostMoveTo(onOwn);
    Pump();
    EXPECT_EQ(m_capturer->GetHighlightedWindow(), nullptr);
    PostAct();
    Pump();
    EXPECT_EQ(m_saver.captures.size(), 1u);
}

TEST_F(CapturerTest, AutoHideTakesTheWindowAwayWhileAToolIsInUse)
{
    Open(true);
    RECT shown{};
    GetWindowRect(m_capturer->GetHandle(), &shown);
    PressOnTool(CWindowCapturer::kCrossTool);
    ASSERT_TRUE(m_capturer->IsCropMode());
    EXPECT_TRUE(m_capturer->IsAutoHidden());
    RECT hidden{};
    GetWindowRect(m_capturer->GetHandle(), &hidden);
    EXPECT_EQ(hidden.right - hidden.left, 0);
    EXPECT_EQ(GetWindowLongW(m_capturer->GetHandle(), GWL_STYLE) & WS_CAPTION, 0);
    Post(WM_COMMAND, ID_CAPTURE_CANCEL_TOOL, 0);
    Pump();
    RECT back{};
    GetWindowRect(m_capturer->GetHandle(), &back);
    EXPECT_EQ(back.left, shown.left);
    EXPECT_EQ(back.top, shown.top);
    EXPECT_EQ(back.right - back.left, CWindowCapturer::kWidth);
    EXPECT_EQ(GetWindowLongW(m_capturer->GetHandle(), GWL_STYLE) & WS_CAPTION, WS_CAPTION);

    // Unticking the box keeps the window in place from then on, and is
    // stored.
    HWND box = GetDlgItem(m_capturer->GetHandle(), IDC_CAPTURE_AUTO_HIDE);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(box, BM_CLICK, 0, 0);
    Pump();
    int stored = -1;
    m_store.Settings().ReadServiceInt(L"Window", L"AutoHide", &stored);
    EXPECT_EQ(stored, 0);
    PressOnTool(CWindowCapturer::kHandTool);
    ASSERT_TRUE(m_capturer->IsGrabMode());
    EXPECT_FALSE(m_capturer->IsAutoHidden());
    RECT still{};
    GetWindowRect(m_capturer->GetHandle(), &still);
    EXPECT_EQ(still.left, shown.left);
    EXPECT_EQ(still.right - still.left, CWindowCapturer::kWidth);
}

TEST_F(CapturerTest, CloseMessageInAToolDestroysTheWindowFreesTheScreenAndStoresItsPlace)
{
    Open(true);
    RECT shown{};
    GetWindowRect(m_capturer->GetHandle(), &shown);
    PressOnTool(CWindowCapturer::kCrossTool);
    ASSERT_TRUE(m_capturer->IsCropMode());
    HWND window = m_capturer->GetHandle();
    PostMessageW(window, CWindowCapturer::kCloseMessage, 0, 0);
    const bool quit = PumpUntilQuit();
    EXPECT_TRUE(quit) << "the run's loop is told to end";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
    EXPECT_EQ(GetCapture(), nullptr);

    // Stored where it was shown, not where auto-hide had put it.
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int pos = 0;
    ASSERT_NE(m_store.Settings().ReadServiceInt(L"Window", L"Pos", &pos), 0);
    EXPECT_EQ(pos, EncodeCapturePos(shown, area));
}

TEST_F(CapturerTest, CloseMessageWhileTheRubberBandRunsEndsEverythingWithoutACapture)
{
    Open();
    PressOnTool(CWindowCapturer::kCrossTool);
    HWND window = m_capturer->GetHandle();
    PostMoveTo(CPatternWindow::Screen(10, 10));
    PostAct();
    PostMoveTo(CPatternWindow::Screen(90, 90));
    PostMessageW(window, CWindowCapturer::kCloseMessage, 0, 0);
    const bool quit = PumpUntilQuit();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(m_saver.captures.empty());
    EXPECT_EQ(m_capturer->GetTracker().GetTrackingDC(), nullptr);
    EXPECT_TRUE(UpdateLockIsFree(m_pattern.Window()));
    EXPECT_EQ(GetCapture(), nullptr);
    // The rubber band's frame went with it.
    ExpectPattern(ReadScreen(RECT{kPatternRect.left, kPatternRect.top, kPatternRect.left + 100,
                                  kPatternRect.top + 100}),
                  POINT{0, 0});
}

TEST_F(CapturerTest, StoredPlaceFarOffTheMonitorStillLeavesTheWindowOnIt)
{
    m_store.SetInt(L"Pos", static_cast<DWORD>(EncodeCapturePos(RECT{30000, -30000, 0, 0}, RECT{})),
                   L"Services\\Window");
    Open();
    RECT window{};
    GetWindowRect(m_capturer->GetHandle(), &window);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT common{};
    ASSERT_TRUE(IntersectRect(&common, &window, &area));
    EXPECT_GE(common.right - common.left, 10);
    EXPECT_GE(common.bottom - common.top, 10);
    EXPECT_EQ(GetWindowLongW(m_capturer->GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongW(m_capturer->GetHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
}

TEST(PickWindowAtTest, FindsTheSmallestVisibleSiblingUnderThePoint)
{
    CPatternWindow pattern;
    ASSERT_TRUE(pattern.Painted());
    EXPECT_EQ(PickWindowAt(CPatternWindow::Screen(kButtonRect.left + 5, kButtonRect.top + 5)),
              pattern.Button());
    EXPECT_EQ(PickWindowAt(CPatternWindow::Screen(5, 5)), pattern.Window());
    ShowWindow(pattern.Button(), SW_HIDE);
    const HWND underHidden = PickWindowAt(CPatternWindow::Screen(kButtonRect.left + 5, kButtonRect.top + 5));
    EXPECT_NE(underHidden, pattern.Button());
}

} // namespace
