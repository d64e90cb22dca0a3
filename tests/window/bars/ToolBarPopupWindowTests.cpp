// The tool-bar popup over the real tool-bar control: placement beside the
// chevron inside the work area, the animation the effect flags choose, the
// buttons it takes from the clipped part of a tool bar, its keys, and clicks
// inside and outside it. Each popup runs its own modal loop; the test's steps
// run whenever that loop waits, so nothing waits for a person. Mouse messages
// carry their point and the pointer is never moved: other windowed test
// programs share the display's pointer and move it.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/BarMessages.h"
#include "window/bars/ToolBar.h"
#include "window/bars/ToolBarPopup.h"
#include "window/core/MonitorFunctions.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The fake system: its version, its interface-effect flags.
OSVERSIONINFOW g_version{};
std::set<UINT> g_effects;

BOOL WINAPI ReportVersion(OSVERSIONINFOW* info)
{
    *info = g_version;
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    return TRUE;
}

BOOL WINAPI AnswerParameters(UINT action, UINT parameter, void* data, UINT winIni)
{
    if (action == SPI_GETNONCLIENTMETRICS)
        return ::SystemParametersInfoW(action, parameter, data, winIni);
    *static_cast<BOOL*>(data) = g_effects.count(action) != 0;
    return TRUE;
}

struct FakeSystem
{
    DWORD platform, major, minor;
    std::set<UINT> effects;
};

const FakeSystem kXpSliding{VER_PLATFORM_WIN32_NT, 5, 1, {SPI_GETUIEFFECTS, SPI_GETMENUANIMATION}};

SystemInfoSource FakeSource(const FakeSystem& system)
{
    g_version = OSVERSIONINFOW{};
    g_version.dwPlatformId = system.platform;
    g_version.dwMajorVersion = system.major;
    g_version.dwMinorVersion = system.minor;
    g_effects = system.effects;
    SystemInfoSource source = GetSystemInfoSource();
    source.getVersionEx = ReportVersion;
    source.verSetConditionMask = nullptr;
    source.verifyVersionInfo = nullptr;
    source.systemParametersInfo = AnswerParameters;
    return source;
}

// AnimateWindow as the popup calls it; it shows the window as the real one
// would, or fails like a system that cannot animate.
struct Animation
{
    HWND window;
    DWORD time, flags;
    RECT placed;
};
std::vector<Animation> g_animations;
bool g_animationFails = false;

BOOL WINAPI RecordAnimation(HWND window, DWORD time, DWORD flags)
{
    RECT placed{};
    GetWindowRect(window, &placed);
    g_animations.push_back({window, time, flags, placed});
    if (g_animationFails)
        return FALSE;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return TRUE;
}

const ToolBarPopupFunctions kRecording{RecordAnimation};
const ToolBarPopupFunctions kNoAnimateWindow{nullptr};

// One monitor of 800 x 400 with a task bar along its bottom.
HMONITOR const kMonitor = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x2001));
const RECT kMonitorRect{0, 0, 800, 400};
const RECT kWorkRect{0, 0, 800, 360};

int WINAPI MonitorMetrics(int index)
{
    return index == SM_CMONITORS ? 1 : ::GetSystemMetrics(index);
}
HMONITOR WINAPI MonitorFromWindowFake(HWND, DWORD)
{
    return kMonitor;
}
HMONITOR WINAPI MonitorFromRectFake(LPCRECT, DWORD)
{
    return kMonitor;
}
HMONITOR WINAPI MonitorFromPointFake(POINT, DWORD)
{
    return kMonitor;
}
BOOL WINAPI EnumerateFake(HDC, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    RECT rect = kMonitorRect;
    callback(kMonitor, nullptr, &rect, data);
    return TRUE;
}
BOOL WINAPI MonitorInfoFake(HMONITOR monitor, LPMONITORINFO info)
{
    if (monitor != kMonitor)
        return FALSE;
    info->rcMonitor = kMonitorRect;
    info->rcWork = kWorkRect;
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}
const MonitorFunctions kOneMonitor{MonitorMetrics,       MonitorFromWindowFake, MonitorFromRectFake,
                                   MonitorFromPointFake, EnumerateFake,         MonitorInfoFake};

