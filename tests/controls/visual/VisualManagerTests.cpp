// The visual manager on the skin bitmaps compiled into this test program:
// the bitmaps at their sizes, the looks' colours from a real settings store,
// the observers, and every element drawn into a DIB and read back pixel by
// pixel. The test canvas answers colours as 0xRRGGBB.
#include "base/core/Platform.h"

#include "controls/visual/VisualBitmapIds.h"
#include "controls/visual/VisualManager.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr uint32_t kPaper = 0x123456;

uint32_t Rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

uint32_t SystemWindow()
{
    const COLORREF color = GetSysColor(COLOR_WINDOW);
    return Rgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

HMODULE Program()
{
    return test::ProgramModule().GetInstance();
}

// A module that carries none of the skin bitmaps.
HMODULE WithoutBitmaps()
{
    return GetModuleHandleW(L"kernel32.dll");
}

class CRecordingObserver : public CVisualThemeObserver
{
public:
    void OnThemeChanged(int code) override { m_codes.push_back(code); }
    std::vector<int> m_codes;
};

class VisualManagerTest : public ::testing::Test
{
protected:
    VisualManagerTest() : m_manager(&m_store.Settings(), Program()) {}

    void LoadAll()
    {
        ASSERT_TRUE(m_manager.LoadCloseButton());
        ASSERT_TRUE(m_manager.LoadScreenBarBackground());
        ASSERT_TRUE(m_manager.LoadToolButtonFrame());
        ASSERT_TRUE(m_manager.LoadToolSeparator());
        ASSERT_TRUE(m_manager.LoadTabImages());
        ASSERT_TRUE(m_manager.LoadPopupTitleBar());
        ASSERT_TRUE(m_manager.LoadChildTitleBar());
        ASSERT_TRUE(m_manager.LoadSplitterImages());
        ASSERT_TRUE(m_manager.LoadNavigationBackground());
        ASSERT_TRUE(m_manager.LoadCarouselStrip());
        ASSERT_TRUE(m_manager.LoadCarouselItemFrame());
    }

    test::CSettingsStore m_store{L"visual"};
    CVisualManager m_manager;
};

// --- the bitmaps ---------------------------------------------------------

TEST(VisualBitmaps, EveryBitmapHasItsSizeAndDepth)
{
    struct Case
    {
        UINT id;
        int width;
        int height;
        int bits;
    };
    const Case cases[] = {
        {IDB_VISUAL_CLOSE_BUTTON, 16, 48, 32},           {IDB_VISUAL_TAB_MODERN, 53, 92, 32},
        {IDB_VISUAL_TOOL_BUTTON_FRAME, 15, 60, 32},      {IDB_VISUAL_SCREEN_BAR_BACKGROUND, 27, 22, 24},
        {IDB_VISUAL_POPUP_TITLE_BAR, 135, 50, 24},       {IDB_VISUAL_TOOL_SEPARATOR, 3, 25, 24},
        {IDB_VISUAL_SPLITTER_BACKGROUND, 6, 22, 24},     {IDB_VISUAL_SPLITTER_GRIPPER, 15, 20, 32},
        {IDB_VISUAL_SPLITTER_ARROW, 6, 9, 32},           {IDB_VISUAL_CHILD_TITLE_BAR, 135, 50, 24},
        {IDB_VISUAL_NAVIGATION_BACKGROUND, 125, 29, 32}, {IDB_VISUAL_TAB_CLASSIC, 53, 92, 32},
        {IDB_VISUAL_CAROUSEL_STRIP, 113, 22, 32},        {IDB_VISUAL_CAROUSEL_ITEM_FRAME, 15, 60, 32},
    };
    for (const Case& c : cases) {
        CSkinImage image;
        ASSERT_TRUE(image.LoadFromResource(Program(), MAKEINTRESOURCEW(c.id), RT_BITMAP)) << c.id;
        EXPECT_EQ(image.GetSize().cx, c.width) << c.id;
        EXPECT_EQ(image.GetSize().cy, c.height) << c.id;
        EXPECT_EQ(image.GetBitsPerPixel(), c.bits) << c.id;
    }
}

TEST_F(VisualManagerTest, LoadedElementsArePremultipliedAndTheTurnedCopiesHaveTheirSizes)
{
    LoadAll();
    struct Case
    {
        int element;
        int width;
        int height;
    };
    const Case cases[] = {
        {CVisualManager::kCloseButton, 16, 48},
        {CVisualManager::kTabClassic, 53, 92},
        {CVisualManager::kTabModern, 53, 92},
        {CVisualManager::kPopupTitleBar, 135, 50},
        {CVisualManager::kSplitterGripperColumns, 15, 20},
        {CVisualManager::kSplitterGripperRows, 20, 15},
        {CVisualManager::kSplitterArrow0, 6, 9},
        {CVisualManager::kSplitterArrow1, 9, 6},
        {CVisualManager::kSplitterArrow2, 6, 9},
        {CVisualManager::kSplitterArrow3, 9, 6},
        {CVisualManager::kCarouselStrip, 113, 22},
        {CVisualManager::kCarouselItemFrame, 15, 60},
    };
    for (const Case& c : cases) {
        const CSkinImage* image = m_manager.GetElementImage(c.element);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSize().cx, c.width) << c.element;
        EXPECT_EQ(image->GetSize().cy, c.height) << c.element;
        EXPECT_TRUE(image->IsPremultiplied()) << c.element;
        EXPECT_EQ(image->GetBitsPerPixel(), 32) << c.element;
    }
    EXPECT_EQ(m_manager.GetElementImage(-1), nullptr);
    EXPECT_EQ(m_manager.GetElementImage(CVisualManager::kElementCount), nullptr);
}

