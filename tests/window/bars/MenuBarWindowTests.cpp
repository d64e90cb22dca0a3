// The menu bar over the real tool-bar and rebar controls: buttons from a
// menu, the keyboard menu mode, sub-menus tracked under a message filter and
// the move to the neighbouring popup, no reopening right after a popup
// closed, the chevron menu for the buttons the band cuts off, the colours
// while the frame is inactive, and what a bar without a window answers.
//
// Every popup the bar opens is ended by the frame as the test's driver: the
// system's menu loop sends the owner WM_ENTERIDLE whenever its queue is
// empty, and the frame then posts the next scripted input or WM_CANCELMODE.
// Keys the bar injects and the mouse button state it reads come from the test,
// and mouse messages carry explicit coordinates, so nothing depends on the
// real keyboard or pointer of the shared display.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/BarMessages.h"
#include "window/bars/MenuBar.h"
#include "window/bars/ReBarCtrl.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/SystemInfo.h"
#include "window/core/WindowMessages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The system the bar is told about: its version and interface-effect flags.
struct FakeSystem
{
    DWORD platform = VER_PLATFORM_WIN32_NT;
    DWORD major = 10;
    DWORD minor = 0;
    BOOL flatMenu = FALSE;
    BOOL keyboardCues = FALSE;
};
FakeSystem g_system;

BOOL WINAPI FakeVersion(OSVERSIONINFOW* info)
{
    info->dwPlatformId = g_system.platform;
    info->dwMajorVersion = g_system.major;
    info->dwMinorVersion = g_system.minor;
    return TRUE;
}

BOOL WINAPI FakeParameters(UINT action, UINT parameter, void* data, UINT winIni)
{
    switch (action) {
    case SPI_GETUIEFFECTS:
        *static_cast<BOOL*>(data) = TRUE;
        return TRUE;
    case SPI_GETFLATMENU:
        *static_cast<BOOL*>(data) = g_system.flatMenu;
        return TRUE;
    case SPI_GETKEYBOARDCUES:
        *static_cast<BOOL*>(data) = g_system.keyboardCues;
        return TRUE;
    case SPI_GETMENUANIMATION:
    case SPI_GETMENUFADE:
        *static_cast<BOOL*>(data) = FALSE;
        return TRUE;
    }
    return ::SystemParametersInfoW(action, parameter, data, winIni);
}

// A system of the given OS version index.
std::unique_ptr<CSystemInfo> MakeSystem(int os, bool flatMenu = false, bool keyboardCues = false)
{
    struct Version
    {
        int os;
        DWORD platform, major, minor;
    };
    const Version versions[] = {
        {kOsWindows98, VER_PLATFORM_WIN32_WINDOWS, 4, 10}, {kOsWindowsNT4, VER_PLATFORM_WIN32_NT, 4, 0},
        {kOsWindows2000, VER_PLATFORM_WIN32_NT, 5, 0},     {kOsWindowsXP, VER_PLATFORM_WIN32_NT, 5, 1},
        {kOsWindows10, VER_PLATFORM_WIN32_NT, 10, 0},      {kOsOther, 7, 10, 0},
    };
    for (const Version& version : versions) {
        if (version.os != os)
            continue;
        g_system.platform = version.platform;
        g_system.major = version.major;
        g_system.minor = version.minor;
    }
    g_system.flatMenu = flatMenu;
    g_system.keyboardCues = keyboardCues;
    SystemInfoSource source{};
    source.getVersionEx = &FakeVersion;
    source.systemParametersInfo = &FakeParameters;
    auto info = std::make_unique<CSystemInfo>(source);
    EXPECT_EQ(info->GetOsVersion(), os);
    return info;
}

class CTestTarget : public CToolBarCmdTarget
{
public:
    HWND window = nullptr;
    int asked = 0;
    HWND GetTargetWindow() override { return window; }
    void OnUpdateCmdUI(CCmdUI* record) override
    {
        ++asked;
        record->Enable(false);
    }
};

// A key press and release as the keyboard would queue them.
void PostKeyTo(HWND window, UINT key)
{
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, scanCode | 1);
    PostMessageW(window, WM_KEYUP, key, scanCode | 1 | static_cast<LPARAM>(0xC0000000));
}

// One popup the bar asked the system to track, with the items it held then.
struct CTracked
{
    HMENU menu;
    UINT flags;
    std::vector<UINT> ids;
};

class CTestMenuBar : public CMenuBar
{
public:
    std::vector<BYTE> injected;
    std::vector<CTracked> tracked;
    HWND keyWindow = nullptr;
    bool leftButtonDown = true;
    bool altDown = false;

    ~CTestMenuBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

protected:
    // Posted where the system's menu loop reads them, as a key press would be.
    void InjectKey(BYTE key) override
    {
        injected.push_back(key);
        PostKeyTo(keyWindow, key);
    }
    bool IsKeyDown(int key) const override
    {
        if (key == VK_LBUTTON)
            return leftButtonDown;
        return key == VK_MENU && altDown;
    }
    BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* params) override
    {
        CTracked entry{menu, flags, {}};
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            entry.ids.push_back(GetSubMenu(menu, i) != nullptr ? 0xFFFFu : GetMenuItemID(menu, i));
        tracked.push_back(entry);
        return CMenuBar::TrackPopup(menu, flags, x, y, owner, params);
    }
};

class CTestReBar : public CReBarCtrl
{
public:
    ~CTestReBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

LPARAM At(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                      static_cast<WORD>(static_cast<short>(point.y)));
}

constexpr UINT kBarId = 102;
constexpr UINT kHelp = 300;
constexpr int kFile = 0;
constexpr int kEdit = 1;
constexpr int kHelpButton = 3;
constexpr int kView = 4;

