#include "base/core/Platform.h"

#include "mainwindow/status/MainStatusBar.h"
#include "mainwindow/status/StatusIndicatorIcons.h"

#include "support/TestCanvas.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

HICON PaneIcon(const CMainStatusBar& bar, int pane)
{
    return reinterpret_cast<HICON>(::SendMessageW(bar.GetHandle(), SB_GETICON, static_cast<WPARAM>(pane), 0));
}

// The icon's centre pixel drawn on white, as 0x00RRGGBB.
uint32_t CentrePixel(HICON icon)
{
    test::Canvas canvas(16, 16, 32, 0xFFFFFF);
    ::DrawIconEx(canvas.Dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    return canvas.At(8, 8) & 0xFFFFFF;
}

bool IsGrey(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
}

class MainStatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateHidden());
        // Wide enough for every pane, so the indicators are on screen.
        ::MoveWindow(m_parent.GetHandle(), 0, 0, 1200, 200, FALSE);
        ASSERT_TRUE(m_bar.Create(&m_parent, 100, ::GetModuleHandleW(nullptr)));
    }

    bool PaneNeedsPaint(int pane)
    {
        RECT update;
        if (!::GetUpdateRect(m_bar.GetHandle(), &update, FALSE))
            return false;
        RECT rect;
        ::SendMessageW(m_bar.GetHandle(), SB_GETRECT, static_cast<WPARAM>(pane),
                       reinterpret_cast<LPARAM>(&rect));
        return update.left <= rect.left && update.right > rect.left;
    }

    CTestWindow m_parent;
    CMainStatusBar m_bar;
};

TEST_F(MainStatusBarTest, EightPanesWithTheIndicatorsOffAndGrey)
{
    EXPECT_EQ(::SendMessageW(m_bar.GetHandle(), SB_GETPARTS, 0, 0), 8);
    const int widths[] = {50, 120, 100, 50, 50, 26, 26};
    for (int pane = 1; pane < 8; ++pane) {
        UINT id;
        DWORD style;
        int width;
        m_bar.GetPaneInfo(pane, id, style, width);
        EXPECT_EQ(width, widths[pane - 1]) << pane;
    }
    EXPECT_FALSE(m_bar.GetIndicators().GetSearchState());
    EXPECT_FALSE(m_bar.GetIndicators().GetLoadState());
    ASSERT_NE(PaneIcon(m_bar, CMainStatusBar::kSearchPane), nullptr);
    EXPECT_TRUE(IsGrey(CentrePixel(PaneIcon(m_bar, CMainStatusBar::kSearchPane))));
    EXPECT_TRUE(IsGrey(CentrePixel(PaneIcon(m_bar, CMainStatusBar::kLoadPane))));
}

TEST_F(MainStatusBarTest, AnIndicatorRepaintsOnlyWhenItChanges)
{
    // Hidden windows collect no update region.
    ::ShowWindow(m_parent.GetHandle(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_parent.GetHandle());
    ::ValidateRect(m_bar.GetHandle(), nullptr);
    m_bar.SetSearchIndicator(true);
    EXPECT_TRUE(PaneNeedsPaint(CMainStatusBar::kSearchPane));
    const uint32_t red = CentrePixel(PaneIcon(m_bar, CMainStatusBar::kSearchPane));
    EXPECT_GT((red >> 16) & 0xFF, 150u);
    EXPECT_LT(red & 0xFF, 100u);

    ::ValidateRect(m_bar.GetHandle(), nullptr);
    m_bar.SetSearchIndicator(true);
    EXPECT_FALSE(PaneNeedsPaint(CMainStatusBar::kSearchPane));

    m_bar.SetLoadIndicator(true);
    const uint32_t green = CentrePixel(PaneIcon(m_bar, CMainStatusBar::kLoadPane));
    EXPECT_GT((green >> 8) & 0xFF, 150u);
    m_bar.SetLoadIndicator(false);
    EXPECT_TRUE(IsGrey(CentrePixel(PaneIcon(m_bar, CMainStatusBar::kLoadPane))));
}

TEST_F(MainStatusBarTest, TheFirstPaneShowsItsOwnCopyOfTheIcon)
{
    CIcon given(::CopyIcon(::LoadIconW(nullptr, IDI_INFORMATION)));
    ASSERT_TRUE(given);
    EXPECT_TRUE(m_bar.SetPaneText(0, L"Ready", given));
    HICON shown = PaneIcon(m_bar, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, given.Get());
    given.Close();
    // The caller's icon is gone; the pane's copy still draws.
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(shown, &info));
    CGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
    EXPECT_EQ(m_bar.GetPaneText(0), CString(L"Ready"));

    EXPECT_TRUE(m_bar.SetPaneText(0, L"", nullptr));
    EXPECT_EQ(PaneIcon(m_bar, 0), nullptr);
    EXPECT_TRUE(m_bar.SetPaneText(3, L"12 items", nullptr));
    EXPECT_EQ(m_bar.GetPaneText(3), CString(L"12 items"));
    // The indicator panes take no text.
    EXPECT_FALSE(m_bar.SetPaneText(CMainStatusBar::kSearchPane, L"x", nullptr));
    EXPECT_FALSE(m_bar.SetPaneText(-1, L"x", nullptr));
}

TEST(StatusIndicatorIcons, FlagsReportChangesAndMissingIconsLeaveNothing)
{
    CStatusIndicatorIcons icons;
    icons.Init();
    EXPECT_TRUE(icons.GetSearchState());
    EXPECT_FALSE(icons.SetSearchState(true));
    EXPECT_TRUE(icons.SetSearchState(false));
    EXPECT_TRUE(icons.SetLoadState(false));
    EXPECT_FALSE(icons.SetLoadState(false));

    // A module without the discs: no icons, and asking for them is safe.
    EXPECT_FALSE(icons.Load(::GetModuleHandleW(L"kernel32.dll")));
    EXPECT_EQ(icons.GetSearchIcon(), nullptr);
    EXPECT_EQ(icons.GetLoadIcon(), nullptr);

    ASSERT_TRUE(icons.Load(::GetModuleHandleW(nullptr)));
    EXPECT_NE(icons.GetSearchIcon(), nullptr);
    icons.SetSearchState(true);
    EXPECT_FALSE(IsGrey(CentrePixel(icons.GetSearchIcon())));
}

} // namespace
