// The owner-drawn list box: the owner-draw and command notifications coming
// back to the object, the hit test (by rows for fixed-height items, item by
// item otherwise), hot, pressed and current items from mouse messages, a
// release outside, leaving the list, and the current item's rules.
#include "base/core/Platform.h"

#include "plugins/Paint/lists/OwnerDrawListBox.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace owner_draw_list_tests {

using Log = std::vector<std::string>;

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

constexpr int kItemHeight = 20;

class CRecordingListBox : public paint::COwnerDrawListBox
{
public:
    Log log;
    std::vector<UINT> commands;
    int drawn = 0;
    int refuseTo = -2;

    void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = kItemHeight; }
    void DrawItem(DRAWITEMSTRUCT* item) override { ++drawn; }
    void DeleteItem(DELETEITEMSTRUCT* item) override
    {
        log.push_back("delete " + std::to_string(item->itemID));
    }
    void OnCommandNotify(UINT code) override { commands.push_back(code); }
    bool CanChangeSelection(int oldIndex, int newIndex) override
    {
        log.push_back("may " + std::to_string(oldIndex) + ">" + std::to_string(newIndex));
        return newIndex != refuseTo;
    }
    bool OnSelectionChanged(int index) override
    {
        log.push_back("changed " + std::to_string(index));
        return true;
    }
};

// A 150 x 100 list: five rows of 20 pixels show at a time.
class OwnerDrawListBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 50, 50, 300, 200, nullptr, nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    bool CreateList(int items, DWORD extraStyle = 0)
    {
        if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                               LBS_NOINTEGRALHEIGHT | extraStyle,
                           RECT{0, 0, 150, 100}, m_parent, 7))
            return false;
        for (int i = 0; i < items; ++i)
            m_list.AddString((L"item " + std::to_wstring(i)).c_str());
        return m_list.GetCount() == items;
    }
    void Send(UINT message, int x, int y)
    {
        SendMessageW(m_list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y));
    }
    RECT ClientRect()
    {
        RECT client{};
        GetClientRect(m_list, &client);
        return client;
    }

    CTestWindow m_parent;
    CRecordingListBox m_list;
};