HMENU AddPopup(HMENU menu, const wchar_t* text)
{
    HMENU popup = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text);
    return popup;
}

// File and Edit popups, a separator, a plain Help item and a View popup
// whose mnemonic is a small letter.
HMENU MakeMenu()
{
    HMENU menu = CreateMenu();
    HMENU file = AddPopup(menu, L"&File");
    AppendMenuW(file, MF_STRING, 100, L"&Open");
    AppendMenuW(file, MF_STRING, 101, L"E&xit");
    HMENU edit = AddPopup(menu, L"&Edit");
    AppendMenuW(edit, MF_STRING, 200, L"&Copy");
    HMENU more = AddPopup(edit, L"&More");
    AppendMenuW(more, MF_STRING, 210, L"&Deep");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kHelp, L"&Help");
    HMENU view = AddPopup(menu, L"&view");
    AppendMenuW(view, MF_STRING, 400, L"&Zoom");
    return menu;
}

class MenuBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            return OnFrameMessage(message, wParam, lParam, result);
        };
        // Away from the corner where other programs put their windows.
        ASSERT_TRUE(
            m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 640, 560, 500, 240, nullptr, nullptr, nullptr));
        ASSERT_TRUE(
            m_reBar.Create(WS_VISIBLE | RBS_VARHEIGHT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                           RECT{0, 0, 480, 40}, &m_frame, 50));
        m_target.window = m_frame;
        m_bar.keyWindow = m_frame;
        m_system = MakeSystem(kOsWindows10);
        m_bar.SetSystemInfo(m_system.get());
        m_bar.SetCmdTarget(&m_target);
        ASSERT_TRUE(m_bar.Create(&m_reBar, kBarId, WS_CHILD | WS_VISIBLE,
                                 TBSTYLE_TRANSPARENT | TBSTYLE_CUSTOMERASE | TBSTYLE_LIST | TBSTYLE_FLAT |
                                     TBSTYLE_TOOLTIPS));
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_CHILD | RBBIM_ID | RBBIM_STYLE | RBBIM_CHILDSIZE;
        band.fStyle = RBBS_NOGRIPPER | RBBS_USECHEVRON;
        band.hwndChild = m_bar;
        band.wID = kBarId;
        band.cyMinChild = 20;
        ASSERT_TRUE(
            SendMessageW(m_reBar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));
        m_menu = MakeMenu();
        ASSERT_TRUE(m_bar.SetMenu(m_menu));
        ShowWindow(m_frame, SW_SHOWNA);
        UpdateWindow(m_frame);
        // Only a wrong bar would leave a popup open this long: it is closed
        // so that the program fails instead of hanging.
        s_frame = m_frame;
        m_safety = SetTimer(nullptr, 0, 5000, &CloseStuckMenu);
    }
    static void CALLBACK CloseStuckMenu(HWND, UINT, UINT_PTR, DWORD)
    {
        ADD_FAILURE() << "a popup stayed open";
        PostMessageW(s_frame, WM_CANCELMODE, 0, 0);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_safety);
        ReleaseCapture();
        m_bar.DestroyWindow();
        m_reBar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }

    // The frame of a menu bar: the five forwarded messages, and the driver of
    // the system's menu loop.
    bool OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        switch (message) {
        case WM_ENTERIDLE:
            ++m_idles;
            if (m_step < m_script.size() && m_idles < 50)
                m_script[m_step++]();
            else
                PostMessageW(m_frame, WM_CANCELMODE, 0, 0);
            result = 0;
            return true;
        case WM_INITMENUPOPUP:
            m_opened.push_back(reinterpret_cast<HMENU>(wParam));
            m_bar.OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
            return false;
        case WM_MENUSELECT:
            result = m_frame.DefWindowProc(message, wParam, lParam);
            if (HIWORD(wParam) != 0xFFFF)
                m_selected.push_back(LOWORD(wParam));
            m_bar.OnMenuSelect(wParam, lParam);
            return true;
        case WM_SYSCOMMAND:
            if (!m_bar.OnSysCommand(wParam, lParam))
                return false;
            result = 0;
            return true;
        case WM_MENUCHAR:
            if (!m_bar.OnMenuChar(wParam, lParam))
                return false;
            result = 0x10000;
            return true;
        case WM_NCACTIVATE:
            m_bar.OnNcActivate(wParam);
            return false;
        case WM_COMMAND:
            m_commands.push_back(LOWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    }

    // Dispatches what is queued, as the program's loop would.
    void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Takes one posted message for window out of the queue without dispatching it.
    bool TakePosted(HWND window, UINT message, MSG& taken)
    {
        return PeekMessageW(&taken, window, message, message, PM_REMOVE) != FALSE;
    }
    void PostKey(UINT key) { PostKeyTo(m_frame, key); }
    // In the bar's client coordinates, or with onScreen in screen coordinates.
    POINT ButtonCentre(int index, bool onScreen = false)
    {
        RECT rect{};
        SendMessageW(m_bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        if (onScreen)
            ClientToScreen(m_bar, &point);
        return point;
    }
    HMENU SubMenu(int index) { return GetSubMenu(m_menu, index); }
    int HotItem() { return static_cast<int>(SendMessageW(m_bar, TB_GETHOTITEM, 0, 0)); }
    // Narrows the band so that the Help and View buttons are cut off.
    void CutOffLastButtons()
    {
        RECT separator{};
        SendMessageW(m_bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&separator));
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_SIZE;
        band.cx = static_cast<UINT>(separator.right + 24);
        SendMessageW(m_reBar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
        MoveWindow(m_reBar, 0, 0, separator.right + 30, 40, TRUE);
        ASSERT_FALSE(m_bar.IsButtonClipped(kEdit));
        ASSERT_TRUE(m_bar.IsButtonClipped(kHelpButton));
        ASSERT_TRUE(m_bar.IsButtonClipped(kView));
    }

    static inline HWND s_frame = nullptr;
    UINT_PTR m_safety = 0;
    CTestWindow m_frame;
    CTestReBar m_reBar;
    CTestMenuBar m_bar;
    CTestTarget m_target;
    std::unique_ptr<CSystemInfo> m_system;
    HMENU m_menu = nullptr;
    std::vector<std::function<void()>> m_script;
    size_t m_step = 0;
    int m_idles = 0;
    std::vector<HMENU> m_opened;
    std::vector<UINT> m_selected;
    std::vector<UINT> m_commands;
};

TEST_F(MenuBar, EachTopLevelItemBecomesAButtonWithItsTextAndId)
{
    const struct
    {
        UINT id;
        BYTE style;
        const wchar_t* text;
    } expected[] = {
        {65000, BTNS_DROPDOWN | BTNS_AUTOSIZE, L"&File"},
        {65001, BTNS_DROPDOWN | BTNS_AUTOSIZE, L"&Edit"},
        {0, BTNS_SEP, L""},
        {kHelp, BTNS_AUTOSIZE, L"&Help"},
        {65004, BTNS_DROPDOWN | BTNS_AUTOSIZE, L"&view"},
    };
    ASSERT_EQ(m_bar.GetCount(), 5);
    EXPECT_EQ(m_bar.GetMenu(), m_menu);
    for (int i = 0; i < 5; ++i) {
        TBBUTTON button{};
        ASSERT_TRUE(m_bar.GetButton(i, button));
        EXPECT_EQ(static_cast<UINT>(button.idCommand), expected[i].id) << i;
        EXPECT_EQ(button.fsStyle, expected[i].style) << i;
        EXPECT_EQ(button.fsState & TBSTATE_ENABLED, 0) << "the style word's enabled bit is inverted";
        EXPECT_TRUE(m_bar.GetButtonText(i) == expected[i].text) << i;
    }
}

TEST_F(MenuBar, TheButtonsUseTheMenuFontAndTheBandFitsThem)
{
    const LOGFONTW& menuFont = m_system->GetNonClientMetrics().lfMenuFont;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(m_bar, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW used{};
    ASSERT_TRUE(GetObjectW(font, sizeof(used), &used));
    EXPECT_EQ(used.lfHeight, menuFont.lfHeight);
    EXPECT_EQ(std::wstring(used.lfFaceName), std::wstring(menuFont.lfFaceName));

    // Each text fits its button, measured the way the control draws it.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    const wchar_t* labels[] = {L"File", L"Edit", nullptr, L"Help", L"view"};
    int width = 0;
    for (int i = 0; i < 5; ++i) {
        RECT rect{};
        SendMessageW(m_bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
        width += rect.right - rect.left;
        if (labels[i] == nullptr)
            continue;
        SIZE text{};
        GetTextExtentPoint32W(screen, labels[i], static_cast<int>(wcslen(labels[i])), &text);
        EXPECT_GE(rect.right - rect.left, text.cx) << i;
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);

    REBARBANDINFOW band{};
    band.cbSize = 112;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    ASSERT_TRUE(SendMessageW(m_reBar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band)));
    EXPECT_EQ(static_cast<int>(band.cxIdeal), width);
    EXPECT_GE(static_cast<int>(band.cyMinChild), GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(
        static_cast<int>(band.cyMinChild),
        std::max<int>(GetSystemMetrics(SM_CYMENU), HIWORD(SendMessageW(m_bar, TB_GETBUTTONSIZE, 0, 0))));
}

TEST_F(MenuBar, ANewMenuReplacesTheOldOneAndItsOwnMenuAgainOnlyRebuilds)
{
    // The held menu handed in again stays alive.
    ASSERT_TRUE(m_bar.SetMenu(m_menu));
    EXPECT_TRUE(IsMenu(m_menu));
    EXPECT_EQ(m_bar.GetCount(), 5);

    HMENU other = CreateMenu();
    AppendMenuW(other, MF_STRING, 7, L"&Only");
    ASSERT_TRUE(m_bar.SetMenu(other));
    EXPECT_FALSE(IsMenu(m_menu));
    EXPECT_EQ(m_bar.GetCount(), 1);
    EXPECT_EQ(m_bar.GetItemID(0), 7u);

    ASSERT_TRUE(m_bar.SetMenu(nullptr));
    EXPECT_FALSE(IsMenu(other));
    EXPECT_EQ(SendMessageW(m_bar, TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_EQ(m_bar.GetMenu(), nullptr);
}

TEST_F(MenuBar, SetButtonWidthSizesTheButtonOfThatId)
{
    RECT before{};
    SendMessageW(m_bar, TB_GETITEMRECT, kEdit, reinterpret_cast<LPARAM>(&before));
    const int wider = before.right - before.left + 17;
    EXPECT_NE(m_bar.SetButtonWidth(65001, wider), 0);
    RECT after{};
    SendMessageW(m_bar, TB_GETITEMRECT, kEdit, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.right - after.left, wider);
    EXPECT_EQ(m_bar.SetButtonWidth(999, wider), 0) << "no button has that id";
}

TEST_F(MenuBar, AltAloneHighlightsTheFirstButtonAndEscapeGivesTheFocusBack)
{
    CTestWindow edit;
    ASSERT_TRUE(edit.CreateHidden(m_frame, WS_VISIBLE));
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit.GetHandle());

    EXPECT_EQ(SendMessageW(m_frame, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_TRUE(m_bar.IsMenuMode());
    EXPECT_EQ(HotItem(), 0);
    EXPECT_EQ(GetFocus(), m_bar.GetHandle());
    EXPECT_EQ(GetCapture(), m_bar.GetHandle());
    EXPECT_EQ(SendMessageW(m_bar, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);

    // The bar takes the keys before the frame's accelerators see them.
    MSG key{m_bar, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    EXPECT_TRUE(m_bar.PreTranslateMessage(&key));
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_EQ(HotItem(), -1);
    EXPECT_EQ(GetFocus(), edit.GetHandle());
    EXPECT_NE(GetCapture(), m_bar.GetHandle());
    EXPECT_EQ(SendMessageW(m_bar, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    EXPECT_FALSE(m_bar.PreTranslateMessage(&key));
}

TEST_F(MenuBar, OnlyAltOrF10AloneOnAVisibleBarStartsMenuMode)
{
    const struct
    {
        WPARAM command;
        LPARAM key;
        bool visible;
        bool taken;
    } cases[] = {
        {SC_KEYMENU, 0, true, true}, {SC_KEYMENU | 0x0F, 0, true, true}, {SC_KEYMENU, 'f', true, false},
        {SC_CLOSE, 0, true, false},  {SC_KEYMENU, 0, false, false},
    };
    for (const auto& test : cases) {
        ShowWindow(m_bar, test.visible ? SW_SHOWNA : SW_HIDE);
        EXPECT_EQ(m_bar.OnSysCommand(test.command, test.key), test.taken) << test.command << " " << test.key;
        EXPECT_EQ(m_bar.IsMenuMode(), test.taken);
        m_bar.ExitMenuMode();
    }
}

TEST_F(MenuBar, MenuModeEndsOnSpaceWithTheSystemMenuAltReleaseAndFocusLoss)
{
    CTestWindow edit;
    ASSERT_TRUE(edit.CreateHidden(m_frame, WS_VISIBLE));
    const std::function<void()> enders[] = {
        [&] { SendMessageW(m_bar, WM_KEYDOWN, VK_SPACE, 1); },
        [&] { SendMessageW(m_bar, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001)); },
        [&] { SetFocus(edit); },
    };
    for (size_t i = 0; i < std::size(enders); ++i) {
        SetFocus(edit);
        m_bar.EnterMenuMode(1);
        ASSERT_TRUE(m_bar.IsMenuMode());
        EXPECT_EQ(HotItem(), 1);
        enders[i]();
        EXPECT_FALSE(m_bar.IsMenuMode()) << i;
        EXPECT_NE(GetCapture(), m_bar.GetHandle()) << i;
        MSG posted{};
        const bool systemMenu = TakePosted(m_frame, WM_SYSCOMMAND, posted);
        EXPECT_EQ(systemMenu, i == 0) << i;
        if (systemMenu) {
            EXPECT_EQ(posted.wParam, static_cast<WPARAM>(SC_KEYMENU));
            EXPECT_EQ(posted.lParam, L' ');
        }
    }
}

TEST_F(MenuBar, AltAndAMnemonicOpensThatPopupOnItsFirstItem)
{
    EXPECT_FALSE(m_bar.OnMenuChar(MAKEWPARAM(L'e', MF_POPUP), 0)) << "not a key for the window menu";
    EXPECT_FALSE(m_bar.OnMenuChar(MAKEWPARAM(L'q', MF_SYSMENU), 0)) << "no button has that letter";
    EXPECT_EQ(SendMessageW(m_frame, WM_MENUCHAR, MAKEWPARAM(L'e', MF_SYSMENU), 0), 0x10000);
    MSG posted{};
    ASSERT_TRUE(PeekMessageW(&posted, m_bar, WM_MENUBAR_TRACK, WM_MENUBAR_TRACK, PM_NOREMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(kEdit));
    EXPECT_EQ(posted.lParam, 0x10001);

    Pump();
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.tracked[0].menu, SubMenu(kEdit));
    EXPECT_EQ(m_bar.injected, (std::vector<BYTE>{VK_DOWN}));
    ASSERT_FALSE(m_selected.empty());
    EXPECT_EQ(m_selected[0], 200u) << "the first item was selected";
    EXPECT_FALSE(m_bar.IsTracking());
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_FALSE(SendMessageW(m_bar, TB_ISBUTTONPRESSED, 65001, 0));
}

TEST_F(MenuBar, RightOnAnItemWithoutASubMenuOpensTheNextPopupWithoutAnimation)
{
    const struct
    {
        int os;
        UINT first;
        UINT next;
    } cases[] = {
        {kOsWindows10, TPM_VERTICAL | TPM_VERPOSANIMATION, TPM_VERTICAL | TPM_NOANIMATION},
        {kOsWindows2000, TPM_VERTICAL | TPM_VERPOSANIMATION, TPM_VERTICAL | TPM_NOANIMATION},
        {kOsWindows98, TPM_VERTICAL | TPM_VERPOSANIMATION, TPM_VERTICAL | TPM_VERPOSANIMATION},
        {kOsWindowsNT4, TPM_VERTICAL, TPM_VERTICAL},
        {kOsOther, TPM_VERTICAL, TPM_VERTICAL},
    };
    for (const auto& test : cases) {
        auto system = MakeSystem(test.os);
        m_bar.SetSystemInfo(system.get());
        m_bar.tracked.clear();
        m_bar.injected.clear();
        m_script = {[&] { PostKey(VK_RIGHT); }};
        m_step = 0;
        m_idles = 0;
        SendMessageW(m_bar, WM_MENUBAR_TRACK, kFile, 0x10001);
        ASSERT_EQ(m_bar.tracked.size(), 2u) << test.os;
        EXPECT_EQ(m_bar.tracked[0].menu, SubMenu(kFile));
        EXPECT_EQ(m_bar.tracked[1].menu, SubMenu(kEdit));
        EXPECT_EQ(m_bar.tracked[0].flags, test.first) << test.os;
        EXPECT_EQ(m_bar.tracked[1].flags, test.next) << test.os;
        EXPECT_EQ(m_bar.injected, (std::vector<BYTE>{VK_DOWN, VK_DOWN})) << "both open on their first item";
        EXPECT_FALSE(m_bar.IsMenuMode());
        m_bar.SetSystemInfo(m_system.get());
        SendMessageW(m_bar, WM_TIMER, CMenuBar::kDropDownTimer, 0);
    }
}

TEST_F(MenuBar, LeftOnTheTopPopupMovesBackAndRightOnASubMenuItemStays)
{
    // Left from Edit's popup opens File's.
    m_script = {[&] { PostKey(VK_LEFT); }};
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kEdit, 0x10001);
    ASSERT_EQ(m_bar.tracked.size(), 2u);
    EXPECT_EQ(m_bar.tracked[1].menu, SubMenu(kFile));

    // On "More", which opens a sub-menu, Right belongs to the popup.
    m_bar.tracked.clear();
    m_script = {[&] { PostKey(VK_DOWN); }, [&] { PostKey(VK_RIGHT); }};
    m_step = 0;
    m_idles = 0;
    SendMessageW(m_bar, WM_TIMER, CMenuBar::kDropDownTimer, 0);
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kEdit, 0x10001);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.tracked[0].menu, SubMenu(kEdit));
}

TEST_F(MenuBar, EscapeInTheTopPopupKeepsMenuModeOnItsButton)
{
    m_script = {[&] { PostKey(VK_ESCAPE); }};
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kEdit, 0x10001);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_TRUE(m_bar.IsMenuMode());
    EXPECT_EQ(HotItem(), kEdit);
    EXPECT_EQ(GetCapture(), m_bar.GetHandle());

    // Closed any other way, the popup ends menu mode.
    m_bar.ExitMenuMode();
    m_script.clear();
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kEdit, 0x10001);
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_NE(GetCapture(), m_bar.GetHandle());
}

TEST_F(MenuBar, TheMouseOverAnotherButtonOpensItsPopupWithNothingSelected)
{
    const POINT edit = ButtonCentre(kEdit, true);
    // The system hands the menu loop's mouse messages over in screen coordinates.
    m_script = {[&] { PostMessageW(m_frame, WM_MOUSEMOVE, 0, At(edit)); }};
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kFile, 0);
    ASSERT_EQ(m_bar.tracked.size(), 2u);
    EXPECT_EQ(m_bar.tracked[0].menu, SubMenu(kFile));
    EXPECT_EQ(m_bar.tracked[1].menu, SubMenu(kEdit));
    EXPECT_TRUE(m_bar.injected.empty());
}

TEST_F(MenuBar, AClickRightAfterAPopupClosedDoesNotOpenItAgain)
{
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kFile, 0);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    ASSERT_TRUE(m_bar.IsDropDownSuppressed());

    const LPARAM file = At(ButtonCentre(kFile));
    SendMessageW(m_bar, WM_LBUTTONDOWN, MK_LBUTTON, file);
    SendMessageW(m_bar, WM_LBUTTONUP, 0, file);
    MSG posted{};
    EXPECT_FALSE(TakePosted(m_bar, WM_MENUBAR_TRACK, posted));

    // The suppression ends with the bar's timer, which is running.
    EXPECT_TRUE(KillTimer(m_bar, CMenuBar::kDropDownTimer));
    SendMessageW(m_bar, WM_TIMER, CMenuBar::kDropDownTimer, 0);
    EXPECT_FALSE(m_bar.IsDropDownSuppressed());
    SendMessageW(m_bar, WM_LBUTTONDOWN, MK_LBUTTON, file);
    SendMessageW(m_bar, WM_LBUTTONUP, 0, file);
    ASSERT_TRUE(TakePosted(m_bar, WM_MENUBAR_TRACK, posted));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(kFile));
    EXPECT_EQ(posted.lParam, 0) << "a mouse request selects nothing";
}

TEST_F(MenuBar, MovingOntoAButtonWithoutAPopupStillEndsTheSuppression)
{
    // Right from Edit skips the separator and lands on Help, a plain item.
    m_script = {[&] { PostKey(VK_RIGHT); }};
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kEdit, 0x10001);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_TRUE(KillTimer(m_bar, CMenuBar::kDropDownTimer)) << "drop-downs would stay ignored for good";
}

