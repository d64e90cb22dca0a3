// The image window in real windows over a controller the test fills: its
// title strip and the press that turns into a drag past 4 pixels, the caption
// and title texts, its shown flag, the current item and its observers, and
// the view drawing the current image fitted and centred; the image splitter's
// centre and thumbnail pane operations.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"
#include "mainwindow/splitter/ImageSplitter.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::CQuietController;

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class CRecordingObserver : public IThumbnailCurrentItemObserver
{
public:
    std::vector<std::pair<int, bool>> changes;
    void OnImageWindowCurrentChanged(int index, bool quiet) override { changes.emplace_back(index, quiet); }
};

class ImageWindowTest : public ::testing::Test
{
protected:
    std::vector<RECT> m_draws;
    CImageData m_picture;
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    std::unique_ptr<CImageWindow> m_window;
    std::vector<POINT> m_drags;

    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr));
        m_window = std::make_unique<CImageWindow>(&m_controller);
        ASSERT_TRUE(m_window->Create(&m_parent));
        m_window->MoveWindow(0, 0, 600, 400);
        m_window->SetDragHandler([this](POINT screen) { m_drags.push_back(screen); });
    }
    void TearDown() override { m_window.reset(); }

    // Items 0 (no image) and 1 (a 200 x 100 picture, loaded).
    void AddItems()
    {
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = L"first.jpg";
        m_controller.AddItem(test::MakeItem(spec));
        spec.name = L"second.jpg";
        CImageItem* second = test::MakeItem(spec);
        m_picture.SetImage(new test::CPaintingImage(200, 100, RGB(0, 0, 255), &m_draws));
        second->SetImageData(&m_picture);
        second->SetImageState(kLoadStateLoaded);
        m_controller.AddItem(second);
    }
    void Send(UINT message, WPARAM keys, int x, int y)
    {
        SendMessageW(*m_window, message, keys, MAKELPARAM(x, y));
    }
};

TEST_F(ImageWindowTest, APressOnTheTitleStripBecomesADragOnlyPastFourPixels)
{
    struct Case
    {
        int dx, dy;
        bool drag;
    };
    const Case cases[] = {
        {4, 4, false}, {-4, -4, false}, {5, 0, true},  {0, 5, true},
        {-5, 0, true}, {0, -5, true},   {3, -5, true},
    };
    const int title = m_window->GetTitleHeight();
    ASSERT_GT(title, 8);
    const POINT press{100, title / 2};
    for (const Case& c : cases) {
        m_drags.clear();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, press.x, press.y);
        EXPECT_EQ(GetCapture(), m_window->GetHandle());
        Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + c.dx, press.y + c.dy);
        ASSERT_EQ(m_drags.size(), c.drag ? 1u : 0u) << c.dx << "," << c.dy;
        if (c.drag) {
            POINT screen{press.x + c.dx, press.y + c.dy};
            ClientToScreen(*m_window, &screen);
            EXPECT_EQ(m_drags[0].x, screen.x);
            EXPECT_EQ(m_drags[0].y, screen.y);
            EXPECT_NE(GetCapture(), m_window->GetHandle()) << "the drag's runner takes the mouse";
            // Further moves belong to the drag, not to a new press.
            Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + 40, press.y + 40);
            EXPECT_EQ(m_drags.size(), 1u);
        }
        Send(WM_LBUTTONUP, 0, press.x, press.y);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // Below the title strip a press starts nothing.
    m_drags.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, title + 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 140, title + 60);
    EXPECT_TRUE(m_drags.empty());
    // A press whose capture is lost is over.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press.x, press.y);
    ReleaseCapture();
    Send(WM_MOUSEMOVE, MK_LBUTTON, press.x + 20, press.y);
    EXPECT_TRUE(m_drags.empty());
}

TEST_F(ImageWindowTest, TheCaptionAndTheTitleStripTexts)
{
    struct Caption
    {
        const wchar_t* imageTitle;
        const wchar_t* frameTitle;
        const wchar_t* caption;
    };
    const Caption captions[] = {
        {L"a.jpg", L"Pixavon", L"a.jpg - Pixavon"},
        {L"", L"Pixavon", L"Pixavon"},
        {L"a.jpg", L"", L"a.jpg"},
        {L"a.jpg", nullptr, L"a.jpg"},
        {nullptr, nullptr, L""},
    };
    for (const Caption& c : captions) {
        m_window->SetTitle(c.imageTitle, nullptr);
        CString caption;
        m_window->ComposeCaption(c.frameTitle, caption);
        EXPECT_STREQ(caption.GetText(), c.caption);
    }

    m_window->SetTitle(L"a.jpg", nullptr);
    m_window->SetNote(L"2 of 5");
    m_window->SetZoomText(L"50%");
    struct Format
    {
        int format;
        const wchar_t* text;
    };
    const Format formats[] = {
        {0, L"a.jpg"}, {1, L"a.jpg  2 of 5"}, {2, L"a.jpg  (50%)"}, {3, L"a.jpg  2 of 5  (50%)"},
        {7, L"a.jpg"},
    };
    for (const Format& f : formats) {
        m_window->SetTitleFormat(f.format);
        CString text;
        m_window->GetTitleText(text);
        EXPECT_STREQ(text.GetText(), f.text) << f.format;
    }
}