class CSourceToolBar : public CToolBar
{
public:
    ~CSourceToolBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

constexpr int kSeparator = 0;
// Source buttons: 100 fits, the rest is clipped; 103 is hidden, 105 disabled.
const int kIds[] = {100, 101, kSeparator, 102, 103, 104, 105};

// The buttons of the popup's own tool bar.
std::vector<int> PopupIds()
{
    std::vector<int> ids;
    HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TBBUTTON button{};
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
        ids.push_back(button.idCommand);
    }
    return ids;
}

int HotIndex()
{
    return static_cast<int>(SendMessageW(CToolBarPopup::GetOpenPopup()->GetToolBar(), TB_GETHOTITEM, 0, 0));
}

LRESULT Press(WPARAM key, bool release = false)
{
    return CToolBarPopup::KeyboardProc(HC_ACTION, key, release ? 0xC0000001 : 1);
}

class ToolBarPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OverrideMonitorFunctions(&kOneMonitor);
        g_animations.clear();
        g_animationFails = false;
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 700, 300, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
        ASSERT_TRUE(m_bar.Create(&m_frame, 103, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS));
        ASSERT_TRUE(m_bar.SetButtons(kIds, 7));
        for (int index = 0; index < 7; ++index)
            if (kIds[index] != kSeparator)
                m_bar.SetButtonText(index, (L"Button " + std::to_wstring(kIds[index])).c_str());
        SendMessageW(m_bar, TB_HIDEBUTTON, 103, TRUE);
        SendMessageW(m_bar, TB_ENABLEBUTTON, 105, FALSE);
        // Only the first button fits.
        RECT first{};
        m_bar.GetItemRect(0, &first);
        m_bar.MoveWindow(0, 0, first.right + 4, first.bottom);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
        OverrideMonitorFunctions(nullptr);
    }
    // Opens the popup of the clipped buttons and runs steps while it is open;
    // a popup that outlives its steps ends the loop with a quit (code 99).
    bool Show(const FakeSystem& system, const ToolBarPopupFunctions& functions, RECT chevron,
              std::vector<std::function<void()>> steps)
    {
        CSystemInfo info(FakeSource(system));
        CScriptedDispatcher dispatcher(&m_log);
        dispatcher.m_steps = std::move(steps);
        CToolBarExPopupHelper helper(&m_bar);
        const bool shown = helper.ShowPopup(dispatcher, chevron, info, functions);
        m_quitCame = false;
        MSG message;
        if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            m_quitCame = true;
        return shown;
    }
    // The command the source tool bar was posted, 0 for none.
    WPARAM TakeSourceCommand()
    {
        MSG message;
        return PeekMessageW(&message, m_bar, WM_COMMAND, WM_COMMAND, PM_REMOVE) ? message.wParam : 0;
    }

    // The clicks handed on to the frame, taken from the queue undispatched: a
    // right click on a caption would open the system menu and wait for a
    // person.
    std::vector<MSG> TakeFrameClicks()
    {
        std::vector<MSG> clicks;
        MSG message;
        for (UINT click : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN})
            while (PeekMessageW(&message, m_frame, click, click, PM_REMOVE))
                clicks.push_back(message);
        return clicks;
    }

    CTestWindow m_frame;
    CSourceToolBar m_bar;
    std::vector<std::string> m_log;
    bool m_quitCame = false;
};

const RECT kChevron{300, 40, 312, 60};

TEST_F(ToolBarPopup, ShowsTheClippedButtonsWithoutSeparatorsOrHiddenOnesAndTheDisabledOneDisabled)
{
    std::vector<int> ids;
    BYTE disabledState = 0xFF;
    bool visible = false;
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                         ids = PopupIds();
                         HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
                         disabledState = static_cast<BYTE>(SendMessageW(bar, TB_GETSTATE, 105, 0));
                         visible = IsWindowVisible(*CToolBarPopup::GetOpenPopup()) != FALSE;
                         Press(VK_ESCAPE);
                     }}));
    EXPECT_FALSE(m_quitCame);
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 104, 105}));
    EXPECT_EQ(disabledState & TBSTATE_ENABLED, 0);
    EXPECT_TRUE(visible);
    EXPECT_EQ(CToolBarPopup::GetOpenPopup(), nullptr);
    EXPECT_EQ(TakeSourceCommand(), 0u);
}

