// The layer pane without a frame: a test window stands in as the window of
// the frame's command target and records the WM_COMMAND it gets. Rows top
// layer first, the eye as one undoable step each, the current row's rules on
// hide, delete and insert, thumbnails, the double-click, the popup menu, the
// tool bar and its tips, the close button and the layout.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/LayerName.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "support/ClientPixels.h"
#include "support/PaintFixtures.h"
#include "support/TestWindows.h"
#include "window/bars/ToolBarCmdTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace layer_window_tests {

// The tests read the English texts; the language is put back afterwards.
class CLayerPaneEnglish
{
public:
    CLayerPaneEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        }
    }
    ~CLayerPaneEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

using paint::CLayerListBox;
using paint::CLayerWindow;

LPARAM At(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                      static_cast<WORD>(static_cast<short>(point.y)));
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// Dispatches what is queued for the thread, so posted input runs as the
// message loop would run it.
void DeliverQueued()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PostClick(HWND window, POINT point)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(point));
    PostMessageW(window, WM_LBUTTONUP, 0, At(point));
    DeliverQueued();
}

void PostDoubleClick(HWND window, POINT point)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(point));
    PostMessageW(window, WM_LBUTTONUP, 0, At(point));
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(point));
    PostMessageW(window, WM_LBUTTONUP, 0, At(point));
    DeliverQueued();
}

struct Command
{
    UINT id;
    HWND from;
    bool operator==(const Command& other) const { return id == other.id && from == other.from; }
};

std::ostream& operator<<(std::ostream& out, const Command& command)
{
    return out << command.id << " from " << command.from;
}

class CRecordingTarget : public CToolBarCmdTarget
{
public:
    HWND window = nullptr;
    HWND GetTargetWindow() override { return window; }
};

// What the popup tracker was handed.
struct TrackedMenu
{
    int calls = 0;
    UINT flags = 0;
    HWND owner = nullptr;
    std::vector<UINT> ids;
    std::vector<std::wstring> texts;
};
TrackedMenu g_tracked;

BOOL RecordPopup(HMENU menu, UINT flags, POINT, HWND owner)
{
    ++g_tracked.calls;
    g_tracked.flags = flags;
    g_tracked.owner = owner;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        g_tracked.ids.push_back(GetMenuItemID(menu, i));
        g_tracked.texts.push_back(text);
    }
    return TRUE;
}

// A layer window under a parent, attached to a document of layerCount
// layers of size; its commands go to a recording window (or nowhere).
class CLayerPaneRig
{
public:
    CLayerPaneEnglish english;
    test::CPaintFixture fixture;
    CTestWindow parent;
    CTestWindow commands;
    CRecordingTarget target;
    std::vector<Command> received;
    std::unique_ptr<CLayerWindow> pane;

    bool Make(SIZE size, int layerCount, bool withTarget = true)
    {
        if (!fixture.Make(size, layerCount))
            return false;
        if (!parent.Create(L"parent", WS_POPUP, 30, 30, 320, 480, nullptr, nullptr, nullptr) ||
            !commands.CreateHidden())
            return false;
        ShowWindow(parent, SW_SHOWNA);
        commands.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message != WM_COMMAND)
                return false;
            received.push_back(Command{LOWORD(wParam), reinterpret_cast<HWND>(lParam)});
            result = 0;
            return true;
        };
        target.window = commands;
        pane = std::make_unique<CLayerWindow>(withTarget ? &target : nullptr);
        if (!pane->Create(parent))
            return false;
        pane->MoveWindow(0, 0, 300, 460);
        return pane->Attach(&fixture.paper) == 1;
    }
    ~CLayerPaneRig()
    {
        pane.reset();
        commands.DestroyWindow();
        parent.DestroyWindow();
        DrainThreadQueue();
    }

    CLayerListBox& List() { return pane->GetList(); }
    paint::CPaintEditor& Editor() { return fixture.editor; }
    POINT EyeOf(int row) { return CentreOf(List().GetRowLayout(row).eye); }
    POINT NameOf(int row) { return CentreOf(List().GetRowLayout(row).name); }
    int Undoable() { return static_cast<int>(Editor().GetUndoMgr().GetUndoStack().GetCount()); }
    bool Visible(int layer) { return fixture.Layer(layer)->IsVisible(); }
};

