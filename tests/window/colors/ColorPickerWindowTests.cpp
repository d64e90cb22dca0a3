// The colour picker window: layout from the system metrics, the hit test,
// the initial choice, the keyboard table, the messages posted to the owner
// for mouse and keyboard, painting of cells and buttons, placement on an
// injected desktop, and the object deleting itself with its window.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/colors/ColorPickerWindow.h"
#include "window/core/MonitorFunctions.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Picker = CColorPickerWindow;
using Notice = std::pair<WPARAM, COLORREF>;

constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00); // cell 25
constexpr COLORREF kOutside = RGB(1, 2, 3);      // no cell has it

// An 800 x 600 desktop of one monitor, whatever display the tests run on.
int WINAPI SmallDesktopMetrics(int index)
{
    switch (index) {
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
        return 0;
    case SM_CXVIRTUALSCREEN:
        return 800;
    case SM_CYVIRTUALSCREEN:
        return 600;
    default:
        return GetPseudoMonitorFunctions().getSystemMetrics(index);
    }
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

LPARAM At(POINT point)
{
    return At(point.x, point.y);
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The sizes the picker must derive, from the same metric calls.
int ExpectedEdge()
{
    return GetSystemMetrics(SM_CXEDGE);
}

int ExpectedCellSize()
{
    const int cell = GetIconMetrics(true).cy + 2 * GetProcessSystemInfo().GetBorderSize().cy;
    const int edge = ExpectedEdge();
    return cell - 2 * edge - 2 < 5 ? 2 * edge + 7 : cell;
}

SIZE ExpectedButtonSize(const wchar_t* automatic, const wchar_t* more)
{
    SIZE a{0, 0};
    SIZE m{0, 0};
    GetGuiTextExtent(a, automatic);
    GetGuiTextExtent(m, more);
    const int edge = ExpectedEdge();
    return SIZE{std::max(a.cx, m.cx) + 2 * edge, std::max(a.cy, m.cy) + 4 * edge + 2};
}

class ColorPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MonitorFunctions table = GetPseudoMonitorFunctions();
        table.getSystemMetrics = &SmallDesktopMetrics;
        OverrideMonitorFunctions(&table);
        ASSERT_TRUE(m_owner.Create(L"owner", WS_POPUP, 100, 100, 300, 40, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_picker.GetHandle() != nullptr)
            m_picker.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
        OverrideMonitorFunctions(nullptr);
    }

    bool Open(COLORREF initial, const wchar_t* automatic, const wchar_t* more, int x = 120, int y = 140)
    {
        return m_picker.Create(x, y, initial, m_owner, WS_POPUP | WS_VISIBLE, automatic, more);
    }
    // What the picker posted to its owner so far, in order.
    std::vector<Notice> TakeNotices()
    {
        std::vector<Notice> notices;
        MSG message;
        while (PeekMessageW(&message, m_owner, WM_COLORPICKER_NOTIFY, WM_COLORPICKER_NOTIFY, PM_REMOVE))
            notices.emplace_back(message.wParam, static_cast<COLORREF>(message.lParam));
        return notices;
    }
    void Key(WPARAM key) { SendMessageW(m_picker, WM_KEYDOWN, key, 0); }
    bool IsOpen() const { return m_picker.GetHandle() != nullptr && IsWindow(m_picker.GetHandle()); }

    CTestWindow m_owner;
    Picker m_picker{false};
};

TEST_F(ColorPicker, LaysOutTheGridAndTheButtonsFromTheSystemMetrics)
{
    const int c = ExpectedCellSize();
    const int e = ExpectedEdge();
    const wchar_t* automatic = L"Automatic";
    const wchar_t* more = L"Other Colors...";
    const SIZE button = ExpectedButtonSize(automatic, more);
    const struct
    {
        bool automatic;
        bool more;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& test : cases) {
        Picker picker(false);
        ASSERT_TRUE(picker.Create(120, 140, kRed, m_owner, WS_POPUP | WS_VISIBLE,
                                  test.automatic ? automatic : nullptr, test.more ? more : nullptr));
        const int width = std::max<int>(8 * c + 2 * e, test.automatic || test.more ? button.cx : 0);
        int height = 6 * c + 2 * e;
        const int top = e + (test.automatic ? button.cy : 0);
        if (test.automatic) {
            EXPECT_EQ(picker.GetAutomaticRect(), CRect(e, e, width - e, e + button.cy));
            height += button.cy;
        }
        if (test.more) {
            EXPECT_EQ(picker.GetMoreRect(), CRect(e, height, width - e, height + button.cy));
            height += button.cy + e;
        }
        RECT client{};
        GetClientRect(picker, &client);
        EXPECT_EQ(client.right, width) << test.automatic << test.more;
        EXPECT_EQ(client.bottom, height) << test.automatic << test.more;
        EXPECT_EQ(picker.GetIndexRect(0), CRect(e, top, e + c, top + c));
        EXPECT_EQ(picker.GetIndexRect(47), CRect(7 * c + e, top + 5 * c, 8 * c + e, top + 6 * c));
        EXPECT_EQ(picker.GetRows(), 6);
        picker.DestroyWindow();
    }
}

TEST_F(ColorPicker, HitTestFindsCellsAndButtonsAndNothingElsewhere)
{
    ASSERT_TRUE(Open(kRed, L"Automatic", L"Other Colors..."));
    const int c = m_picker.GetCellSize();
    const int e = m_picker.GetEdge();
    const int top = m_picker.GetAutomaticRect().bottom;
    const CRect more = m_picker.GetMoreRect();
    const struct
    {
        POINT point;
        int index;
    } cases[] = {
        {{e, top}, 0},
        {{e + c - 1, top + c - 1}, 0},
        {{e + c, top}, 1},
        {{e + 7 * c, top + 5 * c}, 47},
        {CentreOf(m_picker.GetAutomaticRect()), Picker::kAutomaticButton},
        {CentreOf(more), Picker::kMoreButton},
        // The margins and everything outside the popup are nothing, also
        // within a cell's width of the grid.
        {{e - 1, top + 5}, Picker::kNothing},
        {{-3, top + 5}, Picker::kNothing},
        {{e + 5, -3}, Picker::kNothing},
        {{e + 8 * c, top + 5}, Picker::kNothing},
        {{e + 5, more.bottom + 4}, Picker::kNothing},
        {{-2000, -2000}, Picker::kNothing},
    };
    for (const auto& test : cases)
        EXPECT_EQ(m_picker.HitTest(test.point), test.index) << test.point.x << "," << test.point.y;
}

TEST_F(ColorPicker, TheInitialChoiceIsTheAutomaticButtonACellOrTheMoreButton)
{
    const struct
    {
        COLORREF initial;
        bool automatic;
        bool more;
        int index;
    } cases[] = {
        {kRed, true, true, 25},
        {RGB(0, 0, 0), false, false, 0},
        {RGB(0xFF, 0xC0, 0xFF), false, false, 47},
        {Picker::kAutomaticColor, true, true, Picker::kAutomaticButton},
        {Picker::kAutomaticColor, false, true, Picker::kMoreButton},
        {Picker::kAutomaticColor, false, false, Picker::kNoChoice},
        {kOutside, true, true, Picker::kMoreButton},
        {kOutside, true, false, Picker::kNoChoice},
    };
    for (const auto& test : cases) {
        Picker picker(false);
        ASSERT_TRUE(picker.Create(120, 140, test.initial, m_owner, WS_POPUP | WS_VISIBLE,
                                  test.automatic ? L"Automatic" : nullptr, test.more ? L"More" : nullptr));
        EXPECT_EQ(picker.GetInitialIndex(), test.index) << std::hex << test.initial;
        EXPECT_EQ(picker.GetCurrentIndex(), Picker::kNoChoice);
        EXPECT_EQ(picker.GetCurrentColor(), test.initial);
        picker.DestroyWindow();
    }
    EXPECT_TRUE(TakeNotices().empty());
}

struct KeyCase
{
    bool automatic;
    bool more;
    UINT key;
    int from;
    int to;
};

TEST_F(ColorPicker, ArrowKeysWrapThroughTheButtonsThatExist)
{
    constexpr int A = Picker::kAutomaticButton;
    constexpr int M = Picker::kMoreButton;
    constexpr int N = Picker::kNoChoice;
    const KeyCase cases[] = {
        // Inside the grid.
        {true, true, VK_RIGHT, 9, 10},
        {true, true, VK_RIGHT, 7, 8},
        {true, true, VK_LEFT, 8, 7},
        {true, true, VK_LEFT, 10, 9},
        {true, true, VK_DOWN, 3, 11},
        {true, true, VK_UP, 11, 3},
        // Past the last cell: more, else automatic, else the first cell.
        {true, true, VK_RIGHT, 47, M},
        {true, false, VK_RIGHT, 47, A},
        {false, false, VK_RIGHT, 47, 0},
        {true, true, VK_DOWN, 44, M},
        {true, false, VK_DOWN, 44, A},
        {false, false, VK_DOWN, 44, 0},
        // Before the first row: automatic, else more, else the last cell.
        {true, true, VK_UP, 3, A},
        {false, true, VK_UP, 3, M},
        {false, false, VK_UP, 3, 47},
        {true, true, VK_LEFT, 0, A},
        {false, true, VK_LEFT, 0, M},
        {false, false, VK_LEFT, 0, 47},
        // From the automatic button.
        {true, true, VK_RIGHT, A, 0},
        {true, true, VK_DOWN, A, 0},
        {true, true, VK_LEFT, A, M},
        {true, false, VK_LEFT, A, 47},
        {true, true, VK_UP, A, M},
        {true, false, VK_UP, A, 47},
        // From the more button.
        {true, true, VK_RIGHT, M, A},
        {false, true, VK_RIGHT, M, 0},
        {true, true, VK_DOWN, M, A},
        {false, true, VK_DOWN, M, 0},
        {true, true, VK_LEFT, M, 47},
        {true, true, VK_UP, M, 47},
        // From no choice every step leaves the grid.
        {true, true, VK_RIGHT, N, M},
        {false, false, VK_DOWN, N, 0},
        {true, true, VK_LEFT, N, A},
        {false, false, VK_UP, N, 47},
        // Other keys move nothing.
        {true, true, VK_HOME, 9, 9},
    };
    for (const KeyCase& test : cases) {
        Picker picker(false);
        ASSERT_TRUE(picker.Create(120, 140, kRed, m_owner, WS_POPUP | WS_VISIBLE,
                                  test.automatic ? L"Automatic" : nullptr, test.more ? L"More" : nullptr));
        EXPECT_EQ(picker.GetKeyTarget(test.key, test.from), test.to)
            << test.automatic << test.more << " key " << test.key << " from " << test.from;
        picker.DestroyWindow();
    }
}

TEST_F(ColorPicker, EachArrowKeyPostsAPreviewOfTheNewChoice)
{
    ASSERT_TRUE(Open(kRed, L"Automatic", L"More"));
    for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP})
        Key(key);
    // No choice, more, automatic, cells 0 to 3, then up from row 0.
    const std::vector<Notice> expected = {
        {Picker::kNotifyPreview, Picker::kMoreColor},      {Picker::kNotifyPreview, Picker::kAutomaticColor},
        {Picker::kNotifyPreview, Picker::GetCellColor(0)}, {Picker::kNotifyPreview, Picker::GetCellColor(1)},
        {Picker::kNotifyPreview, Picker::GetCellColor(2)}, {Picker::kNotifyPreview, Picker::GetCellColor(3)},
        {Picker::kNotifyPreview, Picker::kAutomaticColor},
    };
    EXPECT_EQ(TakeNotices(), expected);
    EXPECT_EQ(m_picker.GetCurrentIndex(), Picker::kAutomaticButton);
    EXPECT_TRUE(IsOpen());
}

