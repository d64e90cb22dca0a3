// The image window in real windows over a controller the test fills and a
// recording host in place of the frame: the title strip's geometry (with and
// without the news ticker, and gone outside the window mode), its texts, the
// press that turns into a drag and the right click's menu; the controller's
// events kept in the window's context and pushed as status panes; its
// subscribers and the echo guard; open requests and mode toggles; the news
// schedule; and the view drawing the current image. The image splitter's
// centre and thumbnail pane operations close the file.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/splitter/ImageSplitter.h"
#include "support/FakeImageItems.h"
#include "support/QuietController.h"
#include "support/QuietImageWindowHost.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::CQuietController;

// The search's announcement of an added item, made by hand.
class CAnnouncingController : public CQuietController
{
public:
    using CImageController::OnItemAdded;
};

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::wstring Str(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : L"";
}

// The frame as the window sees it: every call recorded, the answers as the
// test sets them.
class CRecordingHost : public test::CQuietImageWindowHost
{
public:
    int screenMode = 0;
    bool fullScreen = false;
    bool normalRun = true;
    bool openAnswer = true;
    bool viewAnswer = true;
    CImageListView* listView = nullptr;

    std::map<int, std::wstring> panes;
    std::vector<int> paneOrder;
    std::vector<std::pair<int, int>> indexChanges;
    std::vector<float> zooms;
    std::vector<std::string> log;
    std::vector<POINT> drags;
    std::vector<POINT> menus;
    std::vector<int> informationRefreshes;

    void SetStatusText(int kind, const wchar_t* text, HICON) override
    {
        panes[kind] = text != nullptr ? text : L"";
        paneOrder.push_back(kind);
    }
    void SetImageTitle(const wchar_t* text, HICON) override { log.push_back("title"); }
    void SetImageNote(const wchar_t* text) override { log.push_back("note"); }
    void OnZoomChanged(float scale) override { zooms.push_back(scale); }
    void OnCurrentIndexChanged(int index, int notifyFlag) override
    {
        indexChanges.emplace_back(index, notifyFlag);
    }
    void OnUserActivity(UINT, WPARAM) override { log.push_back("activity"); }
    bool OpenItem(int index) override
    {
        log.push_back("open " + std::to_string(index));
        return openAnswer;
    }
    bool ViewItem(int index) override
    {
        log.push_back("view " + std::to_string(index));
        return viewAnswer;
    }
    void OpenDroppedFiles(HDROP) override { log.push_back("drop"); }
    void ToggleScreenMode() override { log.push_back("toggle"); }
    int GetScreenMode() override { return screenMode; }
    bool IsFullScreen() override { return fullScreen; }
    bool IsNormalRunMode() override { return normalRun; }
    void RefreshInformationWindow(int index) override { informationRefreshes.push_back(index); }
    void BeginWindowDrag(POINT screen) override { drags.push_back(screen); }
    void ShowPlacementMenu(POINT screen) override { menus.push_back(screen); }
    CImageListView* GetListView() override { return listView; }
};

class CRecordingObserver : public CImageWindowObserver
{
public:
    std::vector<std::pair<int, int>> changes;
    // Called from inside a notification, as a list view that follows the
    // window would echo the change back.
    std::function<void(int)> echo;
    void OnCurrentItemChanged(int index, int notifyFlag) override
    {
        changes.emplace_back(index, notifyFlag);
        if (echo)
            echo(index);
    }
};

class ImageWindowTest : public ::testing::Test
{
protected:
    std::vector<RECT> m_draws;
    CImageData m_picture;
    test::CFakeSourceManager m_manager;
    CAnnouncingController m_controller;
    CTestWindow m_parent;
    CRecordingHost m_host;
    std::unique_ptr<CImageWindow> m_window;

    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr));
        m_host.mainWindow = m_parent.GetHandle();
    }
    void TearDown() override { m_window.reset(); }

    void MakeWindow()
    {
        m_window = std::make_unique<CImageWindow>(&m_controller, &m_host);
        ASSERT_TRUE(m_window->Create(&m_parent));
        m_window->MoveWindow(0, 0, 600, 400);
    }
    void Open() { ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0); }
    // Items named as given, each announced; item 1 (when there) a loaded
    // 200 x 100 picture.
    void AddItems(std::vector<const wchar_t*> names = {L"first.jpg", L"second.jpg"})
    {
        for (size_t i = 0; i < names.size(); ++i) {
            test::SourceSpec spec;
            spec.flags = CImageItem::kFlagImage;
            spec.name = names[i];
            spec.uri = names[i];
            CImageItem* item = test::MakeItem(spec);
            if (i == 1) {
                m_picture.SetImage(new test::CPaintingImage(200, 100, RGB(0, 0, 255), &m_draws));
                item->SetImageData(&m_picture);
                item->SetImageState(kLoadStateLoaded);
            }
            m_controller.AddItem(item);
            // As the search does: the observers hear of it.
            m_controller.OnItemAdded(m_controller.GetItemCount() - 1);
        }
    }
    void Send(UINT message, WPARAM keys, int x, int y)
    {
        SendMessageW(*m_window, message, keys, MAKELPARAM(x, y));
    }
    CNewsFeed Feed(const wchar_t* identity, int messages, int show, int hide, WORD expiryYear = 2999)
    {
        CNewsFeed feed;
        feed.identity = identity;
        feed.showSeconds = show;
        feed.hideSeconds = hide;
        for (int i = 0; i < messages; ++i) {
            CNewsMessage message;
            message.text = L"News";
            message.link = L"https://example.com/";
            message.expiry.wYear = expiryYear;
            message.expiry.wMonth = 1;
            message.expiry.wDay = 1;
            feed.messages.push_back(message);
        }
        return feed;
    }
};