TEST_F(VisualManagerTest, TitleBarsBecomeSeeThroughOnlyWhereTheirMarkColourIs)
{
    ASSERT_TRUE(m_manager.LoadPopupTitleBar());
    const CSkinImage* image = m_manager.GetElementImage(CVisualManager::kPopupTitleBar);
    int alpha = -1;
    image->GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(alpha, 0) << "the marked corner";
    image->GetPixelColor(134, 1, &alpha);
    EXPECT_EQ(alpha, 0) << "the other marked corner";
    EXPECT_EQ(image->GetPixelColor(60, 10, &alpha), RGB(45, 45, 48));
    EXPECT_EQ(alpha, 255) << "the title band";
    image->GetPixelColor(0, 20, &alpha);
    EXPECT_EQ(alpha, 255) << "the border below the corner";
}

TEST_F(VisualManagerTest, ALoaderDoesNothingOnceItsImageIsLoaded)
{
    ASSERT_TRUE(m_manager.LoadCloseButton());
    m_manager.SetResourceModule(WithoutBitmaps());
    EXPECT_TRUE(m_manager.LoadCloseButton());
    EXPECT_FALSE(m_manager.GetElementImage(CVisualManager::kCloseButton)->IsEmpty());
    EXPECT_FALSE(m_manager.LoadToolSeparator()) << "not loaded before, and the module has none";
}

TEST_F(VisualManagerTest, TheCloseButtonSizeIsAThirdOfItsBitmapOnceLoaded)
{
    EXPECT_EQ(m_manager.GetCloseButtonSize().cx, 0);
    EXPECT_EQ(m_manager.GetCloseButtonSize().cy, 0);
    ASSERT_TRUE(m_manager.LoadCloseButton());
    EXPECT_EQ(m_manager.GetCloseButtonSize().cx, 16);
    EXPECT_EQ(m_manager.GetCloseButtonSize().cy, 16);
}

// --- colours and observers -------------------------------------------------