TEST_F(ColorPicker, EnterRightAfterOpeningChoosesTheInitialColourWithoutAPreview)
{
    for (WPARAM key : {VK_RETURN, VK_SPACE}) {
        ASSERT_TRUE(Open(kRed, nullptr, L"More"));
        Key(key);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{Picker::kNotifyChoice, kRed}}));
    }
}

TEST_F(ColorPicker, EscapeAfterMovingReportsTheColourItOpenedWith)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    Key(VK_DOWN); // from no choice to the first cell
    Key(VK_RIGHT);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    const std::vector<Notice> expected = {
        {Picker::kNotifyPreview, Picker::GetCellColor(0)},
        {Picker::kNotifyPreview, Picker::GetCellColor(1)},
        {Picker::kNotifyCancel, kRed},
    };
    EXPECT_EQ(TakeNotices(), expected);
    EXPECT_EQ(m_picker.GetCurrentColor(), kRed);
}

TEST_F(ColorPicker, AClickOnACellOrAButtonPreviewsAndChoosesIt)
{
    const struct
    {
        int index;
        COLORREF color;
    } cases[] = {
        {9, Picker::GetCellColor(9)},
        {Picker::kMoreButton, Picker::kMoreColor},
        {Picker::kAutomaticButton, Picker::kAutomaticColor},
    };
    for (const auto& test : cases) {
        ASSERT_TRUE(Open(kRed, L"Automatic", L"More"));
        const POINT point = CentreOf(m_picker.GetIndexRect(test.index));
        SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(point));
        EXPECT_EQ(m_picker.GetPressedItem(), test.index);
        SendMessageW(m_picker, WM_LBUTTONUP, 0, At(point));
        EXPECT_FALSE(IsOpen());
        const std::vector<Notice> expected = {{Picker::kNotifyPreview, test.color},
                                              {Picker::kNotifyChoice, test.color}};
        EXPECT_EQ(TakeNotices(), expected) << test.index;
    }
}