// --- the title strip ---

TEST_F(ImageWindowTest, APressOnTheTitleStripBecomesADragPastFourAcrossOrFiveDown)
{
    MakeWindow();
    struct Case
    {
        int dx, dy;
        bool drag;
    };
    const Case cases[] = {
        {4, 4, false}, {-4, -4, false}, {4, -4, false}, {5, 0, true},  {0, 5, true},
        {-5, 0, true}, {0, -5, true},   {3, -5, true},  {-4, 5, true},
    };
    const int title = m_window->GetTitleHeight();
    ASSERT_GT(title, 8);
    const POINT press{100, title / 2};
    for (const Case& c : cases) {
        m_host.drags.clear();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, press.x, press.y);
        EXPECT_EQ(GetCapture(), m_window->GetHandle());
        Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + c.dx, press.y + c.dy);
        ASSERT_EQ(m_host.drags.size(), c.drag ? 1u : 0u) << c.dx << "," << c.dy;
        if (c.drag) {
            POINT screen{press.x + c.dx, press.y + c.dy};
            ClientToScreen(*m_window, &screen);
            EXPECT_EQ(m_host.drags[0].x, screen.x);
            EXPECT_EQ(m_host.drags[0].y, screen.y);
            EXPECT_NE(GetCapture(), m_window->GetHandle()) << "the drag's runner takes the mouse";
            Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + 40, press.y + 40);
            EXPECT_EQ(m_host.drags.size(), 1u);
        }
        Send(WM_LBUTTONUP, 0, press.x, press.y);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // Below the title strip, and on the close button, a press starts none.
    m_host.drags.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, title + 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 140, title + 60);
    RECT button{};
    m_window->GetCloseButtonClientRect(button);
    ASSERT_FALSE(IsRectEmpty(&button));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, button.left - 40, button.bottom + 40);
    Send(WM_LBUTTONUP, 0, button.left - 40, button.bottom + 40);
    EXPECT_TRUE(m_host.drags.empty());
    // A press whose capture is lost is over.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press.x, press.y);
    ReleaseCapture();
    Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + 20, press.y);
    EXPECT_TRUE(m_host.drags.empty());
}

TEST_F(ImageWindowTest, ARightClickOnTheStripAsksForThePlacementMenuAtItsScreenPoint)
{
    MakeWindow();
    const int title = m_window->GetTitleHeight();
    Send(WM_RBUTTONUP, 0, 50, title / 2);
    ASSERT_EQ(m_host.menus.size(), 1u);
    POINT screen{50, title / 2};
    ClientToScreen(*m_window, &screen);
    EXPECT_EQ(m_host.menus[0].x, screen.x);
    EXPECT_EQ(m_host.menus[0].y, screen.y);
    Send(WM_RBUTTONUP, 0, 50, title + 30);
    EXPECT_EQ(m_host.menus.size(), 1u) << "the view below has a menu of its own";
}

