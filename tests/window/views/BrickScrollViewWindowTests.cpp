// The item and brick scroll views on real windows: the grid in both
// orientations, visible ranges, hit tests and the click tolerance, dragging
// the content, the wheel's line per notch and its axis, touch panning with
// boundary feedback on the main axis, selection with reveal and kept offset,
// insert and remove rules, a selection the count shrank under, and erasing
// and drawing the cells on a memory DC.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "support/FakeTouch.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/views/BrickScrollView.h"
#include "window/views/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

COLORREF CellColor(int index)
{
    return RGB(10 + index, 100, 200);
}

// Cells painted in a colour of their index; every index the base hands to a
// derived operation that names an item is checked against the count.
class CTestBrickView : public CBrickScrollView
{
public:
    ~CTestBrickView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(int width, int height, int orientation = 1)
    {
        m_orientation = orientation;
        return Create(L"bricks", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr);
    }
    void Check(int index, const char* where)
    {
        if (index >= GetItemCount())
            m_bad.push_back(std::string(where) + " " + std::to_string(index));
    }
    void RedrawItem(int index) override
    {
        Check(index, "redraw");
        m_redrawn.push_back(index);
        CBrickScrollView::RedrawItem(index);
    }
    int GetItemOffset(int index) override
    {
        Check(index, "offset");
        return CBrickScrollView::GetItemOffset(index);
    }
    int OnSelectionChanging(int oldIndex, int newIndex) override
    {
        Check(oldIndex, "changing old");
        Check(newIndex, "changing new");
        m_log.push_back("changing " + std::to_string(oldIndex) + ">" + std::to_string(newIndex));
        return m_allow;
    }
    int OnSelectionChanged(int index) override
    {
        Check(index, "changed");
        m_log.push_back("changed " + std::to_string(index));
        return 1;
    }
    int OnItemDoubleClick(int index) override
    {
        m_log.push_back("double " + std::to_string(index));
        return 1;
    }
    int CanSelectItem(int index) override { return index != m_unselectable; }
    void DrawItem(HDC dc, int index, const RECT& rect) override
    {
        // Indexes past the last item come here by design and are skipped.
        if (index < 0 || index >= GetItemCount())
            return;
        CGdiObject<HBRUSH> brush(CreateSolidBrush(CellColor(index)));
        FillRect(dc, &rect, brush.Get());
    }

    std::vector<std::string> m_bad, m_log;
    std::vector<int> m_redrawn;
    int m_allow = 1;
    int m_unselectable = -1;
};