TEST_F(ToolBarPopup, NothingOpensWhenEveryButtonFits)
{
    m_bar.MoveWindow(0, 0, 600, 30);
    EXPECT_FALSE(Show(kXpSliding, kRecording, kChevron, {}));
    EXPECT_TRUE(g_animations.empty());
    CToolBarExPopupHelper noBar(nullptr);
    CScriptedDispatcher dispatcher(&m_log);
    EXPECT_FALSE(noBar.ShowPopup(dispatcher, kChevron));
    EXPECT_EQ(noBar.GetButtonCount(), 0);
}

TEST_F(ToolBarPopup, ButtonsShowTheirTextsInOneCommonWidthEachOnItsOwnRow)
{
    std::vector<RECT> items;
    RECT client{};
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                         HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
                         for (int index = 0; index < 4; ++index) {
                             RECT item{};
                             SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(&item));
                             items.push_back(item);
                         }
                         GetClientRect(*CToolBarPopup::GetOpenPopup(), &client);
                         Press(VK_ESCAPE);
                     }}));
    ASSERT_EQ(items.size(), 4u);
    for (size_t index = 1; index < items.size(); ++index) {
        EXPECT_EQ(items[index].left, items[0].left) << index;
        EXPECT_EQ(items[index].right - items[index].left, items[0].right - items[0].left) << index;
        EXPECT_GE(items[index].top, items[index - 1].bottom) << index;
    }
    EXPECT_GE(client.bottom, items.back().bottom);
}

TEST_F(ToolBarPopup, WithOneClippedButtonThePopupIsTheSizeOfThatButton)
{
    // Only 105 is clipped.
    RECT last{};
    m_bar.GetItemRect(6, &last);
    m_bar.MoveWindow(0, 0, last.right - 1, last.bottom);
    std::vector<int> ids;
    RECT client{}, item{};
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                         ids = PopupIds();
                         HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
                         SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
                         GetClientRect(*CToolBarPopup::GetOpenPopup(), &client);
                         Press(VK_ESCAPE);
                     }}));
    EXPECT_EQ(ids, (std::vector<int>{105}));
    EXPECT_EQ(client.right, item.right - item.left);
    EXPECT_EQ(client.bottom, item.bottom - item.top);
}

TEST_F(ToolBarPopup, TheWindowLookFollowsTheFlatMenuFlagAndTheSystem)
{
    const struct
    {
        const char* name;
        FakeSystem system;
        bool flat;
        const wchar_t* className;
    } cases[] = {
        {"XP flat",
         {VER_PLATFORM_WIN32_NT, 5, 1, {SPI_GETUIEFFECTS, SPI_GETFLATMENU}},
         true,
         L"PIXAVONSHADOW"},
        {"XP 3-D", {VER_PLATFORM_WIN32_NT, 5, 1, {SPI_GETUIEFFECTS}}, false, L"PIXAVONSHADOW"},
        {"2000 has no flat menus",
         {VER_PLATFORM_WIN32_NT, 5, 0, {SPI_GETUIEFFECTS, SPI_GETFLATMENU}},
         false,
         L"PIXAVONWND"},
    };
    for (const auto& c : cases) {
        DWORD style = 0, exStyle = 0;
        wchar_t className[64] = {};
        bool flat = !c.flat;
        ASSERT_TRUE(Show(c.system, kRecording, kChevron, {[&] {
                             CToolBarPopup* popup = CToolBarPopup::GetOpenPopup();
                             flat = popup->IsFlat();
                             style = popup->GetStyle();
                             exStyle = popup->GetExStyle();
                             GetClassNameW(*popup, className, 64);
                             Press(VK_ESCAPE);
                         }}))
            << c.name;
        EXPECT_EQ(flat, c.flat) << c.name;
        EXPECT_STREQ(className, c.className) << c.name;
        EXPECT_EQ(style & (WS_POPUP | WS_BORDER | WS_DLGFRAME),
                  c.flat ? WS_POPUP | WS_BORDER : WS_POPUP | WS_DLGFRAME)
            << c.name;
        EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                  static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            << c.name;
    }
}

