#include "base/core/Platform.h"

#include "base/shell/SystemUtilities.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/buttons/ColorButton.h"
#include "window/buttons/HyperLink.h"
#include "window/buttons/ImageButton.h"
#include "window/buttons/OwnerDrawButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The theme table's stand-in: every themed call is written to the log, and
// the classes listed as present open a theme. Wine draws no visual styles of
// its own, so the themed look is checked by the calls it makes.
struct ThemeCall
{
    std::string name;
    int part = 0;
    int state = 0;
    std::wstring text{};
};
std::vector<ThemeCall> g_calls;
std::vector<std::wstring> g_classes;
bool g_partlyTransparent = false;
const HTHEME kTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7E57));

HTHEME WINAPI FakeOpen(HWND, LPCWSTR classList)
{
    g_calls.push_back({"open", 0, 0, classList});
    for (const auto& name : g_classes) {
        if (name == classList)
            return kTheme;
    }
    return nullptr;
}
HRESULT WINAPI FakeClose(HTHEME)
{
    g_calls.push_back({"close"});
    return S_OK;
}
HRESULT WINAPI FakeBackground(HTHEME, HDC, int part, int state, const RECT*, const RECT*)
{
    g_calls.push_back({"background", part, state});
    return S_OK;
}
HRESULT WINAPI FakeText(HTHEME, HDC, int part, int state, LPCWSTR text, int, DWORD, DWORD, const RECT*)
{
    g_calls.push_back({"text", part, state, text});
    return S_OK;
}
// The content lies 3 pixels inside the item on every side.
HRESULT WINAPI FakeContent(HTHEME, HDC, int, int, const RECT* bounds, RECT* content)
{
    *content = *bounds;
    InflateRect(content, -3, -3);
    return S_OK;
}
BOOL WINAPI FakeTransparent(HTHEME, int, int)
{
    return g_partlyTransparent;
}
HRESULT WINAPI FakeParentBackground(HWND, HDC, const RECT*)
{
    g_calls.push_back({"parent"});
    return S_OK;
}

std::unique_ptr<CThemeAPI> RecordingTheme(std::vector<std::wstring> classes)
{
    g_calls.clear();
    g_classes = std::move(classes);
    g_partlyTransparent = false;
    CThemeAPI::Table table{};
    table.openThemeData = &FakeOpen;
    table.closeThemeData = &FakeClose;
    table.drawThemeBackground = &FakeBackground;
    table.drawThemeText = &FakeText;
    table.getThemeBackgroundContentRect = &FakeContent;
    table.isThemeBackgroundPartiallyTransparent = &FakeTransparent;
    table.drawThemeParentBackground = &FakeParentBackground;
    return std::make_unique<CThemeAPI>(table);
}
// No visual styles: every theme call fails.
std::unique_ptr<CThemeAPI> MissingTheme()
{
    return std::make_unique<CThemeAPI>(CThemeAPI::Table{});
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const auto& call : g_calls)
        names.push_back(call.name);
    return names;
}

uint32_t Rgb(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}
uint32_t SysRgb(int index)
{
    return Rgb(GetSysColor(index));
}

constexpr int kButtonId = 100;
constexpr uint32_t kBackdrop = 0x123456;

// A parent window with one push button attached to the object under test;
// drawing goes through the parent, which reflects WM_DRAWITEM as a dialog does.
class ButtonFixture : public ::testing::Test
{
protected:
    // The objects outlive the parent window, whose destruction takes their
    // windows with it.
    template <class T, class... Args> T& Make(Args&&... args)
    {
        m_objects.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*m_objects.back());
    }
    void Attach(COwnerDrawButton& button, const wchar_t* text = L"", DWORD style = BS_PUSHBUTTON)
    {
        ASSERT_TRUE(m_parent.CreateHidden());
        HWND child =
            CreateWindowExW(0, L"BUTTON", text, WS_CHILD | style, 0, 0, 60, 24, m_parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(button.SubclassWindow(child));
    }
    // Draws the button into the canvas (60 x 24) through the parent.
    void Draw(COwnerDrawButton& button, UINT state)
    {
        m_canvas.Fill(kBackdrop);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = kButtonId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button;
        item.hDC = m_canvas.Dc();
        item.rcItem = RECT{0, 0, 60, 24};
        EXPECT_EQ(SendMessageW(m_parent, WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item)), 1);
    }

    std::vector<std::unique_ptr<CWindow>> m_objects;
    CTestWindow m_parent;
    test::Canvas m_canvas{60, 24};
};