TEST_F(MenuBar, F10AndArrowsOntoACutOffButtonOpenTheChevronMenu)
{
    CutOffLastButtons();
    ASSERT_TRUE(m_bar.OnSysCommand(SC_KEYMENU, 0));
    SendMessageW(m_bar, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(HotItem(), kEdit);
    SendMessageW(m_bar, WM_KEYDOWN, VK_RIGHT, 1);
    MSG push{};
    ASSERT_TRUE(PeekMessageW(&push, m_reBar, RB_PUSHCHEVRON, RB_PUSHCHEVRON, PM_NOREMOVE));
    EXPECT_EQ(push.wParam, 0u) << "the bar's band";
    EXPECT_EQ(push.lParam, kHelpButton);

    // The rebar's chevron notification comes back to the bar, which shows the
    // cut-off items; Help's letter chooses its item there.
    Pump();
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.tracked[0].ids, (std::vector<UINT>{kHelp, 0xFFFF}));
    EXPECT_EQ(m_bar.injected, (std::vector<BYTE>{'H'}));
    Pump();
    EXPECT_EQ(m_commands, (std::vector<UINT>{kHelp}));
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_TRUE(IsMenu(SubMenu(kView))) << "the shared sub-menus survive the chevron menu";
    EXPECT_EQ(GetMenuItemCount(m_menu), 5);
}

