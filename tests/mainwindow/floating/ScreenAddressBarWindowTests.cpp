// The screen status window's address strip: the text and the source's icon
// at rest, the address box while the pointer is over the strip or the box
// holds the focus, and the box's Enter and list choice opening the address
// through the main window's open, here a recorder.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/address/AddressProviderSource.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/floating/FloatingEventHandler.h"
#include "mainwindow/floating/ScreenAddressBar.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "support/ProgramModule.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

class COpenRecorder : public CMainBarOwner
{
public:
    std::vector<std::wstring> opened;

    int OpenAddress(const wchar_t* address) override
    {
        opened.push_back(address);
        return 0;
    }
    bool OpenDroppedFiles(HDROP) override { return false; }
};

class CHoverRecorder : public CFloatingEventHandler
{
public:
    int updates = 0;
    int releases = 0;

    void OnFloatingPointerUpdate() override { ++updates; }
    void OnFloatingButtonUp() override { ++releases; }
};

// "one:" addresses have a source with an icon of its own; nothing else has.
class COneSource : public CAddressProviderSource
{
public:
    COneSource() : m_icon(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION))) {}
    int GetProviderCount() override { return 1; }
    const void* GetProviderKey(int index) override { return index == 0 ? &m_key : nullptr; }
    HICON GetProviderIcon(int, int) override { return m_icon.Get(); }
    const void* FindProviderKey(const wchar_t* text) override
    {
        return wcsncmp(text, L"one:", 4) == 0 ? &m_key : nullptr;
    }

private:
    int m_key = 0;
    CIcon m_icon;
};

class CTestAddressBar : public CScreenAddressBar
{
public:
    using CScreenAddressBar::Paint;
};

constexpr COLORREF kText = RGB(255, 255, 255);

class ScreenAddressBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 60, nullptr, nullptr, nullptr));
        CAddressComboBox::Sources sources;
        sources.providers = &m_source;
        sources.resources = &test::ProgramModule();
        m_bar.SetSources(sources);
        m_bar.SetOpener(&m_opener);
        m_bar.SetEventHandler(&m_hover);
        m_bar.SetTextStyle(kText, nullptr);
        ASSERT_TRUE(m_bar.Create(m_owner, RECT{10, 10, 410, 40}, L"C:\\photos"));
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    // The bar painted at rest into a memory bitmap of its size; the pixels
    // that are not the background.
    std::vector<POINT> Ink(int width, int height)
    {
        CClientDC screen(nullptr);
        CMemoryDC dc(::CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, width, height));
        CSelectedObject selected(dc.Get(), bitmap.Get());
        m_bar.Paint(dc.Get(), RECT{0, 0, width, height});
        std::vector<POINT> ink;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((::GetPixel(dc.Get(), x, y) & 0xFFFFFF) != CScreenAddressBar::kBackground)
                    ink.push_back(POINT{x, y});
        return ink;
    }
    bool BoxShown() { return ::IsWindowVisible(m_bar.GetBox().GetHandle()) != FALSE; }
    POINT ScreenPoint(HWND window, int x, int y)
    {
        POINT point{x, y};
        ::ClientToScreen(window, &point);
        return point;
    }

    CTestWindow m_owner;
    COneSource m_source;
    COpenRecorder m_opener;
    CHoverRecorder m_hover;
    CTestAddressBar m_bar;
};