// Placement, with a popup of 100 x 80 on the monitor {0, 0, 800, 400}.
TEST(ToolBarPopupPlacement, BesideTheExclusionInsideTheMonitor)
{
    const UINT vertical = TPM_VERTICAL | TPM_VERPOSANIMATION;
    const struct
    {
        const char* name;
        UINT flags;
        POINT point;
        RECT exclusion;
        RECT placed;
        UINT direction;
    } cases[] = {
        {"below a chevron",
         vertical,
         {300, 60},
         {300, 40, 312, 60},
         {300, 60, 400, 140},
         TPM_VERPOSANIMATION},
        {"above a chevron near the bottom",
         vertical,
         {300, 390},
         {300, 370, 312, 390},
         {300, 290, 400, 370},
         TPM_VERNEGANIMATION},
        {"pushed in from the right edge",
         vertical,
         {780, 60},
         {780, 40, 792, 60},
         {700, 60, 800, 140},
         TPM_VERPOSANIMATION},
        {"no exclusion keeps the flags", TPM_VERTICAL, {300, 390}, {}, {300, 320, 400, 400}, 0},
        {"right-aligned and bottom-aligned",
         TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
         {300, 200},
         {},
         {200, 120, 300, 200},
         0},
        {"centred both ways", TPM_CENTERALIGN | TPM_VCENTERALIGN, {300, 200}, {}, {250, 160, 350, 240}, 0},
        {"right of a button", 0, {300, 100}, {290, 90, 310, 110}, {310, 100, 410, 180}, TPM_HORPOSANIMATION},
        {"left of a button at the right edge",
         0,
         {760, 100},
         {750, 90, 770, 110},
         {650, 100, 750, 180},
         TPM_HORNEGANIMATION},
        {"off the left edge", 0, {-50, -20}, {}, {0, 0, 100, 80}, 0},
    };
    for (const auto& c : cases) {
        RECT rect{0, 0, 100, 80};
        const UINT flags = CToolBarPopup::PlaceRect(c.flags, c.point, c.exclusion, kMonitorRect, &rect);
        EXPECT_EQ(rect.left, c.placed.left) << c.name;
        EXPECT_EQ(rect.top, c.placed.top) << c.name;
        EXPECT_EQ(rect.right, c.placed.right) << c.name;
        EXPECT_EQ(rect.bottom, c.placed.bottom) << c.name;
        EXPECT_EQ(flags & CToolBarPopup::kAnimationBits,
                  c.direction ? c.direction : c.flags & CToolBarPopup::kAnimationBits)
            << c.name;
    }
}

TEST(ToolBarPopupAnimation, TheEffectFlagsAndTheSystemChooseSlideFadeOrNone)
{
    const std::set<UINT> sliding{SPI_GETUIEFFECTS, SPI_GETMENUANIMATION};
    const std::set<UINT> fading{SPI_GETUIEFFECTS, SPI_GETMENUANIMATION, SPI_GETMENUFADE};
    const DWORD nt = VER_PLATFORM_WIN32_NT, w9x = VER_PLATFORM_WIN32_WINDOWS;
    const struct
    {
        const char* name;
        FakeSystem system;
        UINT flags;
        DWORD animation;
    } cases[] = {
        {"XP slides upwards", {nt, 5, 1, sliding}, TPM_VERNEGANIMATION, AW_SLIDE | AW_VER_NEGATIVE},
        {"XP slides downwards", {nt, 5, 1, sliding}, TPM_VERPOSANIMATION, AW_SLIDE | AW_VER_POSITIVE},
        {"XP slides left", {nt, 5, 1, sliding}, TPM_HORNEGANIMATION, AW_SLIDE | AW_HOR_NEGATIVE},
        {"no direction slides diagonally",
         {nt, 10, 0, sliding},
         0,
         AW_SLIDE | AW_HOR_POSITIVE | AW_VER_POSITIVE},
        {"fading wins over sliding", {nt, 10, 0, fading}, TPM_VERNEGANIMATION, AW_BLEND},
        {"2000 fades", {nt, 5, 0, fading}, TPM_VERPOSANIMATION, AW_BLEND},
        {"98 slides and never fades", {w9x, 4, 10, fading}, TPM_VERPOSANIMATION, AW_SLIDE | AW_VER_POSITIVE},
        {"no animation asked for", {nt, 5, 1, fading}, TPM_NOANIMATION | TPM_VERPOSANIMATION, 0},
        {"menu animation off", {nt, 5, 1, {SPI_GETUIEFFECTS, SPI_GETMENUFADE}}, TPM_VERPOSANIMATION, 0},
        {"95 never animates", {w9x, 4, 0, fading}, TPM_VERPOSANIMATION, 0},
        {"NT 4 never animates", {nt, 4, 0, fading}, TPM_VERPOSANIMATION, 0},
    };
    for (const auto& c : cases) {
        CSystemInfo info(FakeSource(c.system));
        CToolBarPopup popup(info, kRecording);
        EXPECT_EQ(popup.GetAnimation(c.flags), c.animation) << c.name;
    }
}