TEST_F(VisualManagerTest, WindowAndViewColoursFollowTheLookAndTheUserColourMark)
{
    struct Case
    {
        const char* name;
        int skinned;
        int fullScreen;
        int64_t background; // -1: not stored
        int64_t fullScreenColor;
        uint32_t window; // 0xRRGGBB; ~0u: the system window colour
        uint32_t view;
    };
    const uint32_t sys = ~0u;
    const Case cases[] = {
        {"classic, nothing stored", 0, 0, -1, -1, sys, sys},
        {"classic, white without the mark", 0, 0, 0x00FFFFFF, -1, sys, sys},
        {"modern, white without the mark", 1, 0, 0x00FFFFFF, -1, 0x343434, 0x000000},
        {"modern, nothing stored", 1, 0, -1, -1, 0x343434, 0x000000},
        {"classic, a marked colour", 0, 0, 0x01563412, -1, 0x123456, 0x123456},
        {"modern, a marked colour", 1, 0, 0x01563412, -1, 0x123456, 0x123456},
        {"modern, any high byte marks", 1, 0, static_cast<int64_t>(0xFF0000FFu), -1, 0xFF0000, 0xFF0000},
        {"full screen takes its own colour", 1, 1, 0x01563412, 0x01EFCDAB, 0xABCDEF, 0xABCDEF},
        {"full screen without its colour", 1, 1, 0x01563412, 0x00EFCDAB, 0x343434, 0x000000},
        {"classic ignores the full-screen colour", 0, 1, 0x01563412, 0x01EFCDAB, 0x123456, 0x123456},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"colours");
        if (c.background >= 0) {
            ASSERT_TRUE(store.SetInt(L"Background", static_cast<DWORD>(c.background)));
        }
        if (c.fullScreenColor >= 0) {
            ASSERT_TRUE(store.SetInt(L"FullScreenColor", static_cast<DWORD>(c.fullScreenColor)));
        }
        CVisualManager manager(&store.Settings(), Program());
        manager.SetMode(c.skinned, c.fullScreen);
        const COLORREF window = manager.GetWindowColor();
        const COLORREF view = manager.GetViewColor();
        EXPECT_EQ(Rgb(GetRValue(window), GetGValue(window), GetBValue(window)),
                  c.window == sys ? SystemWindow() : c.window)
            << c.name;
        EXPECT_EQ(Rgb(GetRValue(view), GetGValue(view), GetBValue(view)),
                  c.view == sys ? SystemWindow() : c.view)
            << c.name;
        // The theme's own slots answer the same.
        EXPECT_EQ(manager.GetBackColor(), window) << c.name;
        EXPECT_EQ(manager.GetScreenBackColor(), view) << c.name;
    }
}

TEST_F(VisualManagerTest, TheTitleColourIsLightWhenSkinned)
{
    EXPECT_EQ(m_manager.GetTitleColor(), GetSysColor(COLOR_WINDOWTEXT));
    m_manager.SetMode(1, 0);
    EXPECT_EQ(m_manager.GetTitleColor(), static_cast<COLORREF>(0xDCDCDC));
    EXPECT_NE(m_manager.GetTitleFont(), nullptr);
    EXPECT_NE(m_manager.GetDefaultFont(), nullptr);
    EXPECT_GE(m_manager.GetIconTitleHeight(), m_manager.GetTitleHeight());
    EXPECT_GT(m_manager.GetTitleHeight(), 0);
}

