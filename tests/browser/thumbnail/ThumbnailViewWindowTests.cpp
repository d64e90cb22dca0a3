// The thumbnail view in real windows over a controller the test fills
// itself, with a recording main window and image window: the settings it
// writes at once, its own commands and their enabling rules, the context
// menu, the clicks, the idle background's link and what it forwards to the
// image window.
#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "support/FakeImageItems.h"
#include "support/SettingsStore.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

using test::CQuietController;

class CFakeImageWindow : public IThumbnailImageWindow
{
public:
    int currentIndex = -1;
    int commandAnswer = 0;
    int lineLevel = 7;
    std::vector<UINT> commands;
    std::vector<UINT> updates;
    std::vector<CImageWindowObserver*> observers;
    int subscribes = 0;
    int unsubscribes = 0;

    int OnCommand(UINT id) override
    {
        commands.push_back(id);
        return commandAnswer;
    }
    int OnUpdateCommand(CCmdUI* commandUI, UINT id) override
    {
        updates.push_back(id);
        commandUI->Enable(true);
        return 0;
    }
    int GetCurrentIndex() override { return currentIndex; }
    int GetScrollLineLevel(int) override { return lineLevel; }
    bool Subscribe(CImageWindowObserver* observer, void*, int) override
    {
        ++subscribes;
        observers.push_back(observer);
        return true;
    }
    bool Unsubscribe(CImageWindowObserver* observer, void*) override
    {
        ++unsubscribes;
        observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
        return true;
    }
    // notifyFlag set: the image window steps on its own.
    void Announce(int index, int notifyFlag)
    {
        currentIndex = index;
        for (CImageWindowObserver* observer : observers)
            observer->OnCurrentItemChanged(index, notifyFlag);
    }
};

// The main window: answers as the test sets them, every call logged.
class CFakeHost : public IThumbnailViewHost
{
public:
    HWND mainWindow = nullptr;
    CFakeImageWindow* imageWindow = nullptr;
    RECT pictureRect{};
    bool onLink = false;
    bool openAnswer = true;
    bool folderViewVisible = true;
    bool sliderAvailable = true;
    int showCheckBoard = 0;
    int operationMode = 0;
    int autoRebuild = 1;
    int forceMButtonFullscreen = 0;
    int serviceEntries = 1;
    std::vector<std::string> log;
    std::vector<CString> wallpaperPaths;
    std::vector<CString> statusTexts;
    int servicePosition = -1;

    HWND GetMainWindow() override { return mainWindow; }
    IThumbnailImageWindow* GetImageWindow() override { return imageWindow; }
    void SetStatusText(int field, const wchar_t* text) override
    {
        log.push_back("status " + std::to_string(field));
        statusTexts.push_back(text);
    }
    void DrawBackgroundPicture(HWND, HDC, COLORREF) override { log.push_back("draw picture"); }
    void GetBackgroundPictureRect(HWND, RECT& rect) override { rect = pictureRect; }
    bool IsPointInVisibleRect(HWND, POINT) override { return onLink; }
    void OpenBackgroundLink() override { log.push_back("open link"); }
    bool OpenItem(int index, int forceBrowse) override
    {
        log.push_back("open " + std::to_string(index) + " " + std::to_string(forceBrowse));
        return openAnswer;
    }
    void ToggleScreenMode() override { log.push_back("toggle screen"); }
    void ToggleFullScreen() override { log.push_back("toggle full"); }
    int SearchOnTyping(wchar_t character) override
    {
        log.push_back("search " + std::to_string(static_cast<int>(character)));
        return 4;
    }
    int SortBy(int kind, int attribute) override
    {
        log.push_back("sort " + std::to_string(kind) + " " + std::to_string(attribute));
        return 0;
    }
    bool LocateInFolderView(const wchar_t* name) override
    {
        log.push_back("locate " + CStringA(name));
        return true;
    }
    bool IsFolderViewVisible() override { return folderViewVisible; }
    void RunBatchRename() override { log.push_back("batch rename"); }
    int GetShowCheckBoard() override { return showCheckBoard; }
    int GetOperationMode() override { return operationMode; }
    int GetAutoRebuild() override { return autoRebuild; }
    int GetForceMButtonFullscreen() override { return forceMButtonFullscreen; }
    bool IsWallpaperSliderAvailable() override { return sliderAvailable; }
    int AppendToWallpaperList(const std::vector<CString>& paths) override
    {
        log.push_back("wallpaper");
        wallpaperPaths = paths;
        return 0;
    }
    int AppendServiceMenuItems(HMENU menu, int position) override
    {
        servicePosition = position;
        for (int i = 0; i < serviceEntries; ++i)
            ::InsertMenuW(menu, static_cast<UINT>(position + i), MF_BYPOSITION | MF_STRING,
                          44001 + static_cast<UINT>(i), L"Service entry");
        return serviceEntries;
    }
    bool ShowPrintPreview(HWND, IImage*, const wchar_t* name) override
    {
        log.push_back("preview " + CStringA(name));
        return true;
    }