// Returns the top-left corner of the first pixel of that colour inside the
// rectangle, or (-1, -1).
POINT Find(const test::Canvas& canvas, uint32_t color, const RECT& within)
{
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (canvas.At(x, y) == color)
                return POINT{x, y};
        }
    }
    return POINT{-1, -1};
}
bool Holds(const test::Canvas& canvas, uint32_t color, const RECT& within)
{
    return Find(canvas, color, within).x >= 0;
}

// A 32-bit bitmap of one colour, the image of the image-button tests.
HBITMAP SolidBitmap(int width, int height, uint32_t bgra)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        auto* p = static_cast<uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i)
            p[i] = bgra;
    }
    return bitmap;
}
} // namespace

// ---- Owner-drawn button ----

TEST_F(ButtonFixture, AttachingTurnsThePushButtonIntoAnOwnerDrawnOne)
{
    auto& button = Make<COwnerDrawButton>(MissingTheme());
    Attach(button, L"OK", BS_DEFPUSHBUTTON);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
}

TEST_F(ButtonFixture, ThemedStatesFollowDisabledPressedHotDefaultInThatOrder)
{
    struct Case
    {
        UINT itemState;
        bool hot;
        int state;
    } cases[] = {
        {0, false, 1},
        {ODS_DEFAULT, false, 5},
        {ODS_DEFAULT, true, 2},
        {ODS_SELECTED | ODS_DEFAULT, true, 3},
        {ODS_DISABLED | ODS_SELECTED, true, 4},
    };
    for (const Case& c : cases) {
        auto& button = Make<COwnerDrawButton>(RecordingTheme({L"BUTTON"}));
        Attach(button);
        if (c.hot)
            SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        g_calls.clear();
        Draw(button, c.itemState);
        ASSERT_EQ(Names(), (std::vector<std::string>{"open", "background", "close"})) << c.itemState;
        EXPECT_EQ(g_calls[0].text, L"BUTTON");
        EXPECT_EQ(g_calls[1].part, 1);
        EXPECT_EQ(g_calls[1].state, c.state) << c.itemState << " hot " << c.hot;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonFixture, ToolbarLookOpensTheToolbarThemeAndFallsBackToTheButtonTheme)
{
    {
        auto& button = Make<COwnerDrawButton>(RecordingTheme({L"Toolbar", L"BUTTON"}));
        Attach(button);
        button.SetToolbarLook(true);
        g_calls.clear();
        Draw(button, 0);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls[0].text, L"Toolbar");
        EXPECT_EQ(Names(), (std::vector<std::string>{"open", "background", "close"}));
        m_parent.DestroyWindow();
    }
    auto& button = Make<COwnerDrawButton>(RecordingTheme({L"BUTTON"}));
    Attach(button);
    button.SetToolbarLook(true);
    g_calls.clear();
    Draw(button, 0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"open", "open", "background", "close"}));
    EXPECT_EQ(g_calls[1].text, L"BUTTON");
}

TEST_F(ButtonFixture, APartlyTransparentThemeDrawsTheParentBackgroundFirst)
{
    auto& button = Make<COwnerDrawButton>(RecordingTheme({L"BUTTON"}));
    Attach(button);
    g_partlyTransparent = true;
    g_calls.clear();
    Draw(button, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"open", "parent", "background", "close"}));
}