TEST_F(MenuBar, AMnemonicOfACutOffButtonOpensItsItemInTheChevronMenu)
{
    CutOffLastButtons();
    // "&view": a small letter still names the key of the letter.
    ASSERT_TRUE(m_bar.OnMenuChar(MAKEWPARAM(L'v', MF_SYSMENU), 0));
    Pump();
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.injected, (std::vector<BYTE>{'V'}));
    EXPECT_NE(std::find(m_opened.begin(), m_opened.end(), SubMenu(kView)), m_opened.end());
}

TEST_F(MenuBar, TheChevronOfAVisibleButtonTypesNoLetter)
{
    CutOffLastButtons();
    // A click on the rebar's chevron names button 0, which is not in the
    // chevron menu: its letter would choose another item there.
    RECT chevron{10, 10, 20, 20};
    SendMessageW(m_bar, WM_BAND_CHEVRON_PUSHED, reinterpret_cast<WPARAM>(&chevron), 0);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_TRUE(m_bar.injected.empty());
    EXPECT_TRUE(m_opened.size() == 1 && m_opened[0] == m_bar.tracked[0].menu);
}

TEST_F(MenuBar, ThePointerOverTheBarsOwnChevronInMenuModeOpensTheChevronMenu)
{
    CutOffLastButtons();
    // The chevron lies in the band beyond the bar's own window.
    RECT bar{};
    GetWindowRect(m_bar, &bar);
    POINT chevron{};
    bool found = false;
    for (LONG x = bar.right; x < bar.right + 40 && !found; ++x) {
        RBHITTESTINFO hit{};
        hit.pt = POINT{x, (bar.top + bar.bottom) / 2};
        ScreenToClient(m_reBar, &hit.pt);
        SendMessageW(m_reBar, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.flags == RBHT_CHEVRON) {
            chevron = POINT{x, (bar.top + bar.bottom) / 2};
            found = true;
        }
    }
    ASSERT_TRUE(found) << "the rebar shows a chevron for the cut-off buttons";
    POINT client = chevron;
    ScreenToClient(m_bar, &client);

    SendMessageW(m_bar, WM_MOUSEMOVE, 0, At(client));
    MSG push{};
    EXPECT_FALSE(TakePosted(m_reBar, RB_PUSHCHEVRON, push)) << "outside menu mode the move is the control's";

    m_bar.EnterMenuMode(0);
    SendMessageW(m_bar, WM_MOUSEMOVE, 0, At(client));
    ASSERT_TRUE(TakePosted(m_reBar, RB_PUSHCHEVRON, push));
    EXPECT_EQ(push.wParam, 0u);
    EXPECT_EQ(push.lParam, 0);
    m_bar.ExitMenuMode();
}