void Send(HWND window, UINT message, WPARAM keys, int x, int y)
{
    SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

TEST(BrickGeometry, TheGridInBothOrientations)
{
    struct Case
    {
        const char* name;
        int orientation;
        int columns, rows;
        SIZE total;
        int line, position;
        RECT item7;
    };
    const Case cases[] = {
        {"rows", 1, 3, 4, {300, 320}, 2, 1, {100, 160, 200, 240}},
        {"columns", 0, 4, 3, {400, 240}, 2, 1, {200, 80, 300, 160}},
    };
    for (const Case& c : cases) {
        CTestBrickView view;
        ASSERT_TRUE(view.Make(250, 250, c.orientation));
        view.SetItemsPerLine(3);
        view.SetCellSize(SIZE{100, 80});
        view.SetItemCount(10);
        EXPECT_EQ(view.GetGridColumns(), c.columns) << c.name;
        EXPECT_EQ(view.GetGridRows(), c.rows) << c.name;
        EXPECT_EQ(view.GetTotalSizeValue().cx, c.total.cx) << c.name;
        EXPECT_EQ(view.GetTotalSizeValue().cy, c.total.cy) << c.name;
        int line = -1, position = -1;
        ASSERT_TRUE(view.GetItemCell(7, line, position)) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
        RECT rect{};
        ASSERT_TRUE(view.GetItemRect(7, rect)) << c.name;
        EXPECT_EQ(Text(rect), Text(c.item7)) << c.name;
        EXPECT_FALSE(view.GetItemRect(10, rect)) << c.name;
        EXPECT_FALSE(view.GetItemRect(-1, rect)) << c.name;
        // The hit test finds the item in its own cell.
        const POINT inside{c.item7.left + 5, c.item7.top + 5};
        EXPECT_EQ(view.ItemFromPoint(inside, true), 7) << c.name;
    }
}

TEST(BrickGeometry, CellSizesOfZeroAreIgnoredAndMeanNoLayout)
{
    CTestBrickView view;
    ASSERT_TRUE(view.Make(250, 250));
    view.SetItemCount(10);
    EXPECT_FALSE(view.IsLayoutValid());
    EXPECT_EQ(view.HitTest(POINT{5, 5}), -1);
    EXPECT_EQ(view.GetTotalSizeValue().cx, 0);
    EXPECT_EQ(view.GetTotalSizeValue().cy, 0);
    for (const SIZE size : {SIZE{0, 80}, SIZE{100, 0}, SIZE{-5, 10}}) {
        view.SetCellSize(size);
        EXPECT_EQ(view.GetCellSize().cx, 0);
        EXPECT_EQ(view.GetCellSize().cy, 0);
    }
    view.SetCellSize(SIZE{100, 80});
    view.SetCellSize(SIZE{0, 0});
    EXPECT_EQ(view.GetCellSize().cx, 100) << "the last good size stays";
    EXPECT_EQ(view.GetLineCount(), 10);
    view.SetItemsPerLine(0);
    EXPECT_EQ(view.GetLineCount(), 0);
    EXPECT_EQ(view.GetItemLine(3), -1);
}

TEST(BrickGeometry, ExactHitsAndPointsOutsideTheLastColumn)
{
    CTestBrickView view;
    ASSERT_TRUE(view.Make(400, 250));
    view.SetItemsPerLine(3);
    view.SetCellSize(SIZE{100, 80});
    view.SetItemCount(10);
    EXPECT_EQ(view.ItemFromPoint(POINT{-5, 10}, true), -1) << "a negative coordinate is outside";
    EXPECT_EQ(view.ItemFromPoint(POINT{-5, 10}, false), 0);
    // Right of the last column the division runs on into the next line.
    EXPECT_EQ(view.ItemFromPoint(POINT{350, 10}, true), 3);
    EXPECT_EQ(view.ItemFromPoint(POINT{150, 330}, true), -1) << "past the last item";
}

TEST(BrickGeometry, VisibleLinesAndRanges)
{
    CTestBrickView view;
    ASSERT_TRUE(view.Make(300, 250));
    view.SetItemsPerLine(3);
    view.SetCellSize(SIZE{100, 100});
    view.SetItemCount(30);
    EXPECT_EQ(view.GetVisibleLines(), 4);
    struct Case
    {
        int scroll;
        int first, last;
    };
    const Case cases[] = {{0, 0, 8}, {50, 0, 11}, {100, 3, 11}, {130, 3, 14}};
    for (const Case& c : cases) {
        view.SetMainScrollPos(c.scroll);
        int first = -1, last = -1;
        ASSERT_TRUE(view.GetVisibleRange(first, last)) << c.scroll;
        EXPECT_EQ(first, c.first) << c.scroll;
        EXPECT_EQ(last, c.last) << c.scroll;
    }
}

TEST(BrickGeometry, PreferredSizes)
{
    struct Case
    {
        int orientation;
        int width, height;
    };
    // Five items, three per line, cells 100 x 80: two lines.
    const Case cases[] = {{1, 300, 160}, {0, 200, 240}};
    for (const Case& c : cases) {
        CTestBrickView view;
        ASSERT_TRUE(view.Make(300, 250, c.orientation));
        view.SetItemsPerLine(3);
        view.SetCellSize(SIZE{100, 80});
        view.SetPreferredItemCount(5);
        view.SetPreferredItemCount(-1);
        EXPECT_EQ(view.GetPreferredItemCount(), 5);
        EXPECT_EQ(view.GetPreferredWidth(), c.width) << c.orientation;
        EXPECT_EQ(view.GetPreferredHeight(), c.height) << c.orientation;
    }
}

class ItemViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        // 30 items in rows of three, cells 100 x 100: 1000 pixels of
        // content in a 300 x 250 window.
        ASSERT_TRUE(m_view.Make(300, 250));
        m_view.SetItemsPerLine(3);
        m_view.SetCellSize(SIZE{100, 100});
        m_view.SetItemCount(30);
        UpdateWindow(m_view);
    }
    void TearDown() override
    {
        CScrollView::SetWheelScrollLines(-2);
        ReleaseCapture();
    }
    CTestBrickView m_view;
};

TEST_F(ItemViewTest, AClickSelectsWithinFivePixelsOfThePress)
{
    struct Case
    {
        int dx, dy;
        int selection;
    };
    const Case cases[] = {{0, 0, 4}, {5, 5, 4}, {-5, 0, 4}, {6, 0, -1}, {0, -6, -1}};
    for (const Case& c : cases) {
        m_view.SelectItem(-1, true, false);
        Send(m_view, WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);
        // The release in the same cell; the movement alone decides.
        Send(m_view, WM_LBUTTONUP, 0, 150 + c.dx, 150 + c.dy);
        EXPECT_EQ(m_view.GetSelection(), c.selection) << c.dx << "," << c.dy;
    }
    EXPECT_TRUE(m_view.m_bad.empty());
}