TEST_F(ButtonFixture, WithoutAThemeTheClassicEdgesAreDrawnAndTheFaceIsLeft)
{
    struct Case
    {
        UINT itemState;
        uint32_t outer, outerBottomRight, inner, innerBottomRight;
    } cases[] = {
        {0, SysRgb(COLOR_BTNHIGHLIGHT), SysRgb(COLOR_3DDKSHADOW), SysRgb(COLOR_3DLIGHT),
         SysRgb(COLOR_BTNSHADOW)},
        {ODS_SELECTED, SysRgb(COLOR_3DDKSHADOW), SysRgb(COLOR_3DDKSHADOW), SysRgb(COLOR_BTNSHADOW),
         SysRgb(COLOR_BTNSHADOW)},
        {ODS_DEFAULT, 0x000000, 0x000000, SysRgb(COLOR_BTNHIGHLIGHT), SysRgb(COLOR_3DDKSHADOW)},
    };
    for (const Case& c : cases) {
        auto& button = Make<COwnerDrawButton>(MissingTheme());
        Attach(button);
        Draw(button, c.itemState);
        EXPECT_EQ(m_canvas.At(0, 0), c.outer) << c.itemState;
        EXPECT_EQ(m_canvas.At(59, 23), c.outerBottomRight) << c.itemState;
        EXPECT_EQ(m_canvas.At(1, 1), c.inner) << c.itemState;
        EXPECT_EQ(m_canvas.At(58, 22), c.innerBottomRight) << c.itemState;
        EXPECT_EQ(m_canvas.At(30, 12), kBackdrop) << c.itemState;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonFixture, TheMouseMakesTheButtonHotUntilItLeaves)
{
    auto& button = Make<COwnerDrawButton>(RecordingTheme({L"BUTTON"}));
    Attach(button);
    EXPECT_FALSE(button.IsHot());
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(button.IsHot());
    EXPECT_EQ(SendMessageW(button, WM_MOUSELEAVE, 0, 0), 0);
    EXPECT_FALSE(button.IsHot());
    g_calls.clear();
    Draw(button, 0);
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].state, 1);
}

// ---- Image button ----