TEST_F(ImageWindowTest, ShowAndHideAnswerZeroWhenAlreadyInThatState)
{
    EXPECT_TRUE(m_window->IsShown());
    EXPECT_EQ(m_window->ShowWindow(), 0);
    EXPECT_EQ(m_window->HideWindow(), 1);
    EXPECT_FALSE(IsWindowVisible(*m_window));
    EXPECT_EQ(m_window->HideWindow(), 0);
    EXPECT_EQ(m_window->ShowWindow(), 1);
    EXPECT_TRUE(IsWindowVisible(*m_window));
}

TEST_F(ImageWindowTest, TheCurrentItemAndItsObservers)
{
    AddItems();
    CRecordingObserver first, second;
    EXPECT_TRUE(m_window->SubscribeCurrentItem(&first));
    EXPECT_FALSE(m_window->SubscribeCurrentItem(&first)) << "once";
    EXPECT_TRUE(m_window->SubscribeCurrentItem(&second));
    EXPECT_EQ(m_window->GetCurrentIndex(), -1);
    EXPECT_EQ(m_window->GetCurrentItem(), nullptr);

    m_window->SetCurrentIndex(1);
    m_window->SetCurrentIndex(1); // no change, no news
    m_window->SetCurrentIndex(0, true);
    EXPECT_TRUE(m_window->UnsubscribeCurrentItem(&second));
    EXPECT_FALSE(m_window->UnsubscribeCurrentItem(&second));
    m_window->SetCurrentIndex(-7);
    const std::vector<std::pair<int, bool>> expected{{1, false}, {0, true}, {-1, false}};
    EXPECT_EQ(first.changes, expected);
    EXPECT_EQ(second.changes.size(), 2u);

    m_window->SetCurrentIndex(1);
    CString name;
    ASSERT_TRUE(m_window->GetCurrentName(name));
    EXPECT_STREQ(name.GetText(), L"second.jpg");
    int width = 0, height = 0;
    ASSERT_TRUE(m_window->GetCurrentImageSize(width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    // After a sort the item is found by its source.
    IImageSource* source = m_controller.GetItem(0)->GetSource();
    EXPECT_TRUE(m_window->ShowItem(source));
    EXPECT_EQ(m_window->GetCurrentIndex(), 0);
    EXPECT_FALSE(m_window->GetCurrentImageSize(width, height)) << "no image loaded";
    EXPECT_FALSE(m_window->ShowItem(nullptr));
    m_window->UnsubscribeCurrentItem(&first);
}

TEST_F(ImageWindowTest, TheViewDrawsTheCurrentImageFittedAndCentredOnTheBackground)
{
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
    EXPECT_EQ(m_splitter->ShowCentre(), 0) << "no centre window";
    EXPECT_EQ(m_splitter->HideCentre(0), 0);
    ASSERT_TRUE(m_splitter->AdoptCentre(m_window.get()));
    EXPECT_EQ(GetParent(*m_window), m_splitter->GetHandle());
    EXPECT_EQ(m_splitter->GetCenterWindow(), nullptr) << "remembered, not shown";
    EXPECT_EQ(m_splitter->HasVisiblePanes(), 0);
    EXPECT_EQ(m_splitter->ShowCentre(), 1);
    EXPECT_EQ(m_splitter->GetCenterWindow(), m_window.get());
    EXPECT_EQ(m_splitter->HideCentre(0), 1);
    EXPECT_FALSE(m_window->IsShown());
    EXPECT_EQ(m_splitter->GetCenterWindow(), nullptr);
    EXPECT_EQ(m_splitter->ShowCentre(), 1);
    EXPECT_TRUE(m_window->IsShown());
    EXPECT_EQ(m_splitter->ForgetCentre(), 1);
    EXPECT_EQ(m_splitter->GetCentreWindow(), nullptr);
    EXPECT_EQ(m_splitter->ShowCentre(), 0);
}

TEST_F(ImageSplitterTest, TheThumbnailPaneMovesWithItsRecordAndSizesBelowOneAre200)
{
    ASSERT_EQ(m_splitter->ShowThumbnailView(), 1);
    ASSERT_NE(m_splitter->GetThumbnailView(), nullptr);
    EXPECT_EQ(m_splitter->ShowThumbnailView(), 1) << "already shown";
    m_splitter->SetThumbnailPaneSize(120, false);
    EXPECT_EQ(m_splitter->SetThumbnailSide(CSplitter::kLeft), 1);
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kLeft), static_cast<CWindow*>(m_splitter->GetThumbnailView()));
    EXPECT_EQ(m_splitter->GetPane(CSplitter::kBottom), nullptr);
    bool collapsed = true;
    EXPECT_EQ(m_splitter->GetThumbnailPaneSize(collapsed), 120) << "the size went along";
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(m_splitter->SetThumbnailSide(7), 0);
    EXPECT_EQ(m_splitter->GetThumbnailSide(), CSplitter::kLeft);
    m_splitter->SetThumbnailPaneSize(0, true);
    EXPECT_EQ(m_splitter->GetThumbnailPaneSize(collapsed), 200);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(m_splitter->HideThumbnailView(), 1);
    EXPECT_EQ(m_splitter->HideThumbnailView(), 0);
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