TEST_F(ImageWindowTest, TheStripGeometryWithAndWithoutTheTicker)
{
    MakeWindow();
    const int title = m_window->GetTitleHeight();
    RECT client{};
    GetClientRect(*m_window, &client);
    RECT button{};
    m_window->GetCloseButtonClientRect(button);
    ASSERT_GT(button.left, 100);

    EXPECT_EQ(Text(m_window->GetTitleRect()), Text(RECT{0, 0, client.right, title}));
    EXPECT_EQ(Text(m_window->GetTitleAreaRect()), Text(RECT{0, 0, button.left, title})) << "no ticker: all";
    EXPECT_EQ(Text(m_window->GetViewRect()), Text(RECT{0, title, client.right, client.bottom}));
    RECT view{};
    GetWindowRect(m_window->GetView()->GetHandle(), &view);
    MapWindowPoints(nullptr, *m_window, reinterpret_cast<POINT*>(&view), 2);
    EXPECT_EQ(Text(view), Text(m_window->GetViewRect()));

    m_window->SetNews(Feed(L"one", 1, 60, 60));
    ASSERT_TRUE(m_window->IsTickerShown());
    const LONG thirds = button.left * 2 / 3;
    EXPECT_EQ(Text(m_window->GetTitleAreaRect()), Text(RECT{0, 0, thirds, title}));
    const RECT ticker{thirds + 4, 0, button.left - 11, title};
    EXPECT_EQ(Text(m_window->GetTickerRect()), Text(ticker));
    RECT placed{};
    GetWindowRect(m_window->GetTicker().GetHandle(), &placed);
    MapWindowPoints(nullptr, *m_window, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(Text(placed), Text(ticker));
    EXPECT_TRUE(IsWindowVisible(m_window->GetTicker().GetHandle()));
    EXPECT_EQ(m_window->GetTicker().GetGap(), ticker.right - ticker.left) << "a text crosses it all first";

    // A new width: the gap follows it.
    m_window->MoveWindow(0, 0, 500, 400);
    m_window->GetCloseButtonClientRect(button);
    EXPECT_EQ(m_window->GetTicker().GetGap(), (button.left - 11) - (button.left * 2 / 3 + 4));

    // Outside the window mode, or in another run mode, the view takes it all.
    struct Mode
    {
        int screenMode;
        bool fullScreen;
        bool normalRun;
        bool strip;
    };
    const Mode modes[] = {
        {0, false, true, true}, {1, false, true, false},  {2, true, true, false},
        {0, true, true, false}, {0, false, false, false},
    };
    for (const Mode& m : modes) {
        m_host.screenMode = m.screenMode;
        m_host.fullScreen = m.fullScreen;
        m_host.normalRun = m.normalRun;
        m_window->RefreshSettings();
        GetClientRect(*m_window, &client);
        EXPECT_EQ(m_window->IsStripShown(), m.strip) << m.screenMode;
        EXPECT_EQ(Text(m_window->GetViewRect()),
                  Text(RECT{0, m.strip ? title : 0, client.right, client.bottom}));
        EXPECT_EQ(IsWindowVisible(m_window->GetTicker().GetHandle()) != FALSE, m.strip);
    }
}

TEST_F(ImageWindowTest, BuildTitleJoinsBaseNameAndBracketedDetailByTheFlags)
{
    MakeWindow();
    struct Case
    {
        const wchar_t* base;
        const wchar_t* name;
        const wchar_t* detail;
        int flags;
        const wchar_t* title;
    };
    const Case cases[] = {
        {L"", L"a.jpg", L"50%", 1, L"a.jpg"},
        {L"", L"a.jpg", L"50%", 2, L"[50%]"},
        {L"", L"a.jpg", L"50%", 3, L"a.jpg - [50%]"},
        {L"", L"a.jpg", L"50%", 0, L""},
        {L"Pixavon", L"a.jpg", L"50%", 3, L"Pixavon - a.jpg - [50%]"},
        {L"Pixavon", L"", L"50%", 3, L"Pixavon - [50%]"},
        {L"Pixavon", L"a.jpg", L"", 3, L"Pixavon - a.jpg"},
        {L"", L"", L"", 3, L""},
        {nullptr, L"a.jpg", nullptr, 3, L"a.jpg"},
    };
    for (const Case& c : cases) {
        m_window->SetTitle(c.name, nullptr);
        m_window->SetTitleDetail(c.detail);
        CString title;
        m_window->BuildTitle(c.base, c.flags, title);
        EXPECT_EQ(Str(title), c.title) << c.flags;
    }
    // The strip: an empty base and the window's flags, default the name.
    m_window->SetTitle(L"b.png", nullptr);
    m_window->SetTitleDetail(L"25%");
    EXPECT_EQ(m_window->GetTitleFormat(), CImageWindow::kTitleName);
    EXPECT_EQ(Str(m_window->GetStripText()), L"b.png");
    m_window->SetTitleFormat(3);
    EXPECT_EQ(Str(m_window->GetStripText()), L"b.png - [25%]");
    CString shown;
    EXPECT_EQ(m_window->GetTitle(shown), 1);
    EXPECT_NE(std::wstring(shown.GetText()).find(L"b.png"), std::wstring::npos);
}

// --- the controller's events ---

TEST_F(ImageWindowTest, ABrowseOpenBeforeTheWindowIsReplayedAndItsFirstItemBecomesCurrentQuietly)
{
    Open();
    AddItems();
    MakeWindow();
    CRecordingObserver observer;
    EXPECT_TRUE(m_window->Subscribe(&observer, nullptr, 0));
    EXPECT_EQ(m_window->IsActive(), 1);
    EXPECT_EQ(m_window->GetImageCount(), 2);
    // Replayed as "the last item added": not the first, so nothing current.
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);
    AddItems({L"third.jpg"});
    EXPECT_EQ(m_window->GetImageCount(), 3);
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);
    EXPECT_TRUE(observer.changes.empty());
    m_window->Unsubscribe(&observer, nullptr);
}