TEST_F(ColorPicker, ReleasingOverTheCurrentCellChoosesItWithoutAnotherPreview)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    Key(VK_DOWN); // cell 0 is current
    const POINT point = CentreOf(m_picker.GetIndexRect(0));
    SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(point));
    SendMessageW(m_picker, WM_LBUTTONUP, 0, At(point));
    const std::vector<Notice> expected = {{Picker::kNotifyPreview, Picker::GetCellColor(0)},
                                          {Picker::kNotifyChoice, Picker::GetCellColor(0)}};
    EXPECT_EQ(TakeNotices(), expected);
}

// A release over nothing makes index -4 current; it has no colour of its
// own, so it neither changes the current colour nor posts a preview.
TEST_F(ColorPicker, PressDragAndReleaseOutsideCloseWithTheInitialColourOnly)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    const POINT nine = CentreOf(m_picker.GetIndexRect(9));
    const POINT ten = CentreOf(m_picker.GetIndexRect(10));
    SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(nine));
    SendMessageW(m_picker, WM_MOUSEMOVE, MK_LBUTTON, At(ten));
    EXPECT_EQ(m_picker.GetHotItem(), 10);
    EXPECT_EQ(m_picker.GetPressedItem(), 9);
    SendMessageW(m_picker, WM_MOUSEMOVE, MK_LBUTTON, At(-40, -40));
    EXPECT_EQ(m_picker.GetHotItem(), Picker::kNothing);
    SendMessageW(m_picker, WM_LBUTTONUP, 0, At(-40, -40));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_picker.GetCurrentIndex(), Picker::kNothing);
    EXPECT_EQ(m_picker.GetCurrentColor(), kRed);
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{Picker::kNotifyCancel, kRed}}));
}

