#include "base/core/Platform.h"

#include "plugins/Paint/options/ToolConfigWindow.h"

#include "plugins/Paint/options/ToolConfigBox.h"
#include "support/ClientPixels.h"
#include "support/OptionBoxFixtures.h"
#include "window/drawing/GuiText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using test::COptionBoxItem;

// A box whose hidden items a test chooses.
class COptionRowBox : public paint::CToolConfigWindow
{
public:
    std::set<const paint::CToolConfigItem*> hidden;

    bool IsItemShown(paint::CToolConfigItem* item) const override { return hidden.count(item) == 0; }
};

int OptionRowLabelWidth(const wchar_t* label)
{
    SIZE size{};
    GetGuiTextExtent(size, CString(label));
    return size.cx;
}

uint32_t OptionRowPixel(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

class ToolConfigWindowTest : public ::testing::Test
{
protected:
    static constexpr int kStripWidth = 500;

    void SetUp() override { ASSERT_TRUE(m_strip.Create(kStripWidth, 40)); }

    // The box over the whole strip, as tall as height.
    bool CreateBox(int height) { return m_box.Create(&m_strip.host, RECT{0, 0, kStripWidth, height}); }

    test::COptionBoxStrip m_strip;
    COptionRowBox m_box;
};

TEST_F(ToolConfigWindowTest, AddItemRefusesNullAndKeepsTheOrderOfAppending)
{
    COptionBoxItem first(10, 10, L""), second(20, 10, L"");
    EXPECT_FALSE(m_box.AddItem(nullptr));
    EXPECT_TRUE(m_box.AddItem(&second));
    EXPECT_TRUE(m_box.AddItem(&first));
    ASSERT_EQ(m_box.GetItemCount(), 2);
    EXPECT_EQ(m_box.GetItem(0), &second);
    EXPECT_EQ(m_box.GetItem(1), &first);
    EXPECT_EQ(m_box.GetItem(2), nullptr);
    EXPECT_EQ(m_box.GetItem(-1), nullptr);
}

TEST_F(ToolConfigWindowTest, CreationMakesEveryItemAcrossTheFullHeightLeftToRightAfterItsLabel)
{
    COptionBoxItem plain(30, 12, L""), labelled(40, 12, L"Draw Mode: "), last(25, 12, L"Operation:");
    m_box.AddItem(&plain);
    m_box.AddItem(&labelled);
    m_box.AddItem(&last);
    ASSERT_TRUE(CreateBox(36));
    EXPECT_EQ(m_box.GetHost(), &m_strip.host);

    const int secondLeft = 30 + paint::CToolConfigWindow::kItemGap + OptionRowLabelWidth(L"Draw Mode: ");
    const int thirdLeft =
        secondLeft + 40 + paint::CToolConfigWindow::kItemGap + OptionRowLabelWidth(L"Operation:");
    const struct
    {
        COptionBoxItem* item;
        RECT expected;
    } cases[] = {
        {&plain, {0, 0, 30, 36}},
        {&labelled, {secondLeft, 0, secondLeft + 40, 36}},
        {&last, {thirdLeft, 0, thirdLeft + 25, 36}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item->createCalls, 1);
        EXPECT_EQ(c.item->observer, &m_box);
        EXPECT_EQ(c.item->createdRect.left, c.expected.left);
        EXPECT_EQ(c.item->createdRect.right, c.expected.right);
        EXPECT_EQ(c.item->createdRect.top, c.expected.top);
        EXPECT_EQ(c.item->createdRect.bottom, c.expected.bottom);
        // Laid out afterwards at the same place, centred.
        const RECT placed = c.item->WindowRect();
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.top, 12);
    }
}

TEST_F(ToolConfigWindowTest, OneItemFailingItsCreationFailsTheBox)
{
    COptionBoxItem good(30, 12, L""), bad(30, 12, L"", true), after(30, 12, L"");
    m_box.AddItem(&good);
    m_box.AddItem(&bad);
    m_box.AddItem(&after);
    EXPECT_FALSE(CreateBox(30));
    EXPECT_EQ(m_box.GetHandle(), nullptr);
    EXPECT_EQ(bad.createCalls, 1);
    EXPECT_EQ(after.createCalls, 0);
    // The item made before the failure went with the box.
    EXPECT_FALSE(IsWindow(good.GetItemWindow()));
}

TEST_F(ToolConfigWindowTest, CreationWithoutAHostWindowFails)
{
    paint::CToolConfigBox unborn;
    EXPECT_FALSE(m_box.Create(&unborn, RECT{0, 0, 100, 30}));
    EXPECT_FALSE(m_box.Create(nullptr, RECT{0, 0, 100, 30}));
}

