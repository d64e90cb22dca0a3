// The item picker: geometry in both orientations, the hit test with its
// gaps, selection rules (a stale selection after shrinking included),
// clicks through the event model, per-cell painting and the tip text limit.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/ItemPicker.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CTestPicker : public CItemPicker
{
public:
    std::vector<std::string> log;
    std::wstring tip;
    std::vector<int> drawn;

    ~CTestPicker() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool CreateIn(HWND parent, int width, int height)
    {
        return CreateEx(0, nullptr, L"picker", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, nullptr,
                        nullptr);
    }
    void OnSelectionChanged(int index) override { log.push_back("changed " + std::to_string(index)); }
    bool GetItemToolTip(int index, CString& text) override
    {
        if (tip.empty())
            return false;
        text = tip.c_str();
        return true;
    }
    void DrawItem(HDC dc, int index, const RECT& rect) override { drawn.push_back(index); }
};

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

class ItemPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_picker.CreateIn(m_parent, 300, 300));
        // Hidden windows collect no update regions.
        ShowWindow(m_parent, SW_SHOWNA);
        // 65 items, 8 per line, cells 20 x 20 with 2-pixel gaps and margins of 5.
        m_picker.SetItemCount(65);
        m_picker.SetItemsPerLine(8);
        m_picker.SetItemSize(SIZE{20, 20});
        m_picker.SetItemSpacing(SIZE{2, 2});
        m_picker.SetMargins(RECT{5, 5, 5, 5});
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_picker.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    bool HasUpdate() { return GetUpdateRect(m_picker, nullptr, FALSE) != FALSE; }

    CTestWindow m_parent;
    CTestPicker m_picker;
};

struct CellCase
{
    int orientation;
    int index;
    RECT cell;
    int contentWidth;
    int contentHeight;
};

TEST_F(ItemPicker, LaysCellsOutInRowsOrColumns)
{
    const CellCase cases[] = {
        {1, 64, {5, 181, 25, 201}, 186, 208},
        {1, 9, {27, 27, 47, 47}, 186, 208},
        {0, 64, {181, 5, 201, 25}, 208, 186},
        {0, 9, {27, 27, 47, 47}, 208, 186},
    };
    for (const CellCase& test : cases) {
        m_picker.SetOrientation(test.orientation);
        RECT cell{};
        ASSERT_TRUE(m_picker.GetItemRect(test.index, &cell));
        EXPECT_TRUE(EqualRect(&cell, &test.cell)) << test.orientation << " " << test.index;
        EXPECT_EQ(m_picker.GetContentWidth(), test.contentWidth);
        EXPECT_EQ(m_picker.GetContentHeight(), test.contentHeight);
    }
    RECT cell{};
    EXPECT_FALSE(m_picker.GetItemRect(65, &cell));
    EXPECT_FALSE(m_picker.GetItemRect(-1, &cell));
}

TEST_F(ItemPicker, AnEmptyPickerReportsOnlyItsMargins)
{
    m_picker.SetItemCount(0);
    EXPECT_EQ(m_picker.GetContentHeight(), 10);
    EXPECT_EQ(m_picker.GetContentWidth(), 8 * 22 + 10);
}