TEST_F(ColorPicker, AClickJustOutsideTheGridCancels)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    const CRect first = m_picker.GetIndexRect(0);
    SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(-3, first.top + 3));
    SendMessageW(m_picker, WM_LBUTTONUP, 0, At(-3, first.top + 3));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{Picker::kNotifyCancel, kRed}}));
}

TEST_F(ColorPicker, AReleaseWithoutAPressInThePopupIsIgnored)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    SendMessageW(m_picker, WM_LBUTTONUP, 0, At(CentreOf(m_picker.GetIndexRect(3))));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(m_picker.GetCurrentIndex(), Picker::kNoChoice);
}

TEST_F(ColorPicker, LosingTheApplicationCancelsAndLosingTheFocusReleasesTheCapture)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    EXPECT_EQ(GetCapture(), m_picker.GetHandle());
    SendMessageW(m_picker, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageW(m_picker, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(IsOpen());
    Key(VK_DOWN);
    SendMessageW(m_picker, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(IsOpen());
    const std::vector<Notice> expected = {{Picker::kNotifyPreview, Picker::GetCellColor(0)},
                                          {Picker::kNotifyCancel, kRed}};
    EXPECT_EQ(TakeNotices(), expected);
}

TEST_F(ColorPicker, PreTranslationTakesTheCaptureBackAndHandlesItsOwnMessages)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    ReleaseCapture();
    MSG other{m_owner, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_FALSE(m_picker.PreTranslateMessage(&other));
    EXPECT_EQ(GetCapture(), m_picker.GetHandle());
    EXPECT_TRUE(TakeNotices().empty());
    MSG own{m_picker, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(m_picker.PreTranslateMessage(&own));
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{Picker::kNotifyPreview, Picker::GetCellColor(0)}}));
}