TEST(PaintLayerList, RowsShowTheTopLayerFirstAndTheActiveLayersRowIsCurrent)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{40, 30}, 3));
    ASSERT_EQ(rig.List().GetCount(), 3);
    EXPECT_EQ(rig.List().GetThumbnailCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rig.List().LayerOfItem(row), 2 - row);
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 2);
    EXPECT_EQ(rig.List().GetCurrentItem(), 0);
    EXPECT_EQ(rig.List().GetLayerDisplayName(2), L"Layer 2");
    EXPECT_EQ(rig.List().GetItemHeight(0), 39 + 7);

    // A click on a row's name makes its layer active.
    PostClick(rig.List(), rig.NameOf(2));
    EXPECT_EQ(rig.List().GetCurrentItem(), 2);
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 0);
    // And the editor's choice moves the row.
    rig.Editor().SelectLayer(1);
    EXPECT_EQ(rig.List().GetCurrentItem(), 1);
}

TEST(PaintLayerList, ASingleUnnamedLayerIsTheBackgroundWithTheMarkerAtItsRightEnd)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{40, 30}, 1));
    rig.fixture.Layer(0)->SetName(L"");
    std::wstring background;
    ASSERT_TRUE(paint::MakeLayerName(0, background));
    EXPECT_EQ(rig.List().GetLayerDisplayName(0), background);
    EXPECT_EQ(background, L"Background");
    ASSERT_EQ(rig.List().GetCurrentItem(), 0);
    const CLayerListBox::RowLayout row = rig.List().GetRowLayout(0);
    EXPECT_EQ(row.marker.right - row.marker.left, CLayerListBox::kMarkerWidth);
    EXPECT_EQ(row.marker.left, row.name.right);
    EXPECT_TRUE(rig.List().GetMarkerImage().IsValid());
    EXPECT_TRUE(rig.List().GetEyeImage().IsValid());
}

// The list's pixels inside rect, painted afresh.
std::vector<uint32_t> DrawnPixels(HWND list, const RECT& rect)
{
    InvalidateRect(list, nullptr, TRUE);
    test::CClientPixels pixels;
    std::vector<uint32_t> drawn;
    if (!pixels.Read(list))
        return drawn;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            drawn.push_back(pixels.At(x, y));
    return drawn;
}

TEST(PaintLayerList, RowsDrawTheThumbnailAndAFadedEyeForAHiddenLayer)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 2));
    paint::CImageSurface* top = rig.fixture.Layer(1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            top->SetPixelAt(x, y, 0xFFFF0000);
    rig.fixture.document.NotifyLayerChanged(1);

    const RECT thumbnail = rig.List().GetRowLayout(0).thumbnail;
    const POINT centre = CentreOf(thumbnail);
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(rig.List()));
    EXPECT_EQ(pixels.At(centre.x, centre.y), 0xFF0000u) << "the top row shows the red top layer";

    const paint::CSurface& eye = rig.List().GetEyeImage();
    const paint::CSurface& faded = rig.List().GetFadedEyeImage();
    ASSERT_TRUE(eye.IsValid());
    ASSERT_EQ(faded.GetWidth(), eye.GetWidth());
    for (int y = 0; y < eye.GetHeight(); ++y)
        for (int x = 0; x < eye.GetWidth(); ++x) {
            const uint32_t alpha = eye.GetPixelAt(x, y) >> 24;
            ASSERT_EQ(faded.GetPixelAt(x, y) >> 24, (alpha * 100 + 127) / 255) << x << "," << y;
        }

    const RECT eyeRect = rig.List().GetRowLayout(1).eye;
    const std::vector<uint32_t> shown = DrawnPixels(rig.List(), eyeRect);
    rig.fixture.document.SetLayerVisible(0, false);
    const std::vector<uint32_t> hidden = DrawnPixels(rig.List(), eyeRect);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown, hidden);
    rig.fixture.document.SetLayerVisible(0, true);
    EXPECT_EQ(DrawnPixels(rig.List(), eyeRect), shown);
}

