// The news ticker in a real child window: timer ticks delivered by hand (the
// real timer is set far out so it never fires during a test), the places
// where texts enter, loop and leave, pausing under the pointer, the hovered
// link's underline read back from the painted pixels, and clicks that open
// only web links through the shell's launch seam.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/shell/SystemUtilities.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"
#include "viewer/windows/ScrollTextWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 24;
// The text rectangle's edges: 2 pixels in from the client area.
constexpr int kLeft = 2;
constexpr int kRight = kWidth - 2;

// One shell start the ticker asked for, with the fields that say how.
struct CShellStart
{
    std::wstring file;
    bool hasVerb = false;
    ULONG mask = 0;
    int show = 0;
};

std::vector<CShellStart> g_starts;

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    CShellStart start;
    start.file = info->lpFile != nullptr ? info->lpFile : L"";
    start.hasVerb = info->lpVerb != nullptr;
    start.mask = info->fMask;
    start.show = info->nShow;
    g_starts.push_back(start);
    return TRUE;
}

class ScrollTextWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_starts.clear();
        m_previous = SetShellExecuteHandler(&RecordStart);
        ASSERT_TRUE(m_parent.Create(L"ticker parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 120, nullptr, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_ticker.Create(m_parent.GetHandle(), RECT{0, 0, kWidth, kHeight}, 7));
        m_ticker.SetInterval(3600 * 1000);
    }
    void TearDown() override
    {
        m_ticker.Stop();
        m_ticker.Clear();
        SetShellExecuteHandler(m_previous);
    }

    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            SendMessageW(m_ticker.GetHandle(), WM_TIMER, CScrollTextWindow::kTimerId, 0);
    }
    int Position(int item, int copy = 0) const { return m_ticker.GetItem(item)->GetPositions().GetAt(copy); }
    int Width(int item) const { return m_ticker.GetItem(item)->GetSize().cx; }
    std::vector<int> OnScreen() const
    {
        std::vector<int> items;
        for (int i = 0; i < m_ticker.GetOnScreen().GetSize(); ++i)
            items.push_back(m_ticker.GetOnScreen().GetAt(i));
        return items;
    }
    // A point inside the text of the given on-screen copy of item.
    POINT Inside(int item, int copy = 0) const
    {
        const int x = std::max(Position(item, copy), kLeft) + 2;
        return {x, kHeight / 2};
    }
    void Move(POINT point)
    {
        SendMessageW(m_ticker.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
    void Release(POINT point)
    {
        SendMessageW(m_ticker.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    // Ticks until the first text lies wholly inside the text rectangle.
    void BringIn(int item)
    {
        Tick(Width(item) + 10);
        ASSERT_GE(Position(item), kLeft);
    }
    // Whether a painted row holds a run of exactly this colour at least as
    // long as the given width (an underline does; glyph strokes do not).
    bool HasLine(COLORREF colour, int length)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const CMemoryDC dc(CreateCompatibleDC(nullptr));
        const CSelectedObject selected(dc.Get(), bitmap.Get());
        SendMessageW(m_ticker.GetHandle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        bool found = false;
        for (int y = 0; y < kHeight && !found; ++y) {
            int run = 0;
            for (int x = 0; x < kWidth; ++x) {
                run = (pixels[y * kWidth + x] & 0xFFFFFF) == wanted ? run + 1 : 0;
                if (run >= length)
                    found = true;
            }
        }
        return found;
    }

    CTestWindow m_parent;
    CScrollTextWindow m_ticker;
    ShellExecuteHandler m_previous = nullptr;
};

TEST_F(ScrollTextWindowTest, StartWithoutTextsAnswersFalseAndSetsNoTimer)
{
    EXPECT_FALSE(m_ticker.Start());
    EXPECT_FALSE(m_ticker.IsRunning());
    EXPECT_FALSE(KillTimer(m_ticker.GetHandle(), CScrollTextWindow::kTimerId));
    EXPECT_FALSE(m_ticker.Resume());
    EXPECT_TRUE(OnScreen().empty());
    // A tick with nothing on screen moves nothing and places nothing.
    Tick();
    EXPECT_TRUE(OnScreen().empty());
}

TEST_F(ScrollTextWindowTest, TheWindowHasItsDefaultsAndATextRectangleTwoPixelsIn)
{
    EXPECT_EQ(m_ticker.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_ticker.GetHoverColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_ticker.GetLinkColor(), RGB(54, 160, 201));
    EXPECT_EQ(m_ticker.GetBackgroundColor(), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(m_ticker.GetGap(), CScrollTextWindow::kDefaultGap);
    EXPECT_EQ(m_ticker.GetStep(), 1);
    EXPECT_TRUE(m_ticker.GetLoop());
    const RECT& text = m_ticker.GetTextRect();
    EXPECT_EQ(text.left, kLeft);
    EXPECT_EQ(text.top, 2);
    EXPECT_EQ(text.right, kRight);
    EXPECT_EQ(text.bottom, kHeight - 2);
    // A new size gives a new rectangle.
    MoveWindow(m_ticker.GetHandle(), 0, 0, 500, 30, FALSE);
    EXPECT_EQ(m_ticker.GetTextRect().right, 498);
    EXPECT_EQ(m_ticker.GetTextRect().bottom, 28);
    wchar_t className[16] = {};
    GetClassNameW(m_ticker.GetHandle(), className, 16);
    EXPECT_STREQ(className, L"Static");
    EXPECT_NE(GetWindowLongW(m_ticker.GetHandle(), GWL_STYLE) & SS_NOTIFY, 0);
}

TEST_F(ScrollTextWindowTest, StartPlacesTheFirstTextAtTheRightEdgeAndEachTickMovesItByTheStep)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Version 9 is out", L"https://example.com/news"));
    ASSERT_TRUE(m_ticker.AddItem(L"Second", L""));
    ASSERT_TRUE(m_ticker.Start());
    EXPECT_TRUE(m_ticker.IsRunning());
    EXPECT_EQ(OnScreen(), std::vector<int>{0});
    EXPECT_EQ(Position(0), kRight);
    EXPECT_GT(Width(0), Width(1));
    EXPECT_GT(Width(1), 0);
    for (const int step : {1, 3, 7}) {
        SCOPED_TRACE(step);
        m_ticker.SetStep(step);
        const int before = Position(0);
        Tick(4);
        EXPECT_EQ(Position(0), before - 4 * step);
    }
    // Another timer's tick is not the ticker's.
    const int before = Position(0);
    SendMessageW(m_ticker.GetHandle(), WM_TIMER, CScrollTextWindow::kTimerId + 1, 0);
    EXPECT_EQ(Position(0), before);
    // Starting again begins from the first text at the edge.
    ASSERT_TRUE(m_ticker.Start());
    EXPECT_EQ(OnScreen(), std::vector<int>{0});
    EXPECT_EQ(Position(0), kRight);
    EXPECT_EQ(m_ticker.GetItem(1)->GetPositions().GetSize(), 0);
}

struct GapCase
{
    int step;
    int gap;
};

TEST_F(ScrollTextWindowTest, TheNextTextEntersOnceTheOneBeforeHasLeftTheGapBehindIt)
{
    for (const GapCase& c : {GapCase{1, 50}, GapCase{3, 0}, GapCase{7, 120}, GapCase{2, 200}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " gap " << c.gap);
        m_ticker.Clear();
        ASSERT_TRUE(m_ticker.AddItem(L"First text", L""));
        ASSERT_TRUE(m_ticker.AddItem(L"Second text", L"http://example.com"));
        m_ticker.SetStep(c.step);
        m_ticker.SetGap(c.gap);
        ASSERT_TRUE(m_ticker.Start());
        // The first text's right end plus the gap must come left of the
        // right edge: after k ticks, k * step > width + gap.
        const int expected = (Width(0) + c.gap) / c.step + 1;
        int ticks = 0;
        while (OnScreen().size() == 1 && ticks < 2000) {
            Tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, expected);
        EXPECT_EQ(OnScreen(), (std::vector<int>{0, 1}));
        EXPECT_EQ(Position(1), kRight);
        EXPECT_EQ(Position(0), kRight - expected * c.step);
    }
}

TEST_F(ScrollTextWindowTest, ASingleTextWithLoopReappearsAtTheRightEdge)
{
    ASSERT_TRUE(m_ticker.AddItem(L"News", L""));
    ASSERT_TRUE(m_ticker.Start());
    const int expected = (Width(0) + m_ticker.GetGap()) / m_ticker.GetStep() + 1;
    Tick(expected - 1);
    EXPECT_EQ(OnScreen(), std::vector<int>{0});
    Tick();
    EXPECT_EQ(OnScreen(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Position(0, 0), kRight - expected);
    EXPECT_EQ(Position(0, 1), kRight);
    // Both copies move.
    Tick(5);
    EXPECT_EQ(Position(0, 0), kRight - expected - 5);
    EXPECT_EQ(Position(0, 1), kRight - 5);
}

TEST_F(ScrollTextWindowTest, ATextLeavesAtTheLeftEdgeAndWithoutLoopTheRowRunsOut)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Only once", L""));
    m_ticker.SetLoop(false);
    m_ticker.SetStep(4);
    ASSERT_TRUE(m_ticker.Start());
    // The text goes when its right end reaches the left edge.
    int ticks = 0;
    while (!OnScreen().empty() && ticks < 2000) {
        Tick();
        ++ticks;
    }
    const int leaves = (kRight - kLeft + Width(0) + 3) / 4;
    EXPECT_EQ(ticks, leaves);
    EXPECT_EQ(m_ticker.GetItem(0)->GetPositions().GetSize(), 0);
    Tick(10);
    EXPECT_TRUE(OnScreen().empty());
}

TEST_F(ScrollTextWindowTest, WithLoopTheFirstTextFollowsTheLastAndAnEmptyRowTakesTheNext)
{
    m_ticker.SetGap(0);
    ASSERT_TRUE(m_ticker.AddItem(L"One", L""));
    ASSERT_TRUE(m_ticker.AddItem(L"Two", L""));
    ASSERT_TRUE(m_ticker.Start());
    // A text that entered in a tick sits exactly at the right edge.
    std::vector<int> entered{0};
    for (int i = 0; i < 2000 && entered.size() < 5; ++i) {
        Tick();
        const std::vector<int> now = OnScreen();
        if (now.empty())
            continue;
        const CIntArray& positions = m_ticker.GetItem(now.back())->GetPositions();
        if (positions.GetAt(positions.GetSize() - 1) == kRight)
            entered.push_back(now.back());
    }
    EXPECT_EQ(entered, (std::vector<int>{0, 1, 0, 1, 0}));

    // A gap wider than the row: the first text leaves before the next may
    // enter, so the next takes the empty row at once.
    m_ticker.SetGap(10000);
    ASSERT_TRUE(m_ticker.Start());
    int ticks = 0;
    while (OnScreen() == std::vector<int>{0} && ticks < 2000) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(OnScreen(), std::vector<int>{1});
    EXPECT_EQ(Position(1), kRight);
}

TEST_F(ScrollTextWindowTest, StopPauseResumeAndClear)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Text", L""));
    ASSERT_TRUE(m_ticker.Start());
    Tick(3);
    m_ticker.Pause();
    EXPECT_FALSE(m_ticker.IsRunning());
    EXPECT_FALSE(KillTimer(m_ticker.GetHandle(), CScrollTextWindow::kTimerId));
    EXPECT_EQ(Position(0), kRight - 3);
    ASSERT_TRUE(m_ticker.Resume());
    EXPECT_TRUE(m_ticker.IsRunning());
    EXPECT_EQ(Position(0), kRight - 3);
    m_ticker.Stop();
    EXPECT_FALSE(m_ticker.IsRunning());
    EXPECT_TRUE(OnScreen().empty());
    EXPECT_EQ(m_ticker.GetItemCount(), 1);
    m_ticker.Clear();
    EXPECT_EQ(m_ticker.GetItemCount(), 0);
    EXPECT_EQ(m_ticker.GetItem(0), nullptr);
    EXPECT_EQ(m_ticker.GetItem(-1), nullptr);
    EXPECT_FALSE(m_ticker.Resume());
}

TEST_F(ScrollTextWindowTest, ThePointerOverATextPausesAndLeavingResumes)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Plain text", L""));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    EXPECT_EQ(m_ticker.HitTest({0, kHeight / 2}), -1);
    EXPECT_EQ(m_ticker.HitTest({Inside(0).x, 0}), -1);
    EXPECT_EQ(m_ticker.HitTest(Inside(0)), 0);

    Move(Inside(0));
    EXPECT_TRUE(m_ticker.IsHovering());
    EXPECT_EQ(m_ticker.GetHoveredItem(), 0);
    EXPECT_FALSE(m_ticker.IsRunning());
    // Off every text while paused: as leaving the window.
    Move({kRight - 1, kHeight / 2});
    EXPECT_FALSE(m_ticker.IsHovering());
    EXPECT_EQ(m_ticker.GetHoveredItem(), -1);
    EXPECT_TRUE(m_ticker.IsRunning());

    Move(Inside(0));
    EXPECT_FALSE(m_ticker.IsRunning());
    SendMessageW(m_ticker.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_ticker.IsHovering());
    EXPECT_TRUE(m_ticker.IsRunning());
}

TEST_F(ScrollTextWindowTest, ATickerItsOwnerPausedStaysPausedWhenThePointerLeaves)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Plain text", L""));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    m_ticker.Pause();
    Move(Inside(0));
    EXPECT_TRUE(m_ticker.IsHovering());
    SendMessageW(m_ticker.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_ticker.IsRunning());
    m_ticker.Stop();
    Move({10, kHeight / 2});
    SendMessageW(m_ticker.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_ticker.IsRunning());
}

