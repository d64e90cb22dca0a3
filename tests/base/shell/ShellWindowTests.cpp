#include "base/core/Platform.h"

#include "base/shell/ShellMenus.h"
#include "support/MenuKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plain top-level window to own the popup menus.
class CShellMenuWindow
{
public:
    CShellMenuWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PixavonShellMenuOwner";
        ::RegisterClassW(&windowClass);
        m_window =
            ::CreateWindowExW(0, windowClass.lpszClassName, L"menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              50, 50, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (m_window != nullptr)
            ::SetForegroundWindow(m_window);
    }
    ~CShellMenuWindow()
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    CShellMenuWindow(const CShellMenuWindow&) = delete;
    CShellMenuWindow& operator=(const CShellMenuWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

void AddItem(HMENU menu, UINT id, const wchar_t* text)
{
    ASSERT_TRUE(::AppendMenuW(menu, MF_STRING, id, text));
}

// The tracked menu runs its own modal loop, which dispatches timer messages:
// once the menu is on screen, the order of its items is noted and Down and
// Return choose the top item.
TEST(ShellMenuWindow, TrackPopupMenuFromTemplateShowsTheReversedSubmenu)
{
    CShellMenuWindow owner;
    ASSERT_NE(owner.Get(), nullptr);

    // A loaded menu bar: its first submenu holds an item and a submenu that
    // starts with command 200.
    HMENU menu = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    HMENU recent = ::CreatePopupMenu();
    AddItem(recent, 200, L"two hundred");
    AddItem(recent, 201, L"two hundred and one");
    AddItem(recent, 202, L"two hundred and two");
    AddItem(file, 100, L"one hundred");
    ASSERT_TRUE(::AppendMenuW(file, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(recent), L"recent"));
    ASSERT_TRUE(::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), L"file"));

    std::vector<UINT> shown;
    test::CMenuKeys keys(owner.Get(), {VK_DOWN, VK_RETURN}, [&] {
        for (int i = 0; i < ::GetMenuItemCount(recent); ++i)
            shown.push_back(::GetMenuItemID(recent, i));
    });
    const POINT point = {100, 100};
    const int chosen =
        TrackPopupMenuFromTemplate(menu, 0, 200, point, owner.Get(), TPM_RETURNCMD | TPM_NONOTIFY, true);

    EXPECT_TRUE(keys.Pressed()) << "the menu was shown";
    EXPECT_EQ(shown, (std::vector<UINT>{202, 201, 200}));
    EXPECT_EQ(chosen, 202) << "the top item after reversing";
    EXPECT_FALSE(::IsMenu(menu)) << "the template is destroyed";
    EXPECT_FALSE(::IsMenu(recent));
}

TEST(ShellMenuWindow, TrackPopupMenuAtAnswersZeroWhenDismissed)
{
    CShellMenuWindow owner;
    ASSERT_NE(owner.Get(), nullptr);
    HMENU popup = ::CreatePopupMenu();
    AddItem(popup, 1, L"one");

    // Ends the menu at once, choosing nothing.
    struct Dismiss
    {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Dismiss::Tick);
    ASSERT_NE(timer, 0u);
    const POINT point = {120, 120};
    EXPECT_EQ(TrackPopupMenuAt(popup, point, owner.Get(), TPM_RETURNCMD | TPM_NONOTIFY), 0);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(::IsMenu(popup)) << "TrackPopupMenuAt leaves the menu to its owner";
    ::DestroyMenu(popup);
}

} // namespace