TEST_F(ImageWindowTest, TheControllersEventsKeepTheContextAndThePanes)
{
    MakeWindow();
    CRecordingObserver observer;
    ASSERT_TRUE(m_window->Subscribe(&observer, nullptr, 0));
    EXPECT_EQ(m_window->IsActive(), 0);
    Open();
    EXPECT_EQ(m_window->IsActive(), 1);
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);

    AddItems({L"a.jpg", L"b.jpg", L"c.jpg", L"d.jpg"});
    EXPECT_EQ(m_window->GetImageCount(), 4);
    EXPECT_EQ(m_window->GetCurrentIndex(), 0) << "the first added item";
    // The open's "nothing current" only: the lists keep their own current
    // item when the first one arrives.
    EXPECT_EQ(observer.changes, (std::vector<std::pair<int, int>>{{-1, 0}}));
    ASSERT_FALSE(m_host.indexChanges.empty());
    EXPECT_EQ(m_host.indexChanges.back(), std::make_pair(0, 0));
    EXPECT_EQ(m_host.panes[4], L"1");
    EXPECT_EQ(m_host.panes[8], L"a.jpg");
    EXPECT_EQ(m_host.panes[0], L"a.jpg");

    m_window->SetCurrentIndex(2);
    EXPECT_EQ(m_host.panes[4], L"3");
    EXPECT_EQ(m_host.panes[8], L"c.jpg");
    // A later item leaves the current one.
    AddItems({L"e.jpg"});
    EXPECT_EQ(m_window->GetCurrentIndex(), 2);
    m_controller.Close();
    EXPECT_EQ(m_window->IsActive(), 0);
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);
    EXPECT_EQ(m_window->GetImageCount(), 0);
    EXPECT_EQ(m_host.panes[5], L"");
    m_window->Unsubscribe(&observer, nullptr);
}

TEST_F(ImageWindowTest, TheNameToSelectShowsTheFirstAddedItemOfThatNameOnce)
{
    MakeWindow();
    m_window->SetNameToSelect(L"c.jpg");
    Open();
    AddItems({L"a.jpg", L"C.jpg", L"c.jpg", L"c.jpg"});
    EXPECT_EQ(m_window->GetCurrentIndex(), 2) << "whole name, case-sensitive, the first time";
    m_window->SetCurrentIndex(0);
    AddItems({L"c.jpg"});
    EXPECT_EQ(m_window->GetCurrentIndex(), 0) << "found already";
    m_window->ResetNameFound();
    AddItems({L"c.jpg"});
    EXPECT_EQ(m_window->GetCurrentIndex(), 5);
}

TEST_F(ImageWindowTest, EventIndexesOutOfRangeChangeNothing)
{
    MakeWindow();
    Open();
    AddItems({L"a.jpg", L"b.jpg"});
    m_window->SetCurrentIndex(1);
    const size_t panes = m_host.paneOrder.size();
    const size_t changes = m_host.indexChanges.size();
    const int bad[] = {-1, -100, 2, 99, INT_MIN, INT_MAX};
    for (int index : bad) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m_window->OnItemAdded(index), 0);
        EXPECT_EQ(m_window->OnItemInserted(index), 0);
        EXPECT_EQ(m_window->OnItemUpdated(index, 0xFFFFFFFF), 0);
        m_window->OnItemActivated(index);
        EXPECT_EQ(m_window->GetCurrentIndex(), 1);
        EXPECT_EQ(m_window->GetImageCount(), 2);
    }
    EXPECT_EQ(m_window->OnItemsRemoved({}), 0);
    EXPECT_EQ(m_window->GetCurrentIndex(), 1);
    EXPECT_EQ(m_host.paneOrder.size(), panes);
    EXPECT_EQ(m_host.indexChanges.size(), changes);
    // A current index below -1 means none.
    m_window->SetCurrentIndex(-7, 0, 0);
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);
}