TEST_F(MenuBar, AltWithTheFirstButtonCutOffOpensTheChevronMenu)
{
    REBARBANDINFOW band{};
    band.cbSize = 112;
    band.fMask = RBBIM_SIZE;
    band.cx = 16;
    SendMessageW(m_reBar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
    MoveWindow(m_reBar, 0, 0, 20, 40, TRUE);
    ASSERT_TRUE(m_bar.IsButtonClipped(kFile));
    ASSERT_TRUE(m_bar.OnSysCommand(SC_KEYMENU, 0));
    EXPECT_FALSE(m_bar.IsMenuMode());
    MSG push{};
    ASSERT_TRUE(PeekMessageW(&push, m_reBar, RB_PUSHCHEVRON, RB_PUSHCHEVRON, PM_NOREMOVE));
    EXPECT_EQ(push.lParam, kFile);
    Pump();
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.tracked[0].ids, (std::vector<UINT>{0xFFFF, 0xFFFF, 0, kHelp, 0xFFFF}))
        << "every item, the separator between them too";
    EXPECT_EQ(m_bar.injected, (std::vector<BYTE>{'F'}));
    EXPECT_NE(std::find(m_opened.begin(), m_opened.end(), SubMenu(kFile)), m_opened.end());
}

TEST_F(MenuBar, TheChevronMenuStartsWithAnItemNotASeparator)
{
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kHelp, L"&Help");
    ASSERT_TRUE(m_bar.SetMenu(menu));
    REBARBANDINFOW band{};
    band.cbSize = 112;
    band.fMask = RBBIM_SIZE;
    band.cx = 4;
    SendMessageW(m_reBar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
    MoveWindow(m_reBar, 0, 0, 4, 40, TRUE);
    ASSERT_TRUE(m_bar.IsButtonClipped(0));
    RECT chevron{};
    SendMessageW(m_bar, WM_BAND_CHEVRON_PUSHED, reinterpret_cast<WPARAM>(&chevron), -1);
    ASSERT_EQ(m_bar.tracked.size(), 1u);
    EXPECT_EQ(m_bar.tracked[0].ids, (std::vector<UINT>{kHelp}));
    EXPECT_TRUE(m_bar.injected.empty());
}