TEST_F(ScreenAddressBar, AtRestTheTextFollowsTheSourceIconAndAnyEditingHidesBoth)
{
    const int icon = ::GetSystemMetrics(SM_CXSMICON);
    struct Case
    {
        const char* what;
        const wchar_t* address;
        int width;
        bool editing;
        bool iconInk;
        bool textInk;
    };
    const Case cases[] = {
        {"an address with a source", L"one:holiday", 400, false, true, true},
        {"an address no source handles", L"C:\\photos", 400, false, true, true},
        {"a bar narrower than the icon", L"C:\\photos", icon + 1, false, false, false},
        {"no address", L"", 400, false, false, false},
        {"while editing", L"C:\\photos", 400, true, false, false},
    };
    for (const Case& c : cases) {
        m_bar.SetAddress(c.address);
        if (c.editing)
            m_bar.BeginEdit();
        else
            m_bar.EndEdit();
        EXPECT_EQ(BoxShown(), c.editing) << c.what;
        const std::vector<POINT> ink = Ink(c.width, 30);
        bool iconInk = false;
        bool textInk = false;
        for (const POINT& point : ink) {
            if (point.x >= 2 && point.x < 2 + icon)
                iconInk = true;
            if (point.x >= icon + 8)
                textInk = true;
        }
        EXPECT_EQ(iconInk, c.iconInk) << c.what;
        EXPECT_EQ(textInk, c.textInk) << c.what;
    }

    // The source's own picture for its addresses, the first one otherwise.
    struct Image
    {
        const wchar_t* address;
        int image;
    };
    const int own = m_bar.GetBox().GetImageIndexFor(m_source.GetProviderKey(0));
    ASSERT_GT(own, 0);
    const Image images[] = {{L"one:holiday", own}, {L"C:\\photos", 0}, {L"", 0}};
    for (const Image& c : images) {
        m_bar.SetAddress(c.address);
        EXPECT_EQ(m_bar.GetAddressImage(), c.image);
    }
}

TEST_F(ScreenAddressBar, ThePointerOrTheFocusShowsTheBoxAndLeavingBothHidesIt)
{
    HWND bar = m_bar.GetHandle();
    HWND edit = m_bar.GetBox().GetEditControl();
    const POINT outside = ScreenPoint(m_owner, 500, 50);
    // The pointer comes over the strip: the box takes its place.
    ASSERT_TRUE(test::PlacePointer(ScreenPoint(bar, 200, 5)));
    ::SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(200, 5));
    EXPECT_TRUE(m_bar.IsEditing());
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(m_bar.IsHovered());
    EXPECT_GT(m_hover.updates, 0) << "the screen window tests its hover again";

    // Over the box the strip's own leave keeps it.
    RECT box{};
    ::GetWindowRect(m_bar.GetBox().GetHandle(), &box);
    ASSERT_TRUE(test::PlacePointer(POINT{(box.left + box.right) / 2, box.top + 3}));
    ::SendMessageW(bar, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(m_bar.IsEditing());

    // Leaving the box while its edit has the focus keeps it too; the focus
    // going then ends the editing.
    ::SetFocus(edit);
    ASSERT_EQ(::GetFocus(), edit);
    ASSERT_TRUE(test::PlacePointer(outside));
    ::SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(m_bar.IsEditing());
    ::SetFocus(m_owner);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !m_bar.IsEditing(); }, 100));
    EXPECT_FALSE(BoxShown());

    // Without the focus the pointer leaving the strip hides the box.
    ASSERT_TRUE(test::PlacePointer(ScreenPoint(bar, 100, 5)));
    ::SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(100, 5));
    ASSERT_TRUE(m_bar.IsEditing());
    ASSERT_TRUE(test::PlacePointer(outside));
    ::SendMessageW(bar, WM_MOUSELEAVE, 0, 0);
    // The box appeared under the pointer and may have taken a real move of
    // it before it left; its own leave follows once the system sees it go.
    test::PumpMessagesUntil([&] { return !m_bar.IsEditing(); }, 100);
    EXPECT_FALSE(m_bar.IsEditing());
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(m_bar.IsHovered());
}