TEST_F(ImageWindowTest, AnUpdateOfTheCurrentItemRefreshesThePanesItsFlagsName)
{
    MakeWindow();
    Open();
    AddItems({L"a.jpg", L"b.jpg"});
    struct Case
    {
        uint32_t flags;
        std::vector<int> panes;
    };
    const Case cases[] = {
        {0x1, {0, 8}}, {0x1000, {9}}, {0x8, {2}}, {0x10, {3}}, {0x0, {}}, {0x1 | 0x10, {0, 8, 3}},
    };
    for (const Case& c : cases) {
        m_host.paneOrder.clear();
        m_window->OnItemUpdated(0, c.flags);
        EXPECT_EQ(m_host.paneOrder, c.panes) << c.flags;
        m_host.paneOrder.clear();
        m_window->OnItemUpdated(1, c.flags);
        EXPECT_TRUE(m_host.paneOrder.empty()) << "not the current item";
    }
}

// --- subscribers and the list view ---

TEST_F(ImageWindowTest, SubscribersHearChangesInOrderUnlessTheSelectionIsKept)
{
    MakeWindow();
    Open();
    AddItems({L"a.jpg", L"b.jpg", L"c.jpg"});
    CRecordingObserver first, second;
    std::vector<int> order;
    EXPECT_TRUE(m_window->Subscribe(&first, nullptr, 0));
    EXPECT_FALSE(m_window->Subscribe(&first, nullptr, 0)) << "once";
    EXPECT_FALSE(m_window->Subscribe(nullptr, nullptr, 0));
    EXPECT_TRUE(m_window->Subscribe(&second, nullptr, 0));
    first.echo = [&](int) { order.push_back(1); };
    second.echo = [&](int) { order.push_back(2); };

    m_window->SetCurrentIndex(1);
    m_window->SetCurrentIndex(1); // no change, no news
    m_window->SetCurrentIndex(2, true);
    m_window->SetCurrentIndex(0, 0, 1);
    EXPECT_TRUE(m_window->Unsubscribe(&second, nullptr));
    EXPECT_FALSE(m_window->Unsubscribe(&second, nullptr));
    m_window->SetCurrentIndex(-1);
    const std::vector<std::pair<int, int>> expected{{1, 0}, {0, 1}, {-1, 0}};
    EXPECT_EQ(first.changes, expected);
    EXPECT_EQ(second.changes.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1}));
    // With the flag only the position pane follows.
    m_host.paneOrder.clear();
    m_window->SetCurrentIndex(2, 0, 1);
    EXPECT_EQ(m_host.paneOrder, std::vector<int>{4});
    m_window->Unsubscribe(&first, nullptr);
}

TEST_F(ImageWindowTest, AnActivationEchoedByASubscriberIsIgnored)
{
    MakeWindow();
    Open();
    AddItems({L"a.jpg", L"b.jpg", L"c.jpg"});
    CRecordingObserver list;
    list.echo = [this](int index) { m_window->OnItemActivated(index == 1 ? 2 : 1); };
    ASSERT_TRUE(m_window->Subscribe(&list, nullptr, 0));
    m_window->SetCurrentIndex(1);
    EXPECT_EQ(m_window->GetCurrentIndex(), 1) << "the echo did not move the window";
    list.echo = nullptr;
    // Outside a notification an activation shows the item, quietly.
    m_window->OnItemActivated(2);
    EXPECT_EQ(m_window->GetCurrentIndex(), 2);
    EXPECT_EQ(list.changes.size(), 1u);
    m_window->Unsubscribe(&list, nullptr);
}

TEST_F(ImageWindowTest, TheSelectedCountGoesToPaneOneAboveOneWhileActive)
{
    MakeWindow();
    struct Case
    {
        bool open;
        int count;
        const wchar_t* text;
    };
    const Case cases[] = {
        {false, 5, L""}, {true, 5, L"5"}, {true, 1, L""}, {true, 0, L""}, {true, -3, L""}, {true, 2, L"2"},
    };
    for (const Case& c : cases) {
        if (c.open && m_window->IsActive() == 0)
            Open();
        m_window->OnSelectionCountChanged(c.count);
        EXPECT_EQ(m_host.panes[1], c.text) << c.count;
    }
}

// --- open requests, mode toggles, zoom ---

