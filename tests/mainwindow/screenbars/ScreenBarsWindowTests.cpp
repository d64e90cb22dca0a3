// The screen-mode tool bars as real windows: their button tables, the edit
// bar's plug-in buttons, the image bars' own pictures at every size, the
// switch buttons following the frame's state, the drop-down menus and the
// start menu's order both ways. Menus are read where the bar would track
// them, so none is ever left open.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/graphics/GdiOwners.h"
#include "mainwindow/BarTestSupport.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/screenbars/EditToolBar.h"
#include "mainwindow/screenbars/HelpToolBar.h"
#include "mainwindow/screenbars/NavigationToolBar.h"
#include "mainwindow/screenbars/OperationToolBar.h"
#include "mainwindow/screenbars/SwitchToolBar.h"
#include "mainwindow/screenbars/ViewToolBar.h"
#include "controls/visual/VisualManager.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "window/images/MenuImageMgr.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kTestMenu = 9109;

class CFakeFrameState : public CScreenFrameState
{
public:
    bool imageMode = false;
    bool modern = false;
    bool fullScreen = false;
    bool hidden = false;
    int interaction = 0;

    bool IsImageMode() override { return imageMode; }
    bool IsModernStyle() override { return modern; }
    bool IsFullScreen() override { return fullScreen; }
    bool AreToolButtonsHidden() override { return hidden; }
    int GetInteractionMode() override { return interaction; }
};

// One entry of a menu as read back: "-" for a separator, the text with ">"
// in front for a sub-menu.
std::vector<std::wstring> ReadMenu(HMENU menu)
{
    std::vector<std::wstring> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        wchar_t text[128] = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if ((info.fType & MFT_SEPARATOR) != 0)
            items.push_back(L"-");
        else
            items.push_back((info.hSubMenu != nullptr ? L">" : L"") + std::wstring(text));
    }
    return items;
}

// A bar whose menus are read instead of tracked.
template <typename Bar> class CRecordingBar : public Bar
{
public:
    using Bar::Bar;
    ~CRecordingBar() override
    {
        if (this->m_window != nullptr)
            this->DestroyWindow();
    }

    std::vector<std::wstring> menu;
    // The entries of each item's sub-menu (none: empty).
    std::vector<std::vector<std::wstring>> subMenus;
    UINT flags = 0;
    int pressedWhileOpen = -2;
    int tracked = 0;
    // Runs while the menu would be open.
    std::function<void()> whileOpen;

protected:
    UINT TrackMenu(HMENU shown, UINT trackFlags, POINT) override
    {
        ++tracked;
        menu = ReadMenu(shown);
        subMenus.clear();
        for (int i = 0; i < GetMenuItemCount(shown); ++i) {
            HMENU sub = GetSubMenu(shown, i);
            subMenus.push_back(sub != nullptr ? ReadMenu(sub) : std::vector<std::wstring>{});
        }
        flags = trackFlags;
        pressedWhileOpen = this->GetOpenMenuButton();
        if (whileOpen)
            whileOpen();
        return 0;
    }
};

struct Button
{
    UINT id;
    DWORD style;
    bool operator==(const Button& other) const { return id == other.id && style == other.style; }
};

void PrintTo(const Button& button, std::ostream* out)
{
    *out << "{" << button.id << ", " << button.style << "}";
}

std::vector<Button> Buttons(CCoolBar& bar)
{
    std::vector<Button> buttons;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        buttons.push_back({bar.GetButtonID(i), bar.GetButton(i)->m_style});
    return buttons;
}

constexpr DWORD kSep = CCoolBar::kSeparator;
constexpr DWORD kSpace = CCoolBar::kSpacer;
constexpr DWORD kDrop = CCoolBar::kDropDown;
constexpr DWORD kOwner = CCoolBar::kText;

// The colour make_pictures.py gives image `image` of a screen bar's kind
// (0 normal, 1 disabled, 2 hot, 3 pressed); bar 0 navigation, 1 help.
COLORREF ScreenColour(int bar, int kind, int image)
{
    return RGB(40 + kind * 50, 30 + image * 40, 90 + bar * 100);
}

