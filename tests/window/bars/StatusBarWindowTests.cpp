// The status bar over the real control: pane edges with the stretching
// shares, texts sent only when they change, the hidden-text style, the grip
// margin, and indexes outside the panes.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/StatusBar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kPaneBorder = 4;

// Counts the texts that reach the control.
class CCountingStatusBar : public CStatusBar
{
public:
    std::vector<std::wstring> sent;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SB_SETTEXTW)
            sent.push_back(lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"<null>");
        return CStatusBar::DefWindowProc(message, wParam, lParam);
    }
    ~CCountingStatusBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

class StatusBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    void CreateBar(DWORD style = WS_CHILD | WS_VISIBLE)
    {
        ASSERT_TRUE(m_bar.CreateEx(&m_frame, style, 100));
        SendMessageW(m_bar, WM_SIZE, 0, 0);
    }
    int BarWidth() const
    {
        RECT rect{};
        GetWindowRect(m_bar, &rect);
        return rect.right - rect.left;
    }
    void Borders(int& horizontal, int& gap) const
    {
        int borders[3]{};
        SendMessageW(m_bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        horizontal = borders[0];
        gap = borders[2];
    }
    std::vector<int> Edges() const
    {
        std::vector<int> edges(static_cast<size_t>(m_bar.GetPaneCount()));
        const int count = static_cast<int>(
            SendMessageW(m_bar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
        edges.resize(static_cast<size_t>(count));
        return edges;
    }

    CTestWindow m_frame;
    CCountingStatusBar m_bar;
};

TEST_F(StatusBar, AWidthOfZeroTakesAQuarterOfTheScreenAndTheFirstPaneStretches)
{
    CreateBar();
    const int widths[] = {0, 100, 50};
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(m_bar.SetPanes(3, widths, ids));
    int h = 0;
    int g = 0;
    Borders(h, g);
    const int first = GetSystemMetrics(SM_CXSCREEN) / 4;
    UINT id = 0;
    DWORD style = 0;
    int width = 0;
    m_bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, first);
    EXPECT_NE(style & CStatusBar::kStretch, 0u);
    EXPECT_EQ(m_bar.GetPaneStyle(1) & CStatusBar::kStretch, 0u);

    int extra = BarWidth() + g - (first + kPaneBorder + g) - (100 + kPaneBorder + g) - (50 + kPaneBorder + g);
    if (extra < 0)
        extra = 0;
    const int e0 = h + first + kPaneBorder + extra;
    const int e1 = e0 + g + 100 + kPaneBorder;
    const int e2 = e1 + g + 50 + kPaneBorder;
    EXPECT_EQ(Edges(), (std::vector<int>{e0, e1, e2}));
}

TEST_F(StatusBar, TwoStretchingPanesShareTheRestFirstTheIntegerShare)
{
    CreateBar();
    int h = 0;
    int g = 0;
    Borders(h, g);
    // Widths that leave exactly 101 spare pixels.
    const int total = BarWidth() + g - 101 - 2 * (kPaneBorder + g);
    const int widths[] = {total / 2, total - total / 2};
    ASSERT_TRUE(m_bar.SetPanes(2, widths, nullptr));
    m_bar.SetPaneStyle(1, CStatusBar::kStretch);
    const int e0 = h + widths[0] + kPaneBorder + 50;
    const int e1 = e0 + g + widths[1] + kPaneBorder + 51;
    EXPECT_EQ(Edges(), (std::vector<int>{e0, e1}));
}

TEST_F(StatusBar, PanesWiderThanTheBarFollowTheirWidths)
{
    CreateBar();
    int h = 0;
    int g = 0;
    Borders(h, g);
    const int widths[] = {BarWidth(), 40};
    ASSERT_TRUE(m_bar.SetPanes(2, widths, nullptr));
    const int e0 = h + widths[0] + kPaneBorder;
    EXPECT_EQ(Edges(), (std::vector<int>{e0, e0 + g + 40 + kPaneBorder}));
}

TEST_F(StatusBar, PanesWithoutWidthsOrIdsHaveWidthZeroAndDoNotStretch)
{
    CreateBar();
    ASSERT_TRUE(m_bar.SetPanes(2, nullptr, nullptr));
    for (int i = 0; i < 2; ++i) {
        UINT id = 9;
        DWORD style = 9;
        int width = 9;
        m_bar.GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(style, 0u);
        EXPECT_EQ(width, 0);
    }
}

TEST_F(StatusBar, ATextIsSentOnlyWhenItChanges)
{
    CreateBar();
    const int widths[] = {100, 100};
    ASSERT_TRUE(m_bar.SetPanes(2, widths, nullptr));
    m_bar.sent.clear();
    EXPECT_TRUE(m_bar.SetPaneTextRaw(0, L"ready"));
    EXPECT_TRUE(m_bar.SetPaneTextRaw(0, L"ready"));
    EXPECT_EQ(m_bar.sent, (std::vector<std::wstring>{L"ready"}));

    // Stored without update, sent by the next update of the texts only.
    EXPECT_TRUE(m_bar.SetPaneTextRaw(1, L"later", false));
    EXPECT_EQ(m_bar.sent.size(), 1u);
    SendMessageW(m_bar, WM_SIZE, 0, 0);
    EXPECT_EQ(m_bar.sent.size(), 1u);
    m_bar.UpdateAllPanes(false, true);
    EXPECT_EQ(m_bar.sent, (std::vector<std::wstring>{L"ready", L"later"}));
    wchar_t shown[32]{};
    SendMessageW(m_bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"later");
}

TEST_F(StatusBar, AHiddenTextPaneKeepsItsTextButTheControlShowsNone)
{
    CreateBar();
    const int widths[] = {100};
    ASSERT_TRUE(m_bar.SetPanes(1, widths, nullptr));
    ASSERT_TRUE(m_bar.SetPaneTextRaw(0, L"secret"));
    m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) | CStatusBar::kHideText);
    EXPECT_EQ(LOWORD(SendMessageW(m_bar, SB_GETTEXTLENGTHW, 0, 0)), 0);
    EXPECT_TRUE(m_bar.GetPaneText(0) == L"secret");
}