TEST(PaintLayerList, RowGeometryLeavesSixteenPixelsForTheMarkerOnlyWhenTheNameHasThem)
{
    const SIZE thumbnail{52, 39};
    const SIZE eye{18, 18};
    const struct
    {
        int width;
        bool current;
        LONG nameRight;
        bool marker;
    } cases[] = {
        // Content runs from 3 to width - 3; the name from 3 + 31 + 52 = 86
        // to the content's right less 1.
        {200, false, 196, false}, {200, true, 180, true}, {106, true, 86, true},
        {105, true, 86, false},   {60, true, 86, false},
    };
    for (const auto& test : cases) {
        const CLayerListBox::RowLayout row =
            CLayerListBox::LayoutRow(RECT{0, 0, test.width, 46}, thumbnail, eye, test.current);
        EXPECT_TRUE(SameRect(row.background, RECT{1, 1, test.width - 1, 46})) << test.width;
        EXPECT_TRUE(SameRect(row.eye, RECT{5, 14, 23, 32})) << test.width;
        EXPECT_EQ(row.name.left, 86) << test.width;
        EXPECT_EQ(row.name.right, test.nameRight) << test.width << " " << test.current;
        EXPECT_EQ(row.marker.right > row.marker.left, test.marker) << test.width << " " << test.current;
    }
}

TEST(PaintLayerList, EachEyeClickIsOneUndoableStep)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{40, 30}, 3));
    const int before = rig.Undoable();
    PostClick(rig.List(), rig.EyeOf(1));
    EXPECT_FALSE(rig.Visible(1));
    EXPECT_EQ(rig.Undoable(), before + 1);
    PostClick(rig.List(), rig.EyeOf(1));
    EXPECT_TRUE(rig.Visible(1));
    EXPECT_EQ(rig.Undoable(), before + 2);
    ASSERT_TRUE(rig.Editor().GetUndoMgr().Undo());
    EXPECT_FALSE(rig.Visible(1));
    ASSERT_TRUE(rig.Editor().GetUndoMgr().Undo());
    EXPECT_TRUE(rig.Visible(1));
}

TEST(PaintLayerList, HidingTheCurrentRowMovesToTheNearestVisibleRowAboveThenBelow)
{
    const struct
    {
        const char* name;
        std::vector<int> hiddenRows;
        int clickedRow;
        int currentRow;
    } cases[] = {
        {"the row above", {}, 2, 1},
        {"past a hidden row above", {1}, 2, 0},
        {"below when none above is visible", {0, 1}, 2, 3},
        {"the top row goes down", {}, 0, 1},
        {"stays when no other layer shows", {0, 1, 3}, 2, 2},
        {"showing never moves", {2}, 2, 2},
    };
    for (const auto& test : cases) {
        CLayerPaneRig rig;
        ASSERT_TRUE(rig.Make(SIZE{24, 16}, 4)) << test.name;
        for (int row : test.hiddenRows)
            rig.fixture.document.SetLayerVisible(rig.List().LayerOfItem(row), false);
        PostClick(rig.List(), rig.EyeOf(test.clickedRow));
        EXPECT_EQ(rig.List().GetCurrentItem(), test.currentRow) << test.name;
        EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), rig.List().LayerOfItem(test.currentRow)) << test.name;
    }
}

TEST(PaintLayerList, DeletingTheActiveTopLayerMakesTheNewTopLayerActive)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    ASSERT_TRUE(rig.fixture.document.DeleteLayer(2));
    EXPECT_EQ(rig.List().GetCount(), 2);
    EXPECT_EQ(rig.List().GetThumbnailCount(), 2);
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 1);
    EXPECT_EQ(rig.List().GetCurrentItem(), 0);
}

TEST(PaintLayerList, DeletingALayerAboveTheActiveOneKeepsThatLayerCurrent)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    rig.Editor().SelectLayer(0);
    ASSERT_EQ(rig.List().GetCurrentItem(), 2);
    ASSERT_TRUE(rig.fixture.document.DeleteLayer(2));
    EXPECT_EQ(rig.List().GetCurrentItem(), 1);
    EXPECT_EQ(rig.List().LayerOfItem(1), 0);
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 0);
}