TEST_F(ToolBarPopup, AChevronNearTheBottomOpensThePopupAboveItSlidingUpwards)
{
    const struct
    {
        const char* name;
        RECT chevron;
        DWORD animation;
        bool above;
    } cases[] = {
        {"near the top", kChevron, AW_SLIDE | AW_VER_POSITIVE, false},
        {"near the bottom", {300, 330, 312, 350}, AW_SLIDE | AW_VER_NEGATIVE, true},
    };
    for (const auto& c : cases) {
        g_animations.clear();
        ASSERT_TRUE(Show(kXpSliding, kRecording, c.chevron, {[] { Press(VK_ESCAPE); }})) << c.name;
        ASSERT_EQ(g_animations.size(), 1u) << c.name;
        EXPECT_EQ(g_animations[0].time, CToolBarPopup::kAnimationTime) << c.name;
        EXPECT_EQ(g_animations[0].flags, c.animation) << c.name;
        const RECT& placed = g_animations[0].placed;
        EXPECT_EQ(placed.left, c.chevron.left) << c.name;
        if (c.above) {
            EXPECT_EQ(placed.bottom, c.chevron.top) << c.name;
        } else {
            EXPECT_EQ(placed.top, c.chevron.bottom) << c.name;
        }
    }
}

TEST_F(ToolBarPopup, ThePopupStaysInsideTheWorkAreaNotJustTheMonitor)
{
    // The popup's height first, from a chevron with room below it.
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[] { Press(VK_ESCAPE); }}));
    ASSERT_EQ(g_animations.size(), 1u);
    const int height = g_animations[0].placed.bottom - g_animations[0].placed.top;
    ASSERT_GT(height, 0);
    ASSERT_LT(2 * height + 40, kWorkRect.bottom);
    // Below this chevron the popup would end 20 pixels into the task bar, yet
    // still on the monitor.
    const int bottom = kWorkRect.bottom - height + 20;
    const RECT chevron{300, bottom - 20, 312, bottom};
    ASSERT_LE(bottom + height, kMonitorRect.bottom);
    g_animations.clear();
    ASSERT_TRUE(Show(kXpSliding, kRecording, chevron, {[] { Press(VK_ESCAPE); }}));
    ASSERT_EQ(g_animations.size(), 1u);
    EXPECT_EQ(g_animations[0].placed.bottom, chevron.top);
    EXPECT_EQ(g_animations[0].flags, static_cast<DWORD>(AW_SLIDE | AW_VER_NEGATIVE));
}

TEST_F(ToolBarPopup, WithoutAWorkingAnimateWindowThePopupIsShownAtOnce)
{
    for (bool missing : {true, false}) {
        g_animationFails = !missing;
        bool visible = false;
        ASSERT_TRUE(Show(kXpSliding, missing ? kNoAnimateWindow : kRecording, kChevron, {[&] {
                             visible = IsWindowVisible(*CToolBarPopup::GetOpenPopup()) != FALSE;
                             Press(VK_ESCAPE);
                         }}));
        EXPECT_TRUE(visible) << (missing ? "missing" : "failing");
    }
}

TEST(ToolBarPopupFunctions, AnimateWindowIsTakenFromTheLoadedUser32)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ASSERT_NE(user32, nullptr);
    const auto expected = reinterpret_cast<BOOL(WINAPI*)(HWND, DWORD, DWORD)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AnimateWindow")));
    EXPECT_NE(GetToolBarPopupFunctions().animateWindow, nullptr);
    EXPECT_EQ(GetToolBarPopupFunctions().animateWindow, expected);
}

enum class Outcome
{
    Open,
    Closed,
};