    bool Logged(const std::string& entry) const
    {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

private:
    static std::string CStringA(const wchar_t* text)
    {
        std::string narrow;
        for (; text != nullptr && *text != 0; ++text)
            narrow.push_back(static_cast<char>(*text));
        return narrow;
    }
};

struct SMenuEntry
{
    UINT id;
    std::wstring text;
    bool separator;
};

class CTestThumbnailView : public CThumbnailView
{
public:
    using CThumbnailView::CThumbnailView;

    std::vector<SMenuEntry> menu;
    int tracked = 0;

    void Select(std::initializer_list<int> indexes)
    {
        for (int index : indexes)
            m_context.AddToSelection(index, false);
    }
    void SelectOnly(const std::vector<int>& indexes)
    {
        while (m_context.GetSelectedCount() > 0)
            m_context.RemoveFromSelection(m_context.GetSelection().GetAt(0));
        for (int index : indexes)
            m_context.AddToSelection(index, false);
    }

protected:
    void TrackContextMenu(HMENU shown, POINT) override
    {
        ++tracked;
        menu.clear();
        const int count = ::GetMenuItemCount(shown);
        for (int i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = 127;
            ::GetMenuItemInfoW(shown, static_cast<UINT>(i), TRUE, &info);
            menu.push_back(SMenuEntry{info.wID, text, (info.fType & MFT_SEPARATOR) != 0});
        }
    }
};

class CRecordingCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
};

class ThumbnailViewWindowTest : public ::testing::Test
{
protected:
    test::CSettingsStore m_store{L"ThumbnailView"};
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    CFakeImageWindow m_imageWindow;
    CFakeHost m_host;
    std::unique_ptr<CTestThumbnailView> m_view;