TEST_F(ImageWindowTest, OpeningTheCurrentItemTakesTheRouteAskedElseTogglesTheScreenMode)
{
    MakeWindow();
    struct Case
    {
        bool items;
        int via;
        bool answer;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, 0, true, {"toggle"}},
        {true, 0, true, {"view 0"}},
        {true, 1, true, {"open 0"}},
        {true, 0, false, {"view 0", "toggle"}},
        {true, 1, false, {"open 0", "toggle"}},
    };
    for (const Case& c : cases) {
        if (c.items && m_window->GetImageCount() == 0) {
            Open();
            AddItems({L"a.jpg"});
        }
        m_host.log.clear();
        m_host.openAnswer = m_host.viewAnswer = c.answer;
        m_window->OpenCurrentItem(c.via);
        EXPECT_EQ(m_host.log, c.log) << c.via << c.answer;
    }
    // Back in the window mode with a list, the information window follows.
    m_host.informationRefreshes.clear();
    m_host.screenMode = 0;
    m_window->ToggleScreenMode();
    EXPECT_EQ(m_host.informationRefreshes, std::vector<int>{0});
    m_host.screenMode = 2;
    m_window->ToggleScreenMode();
    EXPECT_EQ(m_host.informationRefreshes.size(), 1u);
}

TEST_F(ImageWindowTest, AZoomReachesTheHostOnlyWhenItChanges)
{
    MakeWindow();
    const float nan = std::nanf("");
    const float zooms[] = {0.5f, 0.5f, 1.0f, nan, nan, 1.0f, 0.0f};
    for (float zoom : zooms)
        m_window->OnZoomChanged(zoom);
    ASSERT_EQ(m_host.zooms.size(), 6u);
    EXPECT_FLOAT_EQ(m_host.zooms[0], 0.5f);
    EXPECT_FLOAT_EQ(m_host.zooms[1], 1.0f);
    EXPECT_TRUE(std::isnan(m_host.zooms[2]));
    EXPECT_TRUE(std::isnan(m_host.zooms[3])) << "not a number is always news";
    EXPECT_FLOAT_EQ(m_host.zooms[4], 1.0f);
    EXPECT_FLOAT_EQ(m_host.zooms[5], 0.0f);
}

// --- news ---

TEST_F(ImageWindowTest, TheNewsScheduleShowsHidesAndKeepsTheTickerAsTheFeedSays)
{
    MakeWindow();
    // The same identity changes nothing, whatever the messages.
    m_window->SetNews(Feed(L"one", 2, 60, 60));
    ASSERT_TRUE(m_window->IsTickerShown());
    EXPECT_EQ(m_window->GetTicker().GetItemCount(), 2);
    EXPECT_TRUE(m_window->GetTicker().IsRunning());
    m_window->SetNews(Feed(L"one", 5, 60, 60));
    EXPECT_EQ(m_window->GetTicker().GetItemCount(), 2);

    // A tick hides it (paused), the next shows it again.
    m_window->OnNewsTimer();
    EXPECT_FALSE(m_window->IsTickerShown());
    EXPECT_FALSE(m_window->GetTicker().IsRunning());
    EXPECT_FALSE(IsWindowVisible(m_window->GetTicker().GetHandle()));
    SendMessageW(*m_window, WM_TIMER, CImageWindow::kNewsTimerId, 0);
    EXPECT_TRUE(m_window->IsTickerShown());

    // A hide time of 0 keeps the ticker after the show time.
    m_window->SetNews(Feed(L"two", 1, 60, 0));
    ASSERT_TRUE(m_window->IsTickerShown());
    m_window->OnNewsTimer();
    EXPECT_TRUE(m_window->IsTickerShown());

    // Every message expired: no ticker, the title keeps its whole width.
    RECT whole = m_window->GetTitleRect();
    RECT button{};
    m_window->GetCloseButtonClientRect(button);
    whole.right = button.left;
    m_window->SetNews(Feed(L"three", 3, 60, 60, 2001));
    EXPECT_FALSE(m_window->IsTickerShown());
    EXPECT_EQ(m_window->GetNews().messages.size(), 0u);
    EXPECT_EQ(Text(m_window->GetTitleAreaRect()), Text(whole));
    EXPECT_FALSE(IsWindowVisible(m_window->GetTicker().GetHandle()));

    // Hostile times are clamped by the feed; the window still runs.
    m_window->SetNews(Feed(L"four", 1, -5, INT_MAX));
    EXPECT_TRUE(m_window->IsTickerShown());
    m_window->OnNewsTimer();
    EXPECT_FALSE(m_window->IsTickerShown()) << "a hide time out of range is the default, not 0";
}

// --- creation and destruction ---

