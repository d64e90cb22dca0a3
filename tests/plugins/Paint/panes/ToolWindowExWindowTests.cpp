// The side panes' titled window and the history pane: the title bar's
// height from the GUI font, the close button's skin and its states, the
// shown flag, and the history pane's empty list.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/panes/HistoryWindow.h"
#include "plugins/Paint/panes/ToolWindowEx.h"
#include "support/PaintFixtures.h"
#include "support/TestWindows.h"
#include "window/drawing/GuiText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tool_window_ex_tests {

// The tests read the English texts; the language is put back afterwards.
class CToolWindowEnglish
{
public:
    CToolWindowEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        }
    }
    ~CToolWindowEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// The pixels the tool window's close button draws for a state, over white,
// rows top-down.
std::vector<uint32_t> DrawnButton(paint::CToolWindowEx& window, bool hot, bool pressed)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || bits == nullptr)
        return {};
    std::vector<uint32_t> pixels(16 * 16);
    {
        CSelectedObject selected(dc.Get(), bitmap.Get());
        const RECT all{0, 0, 16, 16};
        FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        window.DrawCloseButton(dc.Get(), all, hot, pressed);
        GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
    }
    return pixels;
}

class PaintToolWindowEx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 40, 40, 320, 240, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }

    CToolWindowEnglish m_english;
    CTestWindow m_parent;
    paint::CToolWindowEx m_window;
};

TEST(PaintToolWindowExTitle, TheTitleBarIsTheLineHeightPlusSixOrTwelveFromTwentyFourOn)
{
    const struct
    {
        int lineHeight;
        int titleHeight;
    } cases[] = {{16, 22}, {23, 29}, {24, 36}, {30, 42}};
    for (const auto& test : cases)
        EXPECT_EQ(paint::CToolWindowEx::TitleHeightFor(test.lineHeight), test.titleHeight) << test.lineHeight;
}

TEST_F(PaintToolWindowEx, TheTitleHeightFollowsTheGuiFontAndTheTitleIsItsOwn)
{
    EXPECT_EQ(m_window.GetTitleHeight(), paint::CToolWindowEx::TitleHeightFor(GetGuiFontLineHeight()));
    CString title;
    EXPECT_EQ(m_window.GetTitle(title), 1);
    EXPECT_TRUE(title.IsEmpty());
    m_window.SetTitle(CString(L"Layers"));
    EXPECT_EQ(m_window.GetTitle(title), 1);
    EXPECT_STREQ(title.GetText(), L"Layers");
}

TEST_F(PaintToolWindowEx, ShowAndHideWithoutAWindowAnswerZeroAndKeepTheFlag)
{
    EXPECT_EQ(m_window.IsShown(), 1);
    EXPECT_EQ(m_window.Hide(), 0);
    EXPECT_EQ(m_window.IsShown(), 1);
    EXPECT_EQ(m_window.Show(), 0);
    EXPECT_EQ(m_window.IsShown(), 1);
    const SIZE before = m_window.GetCloseButtonSize();
    EXPECT_FALSE(m_window.HasCloseButtonSkin());
    EXPECT_EQ(before.cx, 15) << "before creation the plain button stands in";
}

TEST_F(PaintToolWindowEx, ShowAndHideSetTheFlagAndTheWindowsVisibility)
{
    ASSERT_TRUE(m_window.Create(m_parent));
    EXPECT_NE(m_window.GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(GetParent(m_window), m_parent.GetHandle());
    EXPECT_EQ(m_window.Hide(), 1);
    EXPECT_EQ(m_window.IsShown(), 0);
    EXPECT_EQ(m_window.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(m_window.Show(), 1);
    EXPECT_EQ(m_window.IsShown(), 1);
    EXPECT_NE(m_window.GetStyle() & WS_VISIBLE, 0u);
}

TEST_F(PaintToolWindowEx, TheCloseButtonTakesItsSizeAndThreeStatesFromTheSkin)
{
    ASSERT_TRUE(m_window.Create(m_parent));
    ASSERT_TRUE(m_window.HasCloseButtonSkin());
    const SIZE size = m_window.GetCloseButtonSize();
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 16);
    const struct
    {
        bool hot;
        bool pressed;
        RECT part;
    } cases[] = {
        {false, false, {0, 0, 16, 16}},
        {true, false, {0, 16, 16, 32}},
        {false, true, {0, 32, 16, 48}},
        {true, true, {0, 32, 16, 48}},
    };
    for (const auto& test : cases)
        EXPECT_TRUE(SameRect(m_window.GetCloseButtonPart(test.hot, test.pressed), test.part))
            << "hot " << test.hot << " pressed " << test.pressed;
}

TEST_F(PaintToolWindowEx, APressedCloseButtonLooksPressedEvenUnderThePointer)
{
    ASSERT_TRUE(m_window.Create(m_parent));
    const std::vector<uint32_t> pressed = DrawnButton(m_window, false, true);
    const std::vector<uint32_t> pressedAndHot = DrawnButton(m_window, true, true);
    const std::vector<uint32_t> hot = DrawnButton(m_window, true, false);
    const std::vector<uint32_t> normal = DrawnButton(m_window, false, false);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressedAndHot, pressed);
    EXPECT_NE(hot, pressed);
    EXPECT_NE(normal, hot);
}

class PaintHistoryWindow : public PaintToolWindowEx
{
protected:
    void TearDown() override
    {
        m_history.DestroyWindow();
        PaintToolWindowEx::TearDown();
    }

    paint::CHistoryWindow m_history;
};

TEST_F(PaintHistoryWindow, ItIsTitledHistoryOverAListBelowTheTitle)
{
    ASSERT_TRUE(m_history.Create(m_parent));
    CString title;
    m_history.GetTitle(title);
    EXPECT_STREQ(title.GetText(), L"History");
    HWND list = GetDlgItem(m_history, paint::CHistoryWindow::kListId);
    ASSERT_EQ(list, m_history.GetList().GetHandle());
    EXPECT_NE(GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    // The list box drops WS_VSCROLL itself while nothing needs scrolling.
    EXPECT_EQ(style & (LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT),
              static_cast<DWORD>(LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT));

    m_history.MoveWindow(0, 0, 200, 150);
    RECT placed{};
    GetWindowRect(list, &placed);
    MapWindowPoints(nullptr, m_history, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(SameRect(placed, RECT{0, m_history.GetTitleHeight(), 200, 150}));
}

TEST_F(PaintHistoryWindow, TheListStaysEmptyWhateverTheDocumentHolds)
{
    ASSERT_TRUE(m_history.Create(m_parent));
    test::CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{16, 12}, 3));
    EXPECT_EQ(m_history.Attach(nullptr), 0);
    EXPECT_EQ(m_history.Attach(&fixture.paper), 1);
    EXPECT_EQ(m_history.GetList().GetPaper(), &fixture.paper);
    EXPECT_EQ(m_history.GetList().GetCount(), 0);
    EXPECT_EQ(m_history.Detach(), 1);
    EXPECT_EQ(m_history.GetList().GetPaper(), nullptr);
}

} // namespace tool_window_ex_tests