TEST_F(MenuBar, AClickElsewhereInMenuModeReachesTheWindowUnderIt)
{
    RECT frameWindow{};
    GetWindowRect(m_frame, &frameWindow);
    RECT client{};
    GetClientRect(m_frame, &client);
    POINT inClient{client.right / 2, client.bottom - 20};
    POINT inClientScreen = inClient;
    ClientToScreen(m_frame, &inClientScreen);
    const POINT onCaption{(frameWindow.left + frameWindow.right) / 2, frameWindow.top +
                                                                          GetSystemMetrics(SM_CYFRAME) +
                                                                          GetSystemMetrics(SM_CYCAPTION) / 2};
    const struct
    {
        UINT down;
        POINT screen;
        UINT expected;
    } cases[] = {
        {WM_LBUTTONDOWN, inClientScreen, WM_LBUTTONDOWN},
        {WM_RBUTTONDOWN, inClientScreen, WM_RBUTTONDOWN},
        {WM_LBUTTONDOWN, onCaption, WM_NCLBUTTONDOWN},
        {WM_RBUTTONDOWN, onCaption, WM_NCRBUTTONDOWN},
    };
    for (const auto& test : cases) {
        m_bar.EnterMenuMode(0);
        POINT point = test.screen;
        ScreenToClient(m_bar, &point);
        SendMessageW(m_bar, test.down, 0, At(point));
        EXPECT_FALSE(m_bar.IsMenuMode());
        MSG posted{};
        ASSERT_TRUE(TakePosted(m_frame, test.expected, posted)) << test.expected;
        if (test.expected == test.down) {
            EXPECT_EQ(posted.lParam, At(inClient));
        } else {
            EXPECT_EQ(posted.wParam, static_cast<WPARAM>(HTCAPTION));
            EXPECT_EQ(posted.lParam, At(onCaption));
        }
    }
}