// The centre pixel of what draw paints into a white square of size.
COLORREF DrawnCentre(int size, const std::function<void(HDC, const RECT&)>& draw)
{
    CClientDC screen(nullptr);
    CMemoryDC dc(CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, size, size));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, size, size};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc.Get(), all);
    return GetPixel(dc.Get(), size / 2, size / 2);
}

class ScreenBars : public ::testing::Test
{
protected:
    ScreenBars() : m_store(L"ScreenBars"), m_visual(&m_store.Settings(), GetModuleHandleW(nullptr))
    {
        CMainBar::Environment main;
        main.settings = &m_store.Settings();
        main.resources = &test::ProgramModule();
        main.programFolder = m_folder.Path();
        main.plugins = &m_plugins;
        m_mainBar = std::make_unique<CMainBar>(main);
    }

    void SetUp() override { MakeFrame(0); }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    // The frame's top at y; a bar fills its client area's top.
    void MakeFrame(int y)
    {
        if (m_frame.GetHandle() != nullptr)
            m_frame.DestroyWindow();
        ASSERT_TRUE(m_frame.Create(L"frame", WS_POPUP, 0, y, 900, 60, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
    }
    CScreenBarEnvironment Environment()
    {
        CScreenBarEnvironment environment;
        environment.mainBar = m_mainBar.get();
        environment.visual = &m_visual;
        environment.settings = &m_store.Settings();
        environment.resources = GetModuleHandleW(nullptr);
        environment.menuId = kTestMenu;
        environment.owner = m_frame;
        environment.plugins = &m_plugins;
        environment.frame = &m_frameState;
        return environment;
    }
    template <typename Bar> std::unique_ptr<CRecordingBar<Bar>> Make(const CScreenBarEnvironment& environment)
    {
        auto bar = std::make_unique<CRecordingBar<Bar>>(environment);
        EXPECT_TRUE(bar->Create(&m_frame, RECT{0, 0, 900, 60}));
        return bar;
    }
    template <typename Bar> std::unique_ptr<CRecordingBar<Bar>> Make() { return Make<Bar>(Environment()); }

    test::CTempFolder m_folder;
    test::CSettingsStore m_store;
    CVisualManager m_visual;
    CPluginCommands m_plugins;
    CFakeFrameState m_frameState;
    std::unique_ptr<CMainBar> m_mainBar;
    CTestWindow m_frame;
};

TEST_F(ScreenBars, EachBarHoldsItsButtonTableInOrder)
{
    EXPECT_EQ(
        Buttons(*Make<CNavigationToolBar>()),
        (std::vector<Button>{{30447, kDrop}, {0, kSep}, {30373, 0}, {30374, 0}, {30377, 0}, {0, kSep}}));
    EXPECT_EQ(
        Buttons(*Make<COperationToolBar>()),
        (std::vector<Button>{{30105, 0}, {0, kSep}, {30104, kDrop}, {30245, 0}, {30168, 0}, {30172, 0}}));
    EXPECT_EQ(Buttons(*Make<CViewToolBar>()), (std::vector<Button>{{0, kSpace},
                                                                   {0, kSep},
                                                                   {30454, kDrop},
                                                                   {0, kSep},
                                                                   {30456, kDrop},
                                                                   {30115, 0},
                                                                   {30116, 0},
                                                                   {0, kSep},
                                                                   {30123, 0},
                                                                   {30117, 0},
                                                                   {30368, 0},
                                                                   {30369, 0},
                                                                   {0, kSep}}));
    EXPECT_EQ(
        Buttons(*Make<CSwitchToolBar>()),
        (std::vector<Button>{
            {30481, kOwner}, {30451, kOwner}, {30446, kOwner}, {30485, kOwner}, {0, kSep}, {30452, kOwner}}));
    EXPECT_EQ(Buttons(*Make<CHelpToolBar>()),
              (std::vector<Button>{{0, kSep}, {30457, kDrop}, {30455, kDrop}, {30453, kDrop}}));
}

TEST_F(ScreenBars, PlainBarsTakeTheMainBarsPicturesInCellsFourPixelsLarger)
{
    const struct
    {
        int sizeIndex;
        int image;
        int cell;
    } sizes[] = {{0, 16, 22}, {1, 24, 28}, {2, 32, 36}, {3, 48, 52}};
    for (const auto& s : sizes) {
        m_mainBar->SetImageSize(s.sizeIndex);
        auto bar = Make<COperationToolBar>();
        EXPECT_EQ(bar->GetItemSize().cx, s.cell) << s.sizeIndex;
        EXPECT_EQ(bar->GetItemSize().cy, s.cell) << s.sizeIndex;
        CToolBarImageMgr* images = m_mainBar->GetCurrentImageMgr();
        ASSERT_NE(images, nullptr);
        const int save = bar->FindButton(30245);
        EXPECT_EQ(bar->GetButton(save)->m_image, images->GetImageIndex(CToolBarImageMgr::Normal, 30245));
        EXPECT_GE(bar->GetButton(save)->m_image, 0);
        EXPECT_EQ(images->GetImageSize().cx, s.image);
    }
}

TEST_F(ScreenBars, EditBarListsStyleTwoPluginsBeforeEditWithOneSeparator)
{
    const std::vector<Button> head = {{0, kSep}, {30146, 0}, {30147, 0}, {0, kSep}};
    const std::vector<Button> tail = {{30393, kDrop}, {0, kSep}, {30477, kDrop}, {0, kSep}, {0, kSpace}};

    // Style 1 plug-ins are only offered for customizing: not on the bar.
    m_plugins.processors = {CPluginCommand{3, 1, {}, CString(L"Sharpen")}};
    std::vector<Button> without = head;
    without.insert(without.end(), tail.begin(), tail.end());
    EXPECT_EQ(Buttons(*Make<CEditToolBar>()), without);

    m_plugins.processors = {CPluginCommand{3, 2, {}, CString(L"Sharpen")},
                            CPluginCommand{4, 1, {}, CString(L"Blur")},
                            CPluginCommand{7, 2, {}, CString(L"Crop")}};
    m_plugins.editors = {CPluginCommand{0, 2, {}, CString(L"Paint")}};
    std::vector<Button> with = head;
    with.insert(with.end(), {{47204, 0}, {47208, 0}, {47251, 0}, {0, kSep}});
    with.insert(with.end(), tail.begin(), tail.end());
    auto bar = Make<CEditToolBar>();
    EXPECT_EQ(Buttons(*bar), with);
    // The plug-in's tip is its name, through the main bar's texts.
    CString tip;
    ASSERT_TRUE(bar->GetItemToolTip(bar->FindButton(47208), tip));
    EXPECT_STREQ(tip, L"Crop");
}

TEST_F(ScreenBars, EditBarLaysItsButtonsOutFromTheRightEdge)
{
    auto bar = Make<CEditToolBar>();
    ASSERT_TRUE(bar->IsAlignFar());
    RECT client{};
    GetClientRect(*bar, &client);
    RECT last{};
    RECT first{};
    ASSERT_TRUE(bar->GetItemRect(bar->GetButtonCount() - 1, &last));
    ASSERT_TRUE(bar->GetItemRect(0, &first));
    EXPECT_GT(first.left, client.left + 100);
    EXPECT_LE(last.right, client.right);
    EXPECT_GE(last.right, client.right - 10);
}

TEST_F(ScreenBars, ImageBarsScaleTheirStripsToTheImageSizeOfEachSizeIndex)
{
    auto navigation = Make<CNavigationToolBar>();
    auto help = Make<CHelpToolBar>();
    const struct
    {
        int sizeIndex;
        int navigationSize;
        int helpSize;
    } sizes[] = {{0, 27, 18}, {1, 33, 22}, {2, 39, 26}, {3, 45, 30}, {7, 27, 18}, {-1, 27, 18}};
    for (const auto& s : sizes) {
        navigation->SetSizeIndex(s.sizeIndex);
        help->SetSizeIndex(s.sizeIndex);
        const struct
        {
            CScreenImageToolBar* bar;
            int size;
            int which;
            UINT id;
            int image;
        } bars[] = {{navigation.get(), s.navigationSize, 0, 30374, 2}, {help.get(), s.helpSize, 1, 30453, 2}};
        for (const auto& b : bars) {
            EXPECT_EQ(b.bar->GetImageSize(), b.size) << s.sizeIndex;
            EXPECT_EQ(b.bar->GetItemSize().cx, b.size) << s.sizeIndex;
            CToolBarImageMgr& images = b.bar->GetImageMgr();
            for (int kind = 0; kind < 4; ++kind) {
                HIMAGELIST list = images.GetImageList(kind);
                int cx = 0;
                int cy = 0;
                ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
                EXPECT_EQ(cx, b.size);
                EXPECT_EQ(cy, b.size);
                const int index = images.GetImageIndex(kind, b.id);
                ASSERT_GE(index, 0) << kind;
                EXPECT_TRUE(test::NearColour(test::ImagePixel(list, index, b.size / 2, b.size / 2),
                                             ScreenColour(b.which, kind, b.image)))
                    << "size index " << s.sizeIndex << " kind " << kind;
            }
        }
    }
    EXPECT_EQ(navigation->GetMargins().left, 1);
    EXPECT_EQ(help->GetMargins().top, 6);
    EXPECT_EQ(help->GetItemSpacing().cx, 4);
}

TEST_F(ScreenBars, ImageBarDrawsTheKindOfTheButtonsState)
{
    auto bar = Make<CNavigationToolBar>();
    const int forward = bar->FindButton(30374);
    const int size = bar->GetImageSize();
    const auto drawn = [&] {
        return DrawnCentre(size,
                           [&](HDC dc, const RECT& rect) { bar->DrawButtonImage(dc, forward, rect, -1); });
    };
    EXPECT_TRUE(test::NearColour(drawn(), ScreenColour(0, 0, 2)));
    // The pointer over the button, told to the bar alone.
    RECT rect{};
    ASSERT_TRUE(bar->GetItemRect(forward, &rect));
    SendMessageW(*bar, WM_MOUSEMOVE, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    ASSERT_EQ(bar->GetHotItem(), forward);
    EXPECT_TRUE(test::NearColour(drawn(), ScreenColour(0, 2, 2)));
    // Disabled wins over hot.
    bar->SetButtonState(forward, CCoolBar::kDisabled);
    EXPECT_TRUE(test::NearColour(drawn(), ScreenColour(0, 1, 2)));
}

TEST_F(ScreenBars, ImageBarDrawsTheStartButtonPressedWhileItsMenuIsOpen)
{
    auto bar = Make<CNavigationToolBar>();
    const int start = bar->FindButton(30447);
    const int size = bar->GetImageSize();
    const auto drawn = [&] {
        return DrawnCentre(size,
                           [&](HDC dc, const RECT& rect) { bar->DrawButtonImage(dc, start, rect, -1); });
    };
    COLORREF open = CLR_INVALID;
    bar->whileOpen = [&] { open = drawn(); };
    bar->OnDropDown(POINT{}, start);
    EXPECT_TRUE(test::NearColour(open, ScreenColour(0, 3, 0)));
    EXPECT_TRUE(test::NearColour(drawn(), ScreenColour(0, 0, 0)));
}

TEST_F(ScreenBars, EveryBarLoadsItsSkinPiecesAndPaintsInBothLooks)
{
    const auto loaded = [&](int element) {
        const CSkinImage* image = m_visual.GetElementImage(element);
        return image != nullptr && !image->IsEmpty();
    };
    EXPECT_FALSE(loaded(CVisualManager::kToolButtonFrame));
    auto operation = Make<COperationToolBar>();
    EXPECT_TRUE(loaded(CVisualManager::kToolButtonFrame));
    EXPECT_TRUE(loaded(CVisualManager::kToolSeparator));
    EXPECT_FALSE(loaded(CVisualManager::kNavigationBackground));
    auto navigation = Make<CNavigationToolBar>();
    EXPECT_TRUE(loaded(CVisualManager::kNavigationBackground));

    auto edit = Make<CEditToolBar>();
    auto view = Make<CViewToolBar>();
    auto switches = Make<CSwitchToolBar>();
    auto help = Make<CHelpToolBar>();
    CCoolToolBar* bars[] = {navigation.get(), operation.get(), edit.get(),
                            view.get(),       switches.get(),  help.get()};
    for (int skinned = 0; skinned < 2; ++skinned) {
        m_visual.SetMode(skinned, skinned);
        for (CCoolToolBar* bar : bars) {
            ShowWindow(*bar, SW_SHOWNA);
            EXPECT_TRUE(RedrawWindow(*bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW));
        }
    }
}

TEST_F(ScreenBars, ImageBarWithoutItsStripsHasButtonsButNoPictures)
{
    CScreenBarEnvironment environment = Environment();
    environment.resources = GetModuleHandleW(L"kernel32.dll");
    auto bar = Make<CNavigationToolBar>(environment);
    EXPECT_EQ(bar->GetButtonCount(), 6);
    EXPECT_EQ(ImageList_GetImageCount(bar->GetImageMgr().GetImageList(CToolBarImageMgr::Normal)), 0);
    EXPECT_EQ(bar->GetButton(bar->FindButton(30373))->m_image, -1);
    const int back = bar->FindButton(30373);
    EXPECT_EQ(
        DrawnCentre(
            27, [&](HDC dc, const RECT& rect) { EXPECT_FALSE(bar->DrawButtonImage(dc, back, rect, -1)); }),
        RGB(255, 255, 255));
    // Nor does a size the manager cannot take make one.
    EXPECT_EQ(bar->LoadImageStrips(0, nullptr, 0, 380, 0, 0, 0, CScreenImageToolBar::kListFlags), 0);
    EXPECT_EQ(bar->LoadImageStrips(-5, nullptr, 0, 380, 0, 0, 0, CScreenImageToolBar::kListFlags), 0);
    RedrawWindow(*bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TEST_F(ScreenBars, SwitchButtonsFollowTheFramesStateWithoutBeingRebuilt)
{
    auto bar = Make<CSwitchToolBar>();
    const HWND window = *bar;
    const int style = bar->FindButton(30451);
    CToolBarImageMgr* images = m_mainBar->GetCurrentImageMgr();
    ASSERT_NE(images, nullptr);
    const int size = images->GetImageSize().cx;
    const auto tip = [&](int index) {
        CString text;
        EXPECT_TRUE(bar->GetItemToolTip(index, text));
        return std::wstring(text);
    };
    const auto picture = [&](int index) {
        return DrawnCentre(size, [&](HDC dc, const RECT& rect) { bar->DrawButtonText(dc, index, rect); });
    };
    // Strip 2 holds 30444 "Classic Style" first and 30445 "Modern Style"
    // second.
    EXPECT_EQ(tip(style), L"Modern Style");
    EXPECT_TRUE(test::NearColour(picture(style), test::StripColour(1, 1)));
    m_frameState.modern = true;
    EXPECT_EQ(tip(style), L"Classic Style");
    EXPECT_TRUE(test::NearColour(picture(style), test::StripColour(1, 0)));
    EXPECT_EQ(static_cast<HWND>(*bar), window);
    EXPECT_EQ(bar->GetButtonCount(), 6);

    const struct
    {
        UINT button;
        std::function<void(bool)> set;
        UINT off;
        UINT on;
        const wchar_t* onTip;
    } states[] = {
        {30446, [&](bool v) { m_frameState.imageMode = v; }, 30448, 30449, L"Switch to Thumbnail"},
        {30451, [&](bool v) { m_frameState.modern = v; }, 30445, 30444, L"Classic Style"},
        {30452, [&](bool v) { m_frameState.fullScreen = v; }, 30119, 30359, L"Back"},
        {30481, [&](bool v) { m_frameState.hidden = v; }, 30481, 30483, L"Show Tool Buttons"},
        {30485, [&](bool v) { m_frameState.interaction = v ? 2 : 0; }, 30487, 30486,
         L"Switch to Interactive Mode"},
    };
    for (const auto& s : states) {
        s.set(false);
        EXPECT_EQ(bar->GetShownCommand(s.button), s.off) << s.button;
        s.set(true);
        EXPECT_EQ(bar->GetShownCommand(s.button), s.on) << s.button;
        EXPECT_EQ(tip(bar->FindButton(s.button)), s.onTip);
    }
    // A command outside the switches shows itself.
    EXPECT_EQ(bar->GetShownCommand(30105), 30105u);
}

TEST_F(ScreenBars, DropDownButtonsShowTheirTopLevelMenus)
{
    auto navigation = Make<CNavigationToolBar>();
    auto operation = Make<COperationToolBar>();
    auto edit = Make<CEditToolBar>();
    auto view = Make<CViewToolBar>();
    auto help = Make<CHelpToolBar>();
    const struct
    {
        CScreenToolBar* bar;
        std::function<const std::vector<std::wstring>&()> menu;
        UINT id;
        std::vector<std::wstring> expected;
    } cases[] = {{navigation.get(), [&]() -> auto& {return navigation->menu;
}
, 30447,
{
    L">&Open", L"&Save", L"-", L"E&xit"
}
} // namespace
, {operation.get(), [&]() -> auto& {return operation->menu;
}
, 30104,
{
    L"&Open...", L"Open &Folder..."
}
}
, {edit.get(), [&]() -> auto& {return edit->menu;
}
, 30393,
{
    L"&Copy"
}
}
, {edit.get(), [&]() -> auto& {return edit->menu;
}
, 30477,
{
    L"&Back"
}
}
, {view.get(), [&]() -> auto& {return view->menu;
}
, 30454,
{
    L"&Full Screen"
}
}
, {view.get(), [&]() -> auto& {return view->menu;
}
, 30456,
{
    L"Zoom &In"
}
}
, {help.get(), [&]() -> auto& {return help->menu;
}
, 30457,
{
    L"&Add"
}
}
, {help.get(), [&]() -> auto& {return help->menu;
}
, 30455,
{
    L"&Options..."
}
}
, {help.get(), [&]() -> auto& {return help->menu;
}
, 30453,
{
    L"&About"
}
}
,
}
;
for (const auto& c : cases) {
    const int index = c.bar->FindButton(c.id);
    ASSERT_GE(index, 0) << c.id;
    c.bar->OnDropDown(POINT{}, index);
    EXPECT_EQ(c.menu(), c.expected) << c.id;
}
// The button looks pressed while its menu is open, and no longer after.
EXPECT_EQ(help->pressedWhileOpen, help->FindButton(30453));
EXPECT_EQ(help->GetOpenMenuButton(), -1);
}

TEST_F(ScreenBars, StartMenuPutsMenuNextToTheButtonWhicheverWayItOpens)
{
    const std::vector<std::wstring> downward = {L">Menu", L"-", L">&Open", L"&Save", L"-", L"E&xit"};
    const std::vector<std::wstring> all = {L">&Edit",  L"-",    L">&View", L"-",           L">&Zoom",
                                           L"-",       L">&Go", L"-",      L">F&avorites", L"-",
                                           L">&Tools", L"-",    L">&Help"};

    auto top = Make<CNavigationToolBar>();
    ASSERT_EQ(top->ShowStartMenu(), 1);
    EXPECT_EQ(top->menu, downward);
    ASSERT_EQ(top->subMenus.size(), downward.size());
    EXPECT_EQ(top->subMenus.front(), all);
    EXPECT_EQ(top->subMenus[2], (std::vector<std::wstring>{L"&Open...", L"Open &Folder..."}));
    EXPECT_EQ(top->flags & TPM_BOTTOMALIGN, 0u);
    EXPECT_EQ(top->pressedWhileOpen, top->FindButton(30447));
    top.reset();

    MakeFrame(GetSystemMetrics(SM_CYSCREEN) - 60);
    auto bottom = Make<CNavigationToolBar>();
    ASSERT_EQ(bottom->ShowStartMenu(), 1);
    const std::vector<std::wstring> upward(downward.rbegin(), downward.rend());
    EXPECT_EQ(bottom->menu, upward);
    EXPECT_EQ(bottom->flags & TPM_BOTTOMALIGN, static_cast<UINT>(TPM_BOTTOMALIGN));
    // The "Menu" entry, now last, still holds every other menu.
    ASSERT_EQ(bottom->subMenus.size(), upward.size());
    EXPECT_EQ(bottom->subMenus.back(), all);
}

// The same drop-downs over the program's own main menu: each finds its
// top-level menu by position and the "Open" sub-menu by its first command.
TEST_F(ScreenBars, DropDownsFindTheirMenusInTheProgramsMainMenu)
{
    CScreenBarEnvironment environment = Environment();
    environment.menuId = CMainBar::kMenuId;
    auto navigation = Make<CNavigationToolBar>(environment);
    auto operation = Make<COperationToolBar>(environment);
    auto edit = Make<CEditToolBar>(environment);
    auto view = Make<CViewToolBar>(environment);
    auto help = Make<CHelpToolBar>(environment);
    const struct
    {
        CScreenToolBar* bar;
        const std::vector<std::wstring>* menu;
        UINT id;
        const wchar_t* first;
        const wchar_t* last;
    } cases[] = {
        {navigation.get(), &navigation->menu, 30447, L">New", L"Exit"},
        {operation.get(), &operation->menu, 30104, L"Open...\tCtrl+F1", L"Open...\tCtrl+F1"},
        {edit.get(), &edit->menu, 30393, L"Undo\tCtrl+Z", L"Advanced..."},
        {edit.get(), &edit->menu, 30477, L"Back", L"Go To...\tAlt+F3"},
        {view.get(), &view->menu, 30454, L">Tool Bars", L"Select All\tCtrl + A"},
        {view.get(), &view->menu, 30456, L"Zoom Out\t-", L"Zoom Lock"},
        {help.get(), &help->menu, 30457, L"Add to Favorites...", L"Organize Favorites..."},
        {help.get(), &help->menu, 30455, L">Set Wallpaper", L"Uninstall..."},
        {help.get(), &help->menu, 30453, L"Show Help\tF1", L"About Pixavon"},
    };
    for (const auto& c : cases) {
        const int index = c.bar->FindButton(c.id);
        ASSERT_GE(index, 0) << c.id;
        c.bar->OnDropDown(POINT{}, index);
        ASSERT_FALSE(c.menu->empty()) << c.id;
        EXPECT_EQ(c.menu->front(), c.first) << c.id;
        EXPECT_EQ(c.menu->back(), c.last) << c.id;
    }

    ASSERT_EQ(navigation->ShowStartMenu(), 1);
    ASSERT_GE(navigation->menu.size(), 3u);
    EXPECT_EQ(navigation->menu[2], L">New");
    EXPECT_EQ(navigation->subMenus.front(),
              (std::vector<std::wstring>{L">&Edit", L"-", L">&View", L"-", L">&Zoom", L"-", L">&Go", L"-",
                                         L">F&avorites", L"-", L">&Tools", L"-", L">&Help"}));
}

TEST_F(ScreenBars, StartMenuNeedsItsButtonAndTheMenu)
{
    CScreenBarEnvironment environment = Environment();
    environment.menuId = 9999;
    auto withoutMenu = Make<CNavigationToolBar>(environment);
    EXPECT_EQ(withoutMenu->ShowStartMenu(), 0);
    EXPECT_EQ(withoutMenu->tracked, 0);
    // A drop-down of a missing menu shows nothing.
    withoutMenu->OnDropDown(POINT{}, withoutMenu->FindButton(30447));
    EXPECT_EQ(withoutMenu->tracked, 0);

    auto bar = Make<CNavigationToolBar>();
    bar->ClearButtons();
    bar->SetButtonsFromTable(nullptr, 0, &bar->GetImageMgr());
    EXPECT_EQ(bar->ShowStartMenu(), 0);
    EXPECT_EQ(bar->tracked, 0);
}

TEST_F(ScreenBars, ButtonsCreatedPassTheStoredArrangementThroughTheRegistry)
{
    auto bar = Make<COperationToolBar>();
    EXPECT_EQ(bar->OnButtonsCreated(true), 1);
    EXPECT_EQ(bar->OnButtonsCreated(false), 1);
    CScreenBarEnvironment environment = Environment();
    environment.settings = nullptr;
    auto unsaved = Make<COperationToolBar>(environment);
    EXPECT_EQ(unsaved->OnButtonsCreated(true), 0);
}

TEST_F(ScreenBars, TipsComeFromTheMainBarsButtonTexts)
{
    auto bar = Make<COperationToolBar>();
    const struct
    {
        UINT id;
        const wchar_t* text;
    } tips[] = {{30245, L"Save"}, {30105, L"Exit the program"}, {30172, L"Delete"}};
    for (const auto& t : tips) {
        CString text;
        ASSERT_TRUE(bar->GetItemToolTip(bar->FindButton(t.id), text)) << t.id;
        EXPECT_STREQ(text, t.text);
    }
    CString none;
    EXPECT_FALSE(bar->GetItemToolTip(bar->FindButton(0), none));
}

} // namespace
