// The list box wrapper: item texts read into strings, the item nearest a
// point with its outside flag, selecting ranges both ways, and the messages
// whose arguments it packs (caret scroll flag, item height, tab stops).
#include "base/core/Platform.h"

#include "plugins/Paint/lists/ListBox.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace list_box_tests {

class ListBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 50, 50, 300, 200, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    bool CreateList(DWORD extraStyle = 0)
    {
        return m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | extraStyle, RECT{0, 0, 150, 100},
                             m_parent, 9);
    }

    CTestWindow m_parent;
    paint::CListBox m_list;
};

TEST_F(ListBox, CreatesASystemListBoxWithNoTitle)
{
    ASSERT_TRUE(CreateList());
    wchar_t name[32] = {};
    GetClassNameW(m_list, name, 32);
    EXPECT_EQ(lstrcmpiW(name, L"LISTBOX"), 0);
    EXPECT_EQ(GetWindowTextLengthW(m_list), 0);
    EXPECT_EQ(GetDlgCtrlID(m_list), 9);
    EXPECT_EQ(m_list.GetExStyle() & ~WS_EX_NOPARENTNOTIFY, 0u);
}

TEST_F(ListBox, TextsAreReadWholeAndAMissingItemGivesAnEmptyText)
{
    ASSERT_TRUE(CreateList());
    const std::wstring longText(300, L'x');
    ASSERT_EQ(m_list.AddString(L"alpha"), 0);
    ASSERT_EQ(m_list.AddString(L""), 1);
    ASSERT_EQ(m_list.AddString(longText.c_str()), 2);
    const struct
    {
        int index;
        int answer;
        std::wstring text;
    } cases[] = {{0, 5, L"alpha"}, {1, 0, L""}, {2, 300, longText}, {3, LB_ERR, L""}, {-1, LB_ERR, L""}};
    for (const auto& test : cases) {
        CString text(L"stale");
        EXPECT_EQ(m_list.GetText(test.index, text), test.answer) << test.index;
        EXPECT_EQ(std::wstring(text.GetText()), test.text) << test.index;
    }
}

TEST_F(ListBox, TheItemFromAPointSaysWhenThePointIsOutsideEveryItem)
{
    ASSERT_TRUE(CreateList());
    m_list.SetItemHeight(0, 20);
    for (const wchar_t* text : {L"a", L"b", L"c"})
        m_list.AddString(text);
    ASSERT_EQ(m_list.GetItemHeight(0), 20);
    bool outside = true;
    EXPECT_EQ(m_list.ItemFromPoint(POINT{5, 25}, outside), 1);
    EXPECT_FALSE(outside);
    EXPECT_EQ(m_list.ItemFromPoint(POINT{5, 90}, outside), 2);
    EXPECT_TRUE(outside) << "below the last item: the nearest, flagged";
}

TEST_F(ListBox, RangesAreSelectedAndDeselectedInBothOrders)
{
    ASSERT_TRUE(CreateList(LBS_EXTENDEDSEL));
    for (int i = 0; i < 6; ++i)
        m_list.AddString(std::to_wstring(i).c_str());
    EXPECT_NE(m_list.SelectItemRange(true, 1, 4), LB_ERR);
    EXPECT_EQ(m_list.GetSelCount(), 4);
    EXPECT_NE(m_list.SelectItemRange(false, 3, 4), LB_ERR);
    int items[6] = {};
    ASSERT_EQ(m_list.GetSelItems(6, items), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 2);
    EXPECT_GT(m_list.GetSel(1), 0);
    EXPECT_EQ(m_list.GetSel(4), 0);
}

TEST_F(ListBox, PackedArgumentsReachTheControl)
{
    ASSERT_TRUE(CreateList(LBS_USETABSTOPS | LBS_EXTENDEDSEL));
    for (int i = 0; i < 30; ++i)
        m_list.AddString(std::to_wstring(i).c_str());
    EXPECT_NE(m_list.SetItemHeight(0, 17), LB_ERR);
    EXPECT_EQ(m_list.GetItemHeight(0), 17);
    EXPECT_NE(m_list.SetCaretIndex(25, false), LB_ERR);
    EXPECT_EQ(m_list.GetCaretIndex(), 25);
    EXPECT_TRUE(m_list.SetTabStops());
    EXPECT_TRUE(m_list.SetTabStops(12));
    const int stops[] = {10, 30, 60};
    EXPECT_TRUE(m_list.SetTabStops(3, stops));
    EXPECT_NE(m_list.SetItemData(3, 0x1234), LB_ERR);
    EXPECT_EQ(m_list.GetItemData(3), 0x1234);
    EXPECT_EQ(m_list.FindStringExact(-1, L"12"), 12);
    EXPECT_EQ(m_list.InsertString(0, L"first"), 0);
    EXPECT_EQ(m_list.DeleteString(0), 30);
}

} // namespace list_box_tests