TEST_F(ItemViewTest, DraggingMovesTheContentAlongTheMainAxisOnly)
{
    Send(m_view, WM_LBUTTONDOWN, MK_LBUTTON, 50, 200);
    EXPECT_TRUE(m_view.IsDraggingContent());
    Send(m_view, WM_MOUSEMOVE, MK_LBUTTON, 80, 160);
    EXPECT_EQ(m_view.GetMainScrollPos(), 40) << "the content follows the mouse";
    EXPECT_EQ(m_view.GetCrossScrollPos(), 0);
    Send(m_view, WM_MOUSEMOVE, MK_LBUTTON, 80, 190);
    EXPECT_EQ(m_view.GetMainScrollPos(), 10);
    Send(m_view, WM_MOUSEMOVE, MK_LBUTTON, 80, 600);
    EXPECT_EQ(m_view.GetMainScrollPos(), 0) << "not before the start";
    Send(m_view, WM_LBUTTONUP, 0, 80, 600);
    EXPECT_FALSE(m_view.IsDraggingContent());
    EXPECT_EQ(m_view.GetSelection(), -1) << "a drag is no click";
}

TEST_F(ItemViewTest, OneLinePerWheelNotchAtMostAPage)
{
    struct Case
    {
        int systemLines;
        short delta;
        int position;
    };
    const Case cases[] = {
        {3, -120, 100}, {1, -120, 100}, {-1, -120, 100}, {3, -240, 200}, {3, -1200, 250}, {3, -60, 100},
    };
    for (const Case& c : cases) {
        CScrollView::SetWheelScrollLines(c.systemLines);
        m_view.SetMainScrollPos(0);
        SendMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(10, 10));
        EXPECT_EQ(m_view.GetMainScrollPos(), c.position) << c.systemLines << " " << c.delta;
    }
    SendMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(10, 10));
    EXPECT_EQ(m_view.GetMainScrollPos(), 100) << "Ctrl and Shift belong to the owner";
}

TEST(ItemViewWheel, TheWheelPicksTheAxisThatCanScroll)
{
    struct Case
    {
        const char* name;
        int orientation;
        int perLine;
        int items;
        bool vertical;
    };
    const Case cases[] = {
        // Rows of ten 100-pixel cells: wider than the window, one row high.
        {"vertical orientation, only wide content", 1, 10, 10, false},
        {"vertical orientation, both ways", 1, 10, 50, true},
        {"horizontal orientation, both ways", 0, 10, 50, false},
    };
    for (const Case& c : cases) {
        CTestBrickView view;
        ASSERT_TRUE(view.Make(300, 250, c.orientation));
        view.SetItemsPerLine(c.perLine);
        view.SetCellSize(SIZE{100, 100});
        view.SetItemCount(c.items);
        SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(10, 10));
        const CPoint position = view.GetScrollPosition();
        EXPECT_EQ(position.y, c.vertical ? 100 : 0) << c.name;
        EXPECT_EQ(position.x, c.vertical ? 0 : 100) << c.name;
    }
}

TEST_F(ItemViewTest, TouchPanningScrollsAndShowsTheBoundaryOnTheMainAxis)
{
    CFakeTouch touch;
    touch.Send(m_view, GID_BEGIN, 5, GF_BEGIN, 100, 100);
    touch.Send(m_view, GID_PAN, 5, GF_BEGIN, 100, 100);
    touch.Send(m_view, GID_PAN, 5, 0, 90, 40);
    EXPECT_EQ(m_view.GetMainScrollPos(), 60);
    EXPECT_EQ(m_view.GetCrossScrollPos(), 0) << "nothing to scroll across";
    // Back past the start: the boundary shows the main axis distance only.
    touch.Send(m_view, GID_PAN, 5, 0, 80, 150);
    EXPECT_EQ(m_view.GetMainScrollPos(), 0);
    touch.Send(m_view, GID_PAN, 5, GF_END, 80, 150);
    touch.Send(m_view, GID_END, 5, GF_END, 80, 150);
    const std::vector<std::string> expected = {"feedback begin", "feedback 0,50", "feedback end animated"};
    EXPECT_EQ(touch.m_log, expected);
    EXPECT_EQ(touch.m_closed, 4) << "each handled pan step closes its handle";
}