TEST(PaintLayerList, InsertingAboveTheActiveLayerKeepsItsRowCurrent)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    rig.Editor().SelectLayer(1);
    ASSERT_EQ(rig.List().GetCurrentItem(), 1);
    auto layer = std::make_unique<paint::CImageSurface>();
    ASSERT_TRUE(layer->CreateLayer(24, 16));
    ASSERT_TRUE(rig.fixture.document.InsertLayer(2, layer));
    EXPECT_EQ(rig.List().GetCount(), 4);
    EXPECT_EQ(rig.List().GetThumbnailCount(), 4);
    EXPECT_EQ(rig.List().GetCurrentItem(), 2);
    EXPECT_EQ(rig.List().LayerOfItem(2), 1);
    // The frame then makes the new layer active.
    rig.Editor().SelectLayer(2);
    EXPECT_EQ(rig.List().GetCurrentItem(), 1);
}

TEST(PaintLayerList, ThumbnailsFollowTheLayersThroughSwapsChangesAndReplacement)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    const paint::CSurface* bottom = rig.List().GetThumbnail(0);
    const paint::CSurface* top = rig.List().GetThumbnail(2);
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(rig.fixture.document.SwapLayers(0, 2));
    EXPECT_EQ(rig.List().GetThumbnail(0), top);
    EXPECT_EQ(rig.List().GetThumbnail(2), bottom);

    rig.fixture.Layer(1)->Fill(0xFF);
    const paint::CSurface* before = rig.List().GetThumbnail(1);
    rig.fixture.document.NotifyLayerChanged(1);
    ASSERT_NE(rig.List().GetThumbnail(1), before);
    EXPECT_EQ(rig.List().GetThumbnail(1)->GetPixelAt(3, 3), 0xFFFFFFFFu);

    rig.fixture.document.NotifyLayersReplaced();
    EXPECT_EQ(rig.List().GetThumbnailCount(), 3);
    EXPECT_EQ(rig.List().GetCount(), 3);
}

TEST(PaintLayerList, ThumbnailsFitTheSizeClassesBoxWithoutEnlarging)
{
    const struct
    {
        int sizeClass;
        SIZE box;
    } classes[] = {{0, {52, 39}}, {1, {72, 54}}, {2, {96, 72}}, {3, {52, 39}}, {-1, {52, 39}}};
    for (const auto& test : classes) {
        const SIZE box = CLayerListBox::ThumbnailSizeFor(test.sizeClass);
        EXPECT_EQ(box.cx, test.box.cx) << test.sizeClass;
        EXPECT_EQ(box.cy, test.box.cy) << test.sizeClass;
    }
    const struct
    {
        SIZE image;
        SIZE thumbnail;
    } images[] = {{{40, 30}, {40, 30}}, {{200, 100}, {52, 26}}, {{60, 120}, {19, 39}}};
    for (const auto& test : images) {
        CLayerPaneRig rig;
        ASSERT_TRUE(rig.Make(test.image, 1));
        EXPECT_EQ(rig.List().GetThumbnailSize().cx, 52) << "no frame: size class 0";
        const paint::CSurface* thumbnail = rig.List().GetThumbnail(0);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->GetWidth(), test.thumbnail.cx) << test.image.cx << "x" << test.image.cy;
        EXPECT_EQ(thumbnail->GetHeight(), test.thumbnail.cy) << test.image.cx << "x" << test.image.cy;
    }
}

TEST(PaintLayerList, AttachNeedsAnEditorAndDetachEmptiesTheList)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 2));
    paint::CPaintPaper unbound;
    EXPECT_EQ(rig.pane->Attach(nullptr), 0);
    EXPECT_EQ(rig.pane->Attach(&unbound), 0);
    EXPECT_EQ(rig.List().GetCount(), 0);
    ASSERT_EQ(rig.pane->Attach(&rig.fixture.paper), 1);
    EXPECT_EQ(rig.List().GetCount(), 2);
    EXPECT_EQ(rig.pane->Detach(), 1);
    EXPECT_EQ(rig.List().GetCount(), 0);
    EXPECT_EQ(rig.List().GetThumbnailCount(), 0);
    EXPECT_EQ(rig.List().GetEditor(), nullptr);
    // The document no longer reaches the list.
    ASSERT_TRUE(rig.fixture.document.DeleteLayer(1));
    EXPECT_EQ(rig.List().GetCount(), 0);
}

