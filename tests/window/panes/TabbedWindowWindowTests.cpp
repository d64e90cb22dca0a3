// The tab strip on real windows: natural widths measured with the tab font,
// the current tab kept visible, arrows that scroll by selecting, width
// sharing, the observer's veto, disabled tabs, repaints (and the lack of
// them), an empty client area, the image lists given back at WM_DESTROY, and
// indexes out of range.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "support/TestWindows.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"
#include "window/panes/TabbedWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CTestTabs : public CTabbedWindow
{
public:
    ~CTestTabs() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(int width, int height)
    {
        return Create(L"tabs", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr);
    }
    void OnDraw(HDC dc) override
    {
        ++m_paints;
        CTabbedWindow::OnDraw(dc);
    }
    void DrawTabText(HDC dc, const Tab& tab, const RECT& rect) override
    {
        m_texts.push_back(tab.text.GetText());
        CTabbedWindow::DrawTabText(dc, tab, rect);
    }
    int Width(int index) const
    {
        const Tab* tab = GetTab(index);
        return tab != nullptr ? tab->rect.right - tab->rect.left : -1;
    }
    void Paint() { UpdateWindow(m_window); }
    bool HasUpdate() const { return GetUpdateRect(m_window, nullptr, FALSE) != FALSE; }

    int m_paints = 0;
    std::vector<std::wstring> m_texts;
};

struct Observer : CTabbedWindowObserver
{
    int allow = 1;
    std::vector<std::string> log;
    int OnTabChanging(int oldIndex, int newIndex) override
    {
        log.push_back("changing " + std::to_string(oldIndex) + ">" + std::to_string(newIndex));
        return allow;
    }
    int OnTabChanged(int oldIndex, int newIndex) override
    {
        log.push_back("changed " + std::to_string(oldIndex) + ">" + std::to_string(newIndex));
        return 1;
    }
};

// The natural width of a tab: the same font and metric call as the strip's.
int NaturalWidth(const wchar_t* text, int imageWidth, int margin)
{
    if (*text == 0)
        return 2 * margin + imageWidth;
    CClientDC dc(nullptr);
    CSelectedObject font(dc, GetDefaultGuiFont());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
    return 3 * margin + imageWidth + extent.cx;
}

const SIZE kImage{16, 16};

void AddTabs(CTestTabs& tabs, int count)
{
    for (int i = 0; i < count; ++i)
        tabs.InsertTab(i, i, CString((L"Tab number " + std::to_wstring(i)).c_str()), true, 100 + i);
}

TEST(TabbedWindowLayout, TabsThatFitKeepTheirNaturalWidths)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(600, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    const wchar_t* texts[] = {L"Folders", L"", L"A longer title"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.InsertTab(i, i, CString(texts[i]), true, i), i);
    EXPECT_FALSE(tabs.HasLeftArrow());
    EXPECT_FALSE(tabs.HasRightArrow());
    EXPECT_EQ(tabs.GetFirstVisible(), 0);
    EXPECT_EQ(tabs.GetLastVisible(), 2);
    int left = tabs.GetMargin() + 1;
    for (int i = 0; i < 3; ++i) {
        const CTabbedWindow::Tab* tab = tabs.GetTab(i);
        EXPECT_EQ(tab->rect.left, left) << i;
        EXPECT_EQ(tabs.Width(i), NaturalWidth(texts[i], kImage.cx, 4)) << i;
        EXPECT_EQ(tab->rect.top, tabs.GetTopOffset()) << i;
        EXPECT_EQ(tab->rect.bottom, 30) << i;
        left = tab->rect.right + 1;
    }
    // Larger images take larger margins.
    tabs.SetImageLists(nullptr, nullptr, SIZE{24, 24});
    EXPECT_EQ(tabs.GetMargin(), 6);
    EXPECT_EQ(tabs.GetTopOffset(), 4);
    EXPECT_EQ(tabs.GetPreferredHeight(), GetCaptionHeightFor(24));
}