TEST_F(ItemViewTest, SelectionRevealsAndKeepsTheOffset)
{
    EXPECT_EQ(m_view.SelectItem(30, false, false), 0);
    EXPECT_EQ(m_view.SelectItem(4, false, false), 1);
    EXPECT_EQ(m_view.SelectItem(4, false, false), 1);
    EXPECT_EQ(m_view.SelectItem(-1, false, false), 1);
    const std::vector<std::string> log = {"changing -1>4", "changed 4", "changing 4>-1", "changed -1"};
    EXPECT_EQ(m_view.m_log, log);

    // Refused changes leave the selection.
    m_view.SelectItem(4, true, false);
    m_view.m_allow = 0;
    EXPECT_EQ(m_view.SelectItem(5, false, false), 0);
    EXPECT_EQ(m_view.GetSelection(), 4);
    m_view.m_allow = 1;

    // A visible selection moving a line down keeps its place on screen.
    m_view.SetMainScrollPos(30);
    EXPECT_EQ(m_view.SelectNextLine(4), 1);
    EXPECT_EQ(m_view.GetSelection(), 7);
    EXPECT_EQ(m_view.GetMainScrollPos(), 130);
    // From a selection off screen: the new item is centred.
    m_view.SetMainScrollPos(0);
    m_view.SelectItem(20, true, false);
    EXPECT_EQ(m_view.SelectItemAndReveal(25, false), 1);
    EXPECT_EQ(m_view.GetMainScrollPos(), 800 - 75);
    EXPECT_EQ(m_view.SelectLastItem(), 1);
    EXPECT_EQ(m_view.GetMainScrollPos(), 750) << "at most the scroll limit";
    EXPECT_EQ(m_view.SelectNextItem(29), 0);
    EXPECT_TRUE(m_view.m_bad.empty());
}

TEST_F(ItemViewTest, InsertAndRemoveRules)
{
    m_view.SelectItem(10, true, false);
    EXPECT_EQ(m_view.InsertItem(30, false, false), 0) << "the end is AppendItem's";
    EXPECT_EQ(m_view.AppendItem(29, false), 0);
    EXPECT_EQ(m_view.AppendItem(30, false), 1);
    EXPECT_EQ(m_view.GetItemCount(), 31);
    EXPECT_EQ(m_view.InsertItem(5, false, true), 1);
    EXPECT_EQ(m_view.GetSelection(), 11);
    EXPECT_EQ(m_view.RemoveItem(0, false, true), 1);
    EXPECT_EQ(m_view.GetSelection(), 10);
    // Removing the selected item moves the selection to the next one that
    // can be selected, with notices.
    m_view.m_unselectable = 10;
    m_view.m_log.clear();
    EXPECT_EQ(m_view.RemoveItem(10, false, true), 1);
    EXPECT_EQ(m_view.GetSelection(), 11);
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{"changed 11"});
    EXPECT_EQ(m_view.RemoveItem(30, false, false), 0);
    EXPECT_TRUE(m_view.m_bad.empty());
}

TEST_F(ItemViewTest, ASelectionTheCountShrankUnderIsNeverHandedOn)
{
    m_view.SelectItem(25, true, false);
    m_view.EnsureVisible(25);
    m_view.SetItemCount(12);
    EXPECT_EQ(m_view.GetSelection(), 25) << "the index itself stays";
    m_view.SetMainScrollPos(-1); // re-centred on the selection at the next layout
    m_view.Relayout();
    m_view.EnsureVisible(m_view.GetSelection());
    m_view.RedrawItemIfVisible(m_view.GetSelection());
    m_view.InvalidateItem(m_view.GetSelection());
    EXPECT_EQ(m_view.SelectPreviousItem(m_view.GetSelection()), 0);
    EXPECT_EQ(m_view.SelectItemAndReveal(3, false), 1);
    EXPECT_EQ(m_view.GetSelection(), 3);
    EXPECT_EQ(m_view.m_bad, std::vector<std::string>{}) << "every use checks the index against the count";
    EXPECT_EQ(m_view.m_log.front(), "changing -1>3");
}

TEST_F(ItemViewTest, EraseAndDrawOnAMemoryDC)
{
    m_view.SetItemCount(7); // three lines; the last with one item
    m_view.SetBackgroundColor(RGB(1, 2, 3));
    test::Canvas canvas(300, 250, 32, 0xABCDEF);
    SendMessageW(m_view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(canvas.At(50, 50), 0xABCDEFu) << "items are left to OnDraw";
    EXPECT_EQ(canvas.At(150, 250 - 5), 0x010203u) << "the empty cells after the last item";
    m_view.SetMainScrollPos(40);
    m_view.PrepareDC(canvas.Dc());
    m_view.OnDraw(canvas.Dc());
    SetViewportOrgEx(canvas.Dc(), 0, 0, nullptr);
    const COLORREF item4 = CellColor(4);
    EXPECT_EQ(canvas.At(150, 100),
              static_cast<uint32_t>(GetBValue(item4) | GetGValue(item4) << 8 | GetRValue(item4) << 16))
        << "item 4 starts at 100 - 40";
    EXPECT_EQ(canvas.At(150, 55), static_cast<uint32_t>(10 + 1) << 16 | 100 << 8 | 200);
}

TEST_F(ItemViewTest, DoubleClickAndRightButtonsReachOnlyItems)
{
    Send(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 50);
    m_view.SetItemCount(1);
    Send(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 50);
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{"double 2"});
}

} // namespace
