// The popup picker on its own: the callback hearing every close, the
// auto-delete popup ending with its window (and a failed Show leaving it to
// its caller), the capture taken back before each message, the release of
// the opening click, and the raised frame around the cells.
#include "base/core/Platform.h"

#include "PickerTestSupport.h"
#include "plugins/Paint/pickers/PopupPicker.h"
#include "plugins/Paint/pickers/PopupPickerCallback.h"
#include "support/TestWindows.h"
#include "window/core/MonitorFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace popup_picker_tests {

using namespace picker_test_support;

class CRecordingCallback : public paint::CPopupPickerCallback
{
public:
    std::vector<int> closed;
    void OnPopupClosed(int index) override { closed.push_back(index); }
};

// Counts its destructions; three cells of 20 x 20 in a row.
class CCountedPopup : public paint::CPopupPicker
{
public:
    static inline int s_destroyed = 0;

    explicit CCountedPopup(bool autoDelete, int items = 3) : CPopupPicker(autoDelete)
    {
        SetOrientation(1);
        SetItemsPerLine(3);
        SetItemSize(SIZE{20, 20});
        SetItemCount(items);
    }
    ~CCountedPopup() override { ++s_destroyed; }
};

class PopupPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCountedPopup::s_destroyed = 0;
        ASSERT_TRUE(m_owner.Create(L"owner", WS_POPUP, 100, 100, 200, 40, nullptr, nullptr, nullptr));
        ShowWindow(m_owner, SW_SHOWNA);
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }

    CTestWindow m_owner;
    CRecordingCallback m_callback;
};

TEST_F(PopupPicker, AnAutoDeletePopupEndsWithItsWindowAfterTellingTheCallback)
{
    auto* popup = new CCountedPopup(true);
    popup->SetCallback(&m_callback);
    ASSERT_EQ(popup->Show(120, 140, m_owner, 0), 1);
    const HWND window = popup->GetHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP, 0);
    PostMouse(window, WM_LBUTTONDOWN, 30, 10);
    PostMouse(window, WM_LBUTTONUP, 30, 10);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CCountedPopup::s_destroyed, 1);
    EXPECT_EQ(m_callback.closed, std::vector<int>{1});
}

TEST_F(PopupPicker, AShowWithNothingToShowCreatesNothingAndLeavesTheObjectToItsCaller)
{
    auto owned = std::make_unique<CCountedPopup>(true, 0);
    EXPECT_EQ(owned->Show(120, 140, m_owner, 0), 0);
    EXPECT_EQ(owned->GetHandle(), nullptr);
    EXPECT_EQ(CCountedPopup::s_destroyed, 0);
    owned.reset();
    EXPECT_EQ(CCountedPopup::s_destroyed, 1);
}

TEST_F(PopupPicker, AKeptPopupOpensAgainAfterAClose)
{
    CCountedPopup popup(false);
    popup.SetCallback(&m_callback);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(popup.Show(120, 140, m_owner, WS_VISIBLE), 1) << round;
        EXPECT_EQ(popup.Show(120, 140, m_owner, 0), 0) << "already open";
        const HWND window = popup.GetHandle();
        EXPECT_EQ(GetCapture(), window);
        popup.Close(-1);
        EXPECT_EQ(popup.GetHandle(), nullptr);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_NE(GetCapture(), window);
    }
    EXPECT_EQ(m_callback.closed, (std::vector<int>{-1, -1}));
    EXPECT_EQ(CCountedPopup::s_destroyed, 0);
}

TEST_F(PopupPicker, AReleaseWithoutAPressInThePopupIsIgnored)
{
    CCountedPopup popup(false);
    popup.SetCallback(&m_callback);
    ASSERT_EQ(popup.Show(120, 140, m_owner, 0), 1);
    PostMouse(popup.GetHandle(), WM_LBUTTONUP, 30, 10);
    ASSERT_NE(popup.GetHandle(), nullptr);
    EXPECT_TRUE(m_callback.closed.empty());
    EXPECT_EQ(popup.GetSelection(), -1);

    PostMouse(popup.GetHandle(), WM_LBUTTONDOWN, 50, 10);
    EXPECT_TRUE(popup.IsPressedInside());
    EXPECT_EQ(popup.GetPressedItem(), 2);
    PostMouse(popup.GetHandle(), WM_LBUTTONUP, 50, 10);
    EXPECT_EQ(popup.GetHandle(), nullptr);
    EXPECT_FALSE(popup.IsPressedInside());
    EXPECT_EQ(popup.GetSelection(), 2);
    EXPECT_EQ(m_callback.closed, std::vector<int>{2});
}