TEST_F(ImageWindowTest, TheDestroyedWindowLeavesTheControllerAndStopsItsNews)
{
    MakeWindow();
    Open();
    AddItems({L"a.jpg"});
    m_window->SetNews(Feed(L"one", 1, 60, 60));
    HWND ticker = m_window->GetTicker().GetHandle();
    ASSERT_NE(ticker, nullptr);
    m_window->DestroyWindow();
    EXPECT_FALSE(IsWindow(ticker));
    EXPECT_FALSE(m_window->IsTickerShown());
    // Events after the window went reach it no more.
    const size_t panes = m_host.paneOrder.size();
    AddItems({L"b.jpg"});
    m_controller.Close();
    EXPECT_EQ(m_host.paneOrder.size(), panes);
    EXPECT_EQ(m_window->IsActive(), 1) << "as the window last knew it";
}

TEST_F(ImageWindowTest, ShowAndHideAnswerZeroWhenAlreadyInThatState)
{
    MakeWindow();
    EXPECT_TRUE(m_window->IsShown());
    EXPECT_EQ(m_window->ShowWindow(), 0);
    EXPECT_EQ(m_window->HideWindow(), 1);
    EXPECT_FALSE(IsWindowVisible(*m_window));
    EXPECT_EQ(m_window->HideWindow(), 0);
    EXPECT_EQ(m_window->ShowWindow(), 1);
    EXPECT_TRUE(IsWindowVisible(*m_window));
}