TEST_F(ToolConfigWindowTest, ItemsAreCentredVerticallyAndOneTallerThanTheStripStartsAtItsTop)
{
    const struct
    {
        int stripHeight;
        int itemHeight;
        int expectedTop;
    } cases[] = {
        {40, 20, 10},
        {41, 20, 10},
        {24, 24, 0},
        {20, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stripHeight * 100 + c.itemHeight);
        COptionRowBox box;
        COptionBoxItem item(30, c.itemHeight, L"Label: ");
        box.AddItem(&item);
        ASSERT_TRUE(box.Create(&m_strip.host, RECT{0, 0, 200, c.stripHeight}));
        const RECT placed = item.WindowRect();
        EXPECT_EQ(placed.top, c.expectedTop);
        EXPECT_EQ(placed.bottom - placed.top, c.itemHeight);
    }
}

TEST_F(ToolConfigWindowTest, AResizeCentresTheItemsAgain)
{
    COptionBoxItem item(30, 10, L"");
    m_box.AddItem(&item);
    ASSERT_TRUE(CreateBox(20));
    EXPECT_EQ(item.WindowRect().top, 5);
    m_box.MoveWindow(0, 0, kStripWidth, 50);
    EXPECT_EQ(item.WindowRect().top, 20);
}

TEST_F(ToolConfigWindowTest, AHiddenItemKeepsAZeroWidthWindowAndTheNextItemTakesItsPlace)
{
    COptionBoxItem first(30, 12, L""), hidden(40, 12, L"Hidden: "), third(25, 12, L"");
    m_box.AddItem(&first);
    m_box.AddItem(&hidden);
    m_box.AddItem(&third);
    m_box.hidden.insert(&hidden);
    ASSERT_TRUE(CreateBox(30));

    const int hiddenLeft = 30 + paint::CToolConfigWindow::kItemGap;
    EXPECT_EQ(hidden.createdRect.left, hiddenLeft);
    EXPECT_EQ(hidden.createdRect.right, hiddenLeft);
    ASSERT_TRUE(IsWindow(hidden.GetItemWindow()));
    EXPECT_EQ(hidden.WindowRect().left, hiddenLeft);
    EXPECT_EQ(hidden.WindowRect().right, hiddenLeft);
    EXPECT_EQ(third.WindowRect().left, hiddenLeft);

    // Shown again, it gets its label and width back and pushes the next one.
    m_box.hidden.clear();
    m_box.LayoutItems();
    const int shownLeft = hiddenLeft + OptionRowLabelWidth(L"Hidden: ");
    EXPECT_EQ(hidden.WindowRect().left, shownLeft);
    EXPECT_EQ(hidden.WindowRect().right, shownLeft + 40);
    EXPECT_EQ(third.WindowRect().left, shownLeft + 40 + paint::CToolConfigWindow::kItemGap);
}

TEST_F(ToolConfigWindowTest, TheBackgroundHasASeparatorInTheMiddleOfEachGapAndTheLabelsInWindowText)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const struct
    {
        bool flat;
        COLORREF secondLine;
    } cases[] = {
        {false, highlight},
        {true, face},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flat);
        m_strip.frame.flat = c.flat;
        COptionRowBox box;
        COptionBoxItem first(30, 10, L""), hidden(40, 10, L"Hidden: "), labelled(30, 10, L"WWWW");
        box.AddItem(&first);
        box.AddItem(&hidden);
        box.AddItem(&labelled);
        box.hidden.insert(&hidden);
        ASSERT_TRUE(box.Create(&m_strip.host, RECT{0, 0, 300, 30}));

        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(box.GetHandle()));
        // Between the first and the third item only: the hidden one adds no
        // separator of its own.
        const int gapLeft = 30;
        EXPECT_EQ(pixels.At(gapLeft + 3, 2), OptionRowPixel(face));
        EXPECT_EQ(pixels.At(gapLeft + 4, 2), OptionRowPixel(shadow));
        EXPECT_EQ(pixels.At(gapLeft + 4, 27), OptionRowPixel(shadow));
        EXPECT_EQ(pixels.At(gapLeft + 5, 2), OptionRowPixel(c.secondLine));
        EXPECT_EQ(pixels.At(gapLeft + 6, 2), OptionRowPixel(face));
        // Below and right of everything: plain face.
        EXPECT_EQ(pixels.At(250, 15), OptionRowPixel(face));

        const int labelLeft = gapLeft + paint::CToolConfigWindow::kItemGap;
        const int labelWidth = OptionRowLabelWidth(L"WWWW");
        int textPixels = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = labelLeft; x < labelLeft + labelWidth; ++x) {
                if (pixels.At(x, y) != OptionRowPixel(face))
                    ++textPixels;
            }
        }
        EXPECT_GT(textPixels, 0);
    }
}

} // namespace
