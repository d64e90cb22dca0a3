#include "base/core/Platform.h"

#include "plugins/Paint/options/EditConfigItem.h"

#include "base/core/HandleOwner.h"
#include "support/TestWindows.h"
#include "window/controls/Edit.h"
#include "window/drawing/GuiText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <ostream>
#include <vector>

namespace edit_config_item_window_tests {

using CEditItemKeyTable = CHandleOwner<NullHandleTraits<HACCEL, &::DestroyAcceleratorTable>>;

// The command a tool's shortcut letter would send the paint frame.
constexpr WORD kSwitchToolCommand = 41007;
constexpr WORD kShortcutKey = 'B';

CString EditItemText(const paint::CEditConfigItem& item)
{
    CString text;
    item.GetText(text);
    return text;
}

CString WindowTextOf(HWND window)
{
    CString text;
    CWindow::GetWindowTextOf(window, text);
    return text;
}

class EditConfigItemWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The stand-in frame: it records the commands its accelerators send.
        m_frame.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message != WM_COMMAND)
                return false;
            m_commands.push_back(LOWORD(wParam));
            result = 0;
            return true;
        };
        ASSERT_TRUE(m_frame.CreateHidden(nullptr, WS_CLIPCHILDREN));
        ACCEL shortcut{FVIRTKEY, kShortcutKey, kSwitchToolCommand};
        m_keys.Attach(CreateAcceleratorTableW(&shortcut, 1));
        ASSERT_TRUE(static_cast<bool>(m_keys));
    }
    void TearDown() override { DrainThreadQueue(); }

    // A key press posted to window as the system would queue it, then the
    // queue run the way the paint frame's loop runs it: the windows from the
    // target up to the frame may take a message first, then the frame's
    // accelerators, then translation (which makes the character) and
    // dispatch.
    void TypeKeyThroughFrameLoop(HWND window, WORD key)
    {
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(window, WM_KEYDOWN, key, scan | 1);
        PostMessageW(window, WM_KEYUP, key, scan | 1 | 0xC0000000);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (WalkPreTranslateTree(m_frame, &message))
                continue;
            if (TranslateAcceleratorW(m_frame, m_keys, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    static RECT ItemRect(const paint::CEditConfigItem& item)
    {
        return RECT{10, 5, 10 + item.GetItemWidth(), 5 + item.GetItemHeight()};
    }

    CTestWindow m_frame;
    CEditItemKeyTable m_keys;
    std::vector<WORD> m_commands;
};

TEST_F(EditConfigItemWindow, TheEditFillsTheItemAndShowsTheTextKeptBefore)
{
    paint::CEditConfigItem item;
    item.Configure(L"Tolerance: ", 40, false, 0, 100);
    item.SetText(L"25");
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    const HWND edit = item.GetEditWindow();
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(static_cast<LONG_PTR>(paint::CEditConfigItem::kEditId), GetWindowLongPtrW(edit, GWLP_ID));
    RECT client{};
    GetClientRect(item.GetItemWindow(), &client);
    RECT editRect{};
    GetWindowRect(edit, &editRect);
    MapWindowPoints(nullptr, item.GetItemWindow(), reinterpret_cast<POINT*>(&editRect), 2);
    EXPECT_EQ(client.left, editRect.left);
    EXPECT_EQ(client.top, editRect.top);
    EXPECT_EQ(client.right, editRect.right);
    EXPECT_EQ(client.bottom, editRect.bottom);
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetDefaultGuiFont()), SendMessageW(edit, WM_GETFONT, 0, 0));
    EXPECT_STREQ(L"25", WindowTextOf(edit).GetText());
    EXPECT_EQ(nullptr, item.GetSpinWindow());
    item.DestroyWindow();
}

