// The screen status window repaints only for what changed: the frame sets
// every field again on each idle pass, which during a browse comes after
// every handful of thumbnails. Its panes name themselves in tooltips, and the
// search and load panes show the state of each as a picture.
#include "base/core/Platform.h"

#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

class ScreenStatusWindowRepaints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 700, 200, nullptr, nullptr, nullptr));
        ShowWindow(m_owner, SW_SHOWNA);
        ASSERT_TRUE(m_status.Create(m_owner, WS_CHILD | WS_VISIBLE, m_context));
    }
    void TearDown() override
    {
        m_status.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    bool Invalidated()
    {
        RECT rect{};
        return GetUpdateRect(m_status.GetHandle(), &rect, FALSE) != FALSE;
    }
    void Validate() { ValidateRect(m_status.GetHandle(), nullptr); }

    CTestWindow m_owner;
    CMainFrameContext m_context;
    CScreenStatusWindow m_status;
};

TEST_F(ScreenStatusWindowRepaints, TheSameFieldsAndIndicatorsAgainCostNoRepaintAndAChangeDoes)
{
    m_status.SetPane(2, L"100%", nullptr);
    m_status.SetPane(5, L"7", nullptr);
    m_status.SetSearchingState(true);
    m_status.SetLoadingState(false);
    Validate();

    m_status.SetPane(2, L"100%", nullptr);
    m_status.SetPane(5, L"7", nullptr);
    m_status.SetPane(6, nullptr, nullptr);
    m_status.SetSearchingState(true);
    m_status.SetLoadingState(false);
    EXPECT_FALSE(Invalidated());

    struct Case
    {
        const char* what;
        void (*change)(CScreenStatusWindow&);
    };
    const Case cases[] = {
        {"a new text", [](CScreenStatusWindow& s) { s.SetPane(5, L"8", nullptr); }},
        {"a field emptied", [](CScreenStatusWindow& s) { s.SetPane(2, L"", nullptr); }},
        {"the search ending", [](CScreenStatusWindow& s) { s.SetSearchingState(false); }},
        {"a load starting", [](CScreenStatusWindow& s) { s.SetLoadingState(true); }},
        {"an icon", [](CScreenStatusWindow& s) { s.SetPane(0, L"", LoadIcon(nullptr, IDI_APPLICATION)); }},
    };
    for (const Case& c : cases) {
        Validate();
        c.change(m_status);
        EXPECT_TRUE(Invalidated()) << c.what;
    }
    EXPECT_EQ(m_status.GetFieldText(5), CString(L"8"));
    EXPECT_TRUE(m_status.HasFieldIcon(0));

    // The icon goes with the same text set again without one.
    Validate();
    m_status.SetPane(0, L"", nullptr);
    EXPECT_TRUE(Invalidated());
    EXPECT_FALSE(m_status.HasFieldIcon(0));
}

using ScreenStatusWindowPanes = ScreenStatusWindowRepaints;

