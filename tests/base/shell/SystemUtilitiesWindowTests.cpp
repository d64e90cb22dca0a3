// Clipboard text: the clipboard belongs to the desktop, so these tests run in
// the program that has the desktop to itself.
#include "base/core/Platform.h"

#include "base/shell/SystemUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// A message-only window, enough to own the clipboard.
class CMessageWindow
{
public:
    CMessageWindow()
    {
        m_window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    }
    ~CMessageWindow()
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    operator HWND() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// The clipboard's text, or "(none)".
std::wstring ClipboardText()
{
    if (!::OpenClipboard(nullptr))
        return L"(cannot open)";
    std::wstring text = L"(none)";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data)); chars != nullptr) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

TEST(SystemUtilitiesWindow, SetClipboardTextReplacesTheClipboardText)
{
    CMessageWindow window;
    ASSERT_NE(static_cast<HWND>(window), nullptr);

    const wchar_t text[] = L"C:\\\u56fe\u7247\\Gr\u00fc\u00dfe \U0001F600.jpg";
    ASSERT_TRUE(SetClipboardText(window, text));
    EXPECT_EQ(::GetClipboardOwner(), static_cast<HWND>(window));
    EXPECT_EQ(ClipboardText(), text);

    ASSERT_TRUE(SetClipboardText(nullptr, L""));
    EXPECT_EQ(ClipboardText(), L"");

    ASSERT_TRUE(SetClipboardText(window, L"kept"));
    EXPECT_FALSE(SetClipboardText(window, nullptr));
    EXPECT_EQ(ClipboardText(), L"kept");
}

TEST(SystemUtilitiesWindow, SetClipboardTextFailsWhileAnotherWindowHoldsTheClipboard)
{
    CMessageWindow holder;
    ASSERT_NE(static_cast<HWND>(holder), nullptr);
    ASSERT_TRUE(SetClipboardText(holder, L"kept"));

    ASSERT_TRUE(::OpenClipboard(holder));
    bool stored = true;
    std::thread([&stored] {
        CMessageWindow other;
        stored = SetClipboardText(other, L"refused");
    }).join();
    ::CloseClipboard();

    EXPECT_FALSE(stored);
    EXPECT_EQ(ClipboardText(), L"kept");
    // Once the holder lets go, the clipboard is free again.
    EXPECT_TRUE(SetClipboardText(nullptr, L"free"));
    EXPECT_EQ(ClipboardText(), L"free");
}

} // namespace