TEST_F(ButtonFixture, AClassicPressMovesTheImageByOnePixelAndAThemedOneDoesNot)
{
    const uint32_t red = 0xFF0000;
    struct Case
    {
        bool themed;
        UINT state;
        POINT corner;
    } cases[] = {
        // Centred in the content rectangle: classic (2, 2, 58, 22), themed (3, 3, 57, 21).
        {false, 0, {22, 4}},
        {false, ODS_SELECTED, {23, 5}},
        {true, 0, {22, 4}},
        {true, ODS_SELECTED, {22, 4}},
    };
    for (const Case& c : cases) {
        auto& button = Make<CImageButton>(c.themed ? RecordingTheme({L"BUTTON"}) : MissingTheme());
        Attach(button);
        HBITMAP bitmap = SolidBitmap(16, 16, 0xFF000000u | red);
        ASSERT_EQ(button.SetImageBitmap(m_canvas.Dc(), bitmap, 0), 1);
        DeleteObject(bitmap);
        Draw(button, c.state);
        const POINT found = Find(m_canvas, red, RECT{2, 2, 58, 22});
        EXPECT_EQ(found.x, c.corner.x) << c.themed << " " << c.state;
        EXPECT_EQ(found.y, c.corner.y) << c.themed << " " << c.state;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonFixture, TheAlignmentPutsTheImageBesideTheText)
{
    // Classic content (2, 2, 58, 22) and a 16-pixel image: a margin of 8.
    const struct
    {
        int alignment;
        LONG left;
    } cases[] = {{0, 8}, {CImageButton::kAlignRight, 58 - 16 - 8}};
    for (const auto& c : cases) {
        auto& button = Make<CImageButton>(MissingTheme());
        Attach(button, L"Go");
        HBITMAP bitmap = SolidBitmap(16, 16, 0xFFFF0000u);
        ASSERT_EQ(button.SetImageBitmap(m_canvas.Dc(), bitmap, c.alignment), 1);
        DeleteObject(bitmap);
        Draw(button, 0);
        const POINT found = Find(m_canvas, 0xFF0000, RECT{2, 2, 58, 22});
        EXPECT_EQ(found.x, c.left) << c.alignment;
        EXPECT_EQ(found.y, 4) << c.alignment;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonFixture, ADisabledImageButtonShowsTheGreyCopy)
{
    auto& button = Make<CImageButton>(MissingTheme());
    Attach(button);
    HBITMAP bitmap = SolidBitmap(16, 16, 0xFFFF0000u);
    ASSERT_EQ(button.SetImageBitmap(m_canvas.Dc(), bitmap, 0), 1);
    DeleteObject(bitmap);
    ASSERT_TRUE(button.GetDisabledImage().IsValid());
    Draw(button, ODS_DISABLED);
    const uint32_t pixel = m_canvas.At(30, 12);
    EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);
    EXPECT_EQ(pixel & 0xFF, (pixel >> 16) & 0xFF);
    EXPECT_FALSE(Holds(m_canvas, 0xFF0000, RECT{2, 2, 58, 22}));
    Draw(button, 0);
    EXPECT_EQ(m_canvas.At(30, 12), 0xFF0000u);
}

TEST_F(ButtonFixture, ADisabledClassicButtonEmbossesItsTextAndAThemedOneAsksForTheDisabledState)
{
    {
        auto& button = Make<CImageButton>(MissingTheme());
        Attach(button, L"WWW");
        const RECT inside{2, 2, 58, 22};
        Draw(button, ODS_DISABLED);
        EXPECT_TRUE(Holds(m_canvas, SysRgb(COLOR_BTNHIGHLIGHT), inside));
        EXPECT_TRUE(Holds(m_canvas, SysRgb(COLOR_BTNSHADOW), inside));
        Draw(button, 0);
        EXPECT_TRUE(Holds(m_canvas, SysRgb(COLOR_BTNTEXT), inside));
        EXPECT_FALSE(Holds(m_canvas, SysRgb(COLOR_BTNSHADOW), inside));
        m_parent.DestroyWindow();
    }
    auto& button = Make<CImageButton>(RecordingTheme({L"BUTTON"}));
    Attach(button, L"WWW");
    for (UINT state : {static_cast<UINT>(ODS_DISABLED), 0u}) {
        g_calls.clear();
        Draw(button, state);
        ASSERT_EQ(Names(), (std::vector<std::string>{"open", "background", "text", "close"}));
        EXPECT_EQ(g_calls[2].text, L"WWW");
        EXPECT_EQ(g_calls[2].part, 1);
        EXPECT_EQ(g_calls[2].state, state == 0 ? 1 : 4);
    }
}

TEST_F(ButtonFixture, SettingNoImageEmptiesBothAndAnUnreadableOneAnswersZeroKeepingTheAlignment)
{
    auto& button = Make<CImageButton>(MissingTheme());
    Attach(button, L"Text");
    HBITMAP bitmap = SolidBitmap(8, 8, 0xFF00FF00u);
    ASSERT_EQ(button.SetImageBitmap(m_canvas.Dc(), bitmap, 0), 1);
    DeleteObject(bitmap);
    EXPECT_EQ(button.SetImageBitmap(m_canvas.Dc(), nullptr, 0), 1);
    EXPECT_FALSE(button.GetImage().IsValid());
    EXPECT_FALSE(button.GetDisabledImage().IsValid());

    // A handle that names no bitmap (it was deleted above).
    EXPECT_EQ(button.SetImageBitmap(m_canvas.Dc(), bitmap, CImageButton::kAlignRight), 0);
    EXPECT_EQ(button.GetImageAlignment(), CImageButton::kAlignRight);
    EXPECT_FALSE(button.GetImage().IsValid());
}

TEST_F(ButtonFixture, AnIconImageKeepsItsSizeAndGetsAGreyCopy)
{
    auto& button = Make<CImageButton>(MissingTheme());
    Attach(button);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(button.SetImageIcon(icon, 0), 1);
    EXPECT_GT(button.GetImage().GetWidth(), 0);
    EXPECT_EQ(button.GetDisabledImage().GetWidth(), button.GetImage().GetWidth());
}

// ---- Colour button ----

TEST_F(ButtonFixture, TheSwatchLaysTheColourOverACheckerboard)
{
    struct Case
    {
        uint32_t color;
        bool checker;
        uint32_t solid;
    } cases[] = {
        {0x00FF0000, true, 0},         // alpha 0: the bare checkerboard
        {0xFF0000FF, false, 0x0000FF}, // opaque blue
        {0x80FF0000, true, 0},         // half red: two tints of red
    };
    for (const Case& c : cases) {
        auto& button = Make<CColorButton>(MissingTheme());
        Attach(button);
        button.SetColor(c.color);
        Draw(button, 0);
        // Classic content (2, 2, 58, 22) shrunk by 2 more.
        const RECT swatch{4, 4, 56, 20};
        if (c.color >> 24 == 0) {
            EXPECT_TRUE(Holds(m_canvas, 0xFFFFFF, swatch));
            EXPECT_TRUE(Holds(m_canvas, 0xEFEFEF, swatch));
        } else if (c.checker) {
            EXPECT_NE(m_canvas.At(4, 4), m_canvas.At(8, 4));
            EXPECT_GT((m_canvas.At(4, 4) >> 16) & 0xFF, m_canvas.At(4, 4) & 0xFF);
        } else {
            EXPECT_EQ(m_canvas.At(4, 4), c.solid);
            EXPECT_EQ(m_canvas.At(55, 19), c.solid);
        }
        EXPECT_EQ(m_canvas.At(3, 3), kBackdrop);
        m_parent.DestroyWindow();
    }
}

TEST(ColorButton, AColorRefBecomesAnOpaqueArgbValue)
{
    CColorButton button(MissingTheme());
    EXPECT_EQ(button.GetColor(), 0xFF000000u);
    button.SetColorRef(RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(button.GetColor(), 0xFF112233u);
}

// ---- Hyperlink ----

namespace {
std::vector<SHELLEXECUTEINFOW> g_requests;
std::vector<std::wstring> g_files;
BOOL g_shellAnswer = TRUE;
BOOL RecordShell(SHELLEXECUTEINFOW* info)
{
    g_requests.push_back(*info);
    g_files.push_back(info->lpFile != nullptr ? info->lpFile : L"");
    return g_shellAnswer;
}

class HyperLinkFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_requests.clear();
        g_files.clear();
        m_previous = SetShellExecuteHandler(&RecordShell);
        // The parent is a plain framework window: its own message switch
        // reflects the colour message to the link.
        ASSERT_TRUE(m_parent.CreateHidden());
    }
    void TearDown() override { SetShellExecuteHandler(m_previous); }

    HWND MakeStatic(const wchar_t* text)
    {
        return CreateWindowExW(0, L"STATIC", text, WS_CHILD | SS_LEFT, 0, 0, 120, 20, m_parent, nullptr,
                               nullptr, nullptr);
    }
    bool Underlined(HWND window)
    {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font.lfUnderline != 0;
    }
    // The colour the control would paint its text in, asked as the control does.
    COLORREF PaintColor(HWND window, LRESULT* brush = nullptr)
    {
        test::Canvas canvas(4, 4);
        const LRESULT result =
            SendMessageW(m_parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
                         reinterpret_cast<LPARAM>(window));
        if (brush != nullptr)
            *brush = result;
        return GetTextColor(canvas.Dc());
    }

    template <class T> T& Make()
    {
        m_objects.push_back(std::make_unique<T>());
        return static_cast<T&>(*m_objects.back());
    }

    std::vector<std::unique_ptr<CWindow>> m_objects;
    CTestWindow m_parent;
    ShellExecuteHandler m_previous = nullptr;
};
} // namespace