TEST(PaintLayerList, ADoubleClickAsksTheFrameForThePropertiesOfThatRowsLayer)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    PostDoubleClick(rig.List(), rig.NameOf(1));
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 1);
    EXPECT_EQ(rig.received,
              (std::vector<Command>{{CLayerListBox::kPropertiesCommand, rig.List().GetHandle()}}));
}

TEST(PaintLayerList, WithoutAFrameTheDoubleClickAndThePopupMenuDoNothing)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3, false));
    g_tracked = TrackedMenu();
    const CLayerListBox::PopupTracker previous = CLayerListBox::SetPopupTracker(&RecordPopup);
    PostDoubleClick(rig.List(), rig.NameOf(1));
    PostMessageW(rig.List(), WM_RBUTTONDOWN, MK_RBUTTON, At(rig.NameOf(1)));
    PostMessageW(rig.List(), WM_RBUTTONUP, 0, At(rig.NameOf(1)));
    DeliverQueued();
    CLayerListBox::SetPopupTracker(previous);
    EXPECT_EQ(rig.Editor().GetActiveLayerIndex(), 1) << "the click still selects";
    EXPECT_TRUE(rig.received.empty());
    EXPECT_EQ(g_tracked.calls, 0);
}

TEST(PaintLayerList, TheRightButtonPopsUpTheLayersMenuWithoutShortcutsOwnedByTheFrame)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 3));
    g_tracked = TrackedMenu();
    const CLayerListBox::PopupTracker previous = CLayerListBox::SetPopupTracker(&RecordPopup);
    PostMessageW(rig.List(), WM_RBUTTONDOWN, MK_RBUTTON, At(rig.NameOf(1)));
    PostMessageW(rig.List(), WM_RBUTTONUP, 0, At(rig.NameOf(1)));
    DeliverQueued();
    CLayerListBox::SetPopupTracker(previous);
    ASSERT_EQ(g_tracked.calls, 1);
    EXPECT_EQ(g_tracked.owner, rig.commands.GetHandle());
    EXPECT_NE(g_tracked.flags & TPM_RIGHTBUTTON, 0u);
    ASSERT_FALSE(g_tracked.ids.empty());
    EXPECT_EQ(g_tracked.ids.front(), 40063u) << "the Layers menu starts with New Layer";
    for (const std::wstring& text : g_tracked.texts)
        EXPECT_EQ(text.find(L'\t'), std::wstring::npos) << "shortcut left in an item";
}

TEST(PaintLayerList, CuttingShortcutsKeepsTheTextBeforeTheTab)
{
    CMenuOwner menu(CreatePopupMenu());
    AppendMenuW(menu.Get(), MF_STRING, 1, L"&New Layer\tCtrl+Shift+N");
    AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.Get(), MF_STRING, 2, L"Layer &Properties...");
    CLayerListBox::CutShortcutTexts(menu.Get());
    wchar_t text[64] = {};
    GetMenuStringW(menu.Get(), 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&New Layer");
    GetMenuStringW(menu.Get(), 2, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Layer &Properties...");
    EXPECT_EQ(GetMenuItemID(menu.Get(), 2), 2u);
}

TEST(PaintLayerWindow, ItIsTitledLayersWithSevenButtonsOverTheList)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 2));
    CString title;
    rig.pane->GetTitle(title);
    EXPECT_STREQ(title.GetText(), L"Layers");
    paint::CLayerToolBar& bar = rig.pane->GetToolBar();
    EXPECT_EQ(GetDlgItem(*rig.pane, CLayerWindow::kToolBarId), bar.GetHandle());
    EXPECT_EQ(GetDlgItem(*rig.pane, CLayerWindow::kListId), rig.List().GetHandle());
    ASSERT_EQ(bar.GetCount(), 7);
    const UINT expected[] = {40063, 40057, 40058, 40059, 40064, 40065, 40062};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bar.GetItemID(i), expected[i]) << i;
    EXPECT_NE(bar.GetImages().GetImageList(CToolImageList::Normal), nullptr) << "bitmap 158 loaded";

    // Client 300 x 460: one pixel in, then the title, then the bar.
    RECT toolBar{};
    RECT list{};
    CLayerWindow::LayoutPanes(RECT{0, 0, 300, 460}, rig.pane->GetTitleHeight(), bar.GetButtonHeight(),
                              toolBar, list);
    const int barTop = 1 + rig.pane->GetTitleHeight();
    EXPECT_TRUE(SameRect(toolBar, RECT{1, barTop, 299, barTop + bar.GetButtonHeight() + 4}));
    EXPECT_TRUE(SameRect(list, RECT{1, toolBar.bottom, 299, 459}));
    RECT placed{};
    GetWindowRect(rig.List(), &placed);
    MapWindowPoints(nullptr, *rig.pane, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(SameRect(placed, list));
}