TEST_F(ScreenAddressBar, EnterAndAChoiceFromTheListOpenTheAddressAndAnEmptyOneNothing)
{
    HWND edit = m_bar.GetBox().GetEditControl();
    EXPECT_EQ(m_bar.RecordAddress(L""), 0);
    EXPECT_EQ(m_bar.RecordAddress(L"D:\\first"), 1);
    EXPECT_EQ(m_bar.RecordAddress(L"D:\\second"), 1);
    EXPECT_EQ(m_bar.GetBox().GetEntryCount(), 2);

    m_bar.SetAddress(L"D:\\typed");
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    m_bar.SetAddress(L"");
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(m_opener.opened, (std::vector<std::wstring>{L"D:\\typed"}));

    // The user picks the older entry from the list: it opens at once.
    ::SendMessageW(m_bar.GetBox(), CB_SETCURSEL, 1, 0);
    ::SendMessageW(m_bar.GetHandle(), WM_COMMAND, MAKEWPARAM(CScreenAddressBar::kBoxId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(m_bar.GetBox().GetHandle()));
    ASSERT_EQ(m_opener.opened.size(), 2u);
    EXPECT_EQ(m_opener.opened[1], L"D:\\first");

    // Without an opener nothing is asked for.
    m_bar.SetOpener(nullptr);
    m_bar.SetAddress(L"D:\\typed");
    EXPECT_EQ(m_bar.OpenAddress(), 0);
    EXPECT_EQ(m_opener.opened.size(), 2u);
}

TEST_F(ScreenAddressBar, ButtonReleasesReachTheScreenWindow)
{
    HWND bar = m_bar.GetHandle();
    for (UINT down : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        const int before = m_hover.releases;
        ::SendMessageW(bar, down, 0, MAKELPARAM(5, 5));
        ::SendMessageW(bar, down + 1, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(m_hover.releases, before + 1) << down;
        EXPECT_NE(::GetCapture(), bar) << "a release frees what its press captured";
    }
}

TEST(ScreenAddressBarLayout, TheBoxSpansTheWidthCentredAndNeverAboveTheTop)
{
    struct Case
    {
        RECT client;
        int box;
        RECT expected;
    };
    const Case cases[] = {
        {{0, 0, 300, 40}, 24, {0, 8, 300, 32}},
        {{0, 0, 300, 25}, 24, {0, 0, 300, 24}},
        {{0, 0, 300, 10}, 24, {0, 0, 300, 24}},
        {{0, 0, 0, 40}, 20, {0, 10, 0, 30}},
    };
    for (const Case& c : cases) {
        const RECT rect = CScreenAddressBar::ComputeBoxRect(c.client, c.box);
        EXPECT_TRUE(::EqualRect(&rect, &c.expected)) << c.client.right << " x " << c.client.bottom;
    }
}

// The status window holds the strip where it used to draw the address, and
// counts the strip and its box in its own hover test.
TEST(ScreenStatusWindowAddress, TheStripFillsTheAddressPlaceAndItsBoxKeepsTheWindowHovered)
{
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 100, nullptr, nullptr, nullptr));
    CMainFrameContext context;
    CScreenStatusWindow status;
    ASSERT_TRUE(status.Create(owner, WS_CHILD | WS_VISIBLE, context));
    ::SetWindowPos(status, nullptr, 0, 0, 1200, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    CScreenAddressBar& bar = status.GetAddressBar();
    ASSERT_NE(bar.GetHandle(), nullptr);
    EXPECT_EQ(::GetParent(bar.GetHandle()), status.GetHandle());
    RECT placed{};
    ::GetWindowRect(bar.GetHandle(), &placed);
    ::MapWindowPoints(nullptr, status, reinterpret_cast<POINT*>(&placed), 2);
    const RECT address = status.GetAddressRect();
    ASSERT_GT(address.right - address.left, 10);
    EXPECT_TRUE(::EqualRect(&placed, &address));

    EXPECT_EQ(status.SetAddress(L"E:\\pictures"), 1);
    EXPECT_EQ(status.GetAddressText(), CString(L"E:\\pictures"));
    EXPECT_EQ(status.RecordAddress(L""), 0);
    EXPECT_EQ(status.RecordAddress(L"E:\\more"), 1);
    EXPECT_EQ(bar.GetBox().GetEntryCount(), 1);

    POINT away{address.left + 5, address.top + 2};
    ::ClientToScreen(owner, &away);
    away.y += 60;
    ASSERT_TRUE(test::PlacePointer(away));
    EXPECT_EQ(status.HitTest(), 0);
    bar.BeginEdit();
    RECT box{};
    ::GetWindowRect(bar.GetBox().GetHandle(), &box);
    ASSERT_TRUE(test::PlacePointer(POINT{box.left + 5, box.top + 3}));
    EXPECT_EQ(status.HitTest(), 1);
    bar.EndEdit();
    status.DestroyWindow();
    owner.DestroyWindow();
    DrainThreadQueue();
}

} // namespace