// An item the picker may not select: the click changes nothing and the
// popup stays up for another choice.
class CRefusingPopup : public CCountedPopup
{
public:
    using CCountedPopup::CCountedPopup;
    bool CanSelectItem(int index) override { return index != 0; }
};

TEST_F(PopupPicker, AClickOnAnItemThatCannotBeSelectedKeepsThePopupOpen)
{
    CRefusingPopup popup(false);
    popup.SetCallback(&m_callback);
    ASSERT_EQ(popup.Show(120, 140, m_owner, 0), 1);
    PostMouse(popup.GetHandle(), WM_LBUTTONDOWN, 5, 5);
    PostMouse(popup.GetHandle(), WM_LBUTTONUP, 5, 5);
    ASSERT_NE(popup.GetHandle(), nullptr);
    EXPECT_EQ(popup.GetSelection(), -1);
    EXPECT_TRUE(m_callback.closed.empty());
    PostMouse(popup.GetHandle(), WM_LBUTTONDOWN, 25, 5);
    PostMouse(popup.GetHandle(), WM_LBUTTONUP, 25, 5);
    EXPECT_EQ(popup.GetHandle(), nullptr);
    EXPECT_EQ(m_callback.closed, std::vector<int>{1});
}

TEST_F(PopupPicker, PreTranslationTakesTheCaptureBackAndHandlesOnlyItsOwnMessages)
{
    CCountedPopup popup(false);
    ASSERT_EQ(popup.Show(120, 140, m_owner, 0), 1);
    SetCapture(m_owner);
    MSG other{m_owner, WM_MOUSEMOVE, 0, At(1, 1), 0, {}};
    EXPECT_FALSE(popup.PreTranslateMessage(&other));
    EXPECT_EQ(GetCapture(), popup.GetHandle());
    SetCapture(m_owner);
    MSG own{popup.GetHandle(), WM_MOUSEMOVE, 0, At(25, 5), 0, {}};
    EXPECT_TRUE(popup.PreTranslateMessage(&own));
    EXPECT_EQ(GetCapture(), popup.GetHandle());
    EXPECT_EQ(popup.GetHotItem(), 1) << "dispatched at once";
}

TEST_F(PopupPicker, TheBackgroundIsARaisedFrameOfButtonFaceAroundTheCells)
{
    CCountedPopup popup(false);
    popup.SetMargins(RECT{4, 4, 4, 4});
    popup.SetItemSpacing(SIZE{2, 0});
    ASSERT_EQ(popup.Show(120, 140, m_owner, 0), 1);
    RECT client{};
    GetClientRect(popup.GetHandle(), &client);
    ASSERT_EQ(client.right, 4 + 3 * 22 + 4);
    ASSERT_EQ(client.bottom, 4 + 20 + 4);
    CDibCanvas canvas(client.right, client.bottom);
    ASSERT_TRUE(canvas.IsValid());
    const COLORREF untouched = RGB(255, 0, 255);
    canvas.Fill(untouched);
    ASSERT_TRUE(popup.OnEraseBackground(canvas.GetDC()));
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    EXPECT_EQ(canvas.At(0, 0), Rgb(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(canvas.At(1, 1), Rgb(GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_EQ(canvas.At(right, bottom), Rgb(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(canvas.At(right - 1, bottom - 1), Rgb(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(canvas.At(3, 3), Rgb(GetSysColor(COLOR_BTNFACE))) << "inside the frame, in the margin";
    EXPECT_EQ(canvas.At(4 + 20, 10), Rgb(GetSysColor(COLOR_BTNFACE))) << "the spacing between cells";
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_EQ(canvas.At(4 + cell * 22, 4), Rgb(untouched)) << "cell " << cell << " is left out";
        EXPECT_EQ(canvas.At(4 + cell * 22 + 19, 23), Rgb(untouched)) << "cell " << cell << " is left out";
    }
}

} // namespace popup_picker_tests