TEST_F(ToolBarPopup, KeysMoveTheHotButtonChooseAndClose)
{
    // Popup buttons: 101, 102, 104 and the disabled 105.
    const struct
    {
        const char* name;
        std::vector<WPARAM> keys;
        int hot;
        Outcome outcome;
        WPARAM command;
    } cases[] = {
        {"Down picks the first", {VK_DOWN}, 0, Outcome::Open, 0},
        {"Up with no hot button picks the last that can be hot", {VK_UP}, 2, Outcome::Open, 0},
        {"Down on the last wraps to the first", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 0, Outcome::Open, 0},
        {"Up on the first wraps to the last", {VK_DOWN, VK_UP}, 2, Outcome::Open, 0},
        {"other keys do nothing", {VK_DOWN, 'A', VK_LEFT}, 0, Outcome::Open, 0},
        {"Enter chooses the hot button", {VK_DOWN, VK_DOWN, VK_RETURN}, -1, Outcome::Closed, 102},
        {"Enter without a hot button closes", {VK_RETURN}, -1, Outcome::Closed, 0},
        {"Escape closes", {VK_DOWN, VK_ESCAPE}, -1, Outcome::Closed, 0},
        {"Alt closes", {VK_MENU}, -1, Outcome::Closed, 0},
    };
    for (const auto& c : cases) {
        int hot = -2;
        bool open = false;
        bool swallowed = true;
        ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                             for (WPARAM key : c.keys) {
                                 swallowed = swallowed && Press(key) == 1 && Press(key, true) == 1;
                                 if (!CToolBarPopup::GetOpenPopup()->ContinueModal())
                                     break;
                             }
                             CToolBarPopup* popup = CToolBarPopup::GetOpenPopup();
                             open = popup->ContinueModal();
                             if (open) {
                                 hot = HotIndex();
                                 popup->EndModalLoop(0);
                             }
                         }}))
            << c.name;
        EXPECT_TRUE(swallowed) << c.name;
        EXPECT_EQ(open, c.outcome == Outcome::Open) << c.name;
        if (c.outcome == Outcome::Open) {
            EXPECT_EQ(hot, c.hot) << c.name;
        }
        EXPECT_EQ(TakeSourceCommand(), c.command) << c.name;
        EXPECT_FALSE(m_quitCame) << c.name;
    }
}

TEST_F(ToolBarPopup, KeysPassWhenTheCaptureIsElsewhereAndLosingItCloses)
{
    LRESULT answer = 1;
    bool openAfterKey = false;
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                         SetCapture(m_frame);
                         answer = Press(VK_ESCAPE);
                         openAfterKey = CToolBarPopup::GetOpenPopup()->ContinueModal();
                     }}));
    ReleaseCapture();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(openAfterKey);
    // The capture going to the frame closed it without another step.
    EXPECT_FALSE(m_quitCame);
}

POINT ScreenPoint(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

// A mouse message to the open popup, which holds the capture, carries its
// point in the popup's client coordinates.
LPARAM PopupPoint(POINT screen)
{
    ScreenToClient(*CToolBarPopup::GetOpenPopup(), &screen);
    return MAKELPARAM(screen.x, screen.y);
}

TEST_F(ToolBarPopup, AClickOutsideClosesAndReachesTheWindowUnderThePointer)
{
    RECT frameClient{};
    GetClientRect(m_frame, &frameClient);
    const POINT inClient = ScreenPoint(m_frame, POINT{600, 250});
    RECT frameWindow{};
    GetWindowRect(m_frame, &frameWindow);
    const POINT onCaption{frameWindow.left + 200, frameWindow.top + GetSystemMetrics(SM_CYFRAME) + 4};
    const struct
    {
        const char* name;
        UINT button;
        POINT at;
        UINT reached;
        WPARAM hit;
    } cases[] = {
        {"right click in the client area", WM_RBUTTONDOWN, inClient, WM_RBUTTONDOWN, MK_RBUTTON},
        {"right click on the caption", WM_RBUTTONDOWN, onCaption, WM_NCRBUTTONDOWN, HTCAPTION},
        {"left click in the client area", WM_LBUTTONDOWN, inClient, WM_LBUTTONDOWN, MK_LBUTTON},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                             PostMessageW(*CToolBarPopup::GetOpenPopup(), c.button, c.hit, PopupPoint(c.at));
                         }}))
            << c.name;
        EXPECT_FALSE(m_quitCame) << c.name;
        const std::vector<MSG> clicks = TakeFrameClicks();
        ASSERT_EQ(clicks.size(), 1u) << c.name;
        EXPECT_EQ(clicks[0].message, c.reached) << c.name;
        if (c.reached == WM_NCRBUTTONDOWN) {
            EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(HTCAPTION)) << c.name;
            EXPECT_EQ(clicks[0].lParam, MAKELPARAM(c.at.x, c.at.y)) << c.name;
        } else {
            const POINT client = {inClient.x, inClient.y};
            POINT expected = client;
            ScreenToClient(m_frame, &expected);
            EXPECT_EQ(clicks[0].lParam, MAKELPARAM(expected.x, expected.y)) << c.name;
        }
    }
}