    void SetUp() override
    {
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 1000, 800, nullptr, nullptr, nullptr));
        m_host.mainWindow = m_parent;
        m_host.imageWindow = &m_imageWindow;
    }
    void TearDown() override { m_view.reset(); }

    // Items whose addresses are "C:\\pictures\\<i>.jpg", an empty one at
    // emptyAt.
    void OpenBrowse(int count, int emptyAt = -1)
    {
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        std::vector<std::wstring> uris;
        for (int i = 0; i < count; ++i) {
            std::wstring uri;
            if (i != emptyAt) {
                uri = L"C:\\pictures\\";
                uri += std::to_wstring(i);
                uri += L".jpg";
            }
            uris.push_back(uri);
        }
        for (const std::wstring& uri : uris) {
            SourceSpec spec;
            spec.flags = CImageItem::kFlagImage;
            spec.uri = uri.c_str();
            m_controller.AddItem(MakeItem(spec));
        }
    }
    void MakeView()
    {
        m_view = std::make_unique<CTestThumbnailView>(&m_controller, &m_host, &m_store.Settings());
        ASSERT_TRUE(m_view->Create(m_parent));
        ::MoveWindow(*m_view, 0, 0, 1000, 800, FALSE);
        m_view->Relayout();
    }
    int Stored(const wchar_t* name)
    {
        int value = -12345;
        m_store.Settings().ReadInt(nullptr, name, &value);
        return value;
    }
    int StateOf(UINT id)
    {
        CRecordingCmdUI record;
        record.m_id = id;
        m_view->OnUpdateCmdUI(&record);
        return record.enabled;
    }
    void Command(UINT id) { ::SendMessageW(*m_view, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void Mouse(UINT message, POINT point, WPARAM keys = 0)
    {
        ::SendMessageW(*m_view, message, keys, MAKELPARAM(point.x, point.y));
    }
    POINT CenterOf(int index)
    {
        RECT cell{};
        EXPECT_TRUE(m_view->GetItemCellRect(index, cell));
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
};

TEST_F(ThumbnailViewWindowTest, EachSettingIsWrittenWhenItChanges)
{
    OpenBrowse(3);
    MakeView();
    struct Case
    {
        const char* what;
        std::function<void(CThumbnailView&)> change;
        std::vector<std::pair<const wchar_t*, int>> written;
    };
    const Case cases[] = {
        {"show uri", [](CThumbnailView& v) { v.ApplyShowUri(1); }, {{L"ThumbnailShowURI", 1}}},
        {"hide uri", [](CThumbnailView& v) { v.ApplyShowUri(0); }, {{L"ThumbnailShowURI", 0}}},
        {"exif", [](CThumbnailView& v) { v.ApplyShowExif(1); }, {{L"ThumbnailShowExif", 1}}},
        {"encrypt", [](CThumbnailView& v) { v.ApplyShowEncrypt(1); }, {{L"ThumbnailShowEncrypt", 1}}},
        {"extension",
         [](CThumbnailView& v) { v.ApplyShowExtension(0, 1); },
         {{L"ShowExtension", 0}, {L"HideKnownExtension", 1}}},
        {"scroll mode", [](CThumbnailView& v) { v.ApplyScrollMode(0); }, {{L"ThumbnailScrollMode", 0}}},
        {"scroll mode back", [](CThumbnailView& v) { v.ApplyScrollMode(1); }, {{L"ThumbnailScrollMode", 1}}},
    };
    for (const Case& c : cases) {
        c.change(*m_view);
        for (const auto& [name, value] : c.written)
            EXPECT_EQ(Stored(name), value) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, ChangingTheStyleRewritesBothSizesWithTheirCurrentValues)
{
    OpenBrowse(3);
    MakeView();
    m_view->ApplyStyle(kListStyleThumbnails, 160);
    const int caption = m_view->GetContext().GetCaptionSize();
    m_view->ApplyStyleKeepSize(kListStyleDetails);
    EXPECT_EQ(Stored(L"ThumbnailStyle"), 3);
    EXPECT_EQ(Stored(L"ThumbnailSize"), 160);
    EXPECT_EQ(Stored(L"CaptionSize"), caption);
}

TEST_F(ThumbnailViewWindowTest, TheStoredRecordAndTheFramesCheckerBoardAreTakenAtCreation)
{
    ASSERT_TRUE(m_store.SetInt(L"ThumbnailStyle", 3));
    m_host.showCheckBoard = 1;
    OpenBrowse(3);
    MakeView();
    EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), kListStyleDetails);
    EXPECT_EQ(m_view->GetCheckerBoard(), 1);
}

TEST_F(ThumbnailViewWindowTest, EnterOpensOnlyASingleSelectionAndOtherwiseTogglesTheScreenMode)
{
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        bool openAnswer;
        UINT command;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one item", {2}, true, CThumbnailView::kCmdOpen, {"open 2 0"}},
        {"one item, refused", {2}, false, CThumbnailView::kCmdOpen, {"open 2 0", "toggle screen"}},
        {"two items", {1, 2}, true, CThumbnailView::kCmdOpen, {"toggle screen"}},
        {"nothing", {}, true, CThumbnailView::kCmdOpen, {"toggle screen"}},
        {"alt+enter", {3}, true, CThumbnailView::kCmdOpenAsBrowse, {"open 3 1"}},
        {"alt+enter, two", {0, 3}, true, CThumbnailView::kCmdOpenAsBrowse, {"toggle screen"}},
    };
    OpenBrowse(5);
    MakeView();
    // Both are always on, also with nothing selected.
    EXPECT_EQ(StateOf(CThumbnailView::kCmdOpen), 1);
    EXPECT_EQ(StateOf(CThumbnailView::kCmdOpenAsBrowse), 1);
    for (const Case& c : cases) {
        m_view->SelectOnly(c.selected);
        m_host.openAnswer = c.openAnswer;
        m_host.log.clear();
        Command(c.command);
        EXPECT_EQ(m_host.log, c.expected) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, AddToWallpaperListFollowsSelectionAttachmentAndTheSlider)
{
    OpenBrowse(4, 1);
    MakeView();
    EXPECT_EQ(StateOf(CThumbnailView::kCmdAddToWallpaperList), 0) << "nothing selected";
    m_view->Select({0, 1, 3});
    EXPECT_EQ(StateOf(CThumbnailView::kCmdAddToWallpaperList), 1);
    m_host.sliderAvailable = false;
    EXPECT_EQ(StateOf(CThumbnailView::kCmdAddToWallpaperList), 0) << "slider run elsewhere";
    Command(CThumbnailView::kCmdAddToWallpaperList);
    EXPECT_FALSE(m_host.Logged("wallpaper")) << "a disabled command does nothing";

    m_host.sliderAvailable = true;
    Command(CThumbnailView::kCmdAddToWallpaperList);
    ASSERT_TRUE(m_host.Logged("wallpaper"));
    // The item without an address is skipped.
    ASSERT_EQ(m_host.wallpaperPaths.size(), 2u);
    EXPECT_STREQ(m_host.wallpaperPaths[0], L"C:\\pictures\\0.jpg");
    EXPECT_STREQ(m_host.wallpaperPaths[1], L"C:\\pictures\\3.jpg");

    m_controller.Close();
    EXPECT_EQ(StateOf(CThumbnailView::kCmdAddToWallpaperList), 0) << "idle";
}

TEST_F(ThumbnailViewWindowTest, LocateInFolderViewNeedsOneNamedItemAndAVisibleFolderView)
{
    OpenBrowse(4, 1);
    MakeView();
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        bool folderView;
        int enabled;
    };
    const Case cases[] = {
        {"one named item", {2}, true, 1}, {"folder view hidden", {2}, false, 0},
        {"two items", {2, 3}, true, 0},   {"item without a name", {1}, true, 0},
        {"nothing", {}, true, 0},
    };
    for (const Case& c : cases) {
        m_view->SelectOnly(c.selected);
        m_host.folderViewVisible = c.folderView;
        m_host.log.clear();
        EXPECT_EQ(StateOf(CThumbnailView::kCmdLocateInFolderView), c.enabled) << c.what;
        Command(CThumbnailView::kCmdLocateInFolderView);
        EXPECT_EQ(m_host.Logged("locate C:\\pictures\\2.jpg"), c.enabled == 1) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, TheContextMenuPutsScreenModesAndOpenAboveTheServicesEntries)
{
    OpenBrowse(2);
    MakeView();
    m_host.serviceEntries = 2;
    // A right click shows it.
    Mouse(WM_RBUTTONDOWN, POINT{990, 790}, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, POINT{990, 790});
    ASSERT_EQ(m_view->tracked, 1);
    ASSERT_EQ(m_view->ShowContextMenu(POINT{10, 10}), 1);
    ASSERT_EQ(m_view->tracked, 2);
    const std::vector<SMenuEntry>& menu = m_view->menu;
    ASSERT_GE(menu.size(), 6u);
    EXPECT_EQ(menu[0].id, CThumbnailView::kCmdFullScreen);
    EXPECT_EQ(menu[0].text, L"Full Screen");
    EXPECT_EQ(menu[1].id, CThumbnailView::kCmdSimpleScreen);
    EXPECT_EQ(menu[1].text, L"Simple Screen");
    EXPECT_EQ(menu[2].id, CThumbnailView::kCmdOpenAsBrowse);
    EXPECT_EQ(menu[2].text, L"Open");
    EXPECT_TRUE(menu[3].separator);
    EXPECT_EQ(m_host.servicePosition, 4);
    EXPECT_EQ(menu[4].id, 44001u);
    EXPECT_EQ(menu[5].id, 44002u);
    // The menu's own entries follow.
    EXPECT_TRUE(std::any_of(menu.begin() + 6, menu.end(), [](const SMenuEntry& e) {
        return e.id == CThumbnailView::kCmdAddToWallpaperList;
    }));
}

TEST_F(ThumbnailViewWindowTest, DoubleClicksOpenTheItemOrToggleTheScreenMode)
{
    OpenBrowse(3);
    MakeView();
    const POINT onItem = CenterOf(1);
    const POINT empty{990, 790};
    struct Case
    {
        const char* what;
        POINT point;
        bool openAnswer;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"on an item", onItem, true, {"open 1 0"}},
        {"on an item, refused", onItem, false, {"open 1 0", "toggle screen"}},
        {"on empty space", empty, true, {"toggle screen"}},
    };
    for (const Case& c : cases) {
        m_host.openAnswer = c.openAnswer;
        m_host.log.clear();
        Mouse(WM_LBUTTONDBLCLK, c.point, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, c.point);
        EXPECT_EQ(m_host.log, c.expected) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, TheIdleViewsLinkOpensOnClickAndIgnoresDoubleClicks)
{
    MakeView();
    ASSERT_FALSE(m_view->GetContext().GetAttached());
    struct Case
    {
        const char* what;
        bool onLink;
        std::vector<std::string> doubleClick;
        std::vector<std::string> buttonUp;
    };
    const Case cases[] = {
        {"on the link", true, {}, {"open link"}},
        {"beside the link", false, {"toggle screen"}, {}},
    };
    for (const Case& c : cases) {
        m_host.onLink = c.onLink;
        m_host.log.clear();
        m_view->OnLButtonDoubleClick(POINT{50, 50});
        EXPECT_EQ(m_host.log, c.doubleClick) << c.what;
        m_host.log.clear();
        Mouse(WM_LBUTTONDOWN, POINT{50, 50}, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, POINT{50, 50});
        EXPECT_EQ(m_host.log, c.buttonUp) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, AClickOnTheLinkSpotOfAnAttachedViewOpensNothing)
{
    OpenBrowse(3);
    MakeView();
    m_host.onLink = true;
    Mouse(WM_LBUTTONDOWN, POINT{50, 50}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, POINT{50, 50});
    EXPECT_FALSE(m_host.Logged("open link"));
}

TEST_F(ThumbnailViewWindowTest, TheCursorIsAHandOnlyOverTheIdleLink)
{
    MakeView();
    struct Case
    {
        const char* what;
        bool onLink;
        LRESULT handled;
    };
    const Case cases[] = {{"over the link", true, TRUE}, {"elsewhere", false, FALSE}};
    for (const Case& c : cases) {
        m_host.onLink = c.onLink;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        const LRESULT result =
            ::SendMessageW(*m_view, WM_SETCURSOR, reinterpret_cast<WPARAM>(static_cast<HWND>(*m_view)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(result != 0, c.handled != 0) << c.what;
        EXPECT_EQ(::GetCursor() == LoadHandCursor(), c.handled != 0) << c.what;
    }
}

TEST_F(ThumbnailViewWindowTest, AMiddleClickTogglesFullScreenOnlyWhenTheOptionAsks)
{
    OpenBrowse(3);
    MakeView();
    // Three items show no bars: the auto-scroll has nothing to do.
    m_host.forceMButtonFullscreen = 0;
    Mouse(WM_MBUTTONDOWN, POINT{10, 10}, MK_MBUTTON);
    EXPECT_FALSE(m_host.Logged("toggle full"));
    m_host.forceMButtonFullscreen = 1;
    Mouse(WM_MBUTTONDOWN, POINT{10, 10}, MK_MBUTTON);
    EXPECT_TRUE(m_host.Logged("toggle full"));
}

TEST_F(ThumbnailViewWindowTest, CommandsAndStatesGoToTheImageWindow)
{
    OpenBrowse(3);
    MakeView();
    struct Case
    {
        int answer;
        bool handled;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        m_imageWindow.commandAnswer = c.answer;
        EXPECT_EQ(m_view->HandleCommand(30300), c.handled) << c.answer;
    }
    EXPECT_EQ(m_imageWindow.commands, (std::vector<UINT>{30300, 30300, 30300}));
    CRecordingCmdUI record;
    EXPECT_TRUE(m_view->HandleUpdateCommand(&record, 30301));
    EXPECT_EQ(m_imageWindow.updates, std::vector<UINT>{30301});
    EXPECT_EQ(record.enabled, 1);
    // Without an image window nothing is handled and nothing breaks.
    m_host.imageWindow = nullptr;
    EXPECT_FALSE(m_view->HandleCommand(30300));
}

TEST_F(ThumbnailViewWindowTest, TheViewOpensOnTheImageWindowsItemAndFollowsIt)
{
    m_imageWindow.currentIndex = 6;
    OpenBrowse(10);
    MakeView();
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 6);
    EXPECT_EQ(m_view->GetScrollLineLevel(0), 7);

    ASSERT_EQ(m_imageWindow.observers.size(), 1u);
    m_imageWindow.Announce(8, 0);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 8);
    EXPECT_TRUE(m_view->GetContext().IsSelected(8));
    m_imageWindow.Announce(2, 1);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 8) << "a step of the window's own is not followed";
    m_imageWindow.Announce(99, 0);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 8) << "no such item";
}

