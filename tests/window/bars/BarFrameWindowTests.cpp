// The shared parts of the session windows' frames over real controls: the
// top bar's styles, the layout of the top bar and the status bar around the
// content, the menu messages handed to the menu band and the popups' command
// states, and the tool tips' texts.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "support/TestWindows.h"
#include "window/bars/BarFrame.h"
#include "window/bars/SimpleBar.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/CmdUI.h"
#include "window/core/PopupMenuHandler.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bar_frame_window_tests {

// The frame's command side: tips for 300 (a long one) and 301, and the
// states of the popup items it is asked about (300 on, anything else off).
class CBarFrameTarget : public CToolBarCmdTarget, public CPopupMenuHandler
{
public:
    std::vector<UINT> asked;

    HWND GetTargetWindow() override { return nullptr; }
    bool GetToolTipText(UINT id, CString& text) override
    {
        if (id == 300)
            text = CString(std::wstring(120, L'x').c_str());
        else if (id == 301)
            text = L"Play";
        else
            return false;
        return true;
    }
    void OnUpdateCmdUI(CCmdUI* commandUI) override
    {
        asked.push_back(commandUI->m_id);
        commandUI->Enable(commandUI->m_id == 300);
    }
};

// A bar with a two-item menu band and three blank buttons.
class CBarFrameTestBar : public CSimpleBar
{
public:
    ~CBarFrameTestBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool LoadMenu() override
    {
        const int ids[] = {1, 2};
        if (!GetMenuBar().SetButtons(ids, 2))
            return false;
        GetMenuBar().SetButtonText(0, L"File");
        GetMenuBar().SetButtonText(1, L"View");
        return true;
    }
    bool LoadToolBar() override
    {
        const int ids[] = {300, 0, 301};
        const bool made = GetToolBar().SetButtons(ids, 3);
        GetToolBar().UpdateBandSize(false);
        return made;
    }
};

class BarFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 640, 400, nullptr,
                                   nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
        ASSERT_TRUE(CreateFrameBar(m_bar, &m_frame, 101, &m_target));
        ASSERT_TRUE(m_status.Create(&m_frame, 102));
    }
    void TearDown() override
    {
        m_status.DestroyWindow();
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
    }
    int Height(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect.bottom - rect.top;
    }

    CTestWindow m_frame;
    CBarFrameTarget m_target;
    CBarFrameTestBar m_bar;
    CStatusBar m_status;
};

