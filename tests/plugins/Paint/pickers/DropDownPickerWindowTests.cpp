// The drop-down picker: the face opening its popup under itself (or above it,
// or shifted, near the edges of a two-monitor virtual screen), choosing and
// cancelling with posted mouse messages, deactivation, the face showing the
// selected item with its arrow, and a picker without items.
#include "base/core/Platform.h"

#include "PickerTestSupport.h"
#include "plugins/Paint/pickers/DropDownPicker.h"
#include "support/TestWindows.h"
#include "window/core/MonitorFunctions.h"
#include "window/core/TwoMonitors.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dropdown_picker_tests {

using namespace picker_test_support;
using Indexes = std::vector<int>;

// Item i: a white background and a content fill of its own colour.
COLORREF ItemColor(int index)
{
    return RGB(10 + 40 * index, 200, 30);
}

class CRecordingDropDown : public paint::CDropDownPicker
{
public:
    Indexes chosen;
    Indexes closed;
    Indexes backgrounds;

    void DrawItemBackground(HDC dc, int index, const RECT& rect) override
    {
        backgrounds.push_back(index);
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void DrawItem(HDC dc, int index, const RECT& rect) override
    {
        if (index < 0)
            return;
        CGdiObject<HBRUSH> brush(CreateSolidBrush(ItemColor(index)));
        FillRect(dc, &rect, brush);
    }
    bool GetItemToolTip(int index, CString& text) override
    {
        if (index < 0)
            return false;
        text = (L"Item " + std::to_wstring(index)).c_str();
        return true;
    }
    void OnItemSelected(int index) override { chosen.push_back(index); }
    void OnPopupClosed(int index) override
    {
        closed.push_back(index);
        CDropDownPicker::OnPopupClosed(index);
    }
};

// Cells of 40 x 20 content (56 x 20 with the arrow), five in a column.
constexpr int kCellWidth = 40 + paint::CDropDownPicker::kArrowWidth;
constexpr int kCellHeight = 20;
constexpr int kItems = 5;
// The face sits at (10, 10) in its owner's client area.
constexpr int kFaceLeft = 10;
constexpr int kFaceTop = 10;

class DropDownPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OverrideMonitorFunctions(&two_monitors::kTable);
        ASSERT_TRUE(m_owner.Create(L"owner", WS_POPUP, 100, 100, 200, 60, nullptr, nullptr, nullptr));
        ShowWindow(m_owner, SW_SHOWNA);
        m_picker.SetLayout(1);
        m_picker.SetItemsPerLine(1);
        m_picker.SetItemSize(SIZE{40, 20});
        m_picker.SetItemCount(kItems);
        m_picker.SelectItem(1);
        m_picker.chosen.clear();
        ASSERT_TRUE(m_picker.CreateEx(
            0, nullptr, L"", WS_CHILD | WS_VISIBLE,
            RECT{kFaceLeft, kFaceTop, kFaceLeft + kCellWidth, kFaceTop + kCellHeight}, &m_owner, 1, nullptr));
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_picker.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
        OverrideMonitorFunctions(nullptr);
    }

    HWND Face() { return m_picker.GetFace().GetHandle(); }
    HWND Popup() { return m_picker.GetPopup().GetHandle(); }
    // A press on the face; the release of that press then reaches the popup,
    // which holds the capture, at the same screen point.
    bool Open()
    {
        PostMouse(Face(), WM_LBUTTONDOWN, 5, 5);
        if (Popup() == nullptr)
            return false;
        POINT point{5, 5};
        MapWindowPoints(Face(), Popup(), &point, 1);
        PostMouse(Popup(), WM_LBUTTONUP, point.x, point.y);
        return Popup() != nullptr;
    }
    void MoveOwner(int x, int y)
    {
        SetWindowPos(m_owner, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CTestWindow m_owner;
    CRecordingDropDown m_picker;
};

TEST_F(DropDownPicker, TheValuesAreReadWithoutWindowsAndCellsAreSixteenPixelsWider)
{
    CRecordingDropDown picker;
    EXPECT_EQ(picker.GetItemCount(), 0);
    EXPECT_EQ(picker.GetSelectedItem(), -1);
    EXPECT_EQ(picker.GetFace().GetItemCount(), 1);
    EXPECT_EQ(picker.GetFace().GetSelection(), 0);
    picker.SetItemCount(7);
    picker.SetItemsPerLine(3);
    picker.SetItemsPerLine(-1);
    picker.SetLayout(0);
    picker.SetItemSize(SIZE{24, 18});
    EXPECT_EQ(picker.GetItemCount(), 7);
    EXPECT_EQ(picker.GetItemsPerLine(), 3) << "a negative count is ignored";
    EXPECT_EQ(picker.GetLayout(), 0);
    EXPECT_EQ(picker.GetFace().GetItemSize().cx, 40);
    EXPECT_EQ(picker.GetFace().GetItemSize().cy, 18);
    EXPECT_EQ(picker.GetPopup().GetItemSize().cx, 40);
    EXPECT_EQ(picker.GetFace().GetItemCount(), 1) << "the face keeps its one cell";
    EXPECT_EQ(picker.SelectItem(7), 0);
    EXPECT_EQ(picker.SelectItem(6), 1);
    EXPECT_EQ(picker.GetSelectedItem(), 6);
    EXPECT_EQ(picker.chosen, Indexes{6}) << "a selection in code is reported like a choice";
    EXPECT_FALSE(picker.IsPopupOpen());
}

TEST_F(DropDownPicker, PressingTheFaceOpensThePopupUnderItHoldingTheCapture)
{
    PostMouse(Face(), WM_LBUTTONDOWN, 5, 5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(m_picker.IsPopupOpen());
    EXPECT_EQ(GetCapture(), Popup());
    EXPECT_TRUE(IsWindowVisible(Popup()));
    EXPECT_NE(GetForegroundWindow(), Popup()) << "shown without activation";
    RECT placed{};
    GetWindowRect(Popup(), &placed);
    EXPECT_EQ(placed.left, 100 + kFaceLeft);
    EXPECT_EQ(placed.top, 100 + kFaceTop + kCellHeight);
    EXPECT_EQ(placed.right - placed.left, kCellWidth);
    EXPECT_EQ(placed.bottom - placed.top, kItems * kCellHeight);
    EXPECT_EQ(m_picker.GetPopup().GetOwner(), m_picker.GetHandle());
    EXPECT_EQ(SendMessageW(m_picker.GetPopup().GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), kItems);

    // The release of the opening press is not a click.
    PostMouse(Popup(), WM_LBUTTONUP, 5, -15);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(m_picker.IsPopupOpen());
    EXPECT_TRUE(m_picker.closed.empty());
    EXPECT_FALSE(m_picker.DropDown()) << "an open popup is not opened again";
}

// Each case opens the popup on item 1 selected, presses at one client point
// of the popup and releases at another.
TEST_F(DropDownPicker, OnlyAPressAndReleaseOnTheSameItemChoosesIt)
{
    const struct
    {
        const char* what;
        POINT press;
        POINT release;
        int selected;
        Indexes chosen;
        int closedWith;
    } cases[] = {
        {"a click on item 3", {28, 70}, {30, 75}, 3, {3}, 3},
        {"a click on the selected item", {28, 30}, {28, 30}, 1, {1}, 1},
        {"a drag from item 0 to item 4", {28, 5}, {28, 85}, 1, {}, -1},
        {"a click above and left of the popup", {-20, -20}, {-20, -20}, 1, {}, -1},
        {"a click far outside", {400, 600}, {401, 600}, 1, {}, -1},
        {"a press outside released on item 2", {400, 600}, {28, 50}, 1, {}, -1},
        {"a press on item 2 released outside", {28, 50}, {400, 50}, 1, {}, -1},
    };
    for (const auto& test : cases) {
        ASSERT_EQ(m_picker.SelectItem(1), 1);
        m_picker.chosen.clear();
        m_picker.closed.clear();
        ASSERT_TRUE(Open()) << test.what;
        PostMouse(Popup(), WM_LBUTTONDOWN, test.press.x, test.press.y);
        ASSERT_NE(Popup(), nullptr) << test.what << ": a press alone never closes";
        PostMouse(Popup(), WM_LBUTTONUP, test.release.x, test.release.y);
        EXPECT_EQ(Popup(), nullptr) << test.what;
        EXPECT_FALSE(m_picker.IsPopupOpen()) << test.what;
        EXPECT_EQ(m_picker.GetSelectedItem(), test.selected) << test.what;
        EXPECT_EQ(m_picker.chosen, test.chosen) << test.what;
        EXPECT_EQ(m_picker.closed, Indexes{test.closedWith}) << test.what;
        EXPECT_EQ(GetCapture(), nullptr) << test.what;
    }
}

TEST_F(DropDownPicker, LosingTheApplicationClosesWithoutAChoiceAndLosingTheFocusOnlyFreesTheCapture)
{
    ASSERT_TRUE(Open());
    SendMessageW(Popup(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_NE(Popup(), nullptr) << "the application becoming active changes nothing";
    SendMessageW(Popup(), WM_KILLFOCUS, 0, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_NE(GetCapture(), Popup());
    EXPECT_TRUE(m_picker.IsPopupOpen());

    SendMessageW(Popup(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(m_picker.IsPopupOpen());
    EXPECT_EQ(m_picker.closed, Indexes{-1});
    EXPECT_TRUE(m_picker.chosen.empty());
    EXPECT_EQ(m_picker.GetSelectedItem(), 1);
}

TEST_F(DropDownPicker, APickerWithoutItemsOpensNothing)
{
    CRecordingDropDown empty;
    ASSERT_TRUE(
        empty.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 35, 66, 55}, &m_owner, 2, nullptr));
    EXPECT_FALSE(empty.DropDown());
    PostMouse(empty.GetFace().GetHandle(), WM_LBUTTONDOWN, 5, 5);
    PostMouse(empty.GetFace().GetHandle(), WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(empty.IsPopupOpen());
    EXPECT_EQ(empty.GetPopup().GetHandle(), nullptr);
    EXPECT_TRUE(empty.closed.empty());
    EXPECT_TRUE(empty.chosen.empty());
}

// The virtual screen runs from x -1280 (the left monitor) to 1920 and from
// y 0 to 1080; the popup is 56 x 100 and the face 20 high.
TEST_F(DropDownPicker, ThePopupStaysOnTheVirtualScreenAndOpensAboveTheFaceAtTheBottom)
{
    const struct
    {
        const char* what;
        POINT owner;
        POINT placed;
    } cases[] = {
        {"room below", {100, 100}, {110, 130}},
        {"across the two monitors' border", {-40, 100}, {-30, 130}},
        {"past the right edge", {1880, 100}, {1920 - 56, 130}},
        {"past the left edge", {-1300, 100}, {-1280, 130}},
        {"past the bottom", {100, 1000}, {110, 1010 - 100}},
        {"at the bottom-right corner", {1900, 1030}, {1920 - 56, 1040 - 100}},
        {"at the bottom-left corner", {-1295, 1030}, {-1280, 1040 - 100}},
        {"ending exactly at the bottom", {100, 950}, {110, 980}},
    };
    for (const auto& test : cases) {
        MoveOwner(test.owner.x, test.owner.y);
        ASSERT_TRUE(m_picker.DropDown()) << test.what;
        RECT placed{};
        GetWindowRect(Popup(), &placed);
        EXPECT_EQ(placed.left, test.placed.x) << test.what;
        EXPECT_EQ(placed.top, test.placed.y) << test.what;
        EXPECT_EQ(placed.right - placed.left, kCellWidth) << test.what;
        EXPECT_EQ(placed.bottom - placed.top, kItems * kCellHeight) << test.what;
        const RECT& recorded = m_picker.GetPopup().GetPopupRect();
        EXPECT_EQ(recorded.left, placed.left) << test.what;
        EXPECT_EQ(recorded.top, placed.top) << test.what;
        SendMessageW(Popup(), WM_ACTIVATEAPP, FALSE, 0);
        ASSERT_EQ(Popup(), nullptr) << test.what;
    }
}

// The face drawn as its window paints it, into a surface of its size.
class DropDownFace : public DropDownPicker
{
protected:
    // Colour of the face's pixel at (x, y).
    std::vector<uint32_t> PaintFace(const std::vector<POINT>& points)
    {
        CDibCanvas canvas(kCellWidth, kCellHeight);
        EXPECT_TRUE(canvas.IsValid());
        canvas.Fill(RGB(255, 0, 255));
        m_picker.GetFace().OnPaint(canvas.GetDC());
        std::vector<uint32_t> colors;
        for (const POINT& point : points)
            colors.push_back(canvas.At(point.x, point.y));
        return colors;
    }
};

TEST_F(DropDownFace, TheFaceShowsTheSelectedItemBesideABlackArrow)
{
    const uint32_t white = 0xFFFFFF;
    const uint32_t black = 0x000000;
    // The arrow part is x 40 to 55; the triangle's rows 7, 5, 3 and 1 pixels
    // wide start at (44, 8).
    const struct
    {
        POINT point;
        bool item;
        uint32_t color;
    } pixels[] = {
        {{0, 0}, true, 0},        {{39, 19}, true, 0},      {{40, 0}, false, white},
        {{44, 8}, false, black},  {{50, 8}, false, black},  {{43, 8}, false, white},
        {{51, 8}, false, white},  {{45, 9}, false, black},  {{44, 9}, false, white},
        {{47, 11}, false, black}, {{46, 11}, false, white}, {{48, 11}, false, white},
        {{47, 12}, false, white}, {{47, 7}, false, white},  {{55, 19}, false, white},
    };
    for (int selected : {3, 0, 4}) {
        ASSERT_EQ(m_picker.SelectItem(selected), 1);
        std::vector<POINT> points;
        for (const auto& pixel : pixels)
            points.push_back(pixel.point);
        m_picker.backgrounds.clear();
        const std::vector<uint32_t> colors = PaintFace(points);
        EXPECT_EQ(m_picker.backgrounds, Indexes{selected}) << "the background of the selected item";
        for (size_t i = 0; i < points.size(); ++i) {
            const uint32_t expected = pixels[i].item ? Rgb(ItemColor(selected)) : pixels[i].color;
            EXPECT_EQ(colors[i], expected)
                << "item " << selected << " at " << points[i].x << "," << points[i].y;
        }
    }
}

TEST_F(DropDownFace, AChoiceInThePopupIsWhatTheFaceShowsAndTellsAsItsTip)
{
    ASSERT_TRUE(Open());
    PostMouse(Popup(), WM_LBUTTONDOWN, 28, 50);
    // Sent rather than posted, so no paint is handled before the check.
    ValidateRect(Face(), nullptr);
    SendMessageW(Popup(), WM_LBUTTONUP, 0, At(28, 50));
    ASSERT_EQ(m_picker.GetSelectedItem(), 2);
    EXPECT_TRUE(GetUpdateRect(Face(), nullptr, FALSE)) << "the face is repainted";
    EXPECT_EQ(PaintFace({POINT{5, 5}}), std::vector<uint32_t>{Rgb(ItemColor(2))});
    CString tip;
    ASSERT_TRUE(m_picker.GetFace().GetItemToolTip(0, tip));
    EXPECT_STREQ(tip, L"Item 2");
}

TEST_F(DropDownFace, EveryPopupCellShowsItsOwnItemOverItsBackground)
{
    CDibCanvas canvas(kCellWidth, kItems * kCellHeight);
    ASSERT_TRUE(canvas.IsValid());
    canvas.Fill(RGB(255, 0, 255));
    m_picker.GetPopup().OnPaint(canvas.GetDC());
    EXPECT_EQ(m_picker.backgrounds, (Indexes{0, 1, 2, 3, 4}));
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(canvas.At(0, i * kCellHeight), Rgb(ItemColor(i))) << i;
        EXPECT_EQ(canvas.At(kCellWidth - 1, i * kCellHeight + kCellHeight - 1), Rgb(ItemColor(i)))
            << "the popup cell spans the arrow part too";
    }
    CString tip;
    ASSERT_TRUE(m_picker.GetPopup().GetItemToolTip(4, tip));
    EXPECT_STREQ(tip, L"Item 4");
}

TEST_F(DropDownPicker, DestroyingThePickerWindowClosesItsOpenPopup)
{
    ASSERT_TRUE(Open());
    const HWND popup = Popup();
    m_picker.DestroyWindow();
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(m_picker.closed, Indexes{-1});
    EXPECT_FALSE(m_picker.IsPopupOpen());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DropDownPicker, ThePickerObjectTakesAnOpenPopupWithIt)
{
    HWND popup = nullptr;
    {
        CRecordingDropDown picker;
        picker.SetItemSize(SIZE{10, 10});
        picker.SetItemCount(2);
        ASSERT_TRUE(picker.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 35, 36, 45}, &m_owner, 3,
                                    nullptr));
        ASSERT_TRUE(picker.DropDown());
        popup = picker.GetPopup().GetHandle();
        ASSERT_TRUE(IsWindow(popup));
    }
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_NE(GetCapture(), popup);
}

} // namespace dropdown_picker_tests