class PaintedPicker : public ColorPicker
{
protected:
    // The popup as WM_PRINTCLIENT draws it.
    void Print(test::Canvas& canvas)
    {
        canvas.Fill(0x123456);
        SendMessageW(m_picker, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    }
    // COLORREF as the canvas reads it (blue in the low byte).
    static uint32_t Pixel(COLORREF color)
    {
        return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    }
    static uint32_t Sys(int index) { return Pixel(GetSysColor(index)); }
};

TEST_F(PaintedPicker, EveryCellShowsItsColourInAShadowFrame)
{
    ASSERT_TRUE(Open(kOutside, nullptr, nullptr));
    RECT client{};
    GetClientRect(m_picker, &client);
    test::Canvas canvas(client.right, client.bottom);
    Print(canvas);
    const int e = m_picker.GetEdge();
    for (int cell = 0; cell < Picker::kCellCount; ++cell) {
        const CRect rect = m_picker.GetIndexRect(cell);
        const POINT centre = CentreOf(rect);
        EXPECT_EQ(canvas.At(centre.x, centre.y), Pixel(Picker::GetCellColor(cell))) << cell;
        EXPECT_EQ(canvas.At(rect.left + e + 1, rect.top + e + 1), Sys(COLOR_BTNSHADOW)) << cell;
        EXPECT_EQ(canvas.At(rect.right - e - 2, rect.bottom - e - 2), Sys(COLOR_BTNSHADOW)) << cell;
        EXPECT_EQ(canvas.At(rect.left + e + 2, rect.top + e + 2), Pixel(Picker::GetCellColor(cell))) << cell;
        // Neither initial, hot nor pressed: a flat face around the swatch.
        EXPECT_EQ(canvas.At(rect.left, rect.top), Sys(COLOR_BTNFACE)) << cell;
        EXPECT_EQ(canvas.At(rect.left + e, rect.top + e), Sys(COLOR_BTNFACE)) << cell;
    }
    // Nothing of the canvas is left unpainted.
    for (uint32_t pixel : canvas.Pixels())
        ASSERT_NE(pixel, 0x123456u);
}

TEST_F(PaintedPicker, TheInitialHotAndPressedCellsHaveTheirFrames)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    const POINT hot = CentreOf(m_picker.GetIndexRect(3));
    SendMessageW(m_picker, WM_MOUSEMOVE, 0, At(hot));
    ASSERT_EQ(m_picker.GetHotItem(), 3);
    RECT client{};
    GetClientRect(m_picker, &client);
    test::Canvas canvas(client.right, client.bottom);
    Print(canvas);
    const int e = m_picker.GetEdge();
    const struct
    {
        int cell;
        uint32_t fill;
        uint32_t topLeft;
        uint32_t bottomRight;
    } cases[] = {
        // Initial: highlighted and sunken.
        {25, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
        // Hot: raised.
        {3, Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)},
    };
    for (const auto& test : cases) {
        const CRect rect = m_picker.GetIndexRect(test.cell);
        EXPECT_EQ(canvas.At(rect.left + e, rect.top + e), test.fill) << test.cell;
        EXPECT_EQ(canvas.At(rect.left, rect.top + 3), test.topLeft) << test.cell;
        EXPECT_EQ(canvas.At(rect.right - 1, rect.top + 3), test.bottomRight) << test.cell;
    }