TEST_F(OwnerDrawListBox, CreationMakesItOwnerDrawnAndTheParentsNoticesComeBack)
{
    ASSERT_TRUE(CreateList(3));
    EXPECT_NE(m_list.GetStyle() & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(m_list.GetItemHeight(0), kItemHeight) << "the measuring came back to MeasureItem";
    UpdateWindow(m_list);
    EXPECT_EQ(m_list.drawn, 3);
    // The list box's own notices reach the object, not the parent.
    SendMessageW(m_parent, WM_COMMAND, MAKEWPARAM(7, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(m_list.GetHandle()));
    EXPECT_EQ(m_list.commands, std::vector<UINT>{LBN_DBLCLK});
}

TEST_F(OwnerDrawListBox, TheHitTestCountsRowsFromTheTopItemAndFindsNothingOutsideTheItems)
{
    ASSERT_TRUE(CreateList(12));
    const RECT client = ClientRect();
    const struct
    {
        int top;
        POINT point;
        int index;
    } cases[] = {
        {0, {5, 5}, 0},
        {0, {5, 45}, 2},
        {0, {client.right - 1, 99}, 4},
        {0, {5, 20}, 1},
        {5, {5, 5}, 5},
        {5, {5, 90}, 9},
        {0, {-5, 5}, -1},
        {0, {5, -5}, -1},
        {0, {5, -45}, -1},
        {0, {client.right, 5}, -1},
        {0, {5, client.bottom}, -1},
        {0, {400, 30}, -1},
    };
    for (const auto& test : cases) {
        m_list.SetTopIndex(test.top);
        ASSERT_EQ(m_list.GetTopIndex(), test.top);
        EXPECT_EQ(m_list.HitTest(test.point), test.index)
            << "top " << test.top << " at " << test.point.x << "," << test.point.y;
    }
}

TEST_F(OwnerDrawListBox, TheSpaceBelowTheLastItemHoldsNoItem)
{
    ASSERT_TRUE(CreateList(3));
    EXPECT_EQ(m_list.HitTest(POINT{5, 59}), 2);
    EXPECT_EQ(m_list.HitTest(POINT{5, 60}), -1);
    EXPECT_EQ(m_list.HitTest(POINT{5, 95}), -1);
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.HitTest(POINT{5, 5}), -1) << "no items";
}

TEST_F(OwnerDrawListBox, WithoutTheFixedOwnerDrawStyleItemsAreHitOneByOne)
{
    ASSERT_TRUE(CreateList(8));
    m_list.ModifyStyle(LBS_OWNERDRAWFIXED, 0);
    ASSERT_EQ(m_list.GetStyle() & LBS_OWNERDRAWFIXED, 0u);
    m_list.SetTopIndex(2);
    const struct
    {
        POINT point;
        int index;
    } cases[] = {{{5, 5}, 2}, {{5, 25}, 3}, {{5, 99}, 6}, {{5, -5}, -1}, {{400, 5}, -1}};
    for (const auto& test : cases)
        EXPECT_EQ(m_list.HitTest(test.point), test.index) << test.point.x << "," << test.point.y;
}

TEST_F(OwnerDrawListBox, SeveralColumnsAreHitOneByOne)
{
    ASSERT_TRUE(CreateList(12, LBS_MULTICOLUMN));
    m_list.SetColumnWidth(50);
    const struct
    {
        POINT point;
        int index;
    } cases[] = {
        {{5, 5}, 0}, {{5, 85}, 4}, {{55, 5}, 5}, {{110, 25}, 11}, {{110, 45}, -1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(m_list.HitTest(test.point), test.index) << test.point.x << "," << test.point.y;
}

TEST_F(OwnerDrawListBox, MovingMakesItemsHotAndLeavingTheListCoolsThem)
{
    ASSERT_TRUE(CreateList(3));
    Send(WM_MOUSEMOVE, 5, 25);
    EXPECT_EQ(m_list.GetHotItem(), 1);
    EXPECT_TRUE(m_list.IsTrackingMouseLeave());
    Send(WM_MOUSEMOVE, 5, 45);
    EXPECT_EQ(m_list.GetHotItem(), 2);
    Send(WM_MOUSEMOVE, 5, 80);
    EXPECT_EQ(m_list.GetHotItem(), -1) << "below the last item";
    Send(WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(m_list.GetHotItem(), 0);
    SendMessageW(m_list, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(m_list.GetHotItem(), -1);
    EXPECT_FALSE(m_list.IsTrackingMouseLeave());
    Send(WM_MOUSEMOVE, 5, 25);
    EXPECT_EQ(m_list.GetHotItem(), 1);
    EXPECT_TRUE(m_list.IsTrackingMouseLeave()) << "each entry asks for the leave notice again";
}

// Each case presses over one point and releases over another, starting with
// item 0 current.
TEST_F(OwnerDrawListBox, AReleaseOverAnItemMakesItCurrentAndAReleaseOutsideChangesNothing)
{
    ASSERT_TRUE(CreateList(4));
    const struct
    {
        const char* what;
        POINT press;
        POINT release;
        int pressed;
        int current;
    } cases[] = {
        {"a click on item 2", {5, 45}, {10, 50}, 2, 2},
        {"a press on item 1 released on item 3", {5, 25}, {5, 65}, 1, 3},
        {"a press on item 1 released outside the list", {5, 25}, {400, 25}, 1, 0},
        {"a press on item 1 released above the list", {5, 25}, {5, -30}, 1, 0},
        {"a press on item 1 released below the items", {5, 25}, {5, 90}, 1, 0},
        {"a press below the items released on item 2", {5, 90}, {5, 45}, -1, 2},
    };
    for (const auto& test : cases) {
        ASSERT_EQ(m_list.SelectItem(0), 1);
        Send(WM_LBUTTONDOWN, test.press.x, test.press.y);
        EXPECT_EQ(m_list.GetPressedItem(), test.pressed) << test.what;
        EXPECT_TRUE(m_list.HasCapture()) << test.what;
        Send(WM_LBUTTONUP, test.release.x, test.release.y);
        EXPECT_EQ(m_list.GetPressedItem(), -1) << test.what;
        EXPECT_EQ(m_list.GetCurrentItem(), test.current) << test.what;
        EXPECT_FALSE(m_list.HasCapture()) << test.what;
    }
}

TEST_F(OwnerDrawListBox, LosingTheCaptureCancelsThePressedItemWithoutAChoice)
{
    ASSERT_TRUE(CreateList(4));
    Send(WM_MOUSEMOVE, 5, 25);
    Send(WM_LBUTTONDOWN, 5, 25);
    ASSERT_EQ(m_list.GetPressedItem(), 1);
    SetCapture(m_parent);
    EXPECT_EQ(m_list.GetPressedItem(), -1);
    EXPECT_EQ(m_list.GetHotItem(), -1);
    Send(WM_LBUTTONUP, 5, 45);
    EXPECT_EQ(m_list.GetCurrentItem(), 2) << "a later release over an item still makes it current";
}

TEST_F(OwnerDrawListBox, SelectItemRefusesIndexesOutsideTheListAndRenotifiesTheCurrentItem)
{
    ASSERT_TRUE(CreateList(3));
    ASSERT_EQ(m_list.SelectItem(1), 1);
    m_list.log.clear();
    const struct
    {
        int index;
        int answer;
        int current;
        Log log;
    } cases[] = {
        {3, 0, 1, {}},
        {40, 0, 1, {}},
        {-2, 0, 1, {}},
        {1, 1, 1, {"may 1>1", "changed 1"}},
        {2, 1, 2, {"may 1>2", "changed 2"}},
        {-1, 1, -1, {"may 2>-1", "changed -1"}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(m_list.SelectItem(test.index), test.answer) << test.index;
        EXPECT_EQ(m_list.GetCurrentItem(), test.current) << test.index;
        EXPECT_EQ(m_list.log, test.log) << test.index;
        m_list.log.clear();
    }
    m_list.refuseTo = 0;
    EXPECT_EQ(m_list.SelectItem(0), 0);
    EXPECT_EQ(m_list.GetCurrentItem(), -1);
    EXPECT_EQ(m_list.log, Log{"may -1>0"});
}

TEST_F(OwnerDrawListBox, InvalidatingAnItemRepaintsOnlyItsRow)
{
    ASSERT_TRUE(CreateList(3));
    ValidateRect(m_list, nullptr);
    EXPECT_EQ(m_list.InvalidateItem(3), 0);
    EXPECT_EQ(m_list.InvalidateItem(-1), 0);
    EXPECT_FALSE(GetUpdateRect(m_list, nullptr, FALSE));
    EXPECT_EQ(m_list.InvalidateItem(1), 1);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(m_list, &update, FALSE));
    EXPECT_EQ(update.top, kItemHeight);
    EXPECT_EQ(update.bottom, 2 * kItemHeight);
}

TEST_F(OwnerDrawListBox, APressEndedElsewhereRepaintsThePressedRow)
{
    ASSERT_TRUE(CreateList(4));
    Send(WM_LBUTTONDOWN, 5, 25);
    ASSERT_EQ(m_list.GetPressedItem(), 1);
    ValidateRect(m_list, nullptr);
    Send(WM_LBUTTONUP, 400, 25);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(m_list, &update, FALSE));
    EXPECT_LE(update.top, kItemHeight);
    EXPECT_GE(update.bottom, 2 * kItemHeight);
    EXPECT_EQ(m_list.GetCurrentItem(), -1);
}

TEST_F(OwnerDrawListBox, DeletingAllItemsGoesFromTheLastAndTellsTheOwnerOfEach)
{
    ASSERT_TRUE(CreateList(0));
    EXPECT_EQ(m_list.DeleteAllItems(), 0);
    EXPECT_TRUE(m_list.log.empty()) << "nothing is deleted from an empty list";
    for (const wchar_t* text : {L"a", L"b", L"c"})
        m_list.AddString(text);
    EXPECT_EQ(m_list.DeleteAllItems(), 0) << "the last deletion leaves no item";
    EXPECT_EQ(m_list.log, (Log{"delete 2", "delete 1", "delete 0"}));
    EXPECT_EQ(m_list.GetCount(), 0);
}

} // namespace owner_draw_list_tests