TEST_F(BarFrame, TheTopBarIsABorderedFixedOrderRebarChildWithItsId)
{
    const LONG_PTR style = GetWindowLongPtrW(m_bar, GWL_STYLE);
    EXPECT_EQ(style & kFrameBarStyle, static_cast<LONG_PTR>(kFrameBarStyle));
    EXPECT_NE(GetWindowLongPtrW(m_bar, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetDlgCtrlID(m_bar), 101);
    EXPECT_EQ(GetParent(m_bar), m_frame.GetHandle());
    EXPECT_EQ(SendMessageW(m_bar, RB_GETBANDCOUNT, 0, 0), 2);
}

TEST_F(BarFrame, TheContentGetsWhatTheShownBarsLeave)
{
    RECT client{};
    GetClientRect(m_frame, &client);
    struct SCase
    {
        const char* name;
        bool menu;
        bool tools;
        bool status;
    };
    const SCase cases[] = {
        {"both bars", true, true, true},       {"no status bar", true, true, false},
        {"menu band only", true, false, true}, {"no bands", false, false, true},
        {"nothing", false, false, false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        m_bar.ShowMenuBand(entry.menu);
        m_bar.ShowToolBand(entry.tools);
        ShowWindow(m_status, entry.status ? SW_SHOWNA : SW_HIDE);
        const RECT rest = LayoutFrameBars(m_frame, &m_bar, &m_status, entry.status);
        EXPECT_EQ(rest.left, 0);
        EXPECT_EQ(rest.right, client.right);
        if (entry.menu || entry.tools) {
            EXPECT_GT(rest.top, 0);
            // The bar's border included.
            EXPECT_EQ(rest.top, Height(m_bar));
            EXPECT_GT(rest.top, static_cast<int>(SendMessageW(m_bar, RB_GETBARHEIGHT, 0, 0)));
        } else {
            // An empty bar hides itself and takes nothing.
            EXPECT_FALSE(IsWindowVisible(m_bar));
            EXPECT_EQ(rest.top, 0);
        }
        if (entry.status) {
            EXPECT_EQ(rest.bottom, client.bottom - Height(m_status));
            RECT status{};
            GetWindowRect(m_status, &status);
            MapWindowPoints(nullptr, m_frame, reinterpret_cast<POINT*>(&status), 2);
            EXPECT_EQ(status.bottom, client.bottom);
            EXPECT_EQ(status.right, client.right);
        } else {
            EXPECT_EQ(rest.bottom, client.bottom);
        }
    }
    // Without bars the whole client area is the content's.
    const RECT bare = LayoutFrameBars(m_frame, nullptr, nullptr, true);
    EXPECT_TRUE(EqualRect(&bare, &client));
}

TEST_F(BarFrame, TheBarCountsWhileItsFrameIsNotShownYet)
{
    ShowWindow(m_frame, SW_HIDE);
    m_bar.ShowMenuBand(true);
    const RECT rest = LayoutFrameBars(m_frame, &m_bar, &m_status, false);
    EXPECT_GT(rest.top, 0);
}

TEST_F(BarFrame, PopupsAreUpdatedThroughTheFramesStatesButTheWindowMenuIsNot)
{
    const CMenuOwner popup(CreatePopupMenu());
    AppendMenuW(popup, MF_STRING, 300, L"On");
    AppendMenuW(popup, MF_STRING, 302, L"Off");
    LRESULT result = -1;
    EXPECT_TRUE(ForwardMenuBarMessage(m_bar, m_target, WM_INITMENUPOPUP,
                                      reinterpret_cast<WPARAM>(popup.Get()), MAKELPARAM(0, 1), result));
    EXPECT_TRUE(m_target.asked.empty());
    EXPECT_EQ(result, 0);

    result = -1;
    EXPECT_TRUE(ForwardMenuBarMessage(m_bar, m_target, WM_INITMENUPOPUP,
                                      reinterpret_cast<WPARAM>(popup.Get()), MAKELPARAM(0, 0), result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_target.asked, (std::vector<UINT>{300, 302}));
    EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_GRAYED, 0u);

    // The rest go on to the frame's base as well.
    for (const UINT message : {UINT(WM_MENUSELECT), UINT(WM_NCACTIVATE), UINT(WM_SIZE)}) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(ForwardMenuBarMessage(m_bar, m_target, message, 0, 0, result));
    }
}

TEST_F(BarFrame, ToolTipsAreAnsweredFromTheTargetWithinTheirBuffer)
{
    struct SCase
    {
        const char* name;
        UINT id;
        std::wstring expected;
    };
    const SCase cases[] = {
        {"short text", 301, L"Play"},
        {"long text cut to the buffer", 300, std::wstring(79, L'x')},
        {"no text: the tip is left alone", 999, L"kept"},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        NMTTDISPINFOW info{};
        info.hdr.idFrom = entry.id;
        info.hdr.code = TTN_GETDISPINFOW;
        wcscpy(info.szText, L"kept");
        EXPECT_TRUE(AnswerToolTipRequest(m_target, &info.hdr));
        EXPECT_EQ(std::wstring(info.szText), entry.expected);
    }
    NMHDR other{};
    other.code = TBN_DROPDOWN;
    EXPECT_FALSE(AnswerToolTipRequest(m_target, &other));
    EXPECT_FALSE(AnswerToolTipRequest(m_target, nullptr));
}

} // namespace bar_frame_window_tests