TEST_F(ItemPicker, HitTestCountsTheEdgePixelAndMissesGapsAndTheEnd)
{
    const struct
    {
        POINT point;
        int index;
    } cases[] = {
        {{5, 5}, 0},           {{25, 5}, 0},    // an offset equal to the width is still the cell
        {{26, 5}, -1},                          // the gap
        {{27, 5}, 1},          {{4, 5}, -1},    // the margin
        {{5, 181}, 64},        {{27, 181}, -1}, // past the last item
        {{5 + 8 * 22, 5}, -1},                  // past the end of a line
        {{299, 299}, -1},      {{-3, 10}, -1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(m_picker.HitTest(test.point), test.index) << test.point.x << "," << test.point.y;
}

TEST_F(ItemPicker, ZeroItemsPerLineIsLaidOutAsOne)
{
    m_picker.SetItemsPerLine(0);
    EXPECT_EQ(m_picker.GetItemsPerLine(), 0);
    RECT cell{};
    ASSERT_TRUE(m_picker.GetItemRect(2, &cell));
    EXPECT_EQ(cell.left, 5);
    EXPECT_EQ(cell.top, 5 + 2 * 22);
    EXPECT_EQ(m_picker.HitTest(POINT{6, 5 + 2 * 22}), 2);
    EXPECT_EQ(m_picker.GetContentWidth(), 22 + 10);
    EXPECT_EQ(m_picker.GetContentHeight(), 65 * 22 + 10);
    UpdateWindow(m_picker);
}

TEST_F(ItemPicker, ASelectionBeyondAShrunkCountIsNoSelection)
{
    ASSERT_EQ(m_picker.SelectItem(40), 1);
    m_picker.SetItemCount(10);
    EXPECT_EQ(m_picker.GetSelection(), -1);
    EXPECT_EQ(m_picker.SelectItem(40), 0);
    EXPECT_EQ(m_picker.SelectItem(3), 1);
    EXPECT_EQ(m_picker.GetSelection(), 3);
}

TEST_F(ItemPicker, SelectingTheSelectedItemNotifiesAgainButRepaintsNothing)
{
    ASSERT_EQ(m_picker.SelectItem(2), 1);
    ValidateRect(m_picker, nullptr);
    ASSERT_EQ(m_picker.SelectItem(2), 1);
    EXPECT_FALSE(HasUpdate());
    EXPECT_EQ(m_picker.SelectItem(-1), 1);
    EXPECT_EQ(m_picker.GetSelection(), -1);
    EXPECT_TRUE(HasUpdate());
    EXPECT_EQ(m_picker.log, (std::vector<std::string>{"changed 2", "changed 2", "changed -1"}));
}

TEST_F(ItemPicker, ReleasingOverAnotherItemClicksThatItem)
{
    SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(6, 6));
    EXPECT_EQ(m_picker.GetPressedItem(), 0);
    SendMessageW(m_picker, WM_LBUTTONUP, 0, At(28, 6));
    EXPECT_EQ(m_picker.GetSelection(), 1);
    EXPECT_EQ(m_picker.GetPressedItem(), -1);
}

TEST_F(ItemPicker, PaintingDrawsEveryCellOnce)
{
    m_picker.SetItemCount(12);
    InvalidateRect(m_picker, nullptr, TRUE);
    UpdateWindow(m_picker);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(i);
    EXPECT_EQ(m_picker.drawn, expected);
}

TEST_F(ItemPicker, TipsLongerThanTheBufferAreCut)
{
    ASSERT_NE(m_picker.GetToolTipWindow(), nullptr);
    EXPECT_EQ(m_picker.RefreshToolTips(), 1);
    EXPECT_EQ(SendMessageW(m_picker.GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 65);
    const struct
    {
        size_t length;
        size_t shown;
    } cases[] = {{79, 79}, {80, 79}, {200, 79}, {1, 1}};
    for (const auto& test : cases) {
        m_picker.tip.assign(test.length, L'a');
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = m_picker.GetToolTipWindow();
        info.hdr.idFrom = 3;
        info.hdr.code = TTN_GETDISPINFOW;
        EXPECT_EQ(SendMessageW(m_picker, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
        EXPECT_EQ(wcslen(info.szText), test.shown);
    }
}

TEST_F(ItemPicker, SettersIgnoreValuesTheyCannotUse)
{
    m_picker.SetItemCount(-1);
    EXPECT_EQ(m_picker.GetItemCount(), 65);
    m_picker.SetItemsPerLine(-2);
    EXPECT_EQ(m_picker.GetItemsPerLine(), 8);
    m_picker.SetItemSize(SIZE{0, 30});
    EXPECT_EQ(m_picker.GetItemSize().cx, 20);
    EXPECT_EQ(m_picker.InvalidateItem(65), 0);
    EXPECT_EQ(m_picker.InvalidateItem(64), 1);
}

} // namespace