TEST_F(MenuBar, ADoubleClickOnTheFirstButtonClosesOnlyANamedWindow)
{
    const LPARAM file = At(ButtonCentre(kFile));
    SendMessageW(m_bar, WM_LBUTTONDBLCLK, MK_LBUTTON, file);
    MSG posted{};
    EXPECT_FALSE(PeekMessageW(&posted, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));

    m_bar.SetCloseTarget(m_frame);
    SendMessageW(m_bar, WM_LBUTTONDBLCLK, MK_LBUTTON, At(ButtonCentre(kEdit)));
    EXPECT_FALSE(TakePosted(m_frame, WM_SYSCOMMAND, posted));
    SendMessageW(m_bar, WM_LBUTTONDBLCLK, MK_LBUTTON, file);
    ASSERT_TRUE(TakePosted(m_frame, WM_SYSCOMMAND, posted));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(MenuBar, ItemColoursFollowTheSystemAndTheFrameActivation)
{
    const COLORREF unset = RGB(1, 2, 3);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const struct
    {
        int os;
        bool flat;
        bool active;
        UINT state;
        LRESULT result;
        COLORREF text;
    } cases[] = {
        {kOsWindows10, false, true, 0, 0, unset},
        {kOsWindows10, false, false, 0, 0, grey},
        {kOsWindows10, true, true, CDIS_DISABLED, TBCDRF_NOEDGES | TBCDRF_NOOFFSET, grey},
        {kOsWindows10, true, true, CDIS_HOT, TBCDRF_NOEDGES | TBCDRF_NOOFFSET | TBCDRF_HILITEHOTTRACK,
         GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {kOsWindows10, true, false, CDIS_SELECTED, TBCDRF_NOEDGES | TBCDRF_NOOFFSET | TBCDRF_HILITEHOTTRACK,
         grey},
        {kOsWindows10, true, false, 0, TBCDRF_NOEDGES | TBCDRF_NOOFFSET, grey},
        {kOsWindows2000, true, false, CDIS_HOT, 0, grey},
        {kOsWindows98, false, false, 0, 0, grey},
        {kOsWindowsNT4, false, false, 0, 0, unset},
        {kOsOther, true, false, CDIS_HOT, 0, unset},
    };
    for (const auto& test : cases) {
        auto system = MakeSystem(test.os, test.flat);
        m_bar.SetSystemInfo(system.get());
        m_bar.OnNcActivate(test.active ? 1 : 0);
        NMTBCUSTOMDRAW draw{};
        draw.nmcd.hdr.hwndFrom = m_bar;
        draw.nmcd.hdr.idFrom = kBarId;
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.uItemState = test.state;
        draw.clrText = unset;
        LRESULT result = -1;
        ASSERT_TRUE(m_bar.OnChildNotify(WM_NOTIFY, kBarId, reinterpret_cast<LPARAM>(&draw), &result));
        EXPECT_EQ(result, test.result) << test.os << " " << test.flat << " " << test.state;
        EXPECT_EQ(draw.clrText, test.text) << test.os << " " << test.flat << " " << test.state;
        if ((test.result & TBCDRF_HILITEHOTTRACK) != 0) {
            EXPECT_EQ(draw.clrHighlightHotTrack, GetSysColor(COLOR_MENUHILIGHT));
        }
    }
    const struct
    {
        DWORD stage;
        LRESULT result;
    } stages[] = {
        {CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}, {CDDS_PREERASE, CDRF_NOTIFYPOSTERASE}, {CDDS_POSTPAINT, 0}};
    for (const auto& stage : stages) {
        NMTBCUSTOMDRAW draw{};
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = stage.stage;
        LRESULT result = -1;
        ASSERT_TRUE(m_bar.OnChildNotify(WM_NOTIFY, kBarId, reinterpret_cast<LPARAM>(&draw), &result));
        EXPECT_EQ(result, stage.result) << stage.stage;
    }
}

// The pixels of the bar in the text colours, drawn by the control itself.
struct CTextPixels
{
    int grey = 0;
    int normal = 0;
};

CTextPixels CountTextPixels(HWND bar)
{
    RECT client{};
    GetClientRect(bar, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CMemoryDC memory(CreateCompatibleDC(nullptr));
    CTextPixels pixels;
    if (!bitmap || !memory)
        return pixels;
    CSelectedObject selected(memory, bitmap);
    // A background in no system colour: the bar is transparent.
    auto* pixel = static_cast<DWORD*>(bits);
    for (LONG i = 0; i < client.right * client.bottom; ++i)
        pixel[i] = 0x00F0E0D0;
    SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto toPixel = [](COLORREF colour) {
        return static_cast<DWORD>(GetRValue(colour)) << 16 | static_cast<DWORD>(GetGValue(colour)) << 8 |
               GetBValue(colour);
    };
    const DWORD grey = toPixel(GetSysColor(COLOR_GRAYTEXT));
    const DWORD normal = toPixel(GetSysColor(COLOR_BTNTEXT));
    for (LONG i = 0; i < client.right * client.bottom; ++i) {
        const DWORD value = pixel[i] & 0xFFFFFF;
        pixels.grey += value == grey;
        pixels.normal += value == normal;
    }
    return pixels;
}

TEST_F(MenuBar, TheControlDrawsGreyTextWhileTheFrameIsInactive)
{
    SendMessageW(m_frame, WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(m_bar.IsFrameActive());
    const CTextPixels inactive = CountTextPixels(m_bar);
    SendMessageW(m_frame, WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(m_bar.IsFrameActive());
    const CTextPixels active = CountTextPixels(m_bar);
    EXPECT_GT(inactive.grey, 0);
    EXPECT_EQ(inactive.normal, 0);
    // Smoothed edges of dark text may hit the grey exactly; grey text never
    // has a pixel of the normal text colour.
    EXPECT_GT(active.normal, 0);
}

TEST_F(MenuBar, UpdateButtonsEnablesThemAndHidesUnderlinesWithoutKeyboardCues)
{
    const auto hidden = [&] { return (SendMessageW(m_bar, TB_SETDRAWTEXTFLAGS, 0, 0) & DT_HIDEPREFIX) != 0; };
    m_bar.SetButtonStyle(kEdit, CToolBarCmdUI::kDisabled);
    m_bar.UpdateButtons(&m_target);
    EXPECT_EQ(m_bar.GetButtonStyle(kEdit) & CToolBarCmdUI::kDisabled, 0u);
    EXPECT_EQ(m_target.asked, 0) << "the buttons are enabled without asking";
    EXPECT_TRUE(hidden());

    m_bar.altDown = true;
    m_bar.UpdateButtons(&m_target);
    EXPECT_FALSE(hidden());
    m_bar.altDown = false;
    auto cues = MakeSystem(kOsWindows10, false, true);
    m_bar.SetSystemInfo(cues.get());
    m_bar.UpdateButtons(&m_target);
    EXPECT_FALSE(hidden());
    auto old = MakeSystem(kOsWindowsNT4);
    m_bar.SetSystemInfo(old.get());
    SendMessageW(m_bar, TB_SETDRAWTEXTFLAGS, DT_HIDEPREFIX, DT_HIDEPREFIX);
    m_bar.UpdateButtons(&m_target);
    EXPECT_TRUE(hidden()) << "older systems keep the control's own choice";
    m_bar.SetSystemInfo(m_system.get());

    // The idle update does not reach the buttons.
    m_bar.SetButtonStyle(kEdit, CToolBarCmdUI::kDisabled);
    SendMessageW(m_bar, WM_IDLE_COMMAND_UPDATE, 1, 0);
    EXPECT_EQ(m_bar.GetButtonStyle(kEdit) & CToolBarCmdUI::kDisabled, CToolBarCmdUI::kDisabled);
    EXPECT_EQ(m_target.asked, 0);
}

TEST_F(MenuBar, BadIndexesAndAMissingTargetOpenNothing)
{
    for (WPARAM index : {static_cast<WPARAM>(-1), static_cast<WPARAM>(5), static_cast<WPARAM>(99)}) {
        SendMessageW(m_bar, WM_MENUBAR_TRACK, index, 0x10001);
        EXPECT_TRUE(m_bar.tracked.empty()) << index;
        EXPECT_FALSE(m_bar.IsMenuMode());
    }
    m_bar.SetCmdTarget(nullptr);
    SendMessageW(m_bar, WM_MENUBAR_TRACK, kFile, 0x10001);
    EXPECT_TRUE(m_bar.tracked.empty());
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_FALSE(m_bar.IsButtonClipped(-1));
    EXPECT_FALSE(m_bar.IsButtonClipped(99));
}

TEST(MenuBarWithoutWindow, AnswersThePartsValuesAndOwnsItsMenu)
{
    HMENU menu = MakeMenu();
    {
        CTestMenuBar bar;
        EXPECT_TRUE(bar.SetMenu(menu));
        EXPECT_EQ(bar.GetMenu(), menu);
        EXPECT_EQ(bar.GetCount(), 0);
        EXPECT_FALSE(bar.OnSysCommand(SC_KEYMENU, 0));
        EXPECT_FALSE(bar.OnMenuChar(MAKEWPARAM(L'f', MF_SYSMENU), 0));
        bar.OnNcActivate(0);
        EXPECT_FALSE(bar.IsFrameActive());
        bar.OnInitMenuPopup(GetSubMenu(menu, 0), 0);
        bar.OnMenuSelect(MAKEWPARAM(100, 0), reinterpret_cast<LPARAM>(GetSubMenu(menu, 0)));
        bar.EnterMenuMode(0);
        EXPECT_FALSE(bar.IsMenuMode());
        bar.ExitMenuMode();
        EXPECT_EQ(bar.UpdateMenuFont(), 0);
        EXPECT_EQ(bar.SetButtonWidth(65000, 40), 0);
        EXPECT_FALSE(bar.IsButtonClipped(0));
        EXPECT_EQ(bar.GetHotIndex(), -1);
        EXPECT_TRUE(IsMenu(menu));
    }
    EXPECT_FALSE(IsMenu(menu)) << "the bar destroys the menu it holds";
}

} // namespace