TEST(TabbedWindowLayout, TheCurrentTabStaysVisibleAndTheArrowsMatchTheWindow)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(260, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 10);
    for (const int current : {9, 4, 0, 6}) {
        EXPECT_EQ(tabs.SelectTab(current), current);
        EXPECT_TRUE(tabs.IsTabVisible(current)) << current;
        EXPECT_EQ(tabs.HasLeftArrow(), tabs.GetFirstVisible() > 0) << current;
        EXPECT_EQ(tabs.HasRightArrow(), tabs.GetLastVisible() < 9) << current;
        EXPECT_LE(tabs.GetFirstVisible(), tabs.GetLastVisible());
        // Every visible tab lies inside the strip, right of the left arrow.
        RECT client{};
        GetClientRect(tabs, &client);
        for (int i = tabs.GetFirstVisible(); i <= tabs.GetLastVisible(); ++i) {
            EXPECT_GE(tabs.GetTab(i)->rect.left, tabs.GetMargin()) << current << " " << i;
            EXPECT_LE(tabs.GetTab(i)->rect.right, client.right) << current << " " << i;
        }
    }
    EXPECT_TRUE(tabs.HasLeftArrow() || tabs.HasRightArrow());
}

TEST(TabbedWindowLayout, WideTabsShareTheRoom)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(150, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    tabs.InsertTab(0, 0, CString(L"A"), true, 0);
    tabs.InsertTab(1, 1, CString(L"A very long tab title that does not fit"), true, 0);
    const int shortWidth = NaturalWidth(L"A", kImage.cx, 4);
    // Area 4..146; share (142 - 4) / 2 = 69; the short tab's spare goes to
    // the wide one.
    ASSERT_LT(shortWidth, 69);
    EXPECT_FALSE(tabs.HasLeftArrow());
    EXPECT_FALSE(tabs.HasRightArrow());
    EXPECT_EQ(tabs.Width(0), shortWidth);
    EXPECT_EQ(tabs.Width(1), 138 - shortWidth);
    EXPECT_EQ(tabs.GetTab(1)->rect.left, tabs.GetTab(0)->rect.right + 1);
}

TEST(TabbedWindowSelection, ObserverVetoDisabledTabsAndTheCurrentOne)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(600, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 3);
    Observer observer;
    tabs.SetObserver(&observer);
    EXPECT_EQ(tabs.SelectTab(0), 0) << "the current one";
    EXPECT_TRUE(observer.log.empty());
    EXPECT_EQ(tabs.SelectTab(2), 2);
    observer.allow = 0;
    EXPECT_EQ(tabs.SelectTab(1), -1);
    EXPECT_EQ(tabs.GetCurrentTab(), 2);
    observer.allow = 1;
    tabs.EnableTab(1, false);
    EXPECT_EQ(tabs.SelectTab(1), -1);
    EXPECT_EQ(tabs.GetCurrentTab(), 2);
    const std::vector<std::string> expected = {"changing 0>2", "changed 0>2", "changing 2>1"};
    EXPECT_EQ(observer.log, expected);

    // A press selects at once; the release does nothing more.
    RECT bounds{};
    ASSERT_TRUE(tabs.GetTabBounds(0, bounds));
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bounds.left + 3, bounds.top + 3));
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    SendMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(bounds.left + 3, bounds.top + 3));
    EXPECT_EQ(observer.log.size(), 5u);

    // Removing leaves the current index as it was.
    tabs.SelectTab(2);
    EXPECT_EQ(tabs.RemoveTab(0), 1);
    EXPECT_EQ(tabs.GetCurrentTab(), 2);
    EXPECT_EQ(tabs.GetTabCount(), 2);
}

TEST(TabbedWindowSelection, ArrowsScrollBySelectingTheNextTab)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(260, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 10);
    ASSERT_TRUE(tabs.HasRightArrow());
    const int beyond = tabs.GetLastVisible() + 1;
    RECT arrow{};
    ASSERT_TRUE(tabs.GetTabBounds(beyond, arrow));
    const LPARAM at = MAKELPARAM((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    ASSERT_EQ(tabs.HitTest(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2}), beyond);

    // The tab beyond is disabled: the arrow does nothing.
    tabs.EnableTab(beyond, false);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    tabs.EnableTab(beyond, true);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(tabs.GetCurrentTab(), beyond);
    EXPECT_TRUE(tabs.IsTabVisible(beyond));
}