TEST_F(EditConfigItemWindow, TextGoesToTheEditWhileItExistsAndStaysWhenItGoes)
{
    paint::CEditConfigItem item;
    item.Configure(L"", 0, false, 0, 0);
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    item.SetText(L"7");
    EXPECT_STREQ(L"7", WindowTextOf(item.GetEditWindow()).GetText());
    SetWindowTextW(item.GetEditWindow(), L"42");
    EXPECT_STREQ(L"42", EditItemText(item).GetText());

    // The option box saves its settings and is shown again after its window
    // went: what was typed last must still be the value.
    item.DestroyWindow();
    EXPECT_EQ(nullptr, item.GetEditWindow());
    EXPECT_STREQ(L"42", EditItemText(item).GetText());
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    EXPECT_STREQ(L"42", WindowTextOf(item.GetEditWindow()).GetText());
    item.DestroyWindow();
}

TEST_F(EditConfigItemWindow, TheSpinControlIsTheEditsBuddyWithTheConfiguredRange)
{
    paint::CEditConfigItem item;
    item.Configure(L"Size: ", 50, true, 1, 300);
    item.SetText(L"5");
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    const HWND spin = item.GetSpinWindow();
    ASSERT_NE(nullptr, spin);
    EXPECT_EQ(reinterpret_cast<LRESULT>(item.GetEditWindow()), SendMessageW(spin, UDM_GETBUDDY, 0, 0));
    int low = 0;
    int high = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(1, low);
    EXPECT_EQ(300, high);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(spin, GWL_STYLE));
    EXPECT_EQ(static_cast<DWORD>(UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_HOTTRACK),
              style & (UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_HOTTRACK));
    EXPECT_STREQ(L"5", EditItemText(item).GetText());

    // After a size change the arrows sit where they sat before, relative to
    // the item's (and so the edit's) new right edge.
    auto spinOffset = [&] {
        RECT spinRect{};
        GetWindowRect(spin, &spinRect);
        RECT itemRect{};
        GetWindowRect(item.GetItemWindow(), &itemRect);
        return itemRect.right - spinRect.right;
    };
    const int offset = spinOffset();
    EXPECT_LE(0, offset);
    EXPECT_GT(8, offset);
    MoveWindow(item.GetItemWindow(), 10, 5, 90, item.GetItemHeight(), FALSE);
    EXPECT_EQ(offset, spinOffset());
    item.DestroyWindow();
}

TEST_F(EditConfigItemWindow, LettersAreTakenLikeDigits)
{
    paint::CEditConfigItem item;
    item.Configure(L"", 60, true, 0, 10);
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    EXPECT_EQ(0, GetWindowLongW(item.GetEditWindow(), GWL_STYLE) & ES_NUMBER);
    for (wchar_t typed : {L'1', L'x', L'2'})
        SendMessageW(item.GetEditWindow(), WM_CHAR, typed, 1);
    EXPECT_STREQ(L"1x2", EditItemText(item).GetText());
    item.DestroyWindow();
}

TEST_F(EditConfigItemWindow, AShortcutLetterTypedIntoTheFieldStaysThere)
{
    paint::CEditConfigItem item;
    item.Configure(L"", 60, false, 0, 0);
    ASSERT_TRUE(item.CreateIn(m_frame, ItemRect(item), nullptr));
    TypeKeyThroughFrameLoop(item.GetEditWindow(), kShortcutKey);
    EXPECT_STREQ(L"b", EditItemText(item).GetText());
    EXPECT_TRUE(m_commands.empty());
    item.DestroyWindow();
}

TEST_F(EditConfigItemWindow, TheSameLetterOutsideAFieldSwitchesTools)
{
    // The loop above does reach the accelerators: a plain edit in the frame
    // loses the letter to them.
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 60, 20}, m_frame, 13));
    TypeKeyThroughFrameLoop(plain, kShortcutKey);
    EXPECT_STREQ(L"", WindowTextOf(plain).GetText());
    ASSERT_EQ(1u, m_commands.size());
    EXPECT_EQ(kSwitchToolCommand, m_commands[0]);
    plain.DestroyWindow();
}

} // namespace edit_config_item_window_tests