TEST_F(StatusBar, AMaximisedFrameGivesThePanesTheGripsRoom)
{
    CreateBar(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP);
    int h = 0;
    int g = 0;
    Borders(h, g);
    RECT normal{0, 0, 500, 20};
    m_bar.CalcInsideRect(normal, true);
    EXPECT_EQ(normal.right, 500 - (h + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXBORDER)));
    ShowWindow(m_frame, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(m_frame));
    RECT maximised{0, 0, 500, 20};
    m_bar.CalcInsideRect(maximised, true);
    EXPECT_EQ(maximised.right, 500);
}

TEST_F(StatusBar, IndexesOutsideThePanesChangeNothing)
{
    CreateBar();
    const int widths[] = {100};
    const UINT ids[] = {77};
    ASSERT_TRUE(m_bar.SetPanes(1, widths, ids));
    m_bar.sent.clear();
    for (int index : {-1, 1, 1000}) {
        EXPECT_FALSE(m_bar.SetPaneTextRaw(index, L"x"));
        EXPECT_EQ(m_bar.GetItemID(index), 0u);
        EXPECT_EQ(m_bar.GetPaneStyle(index), 0u);
        EXPECT_TRUE(m_bar.GetPaneText(index).IsEmpty());
        m_bar.SetPaneInfo(index, 5, 5, 5);
        m_bar.SetPaneStyle(index, 5);
    }
    EXPECT_TRUE(m_bar.sent.empty());
    EXPECT_EQ(m_bar.CommandToIndex(77), 0);
    EXPECT_EQ(m_bar.CommandToIndex(78), -1);
    CStatusBar unmade;
    EXPECT_EQ(unmade.CommandToIndex(0), -1);
}

} // namespace