    // Pressed wins over hot; hovering the initial cell takes its highlight.
    SendMessageW(m_picker, WM_LBUTTONDOWN, MK_LBUTTON, At(hot));
    const POINT initial = CentreOf(m_picker.GetIndexRect(25));
    SendMessageW(m_picker, WM_MOUSEMOVE, MK_LBUTTON, At(initial));
    Print(canvas);
    const CRect pressed = m_picker.GetIndexRect(3);
    EXPECT_EQ(canvas.At(pressed.left, pressed.top + 3), Sys(COLOR_BTNSHADOW));
    const CRect hovered = m_picker.GetIndexRect(25);
    EXPECT_EQ(canvas.At(hovered.left + e, hovered.top + e), Sys(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(hovered.left, hovered.top + 3), Sys(COLOR_BTNHIGHLIGHT));
}

TEST_F(PaintedPicker, AColourOutsideTheTableHighlightsTheMoreButtonUnderItsSeparator)
{
    ASSERT_TRUE(Open(kOutside, L"Automatic", L"More"));
    RECT client{};
    GetClientRect(m_picker, &client);
    test::Canvas canvas(client.right, client.bottom);
    Print(canvas);
    const CRect more = m_picker.GetMoreRect();
    const CRect automatic = m_picker.GetAutomaticRect();
    EXPECT_EQ(canvas.At(more.left + 2, more.top + 2), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(more.left + 1, more.top + 2), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(automatic.left + 2, automatic.top + 2), Sys(COLOR_BTNFACE));
    const int separator = more.top - m_picker.GetEdge();
    EXPECT_EQ(canvas.At(more.left + 5, separator), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(more.left + 5, separator + 1), Sys(COLOR_BTNHIGHLIGHT));
    // Both labels are written in the window-text colour somewhere inside.
    for (const CRect& button : {more, automatic}) {
        bool text = false;
        for (int y = button.top + 3; y < button.bottom - 3; ++y)
            for (int x = button.left + 3; x < button.right - 3; ++x)
                text = text || canvas.At(x, y) == Sys(COLOR_WINDOWTEXT);
        EXPECT_TRUE(text);
    }
}

TEST_F(ColorPicker, ThePopupIsKeptOnTheDesktopAndOpensAboveItsOwnerAtTheBottom)
{
    ASSERT_TRUE(Open(kRed, nullptr, nullptr));
    const int width = m_picker.GetLayoutRect().Width();
    const int height = m_picker.GetLayoutRect().Height();
    m_picker.DestroyWindow();
    RECT owner{};
    GetWindowRect(m_owner, &owner);
    const int ownerHeight = owner.bottom - owner.top;
    const struct
    {
        POINT asked;
        POINT placed;
    } cases[] = {
        {{120, 140}, {120, 140}},
        {{790, 140}, {800 - width, 140}},
        {{-30, 140}, {0, 140}},
        {{120, 590}, {120, 590 - height - ownerHeight}},
        {{795, 598}, {800 - width, 598 - height - ownerHeight}},
    };
    for (const auto& test : cases) {
        ASSERT_TRUE(Open(kRed, nullptr, nullptr, test.asked.x, test.asked.y));
        RECT placed{};
        GetWindowRect(m_picker, &placed);
        EXPECT_EQ(placed.left, test.placed.x) << test.asked.x << "," << test.asked.y;
        EXPECT_EQ(placed.top, test.placed.y) << test.asked.x << "," << test.asked.y;
        EXPECT_EQ(placed.right - placed.left, width);
        m_picker.DestroyWindow();
    }
}

TEST_F(ColorPicker, AChildPickerIsPlacedInItsOwnersClientArea)
{
    ASSERT_TRUE(m_picker.Create(10, 5, kRed, m_owner, WS_CHILD | WS_VISIBLE, nullptr, nullptr));
    EXPECT_EQ(GetParent(m_picker), m_owner.GetHandle());
    EXPECT_EQ(m_picker.GetLayoutRect().TopLeft(), CPoint(10, 5));
    RECT placed{};
    GetWindowRect(m_picker, &placed);
    POINT origin{0, 0};
    ClientToScreen(m_owner, &origin);
    EXPECT_EQ(placed.left, origin.x + 10);
    EXPECT_EQ(placed.top, origin.y + 5);
}

// Counts its own destruction.
class CCountedPicker : public CColorPickerWindow
{
public:
    using CColorPickerWindow::CColorPickerWindow;
    ~CCountedPicker() override { ++s_destroyed; }
    static inline int s_destroyed = 0;
};

TEST_F(ColorPicker, DeletesItselfWithItsWindowOnlyWhenAsked)
{
    CCountedPicker::s_destroyed = 0;
    auto* closing =
        new CCountedPicker(120, 140, kRed, m_owner, WS_POPUP | WS_VISIBLE, nullptr, nullptr, true);
    ASSERT_NE(closing->GetHandle(), nullptr);
    SendMessageW(closing->GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(CCountedPicker::s_destroyed, 1);

    auto* destroyed = new CCountedPicker(true);
    ASSERT_TRUE(destroyed->Create(120, 140, kRed, m_owner, WS_POPUP | WS_VISIBLE, nullptr, nullptr));
    DestroyWindow(destroyed->GetHandle());
    EXPECT_EQ(CCountedPicker::s_destroyed, 2);

    {
        CCountedPicker kept(false);
        ASSERT_TRUE(kept.Create(120, 140, kRed, m_owner, WS_POPUP | WS_VISIBLE, nullptr, nullptr));
        SendMessageW(kept, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(kept.GetHandle(), nullptr);
        EXPECT_EQ(CCountedPicker::s_destroyed, 2);
    }
    EXPECT_EQ(CCountedPicker::s_destroyed, 3);
}

TEST_F(ColorPicker, AFailedCreationLeavesTheObjectToItsCaller)
{
    CCountedPicker::s_destroyed = 0;
    // A child window needs a parent; this one has none.
    auto* picker = new CCountedPicker(10, 10, kRed, nullptr, WS_CHILD, nullptr, nullptr, true);
    EXPECT_EQ(picker->GetHandle(), nullptr);
    EXPECT_EQ(CCountedPicker::s_destroyed, 0);
    delete picker;
    EXPECT_EQ(CCountedPicker::s_destroyed, 1);
}

} // namespace