TEST_F(ThumbnailViewWindowTest, AttachingClearsTheStatusAndTheImageWindowIsLeftOnEveryRoad)
{
    OpenBrowse(3);
    MakeView();
    EXPECT_TRUE(m_host.Logged("status 1"));
    ASSERT_FALSE(m_host.statusTexts.empty());
    EXPECT_STREQ(m_host.statusTexts.back(), L"");
    EXPECT_EQ(m_imageWindow.observers.size(), 1u);

    // Shown again: still one subscription.
    m_view->Show();
    EXPECT_EQ(m_imageWindow.observers.size(), 1u);

    m_view->Hide();
    EXPECT_TRUE(m_imageWindow.observers.empty()) << "detached";
    m_view->Show();
    EXPECT_EQ(m_imageWindow.observers.size(), 1u);

    ::DestroyWindow(*m_view);
    EXPECT_TRUE(m_imageWindow.observers.empty()) << "destroyed";
    EXPECT_EQ(m_imageWindow.subscribes, m_imageWindow.unsubscribes);
}

TEST_F(ThumbnailViewWindowTest, RenameSortTypingAndPreviewGoToTheMainWindow)
{
    OpenBrowse(4);
    MakeView();
    m_view->Select({1});
    m_view->RenameSelection();
    EXPECT_FALSE(m_host.Logged("batch rename")) << "one item is renamed in place";
    m_view->Select({2});
    m_view->RenameSelection();
    EXPECT_TRUE(m_host.Logged("batch rename"));
    EXPECT_EQ(m_view->SearchOnTyping(0, L'a'), 4);
    EXPECT_TRUE(m_host.Logged("search 97"));
    m_view->Sort(8, 7);
    EXPECT_TRUE(m_host.Logged("sort 8 7"));
    m_view->PrintPreview(nullptr, L"doc");
    EXPECT_TRUE(m_host.Logged("preview doc"));
}

TEST_F(ThumbnailViewWindowTest, TheIdleViewKeepsTheBackgroundPictureOutOfTheErasedArea)
{
    MakeView();
    m_host.pictureRect = RECT{100, 100, 300, 200};
    test::Canvas canvas(400, 300);
    m_view->ExcludeItemRects(canvas.Dc());
    EXPECT_FALSE(::PtVisible(canvas.Dc(), 150, 150)) << "inside the picture";
    EXPECT_TRUE(::PtVisible(canvas.Dc(), 50, 50)) << "beside it";
    EXPECT_TRUE(::PtVisible(canvas.Dc(), 350, 250)) << "beside it";
}

TEST_F(ThumbnailViewWindowTest, TheIdleViewPaintsTheMainWindowsPicture)
{
    MakeView();
    ::ShowWindow(m_parent, SW_SHOWNA);
    m_host.log.clear();
    ::InvalidateRect(*m_view, nullptr, TRUE);
    ::UpdateWindow(*m_view);
    EXPECT_TRUE(m_host.Logged("draw picture"));
}

} // namespace