TEST_F(VisualManagerTest, EveryChangeOfModeNotifiesTheObserversOnceAndTheDarkFlagFollows)
{
    CRecordingObserver observer;
    ASSERT_TRUE(m_manager.AddThemeObserver(&observer, nullptr, 0));
    struct Step
    {
        int skinned;
        int fullScreen;
        size_t notices;
    };
    const Step steps[] = {{0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {1, 1, 2}, {0, 0, 3}, {0, 1, 4}, {1, 0, 5}};
    for (const Step& step : steps) {
        m_manager.SetMode(step.skinned, step.fullScreen);
        EXPECT_EQ(observer.m_codes.size(), step.notices) << step.skinned << step.fullScreen;
        EXPECT_EQ(m_manager.IsSkinned(), step.skinned);
        EXPECT_EQ(m_manager.IsFullScreen(), step.fullScreen);
        EXPECT_EQ(m_manager.IsDarkMode(), step.skinned != 0);
    }
    for (int code : observer.m_codes)
        EXPECT_EQ(code, 0);
    m_manager.RemoveThemeObserver(&observer);
}

TEST_F(VisualManagerTest, ColourChangesRepaintOnlyTheModeTheyBelongTo)
{
    CRecordingObserver observer;
    ASSERT_TRUE(m_manager.AddThemeObserver(&observer, nullptr, 0));
    m_manager.OnBackgroundChanged();
    m_manager.OnFullScreenColorChanged();
    EXPECT_EQ(observer.m_codes, std::vector<int>{1}) << "windowed: only the background";
    m_manager.SetMode(1, 1);
    observer.m_codes.clear();
    m_manager.OnBackgroundChanged();
    EXPECT_TRUE(observer.m_codes.empty()) << "full screen: the background repaints nothing";
    m_manager.OnFullScreenColorChanged();
    EXPECT_EQ(observer.m_codes, std::vector<int>{1});
    m_manager.RemoveThemeObserver(&observer);
}

// --- drawing -----------------------------------------------------------------

TEST_F(VisualManagerTest, TheCloseButtonDrawsTheRowOfItsState)
{
    ASSERT_TRUE(m_manager.LoadCloseButton());
    struct Case
    {
        int state;
        uint32_t back; // kPaper: the clear normal row
    };
    const Case cases[] = {{0, kPaper}, {1, Rgb(90, 90, 96)}, {2, Rgb(30, 30, 34)}, {7, kPaper}, {-1, kPaper}};
    for (const Case& c : cases) {
        test::Canvas canvas(40, 40, 32, kPaper);
        EXPECT_EQ(m_manager.DrawCloseButton(canvas.Dc(), RECT{10, 10, 26, 26}, c.state), 1);
        EXPECT_EQ(canvas.At(12, 20), c.back) << c.state;
        EXPECT_EQ(canvas.At(14, 14), Rgb(220, 220, 220)) << "the cross, state " << c.state;
        EXPECT_EQ(canvas.At(9, 9), kPaper) << "outside";
        EXPECT_EQ(canvas.At(26, 26), kPaper) << "outside";
    }
}

TEST_F(VisualManagerTest, StatefulFramesDrawTheRowTheirStateNames)
{
    LoadAll();
    using Draw = std::function<int(HDC, const RECT&, int)>;
    struct Case
    {
        const char* name;
        Draw draw;
        int state;
        uint32_t edge;   // at the rectangle's top-left pixel
        uint32_t centre; // in its middle
    };
    const Draw tool = [this](HDC dc, const RECT& r, int s) {
        return m_manager.DrawToolButtonFrame(dc, r, s);
    };
    const Draw tab = [this](HDC dc, const RECT& r, int s) { return m_manager.DrawTab(dc, r, s); };
    const Draw item = [this](HDC dc, const RECT& r, int s) {
        return m_manager.DrawCarouselItemFrame(dc, r, s);
    };
    const uint32_t tabEdge = Rgb(110, 110, 116);
    const Case cases[] = {
        {"tool normal is clear", tool, 0, kPaper, kPaper},
        {"tool hot", tool, 1, Rgb(120, 120, 126), Rgb(70, 70, 76)},
        {"tool pressed", tool, 2, Rgb(90, 90, 96), Rgb(40, 40, 44)},
        {"tool fourth row is never drawn", tool, 3, kPaper, kPaper},
        {"classic tab normal", tab, 0, tabEdge, Rgb(236, 236, 236)},
        {"classic tab state 1", tab, 1, tabEdge, Rgb(255, 255, 255)},
        {"classic tab state 4", tab, 4, tabEdge, Rgb(250, 250, 250)},
        {"classic tab state 5", tab, 5, tabEdge, Rgb(220, 230, 245)},
        {"classic tab state 2", tab, 2, tabEdge, Rgb(236, 236, 236)},
        {"item normal", item, 0, Rgb(70, 70, 70), kPaper},
        {"item state 1", item, 1, Rgb(0, 120, 215), Rgb(40, 60, 90)},
        {"item state 2", item, 2, Rgb(0, 90, 160), Rgb(30, 45, 70)},
        {"item state 5", item, 5, Rgb(0, 90, 160), Rgb(30, 45, 70)},
        {"item state 4", item, 4, Rgb(150, 150, 150), Rgb(60, 60, 60)},
        {"item state 3", item, 3, Rgb(70, 70, 70), kPaper},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(80, 60, 32, kPaper);
        const RECT rect{10, 10, 70, 50};
        EXPECT_EQ(c.draw(canvas.Dc(), rect, c.state), 1) << c.name;
        EXPECT_EQ(canvas.At(10, 30), c.edge) << c.name;
        EXPECT_EQ(canvas.At(40, 30), c.centre) << c.name;
        EXPECT_EQ(canvas.At(9, 30), kPaper) << c.name;
    }
}

TEST_F(VisualManagerTest, TabsTakeTheModernBitmapInTheModernLook)
{
    ASSERT_TRUE(m_manager.LoadTabImages());
    m_manager.SetMode(1, 0);
    const int states[] = {0, 1, 4, 5};
    const uint32_t fills[] = {Rgb(52, 52, 52), Rgb(30, 30, 30), Rgb(70, 70, 76), Rgb(90, 90, 96)};
    for (int i = 0; i < 4; ++i) {
        test::Canvas canvas(80, 60, 32, kPaper);
        ASSERT_EQ(m_manager.DrawTab(canvas.Dc(), RECT{10, 10, 70, 50}, states[i]), 1);
        EXPECT_EQ(canvas.At(40, 30), fills[i]) << states[i];
    }
}

TEST_F(VisualManagerTest, TitleBarsStretchTheirTitleBandToTheTitleHeightAndLeaveTheBody)
{
    ASSERT_TRUE(m_manager.LoadPopupTitleBar());
    ASSERT_TRUE(m_manager.LoadChildTitleBar());
    const RECT window{0, 0, 200, 120};
    for (bool popup : {true, false}) {
        for (int title : {20, 40}) {
            test::Canvas canvas(200, 120, 32, kPaper);
            const int drawn = popup ? m_manager.DrawPopupTitleBar(canvas.Dc(), window, nullptr, title)
                                    : m_manager.DrawChildTitleBar(canvas.Dc(), window, nullptr, title);
            ASSERT_EQ(drawn, 1);
            const uint32_t band = popup ? Rgb(45, 45, 48) : Rgb(60, 60, 64);
            EXPECT_EQ(canvas.At(100, title / 2 + 2), band) << popup << title;
            EXPECT_EQ(canvas.At(100, 1), Rgb(80, 80, 84)) << "top margin";
            EXPECT_EQ(canvas.At(0, 80), Rgb(80, 80, 84)) << "left border";
            EXPECT_EQ(canvas.At(199, 80), Rgb(80, 80, 84)) << "right border";
            EXPECT_EQ(canvas.At(100, 119), Rgb(80, 80, 84)) << "bottom border";
            EXPECT_EQ(canvas.At(100, title + 30), kPaper) << "the body is the caller's";
            RECT body{};
            EXPECT_TRUE(popup ? m_manager.GetPopupBodyRect(window, title, body)
                              : m_manager.GetChildBodyRect(window, title, body));
            EXPECT_EQ(body.left, 2);
            EXPECT_EQ(body.top, title);
            EXPECT_EQ(body.right, 198);
            EXPECT_EQ(body.bottom, 118);
        }
    }
}

TEST_F(VisualManagerTest, ATitleBarKeepsToItsClipAndDefaultsItsHeight)
{
    ASSERT_TRUE(m_manager.LoadPopupTitleBar());
    test::Canvas canvas(200, 120, 32, kPaper);
    const RECT clip{0, 0, 100, 120};
    ASSERT_EQ(m_manager.DrawPopupTitleBar(canvas.Dc(), RECT{0, 0, 200, 120}, &clip, 0), 1);
    const int title = m_manager.GetTitleHeight();
    EXPECT_EQ(canvas.At(50, title / 2 + 2), Rgb(45, 45, 48));
    EXPECT_EQ(canvas.At(150, title / 2 + 2), kPaper) << "outside the clip";
    EXPECT_EQ(canvas.At(199, 80), kPaper) << "outside the clip";
    // The DC comes back without the clip.
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    EXPECT_EQ(box.right, 200);
}

TEST_F(VisualManagerTest, OpaqueBackgroundsFillTheirRectangle)
{
    LoadAll();
    struct Case
    {
        const char* name;
        std::function<int(HDC, const RECT&)> draw;
        POINT at;
        uint32_t color;
    };
    const Case cases[] = {
        {"screen bar top line",
         [this](HDC dc, const RECT& r) { return m_manager.DrawScreenBarBackground(dc, r); },
         {50, 10},
         Rgb(20, 20, 20)},
        {"screen bar bottom line",
         [this](HDC dc, const RECT& r) { return m_manager.DrawScreenBarBackground(dc, r); },
         {50, 31},
         Rgb(20, 20, 20)},
        {"separator edge",
         [this](HDC dc, const RECT& r) { return m_manager.DrawToolSeparator(dc, r); },
         {0, 20},
         Rgb(30, 30, 30)},
        {"splitter",
         [this](HDC dc, const RECT& r) { return m_manager.DrawSplitterBackground(dc, r); },
         {50, 20},
         Rgb(38, 38, 40)},
        {"navigation top",
         [this](HDC dc, const RECT& r) { return m_manager.DrawNavigationBackground(dc, r); },
         {50, 10},
         Rgb(64, 64, 68)},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(100, 40, 32, kPaper);
        ASSERT_EQ(c.draw(canvas.Dc(), RECT{0, 10, 100, 32}), 1) << c.name;
        EXPECT_EQ(canvas.At(c.at.x, c.at.y), c.color) << c.name;
        EXPECT_EQ(canvas.At(50, 5), kPaper) << c.name;
    }
}

TEST_F(VisualManagerTest, TheCarouselStripDrawsItsPartsFromTheirImages)
{
    ASSERT_TRUE(m_manager.LoadCarouselStrip());
    const uint32_t a = Rgb(90, 40, 40), b = Rgb(40, 90, 40), c = Rgb(40, 40, 90), d = Rgb(90, 90, 40);
    struct Case
    {
        int part;
        uint32_t left;
        uint32_t right;
    };
    const Case cases[] = {{1, a, b}, {3, c, d}};
    for (const Case& test : cases) {
        test::Canvas canvas(120, 22, 32, kPaper);
        ASSERT_EQ(m_manager.DrawCarouselStrip(canvas.Dc(), RECT{0, 0, 100, 22}, test.part), 1);
        EXPECT_EQ(canvas.At(25, 10), test.left) << test.part;
        EXPECT_EQ(canvas.At(75, 10), test.right) << test.part;
        EXPECT_EQ(canvas.At(110, 10), kPaper) << test.part;
    }
    test::Canvas whole(113, 22, 32, kPaper);
    ASSERT_EQ(m_manager.DrawCarouselStrip(whole.Dc(), RECT{0, 0, 113, 22}, 0), 1);
    EXPECT_EQ(whole.At(10, 10), a);
    EXPECT_EQ(whole.At(56, 10), Rgb(230, 230, 230));
    EXPECT_EQ(whole.At(100, 10), d);
    test::Canvas divider(4, 22, 32, kPaper);
    ASSERT_EQ(m_manager.DrawCarouselStrip(divider.Dc(), RECT{0, 0, 4, 22}, 2), 1);
    EXPECT_EQ(divider.At(2, 10), Rgb(230, 230, 230));
}

TEST_F(VisualManagerTest, SplitterGrippersAndArrowsDrawTheirFramesAndTurns)
{
    ASSERT_TRUE(m_manager.LoadSplitterImages());
    const uint32_t dots[] = {Rgb(120, 120, 120), Rgb(200, 200, 200), Rgb(250, 250, 250)};
    for (int state = 0; state < 3; ++state) {
        test::Canvas columns(5, 20, 32, kPaper);
        ASSERT_EQ(m_manager.DrawSplitterGripper(columns.Dc(), RECT{0, 0, 5, 20}, true, state), 1);
        EXPECT_EQ(columns.At(2, 4), dots[state]) << state;
        EXPECT_EQ(columns.At(2, 5), kPaper) << state;
        // The rows come from the copy turned on its side: the dots run
        // along the middle row.
        test::Canvas rows(20, 5, 32, kPaper);
        ASSERT_EQ(m_manager.DrawSplitterGripper(rows.Dc(), RECT{0, 0, 20, 5}, false, state), 1);
        int dotted = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (rows.At(x, y) != kPaper) {
                    ++dotted;
                    EXPECT_EQ(y, 2);
                    EXPECT_EQ(rows.At(x, y), dots[state]);
                }
            }
        }
        EXPECT_EQ(dotted, 6) << state;
    }
    // Arrow 0 points right, arrow 2 (turned by 180 degrees) left.
    test::Canvas right(6, 9, 32, kPaper);
    ASSERT_EQ(m_manager.DrawSplitterArrow(right.Dc(), RECT{0, 0, 6, 9}, 0), 1);
    EXPECT_EQ(right.At(0, 0), Rgb(220, 220, 220));
    EXPECT_EQ(right.At(5, 0), kPaper);
    EXPECT_EQ(right.At(4, 4), Rgb(220, 220, 220));
    test::Canvas left(6, 9, 32, kPaper);
    ASSERT_EQ(m_manager.DrawSplitterArrow(left.Dc(), RECT{0, 0, 6, 9}, 2), 1);
    EXPECT_EQ(left.At(5, 0), Rgb(220, 220, 220));
    EXPECT_EQ(left.At(0, 0), kPaper);
    EXPECT_EQ(m_manager.GetSplitterArrowSize(1).cx, 9);
    EXPECT_EQ(m_manager.GetSplitterArrowSize(3).cy, 6);
}