TEST_F(HyperLinkFixture, TargetAndTextDefaultToEachOther)
{
    auto& byText = Make<CHyperLink>();
    HWND first = MakeStatic(L"example.org");
    ASSERT_TRUE(byText.SubclassWindow(first));
    EXPECT_EQ(std::wstring(byText.GetTarget().GetText()), L"example.org");
    EXPECT_TRUE(GetWindowLongW(first, GWL_STYLE) & SS_NOTIFY);

    auto& byTarget = Make<CHyperLink>();
    byTarget.SetTarget(L"C:\\pictures");
    HWND second = MakeStatic(L"");
    ASSERT_TRUE(byTarget.SubclassWindow(second));
    CString text;
    byTarget.GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetText()), L"C:\\pictures");

    auto& both = Make<CHyperLink>();
    both.SetTarget(L"target");
    ASSERT_TRUE(both.SubclassWindow(MakeStatic(L"shown")));
    both.GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetText()), L"shown");
    EXPECT_EQ(std::wstring(both.GetTarget().GetText()), L"target");
}

TEST_F(HyperLinkFixture, AClickOpensTheTargetAndTheResultBecomesTheVisitedFlag)
{
    auto& link = Make<CHyperLink>();
    HWND window = MakeStatic(L"readme.txt");
    ASSERT_TRUE(link.SubclassWindow(window));

    g_shellAnswer = TRUE;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_files[0], L"readme.txt");
    EXPECT_EQ(g_requests[0].hwnd, window);
    EXPECT_EQ(g_requests[0].lpVerb, nullptr);
    EXPECT_TRUE(g_requests[0].fMask & SEE_MASK_FLAG_NO_UI);
    EXPECT_EQ(g_requests[0].nShow, SW_SHOWNORMAL);
    EXPECT_TRUE(link.GetVisited());
    EXPECT_EQ(PaintColor(window), link.GetVisitedColor());

    g_shellAnswer = FALSE;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(g_requests.size(), 2u);
    EXPECT_FALSE(link.GetVisited());
    EXPECT_EQ(PaintColor(window), link.GetLinkColor());
    g_shellAnswer = TRUE;
}