TEST_F(ScrollTextWindowTest, AHoveredLinkIsUnderlinedInTheHoverColourAndAPlainTextIsNot)
{
    m_ticker.SetGap(1000);
    ASSERT_TRUE(m_ticker.AddItem(L"Linked news", L"https://example.com"));
    ASSERT_TRUE(m_ticker.AddItem(L"Plain news", L""));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    const int underline = Width(0) * 3 / 4;
    EXPECT_FALSE(HasLine(m_ticker.GetHoverColor(), underline));
    EXPECT_FALSE(HasLine(m_ticker.GetLinkColor(), underline));
    Move(Inside(0));
    EXPECT_TRUE(HasLine(m_ticker.GetHoverColor(), underline));
    SendMessageW(m_ticker.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(HasLine(m_ticker.GetHoverColor(), underline));

    // A text without a link pauses the row but looks the same hovered.
    ASSERT_TRUE(m_ticker.Start());
    for (int i = 0; i < 2000 && OnScreen() != std::vector<int>{1}; ++i)
        Tick();
    ASSERT_EQ(OnScreen(), std::vector<int>{1});
    BringIn(1);
    const int plainLine = Width(1) * 3 / 4;
    Move(Inside(1));
    EXPECT_FALSE(m_ticker.IsRunning());
    EXPECT_FALSE(HasLine(m_ticker.GetHoverColor(), plainLine));
    EXPECT_FALSE(HasLine(m_ticker.GetTextColor(), plainLine));
}

struct LinkCase
{
    const wchar_t* link;
    bool opens;
};

// The feed comes from the network: only web pages open on a click.
const LinkCase kLinks[] = {
    {L"http://example.com/news", true},
    {L"https://example.com/a?b=c", true},
    {L"HTTPS://Example.com/", true},
    {L"hTtP://example.com", true},
    {L"C:\\Windows\\system32\\calc.exe", false},
    {L"\\\\server\\share\\run.exe", false},
    {L"file:///C:/Windows/notepad.exe", false},
    {L"ftp://example.com/file", false},
    {L"javascript:alert(1)", false},
    {L"notepad.exe", false},
    {L"http://", false},
    {L"https://example.com/a b", false},
    {L"https://example.com/\"x\"", false},
};

TEST_F(ScrollTextWindowTest, AClickOpensOnlyAWebLinkWithTheDefaultVerb)
{
    for (const LinkCase& c : kLinks) {
        SCOPED_TRACE(testing::Message() << c.link);
        g_starts.clear();
        m_ticker.Clear();
        ASSERT_TRUE(m_ticker.AddItem(L"News", c.link));
        ASSERT_TRUE(m_ticker.Start());
        BringIn(0);
        Move(Inside(0));
        Release(Inside(0));
        if (!c.opens) {
            EXPECT_TRUE(g_starts.empty());
            continue;
        }
        ASSERT_EQ(g_starts.size(), 1u);
        EXPECT_EQ(g_starts[0].file, c.link);
        EXPECT_FALSE(g_starts[0].hasVerb);
        EXPECT_NE(g_starts[0].mask & SEE_MASK_FLAG_NO_UI, 0u);
        EXPECT_EQ(g_starts[0].show, SW_SHOWNORMAL);
    }
}

TEST_F(ScrollTextWindowTest, AClickOpensNothingWithoutHoverOffTheTextsOrWithoutALink)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Linked", L"https://example.com"));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    // No move came first: the pointer is not hovering.
    Release(Inside(0));
    Move(Inside(0));
    Release({kRight - 1, kHeight / 2});
    EXPECT_TRUE(g_starts.empty());

    m_ticker.Clear();
    ASSERT_TRUE(m_ticker.AddItem(L"Unlinked", L""));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    Move(Inside(0));
    Release(Inside(0));
    EXPECT_TRUE(g_starts.empty());
}

TEST_F(ScrollTextWindowTest, ThePointerOverATextShowsTheHand)
{
    ASSERT_TRUE(m_ticker.AddItem(L"Pointed at", L"https://example.com"));
    ASSERT_TRUE(m_ticker.Start());
    BringIn(0);
    ShowWindow(m_parent.GetHandle(), SW_SHOWNOACTIVATE);
    UpdateWindow(m_parent.GetHandle());
    POINT over = Inside(0);
    ClientToScreen(m_ticker.GetHandle(), &over);
    ASSERT_TRUE(test::PlacePointer(over));
    SetCursor(nullptr);
    SendMessageW(m_ticker.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(m_ticker.GetHandle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

    // Off the texts the ticker leaves the cursor to the system (under Wine
    // the hand and the arrow may be one cursor, so only the hit is read).
    EXPECT_EQ(m_ticker.HitTest({kRight - 1, kHeight / 2}), -1);
}

} // namespace