// --- bad input and missing elements ---------------------------------------

std::vector<std::function<int(CVisualManager&, HDC, const RECT&)>> EveryDrawing()
{
    return {
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawCloseButton(dc, r, 0); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawScreenBarBackground(dc, r); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawToolButtonFrame(dc, r, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawToolSeparator(dc, r); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawTab(dc, r, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawPopupTitleBar(dc, r, nullptr, 10); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawChildTitleBar(dc, r, nullptr, 10); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawSplitterBackground(dc, r); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawSplitterGripper(dc, r, true, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawSplitterGripper(dc, r, false, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawSplitterArrow(dc, r, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawNavigationBackground(dc, r); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawCarouselStrip(dc, r, 0); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawCarouselStrip(dc, r, 1); },
        [](CVisualManager& m, HDC dc, const RECT& r) { return m.DrawCarouselItemFrame(dc, r, 1); },
    };
}

TEST(VisualManagerMissing, AnElementNotLoadedDrawsNothingAndAnswersZero)
{
    test::CSettingsStore store(L"missing");
    for (HMODULE module : {Program(), WithoutBitmaps()}) {
        CVisualManager manager(&store.Settings(), module);
        if (module == WithoutBitmaps()) {
            // Loading from a module without the bitmaps leaves them out.
            EXPECT_FALSE(manager.LoadCloseButton());
            EXPECT_FALSE(manager.LoadTabImages());
            EXPECT_FALSE(manager.LoadPopupTitleBar());
            EXPECT_FALSE(manager.LoadSplitterImages());
            EXPECT_FALSE(manager.LoadCarouselStrip());
        }
        const auto drawings = EveryDrawing();
        for (size_t i = 0; i < drawings.size(); ++i) {
            test::Canvas canvas(60, 60, 32, kPaper);
            EXPECT_EQ(drawings[i](manager, canvas.Dc(), RECT{5, 5, 55, 55}), 0) << i;
            for (uint32_t pixel : canvas.Pixels())
                ASSERT_EQ(pixel, kPaper) << i;
        }
        EXPECT_EQ(manager.GetCloseButtonSize().cx, 0);
    }
}

TEST_F(VisualManagerTest, EmptyAndInsideOutRectanglesDrawNothing)
{
    LoadAll();
    const RECT rects[] = {{10, 10, 10, 30}, {10, 10, 30, 10}, {30, 30, 10, 10}, {-5, -5, -20, -20}};
    const auto drawings = EveryDrawing();
    for (const RECT& rect : rects) {
        for (size_t i = 0; i < drawings.size(); ++i) {
            test::Canvas canvas(40, 40, 32, kPaper);
            EXPECT_EQ(drawings[i](m_manager, canvas.Dc(), rect), 1) << i;
            for (uint32_t pixel : canvas.Pixels())
                ASSERT_EQ(pixel, kPaper) << i << " " << rect.left << "," << rect.right;
        }
    }
    for (size_t i = 0; i < drawings.size(); ++i)
        EXPECT_EQ(drawings[i](m_manager, nullptr, RECT{0, 0, 10, 10}), 0) << "no DC, " << i;
}

TEST_F(VisualManagerTest, UnknownArrowsAndPartsDrawNothing)
{
    LoadAll();
    struct Case
    {
        const char* name;
        std::function<int(HDC)> draw;
    };
    const RECT rect{0, 0, 40, 40};
    const Case cases[] = {
        {"arrow 4", [&](HDC dc) { return m_manager.DrawSplitterArrow(dc, rect, 4); }},
        {"arrow -1", [&](HDC dc) { return m_manager.DrawSplitterArrow(dc, rect, -1); }},
        {"strip part 4", [&](HDC dc) { return m_manager.DrawCarouselStrip(dc, rect, 4); }},
        {"strip part -1", [&](HDC dc) { return m_manager.DrawCarouselStrip(dc, rect, -1); }},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(40, 40, 32, kPaper);
        EXPECT_EQ(c.draw(canvas.Dc()), 0) << c.name;
        for (uint32_t pixel : canvas.Pixels())
            ASSERT_EQ(pixel, kPaper) << c.name;
    }
    EXPECT_EQ(m_manager.GetSplitterArrowSize(9).cx, 0);
}

TEST_F(VisualManagerTest, UnknownStatesDrawTheNormalFrame)
{
    ASSERT_TRUE(m_manager.LoadSplitterImages());
    test::Canvas canvas(5, 20, 32, kPaper);
    ASSERT_EQ(m_manager.DrawSplitterGripper(canvas.Dc(), RECT{0, 0, 5, 20}, true, 9), 1);
    EXPECT_EQ(canvas.At(2, 4), Rgb(120, 120, 120));
}

TEST(VisualManagerAccess, TheProgramsManagerIsTheOneSet)
{
    EXPECT_EQ(GetVisualManager(), nullptr);
    test::CSettingsStore store(L"access");
    CVisualManager manager(&store.Settings(), Program());
    SetVisualManager(&manager);
    EXPECT_EQ(GetVisualManager(), &manager);
    SetVisualManager(nullptr);
    EXPECT_EQ(GetVisualManager(), nullptr);
}

} // namespace