TEST_F(HyperLinkFixture, TheColourMessageAnswersTheHollowBrushAndTheColourOfTheState)
{
    auto& link = Make<CHyperLink>();
    HWND window = MakeStatic(L"link");
    ASSERT_TRUE(link.SubclassWindow(window));
    LRESULT brush = 0;
    EXPECT_EQ(PaintColor(window, &brush), RGB(0, 0, 238));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
    link.SetVisited(true);
    EXPECT_EQ(PaintColor(window), RGB(85, 26, 139));
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(PaintColor(window), RGB(255, 0, 0));
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(PaintColor(window), RGB(85, 26, 139));
}

TEST_F(HyperLinkFixture, SetColorsWithMinusOneChangesOnlyTheLinkColour)
{
    auto& link = Make<CHyperLink>();
    link.SetColors(RGB(1, 2, 3), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
    EXPECT_EQ(link.GetLinkColor(), RGB(1, 2, 3));
    EXPECT_EQ(link.GetVisitedColor(), RGB(85, 26, 139));
    EXPECT_EQ(link.GetHoverColor(), RGB(255, 0, 0));
    link.SetColors(RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12));
    EXPECT_EQ(link.GetVisitedColor(), RGB(7, 8, 9));
    EXPECT_EQ(link.GetHoverColor(), RGB(10, 11, 12));
}

TEST_F(HyperLinkFixture, TheUnderlineFollowsTheModeAndTheHover)
{
    struct Case
    {
        int mode;
        bool atRest, hovered, afterLeaving;
    } cases[] = {
        {CHyperLink::kUnderlineHover, false, true, false},
        {CHyperLink::kUnderlineAlways, true, true, true},
        {0, false, false, false},
    };
    for (const Case& c : cases) {
        auto& link = Make<CHyperLink>();
        HWND window = MakeStatic(L"link");
        ASSERT_TRUE(link.SubclassWindow(window));
        link.SetUnderlineMode(c.mode);
        EXPECT_EQ(Underlined(window), c.atRest) << c.mode;
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(link.IsHovered());
        EXPECT_EQ(Underlined(window), c.hovered) << c.mode;
        SendMessageW(window, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(Underlined(window), c.afterLeaving) << c.mode;
        DestroyWindow(window);
    }
}

TEST_F(HyperLinkFixture, TheLinkCursorOrTheHandIsMadeCurrent)
{
    auto& link = Make<CHyperLink>();
    HWND window = MakeStatic(L"link");
    ASSERT_TRUE(link.SubclassWindow(window));
    EXPECT_EQ(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    // The link destroys the cursor it is given, so it gets a copy.
    HCURSOR own = CopyCursor(LoadCursorW(nullptr, IDC_CROSS));
    ASSERT_NE(own, nullptr);
    link.SetLinkCursor(own);
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), own);
}