TEST(TabbedWindowPainting, TabDataWithoutRepaintEnableOnlyOnAChange)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(600, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 3);
    tabs.Paint();
    const int painted = tabs.m_paints;
    EXPECT_EQ(tabs.SetTabData(1, 77), 1);
    EXPECT_EQ(tabs.GetTabData(1), 77);
    EXPECT_FALSE(tabs.HasUpdate());
    EXPECT_EQ(tabs.EnableTab(1, true), 1);
    EXPECT_EQ(tabs.m_paints, painted) << "the same flag";
    EXPECT_EQ(tabs.EnableTab(1, false), 1);
    EXPECT_EQ(tabs.m_paints, painted + 1) << "repainted at once";
    EXPECT_FALSE(tabs.HasUpdate());
}

TEST(TabbedWindowPainting, ANarrowTabShowsItsFrameOnly)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(100, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 6);
    tabs.m_texts.clear();
    RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = tabs.GetFirstVisible(); i <= tabs.GetLastVisible(); ++i) {
        const bool wide = tabs.Width(i) >= kImage.cx + 2 * tabs.GetMargin();
        const std::wstring text = L"Tab number " + std::to_wstring(i);
        const bool drawn = std::find(tabs.m_texts.begin(), tabs.m_texts.end(), text) != tabs.m_texts.end();
        EXPECT_EQ(drawn, wide) << i;
    }
}

TEST(TabbedWindowLayout, AnEmptyClientAreaLaysNothingOut)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(0, 30));
    tabs.SetImageLists(nullptr, nullptr, kImage);
    AddTabs(tabs, 3);
    for (int i = 0; i < 3; ++i) {
        const RECT& rect = tabs.GetTab(i)->rect;
        EXPECT_TRUE(rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) << i;
    }
    EXPECT_EQ(tabs.m_paints, 0);
}

TEST(TabbedWindowIndexes, OutOfRangeIndexesChangeNothing)
{
    CTestTabs tabs;
    ASSERT_TRUE(tabs.Make(600, 30));
    AddTabs(tabs, 2);
    RECT rect{};
    for (const int index : {-1, 2, 100}) {
        EXPECT_EQ(tabs.GetTabData(index), 0) << index;
        EXPECT_EQ(tabs.SetTabData(index, 5), 0) << index;
        EXPECT_EQ(tabs.SetTabText(index, CString(L"x")), 0) << index;
        EXPECT_EQ(tabs.EnableTab(index, false), 0) << index;
        EXPECT_EQ(tabs.GetTabBounds(index, rect), 0) << index;
        EXPECT_EQ(tabs.SelectTab(index), -1) << index;
        EXPECT_EQ(tabs.RemoveTab(index), 0) << index;
    }
    EXPECT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.InsertTab(-5, 0, CString(L"first"), true, 1), 0) << "clamped to the start";
    EXPECT_EQ(tabs.InsertTab(50, 0, CString(L"last"), true, 2), 3) << "clamped to the end";
    EXPECT_EQ(tabs.GetTabData(3), 2);
}

TEST(TabbedWindowImages, TheListsGoBackToTheOwnerAtDestroy)
{
    HIMAGELIST normal = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    HIMAGELIST disabled = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    ASSERT_NE(normal, nullptr);
    {
        CTestTabs tabs;
        ASSERT_TRUE(tabs.Make(600, 30));
        tabs.SetImageLists(normal, disabled, kImage);
        AddTabs(tabs, 2);
        tabs.Paint();
        tabs.DestroyWindow();
    }
    EXPECT_EQ(ImageList_GetImageCount(normal), 0) << "still a list";
    EXPECT_TRUE(ImageList_Destroy(normal));
    EXPECT_TRUE(ImageList_Destroy(disabled));
}

} // namespace