TEST(PaintLayerWindow, TipsComeFromTheStringTableForTheSevenCommandsOnly)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 1));
    const struct
    {
        UINT command;
        int found;
        const wchar_t* text;
    } cases[] = {
        {40063, 1, L"New Layer"},
        {40057, 1, L"Delete Layer"},
        {40058, 1, L"Duplicate Layer"},
        {40059, 1, L"Merge Down Layer"},
        {40064, 1, L"Move Layer Up"},
        {40065, 1, L"Move Layer Down"},
        {40062, 1, L"Layer Properties"},
        {40053, 0, L""},
        {0, 0, L""},
    };
    for (const auto& test : cases) {
        CString text;
        EXPECT_EQ(rig.pane->GetToolTipText(test.command, text), test.found) << test.command;
        if (test.found) {
            EXPECT_STREQ(text.GetText(), test.text) << test.command;
        }
    }

    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(rig.pane->GetToolBar(), TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = 40065;
    info.hdr.code = TTN_GETDISPINFOW;
    EXPECT_EQ(SendMessageW(*rig.pane, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_STREQ(info.szText, L"Move Layer Down");
    EXPECT_EQ(info.lpszText, info.szText);
}

TEST(PaintLayerWindow, ToolBarButtonsAndTheCloseButtonBecomeTheFramesCommands)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 2));
    paint::CLayerToolBar& bar = rig.pane->GetToolBar();
    RECT button{};
    bar.GetItemRect(bar.CommandToIndex(40064), &button);
    PostClick(bar, CentreOf(button));
    ASSERT_EQ(rig.received.size(), 1u);
    EXPECT_EQ(rig.received[0], (Command{40064, bar.GetHandle()}));

    rig.received.clear();
    RECT close{};
    rig.pane->GetCloseButtonClientRect(close);
    ASSERT_FALSE(IsRectEmpty(&close));
    PostClick(*rig.pane, CentreOf(close));
    EXPECT_EQ(rig.received, (std::vector<Command>{{CLayerWindow::kToggleCommand, rig.pane->GetHandle()}}));
}

TEST(PaintLayerWindow, WithoutAFrameButtonsAndCloseGoNowhere)
{
    CLayerPaneRig rig;
    ASSERT_TRUE(rig.Make(SIZE{24, 16}, 2, false));
    EXPECT_EQ(rig.pane->GetCommandWindow(), nullptr);
    EXPECT_EQ(rig.pane->GetSizeClass(), 0);
    EXPECT_FALSE(rig.pane->IsFlatStyle());
    EXPECT_NE(rig.List().GetExStyle() & WS_EX_STATICEDGE, 0u) << "the raised look has an edge";
    SendMessageW(*rig.pane, WM_COMMAND, MAKEWPARAM(40063, BN_CLICKED),
                 reinterpret_cast<LPARAM>(rig.pane->GetToolBar().GetHandle()));
    rig.pane->OnClose();
    EXPECT_TRUE(rig.received.empty());
}

} // namespace layer_window_tests