TEST_F(ToolBarPopup, AClickOnAButtonPostsItsCommandToTheSourceToolBar)
{
    bool openAfterPress = false;
    ASSERT_TRUE(
        Show(kXpSliding, kRecording, kChevron,
             {[&] {
                  HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
                  RECT item{};
                  SendMessageW(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
                  const POINT at =
                      ScreenPoint(bar, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
                  PostMessageW(*CToolBarPopup::GetOpenPopup(), WM_LBUTTONDOWN, MK_LBUTTON, PopupPoint(at));
              },
              [&] {
                  openAfterPress = CToolBarPopup::GetOpenPopup()->ContinueModal();
                  HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
                  RECT item{};
                  SendMessageW(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
                  PostMessageW(bar, WM_LBUTTONUP, 0,
                               MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
              }}));
    EXPECT_TRUE(openAfterPress);
    EXPECT_FALSE(m_quitCame);
    EXPECT_EQ(TakeSourceCommand(), 102u);
    EXPECT_TRUE(TakeFrameClicks().empty());
}

} // namespace

namespace {

void PostMouseAt(UINT message, POINT at)
{
    PostMessageW(*CToolBarPopup::GetOpenPopup(), message, 0, PopupPoint(at));
}

// A move is sent and its effect read in the same step: a move the system
// makes from the real pointer in between would otherwise count.
int HotAfterMoveTo(POINT at)
{
    SendMessageW(*CToolBarPopup::GetOpenPopup(), WM_MOUSEMOVE, 0, PopupPoint(at));
    return HotIndex();
}

POINT ItemCentre(int index)
{
    HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
    RECT item{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return ScreenPoint(bar, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

} // namespace

TEST_F(ToolBarPopup, ThePointerOverAButtonMakesItHotAndLeavingTheToolBarClearsIt)
{
    const POINT outside = ScreenPoint(m_frame, POINT{600, 250});
    int overSecond = -2, overFirst = -2, afterLeaving = -2;
    bool openAfterLeaving = false;
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron, {[&] {
                         overSecond = HotAfterMoveTo(ItemCentre(1));
                         overFirst = HotAfterMoveTo(ItemCentre(0));
                         afterLeaving = HotAfterMoveTo(outside);
                         openAfterLeaving = CToolBarPopup::GetOpenPopup()->ContinueModal();
                         Press(VK_ESCAPE);
                     }}));
    EXPECT_FALSE(m_quitCame);
    EXPECT_EQ(overSecond, 1);
    EXPECT_EQ(overFirst, 0);
    EXPECT_EQ(afterLeaving, -1);
    EXPECT_TRUE(openAfterLeaving);
}

TEST_F(ToolBarPopup, AClickOnThePopupsOwnBorderIsIgnored)
{
    bool openAfterClick = false;
    ASSERT_TRUE(Show(kXpSliding, kRecording, kChevron,
                     {[&] {
                          RECT window{};
                          GetWindowRect(*CToolBarPopup::GetOpenPopup(), &window);
                          PostMouseAt(WM_LBUTTONDOWN, POINT{window.left, window.top});
                      },
                      [&] {
                          openAfterClick = CToolBarPopup::GetOpenPopup()->ContinueModal();
                          Press(VK_ESCAPE);
                      }}));
    EXPECT_TRUE(openAfterClick);
    EXPECT_TRUE(TakeFrameClicks().empty());
    EXPECT_EQ(TakeSourceCommand(), 0u);
}