// The pane's tooltip as the tooltip control gives it, asked for on demand.
std::wstring ToolTipText(const CScreenStatusWindow& status, int field)
{
    wchar_t buffer[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = status.GetHandle();
    tool.uId = static_cast<UINT_PTR>(field);
    tool.lpszText = buffer;
    SendMessageW(status.GetToolTipHandle(), TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return tool.lpszText != nullptr && tool.lpszText != LPSTR_TEXTCALLBACKW ? std::wstring(tool.lpszText)
                                                                            : std::wstring();
}

TEST_F(ScreenStatusWindowPanes, EachPaneHasATooltipOfItsLabelAndText)
{
    HWND tip = m_status.GetToolTipHandle();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), CScreenStatusWindow::kFieldCount)
        << "one tool per pane";
    for (int field = 0; field < CScreenStatusWindow::kFieldCount; ++field) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_status.GetHandle();
        tool.uId = static_cast<UINT_PTR>(field);
        ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) << field;
        EXPECT_TRUE(EqualRect(&tool.rect, &m_status.GetPaneRect(field))) << "pane " << field;
    }

    const std::wstring longText(100, L'x');
    m_status.SetPane(0, L"IMG_0001.jpg", nullptr);
    m_status.SetPane(3, L"1920 * 1080", nullptr);
    m_status.SetPane(4, longText.c_str(), nullptr);
    struct Case
    {
        int field;
        std::wstring expected;
    };
    const Case cases[] = {
        {0, L"File Name : IMG_0001.jpg"},
        {1, L"Selected"},
        {2, L"Scale Percentage"},
        {3, L"Image Size : 1920 * 1080"},
        {4, (L"File Size : " + longText).substr(0, 79)},
        {5, L"Current Position"},
        {6, L"Image Total"},
        {7, L"Searching Status"},
        {8, L"Loading Status"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolTipText(m_status, c.field), c.expected) << "pane " << c.field;
        CString direct;
        EXPECT_TRUE(m_status.GetPaneToolTip(c.field, direct));
    }
    CString text = L"stale";
    EXPECT_FALSE(m_status.GetPaneToolTip(9, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(m_status.GetPaneToolTip(-1, text));

    // Full screen shows no pane tooltips; leaving it brings them back.
    m_context.SetScreenMode(2);
    EXPECT_EQ(ToolTipText(m_status, 3), L"");
    EXPECT_FALSE(m_status.GetPaneToolTip(3, text));
    m_context.SetScreenMode(1);
    EXPECT_EQ(ToolTipText(m_status, 3), L"Image Size : 1920 * 1080");
}

// The icon's pixels drawn at 16 x 16 over white, to compare icons by what
// they show rather than by handle.
std::vector<uint32_t> IconPixels(HICON icon)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc || bits == nullptr)
        return {};
    CSelectedObject selected(dc, bitmap);
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    GdiFlush();
    return std::vector<uint32_t>(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + 256);
}

TEST_F(ScreenStatusWindowPanes, TheSearchAndLoadPanesShowTheirStateIcons)
{
    const CStatusIndicatorIcons& icons = m_status.GetStateIcons();
    ASSERT_NE(icons.GetSearchIcon(), nullptr) << "the program's pictures are linked in";
    struct Case
    {
        const char* what;
        int field;
        int (CScreenStatusWindow::*set)(bool);
        HICON (CStatusIndicatorIcons::*icon)() const;
    };
    const Case cases[] = {
        {"searching", CScreenStatusWindow::kSearchField, &CScreenStatusWindow::SetSearchingState,
         &CStatusIndicatorIcons::GetSearchIcon},
        {"loading", CScreenStatusWindow::kLoadField, &CScreenStatusWindow::SetLoadingState,
         &CStatusIndicatorIcons::GetLoadIcon},
    };
    for (const Case& c : cases) {
        // Idle at first: the grey picture.
        const std::vector<uint32_t> idle = IconPixels((icons.*c.icon)());
        ASSERT_TRUE(m_status.HasFieldIcon(c.field)) << c.what;
        EXPECT_EQ(IconPixels(m_status.GetFieldIcon(c.field)), idle) << c.what;

        EXPECT_EQ((m_status.*c.set)(true), 1) << c.what;
        EXPECT_EQ((m_status.*c.set)(true), 0) << c.what << ": no change";
        const std::vector<uint32_t> busy = IconPixels((icons.*c.icon)());
        EXPECT_NE(busy, idle) << c.what << ": the coloured picture differs from the grey one";
        EXPECT_EQ(IconPixels(m_status.GetFieldIcon(c.field)), busy) << c.what;
        EXPECT_NE(m_status.GetFieldIcon(c.field), (icons.*c.icon)()) << c.what << ": the pane owns a copy";

        EXPECT_EQ((m_status.*c.set)(false), 1) << c.what;
        EXPECT_EQ(IconPixels(m_status.GetFieldIcon(c.field)), idle) << c.what << ": cleared";
    }
}

} // namespace