TEST_F(ImageWindowTest, TheCurrentItemsNameSizeAndSource)
{
    MakeWindow();
    Open();
    AddItems();
    m_window->SetCurrentIndex(1);
    CString name;
    ASSERT_TRUE(m_window->GetCurrentName(name));
    EXPECT_EQ(Str(name), L"second.jpg");
    int width = 0, height = 0;
    ASSERT_TRUE(m_window->GetCurrentImageSize(width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(m_host.panes[2], L"200 * 100");
    // After a sort the item is found by its source.
    IImageSource* source = m_controller.GetItem(0)->GetSource();
    EXPECT_TRUE(m_window->ShowItem(source));
    EXPECT_EQ(m_window->GetCurrentIndex(), 0);
    EXPECT_FALSE(m_window->GetCurrentImageSize(width, height)) << "no image loaded";
    EXPECT_FALSE(m_window->ShowItem(nullptr));
}

TEST_F(ImageWindowTest, TheViewDrawsTheCurrentImageFittedAndCentredOnTheBackground)
{
    MakeWindow();
    Open();
    AddItems();
    CImageView* view = m_window->GetView();
    view->SetBackgroundColor(RGB(0, 255, 0));
    // Without the client edge the view's client area is the window's.
    m_window->SetBorderless(true);
    m_window->SetCurrentIndex(1);
    RECT client{};
    GetClientRect(*view, &client);
    ASSERT_EQ(client.right, 600);
    ASSERT_EQ(client.bottom, 400 - m_window->GetTitleHeight());
    RECT image{};
    ASSERT_TRUE(view->GetImageRect(image));
    // Never enlarged: 200 x 100 in the middle.
    const int left = (600 - 200) / 2;
    const int top = (client.bottom - 100) / 2;
    EXPECT_EQ(Text(image), Text(RECT{left, top, left + 200, top + 100}));
    EXPECT_EQ(view->GetZoom(), 100);

    m_draws.clear();
    RedrawWindow(*view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(m_draws.empty());
    EXPECT_EQ(Text(m_draws.back()), Text(image));
    CClientDC dc(*view);
    EXPECT_EQ(GetPixel(dc.Get(), left + 100, top + 50), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5), RGB(0, 255, 0));

    // Shrunk to fit a small view, keeping the aspect.
    m_window->MoveWindow(0, 0, 100, 200);
    ASSERT_TRUE(view->GetImageRect(image));
    EXPECT_EQ(image.right - image.left, 100);
    EXPECT_EQ(image.bottom - image.top, 50);
    EXPECT_EQ(view->GetZoom(), 50);

    // An item without its image draws the background alone.
    m_window->SetCurrentIndex(0);
    EXPECT_FALSE(view->GetImageRect(image));
}

class ImageSplitterTest : public ImageWindowTest
{
protected:
    std::unique_ptr<CImageSplitter> m_splitter;

    void SetUp() override
    {
        ImageWindowTest::SetUp();
        MakeWindow();
        m_splitter = std::make_unique<CImageSplitter>(&m_controller);
        ASSERT_NE(m_splitter->CreateSplitter(&m_parent), 0);
        m_splitter->MoveWindow(0, 0, 600, 400);
    }
    void TearDown() override
    {
        m_splitter.reset();
        ImageWindowTest::TearDown();
    }
};
TEST_F(ImageSplitterTest, TheCentreIsAdoptedHiddenShownAndForgotten)
{
    EXPECT_EQ(m_splitter->ShowImageWindow(), 0) << "no centre window";
    EXPECT_EQ(m_splitter->HideImageWindow(0), 0);
    ASSERT_TRUE(m_splitter->SetCentre(m_window.get()));
    EXPECT_EQ(GetParent(*m_window), m_splitter->GetHandle());
    EXPECT_EQ(m_splitter->GetCenterWindow(), nullptr) << "remembered, not shown";
    EXPECT_EQ(m_splitter->HasVisiblePanes(), 0);
    EXPECT_EQ(m_splitter->ShowImageWindow(), 1);
    EXPECT_EQ(m_splitter->GetCenterWindow(), m_window.get());
    EXPECT_EQ(m_splitter->HideImageWindow(0), 1);
    EXPECT_FALSE(m_window->IsShown());
    EXPECT_EQ(m_splitter->GetCenterWindow(), nullptr);
    EXPECT_EQ(m_splitter->ShowImageWindow(), 1);
    EXPECT_TRUE(m_window->IsShown());
    EXPECT_EQ(m_splitter->ClearCentre(), 1);
    EXPECT_EQ(m_splitter->GetCentreWindow(), nullptr);
    EXPECT_EQ(m_splitter->ShowImageWindow(), 0);
}

TEST_F(ImageSplitterTest, TheThumbnailPaneMovesWithItsRecordAndSizesBelowOneAre200)
{
    ASSERT_EQ(m_splitter->ShowListView(), 1);
    ASSERT_NE(m_splitter->GetThumbnailView(), nullptr);
    EXPECT_EQ(m_splitter->ShowListView(), 1) << "already shown";
    m_splitter->SetListSize(120, false);
    EXPECT_EQ(m_splitter->SetListSide(CSplitter::kLeft), 1);
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kLeft), static_cast<CWindow*>(m_splitter->GetThumbnailView()));
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kBottom), nullptr);
    bool collapsed = true;
    EXPECT_EQ(m_splitter->GetListSize(collapsed), 120) << "the size went along";
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(m_splitter->SetListSide(7), 0);
    EXPECT_EQ(m_splitter->GetThumbnailSide(), CSplitter::kLeft);
    // The side it already has: the pane stays where it was put, size and all.
    HWND list = m_splitter->GetThumbnailView()->GetHandle();
    ::MoveWindow(list, 3, 3, 30, 30, FALSE);
    EXPECT_EQ(m_splitter->SetListSide(CSplitter::kLeft), 1);
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kLeft), static_cast<CWindow*>(m_splitter->GetThumbnailView()));
    EXPECT_EQ(m_splitter->GetListSize(collapsed), 120);
    RECT placed{};
    ::GetWindowRect(list, &placed);
    ::MapWindowPoints(nullptr, m_splitter->GetHandle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 3) << "no re-layout";
    EXPECT_EQ(placed.right, 33);
    // Back to the bottom with its record.
    EXPECT_EQ(m_splitter->SetListSide(CSplitter::kBottom), 1);
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kBottom), static_cast<CWindow*>(m_splitter->GetThumbnailView()));
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kLeft), nullptr);
    EXPECT_EQ(m_splitter->GetListSize(collapsed), 120);
    EXPECT_EQ(m_splitter->SetListSide(CSplitter::kLeft), 1);
    m_splitter->SetListSize(0, true);
    EXPECT_EQ(m_splitter->GetListSize(collapsed), 200);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(m_splitter->HideListView(), 1);
    EXPECT_EQ(m_splitter->HideListView(), 0);
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kLeft), nullptr);
}

TEST(ImageSplitterGrid, ThirdsOfTheClientAreaGiveTheSides)
{
    struct Case
    {
        POINT point;
        int side;
    };
    // 90 x 60: thirds of 30 and 20; a point on 2 * third is still the middle.
    const RECT client{0, 0, 90, 60};
    const Case cases[] = {
        {{45, 5}, CSplitter::kTop},
        {{5, 30}, CSplitter::kLeft},
        {{85, 30}, CSplitter::kRight},
        {{45, 55}, CSplitter::kBottom},
        {{5, 5}, 4},
        {{85, 55}, 4},
        {{45, 30}, 4},
        {{30, 5}, CSplitter::kTop},
        {{60, 5}, CSplitter::kTop},
        {{61, 5}, 4},
        {{29, 30}, CSplitter::kLeft},
        {{45, 40}, 4},
        {{45, 41}, CSplitter::kBottom},
        {{45, 19}, CSplitter::kTop},
        {{-5, 30}, CSplitter::kLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSplitterEx::HitTestSideIn(client, c.point), c.side) << c.point.x << "," << c.point.y;
}

} // namespace
