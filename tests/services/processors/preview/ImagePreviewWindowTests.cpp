// The processors' preview view on a real child window: its creation, the
// image it takes over, clicks and double clicks posted to its window and
// reported to its one observer in image pixels, the zoom cycle, and the
// checkerboard chosen by "ShowCheckBoard" in a settings store of the test's
// own when the window is created.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/preview/ImagePreview.h"
#include "services/processors/preview/ImagePreviewObserver.h"
#include "support/SettingsStore.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kPreviewId = 1108;
constexpr int kMargin = 20;

class CRecordingObserver : public CImagePreviewObserver
{
public:
    struct Click
    {
        RECT rect;
        POINT point;
    };
    int OnPreviewClick(const RECT& rect, const POINT& point) override
    {
        clicks.push_back({rect, point});
        return 0;
    }
    int OnPreviewZoom(float zoom) override
    {
        zooms.push_back(zoom);
        return 0;
    }
    std::vector<Click> clicks;
    std::vector<float> zooms;
};

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string Text(const POINT& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Delivers what was posted, as the dialog's loop would.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class ImagePreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateHidden());
        MakePreview();
    }
    void TearDown() override
    {
        ReleaseCapture();
        DrainThreadQueue();
    }

    void MakePreview()
    {
        m_preview = std::make_unique<CImagePreview>(&m_store.Settings());
        ASSERT_TRUE(m_preview->Create(m_owner, kPreviewId));
        // The owner moves it into place, as over the dialog's group box.
        MoveWindow(*m_preview, 0, 0, 200, 150, TRUE);
        m_preview->Subscribe(&m_observer);
    }
    // An image of that size handed over as a finished preview.
    void Show(int width, int height, int bits = 24)
    {
        CImage image;
        ASSERT_TRUE(image.CreateZeroed(width, height, bits));
        ASSERT_TRUE(m_preview->SetImage(&image));
        m_observer.zooms.clear();
    }
    void Post(UINT message, int x, int y) { PostMessageW(*m_preview, message, MK_LBUTTON, MAKELPARAM(x, y)); }
    RECT Client() const
    {
        RECT client{};
        GetClientRect(*m_preview, &client);
        return client;
    }

    test::CSettingsStore m_store{L"ImagePreview"};
    CTestWindow m_owner;
    CRecordingObserver m_observer;
    std::unique_ptr<CImagePreview> m_preview;
};

TEST_F(ImagePreviewTest, CreationMakesAVisibleTabStopChildWithAClientEdgeInFitMode)
{
    CImagePreview preview(&m_store.Settings());
    ASSERT_TRUE(preview.Create(m_owner, 77));
    const LONG style = GetWindowLongW(preview, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(GetWindowLongW(preview, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetDlgCtrlID(preview), 77);
    EXPECT_EQ(GetParent(preview), m_owner.GetHandle());
    EXPECT_EQ(preview.GetOwner(), m_owner.GetHandle());
    RECT window{};
    GetWindowRect(preview, &window);
    EXPECT_EQ(window.right - window.left, 0) << "the owner gives it its place";
    EXPECT_TRUE(preview.IsFitToWindow());
    EXPECT_TRUE(preview.IsDoubleClickZoom());
    EXPECT_FALSE(preview.GetImage()->IsValid());
}

TEST_F(ImagePreviewTest, SetImageTakesTheContentsOverAndLaysTheViewOut)
{
    CImage image;
    ASSERT_TRUE(image.CreateZeroed(40, 30, 24));
    ASSERT_TRUE(m_preview->SetImage(&image));
    EXPECT_FALSE(image.IsValid()) << "the dialog's own image is left empty for the next preview";
    EXPECT_EQ(m_preview->GetImage()->GetWidth(), 40);
    EXPECT_EQ(m_preview->GetImageSize().cx, 40);
    EXPECT_EQ(m_preview->GetImageSize().cy, 30);

    EXPECT_FALSE(m_preview->SetImage(nullptr));
    EXPECT_EQ(m_preview->GetImage()->GetWidth(), 40) << "a refused image keeps the shown one";
}

TEST_F(ImagePreviewTest, AClickBeforeAnyImageReportsClientCoordinatesAndTheClientRectangle)
{
    Post(WM_LBUTTONDOWN, 33, 44);
    EXPECT_TRUE(m_observer.clicks.empty()) << "nothing before the message is delivered";
    Pump();
    ASSERT_EQ(m_observer.clicks.size(), 1u);
    EXPECT_EQ(Text(m_observer.clicks[0].rect), Text(Client()));
    EXPECT_EQ(Text(m_observer.clicks[0].point), "33,44");
}

TEST_F(ImagePreviewTest, AClickOnAFittedImageReportsTheImagePixelAndItsBounds)
{
    Show(40, 30);
    const RECT client = Client();
    // Small enough to stay at 100 %, centred.
    const int left = (client.right - 40) / 2;
    const int top = (client.bottom - 30) / 2;
    Post(WM_LBUTTONDOWN, left + 10, top + 5);
    Pump();
    ASSERT_EQ(m_observer.clicks.size(), 1u);
    EXPECT_EQ(Text(m_observer.clicks[0].rect), "0,0,40,30");
    EXPECT_EQ(Text(m_observer.clicks[0].point), "10,5");
    EXPECT_EQ(m_preview->GetMouseMode(), CImageScrollView::kDragMode) << "the hand drag follows";
    Post(WM_LBUTTONUP, left + 10, top + 5);
    Pump();
    EXPECT_EQ(m_preview->GetMouseMode(), 0);
}

TEST_F(ImagePreviewTest, AClickOnAZoomedScrolledImageTakesOutScrollingAndZoom)
{
    Show(400, 300);
    m_preview->Zoom(2.0);
    m_preview->ScrollToDevicePosition(POINT{100, 80});
    Post(WM_LBUTTONDOWN, 31, 17);
    Pump();
    ASSERT_EQ(m_observer.clicks.size(), 1u);
    EXPECT_EQ(Text(m_observer.clicks[0].rect), "0,0,400,300") << "in image pixels, not zoomed";
    // (31 + 100 - margin) / 2 and (17 + 80 - margin) / 2, rounded.
    const POINT expected{(31 + 100 - kMargin + 1) / 2, (17 + 80 - kMargin + 1) / 2};
    EXPECT_EQ(Text(m_observer.clicks[0].point), Text(expected));
    Post(WM_LBUTTONUP, 31, 17);
    Pump();
}

TEST_F(ImagePreviewTest, ThreeDoubleClicksFromFitGiveHalfThenFullThenFitAgain)
{
    Show(400, 300);
    ASSERT_TRUE(m_preview->IsFitToWindow());
    const double fitted = m_preview->GetZoom();
    ASSERT_LT(fitted, 0.5) << "a fitted zoom of its own, so each step is seen";
    std::vector<double> zooms;
    std::vector<bool> fit;
    for (int click = 0; click < 3; ++click) {
        Post(WM_LBUTTONDBLCLK, 50, 50);
        Pump();
        zooms.push_back(m_preview->GetZoom());
        fit.push_back(m_preview->IsFitToWindow());
    }
    EXPECT_EQ(zooms, (std::vector<double>{0.5, 1.0, fitted}));
    EXPECT_EQ(fit, (std::vector<bool>{false, false, true}));
    // Fitting may pass through a zoom or two while the scroll bars come and
    // go; the observer hears the steps and, last, where it settled.
    ASSERT_GE(m_observer.zooms.size(), 3u);
    EXPECT_EQ(m_observer.zooms[0], 0.5f);
    EXPECT_EQ(m_observer.zooms[1], 1.0f);
    EXPECT_EQ(m_observer.zooms.back(), static_cast<float>(fitted));
}

TEST_F(ImagePreviewTest, ADoubleClickAtAnyOtherZoomFits)
{
    Show(400, 300);
    for (double zoom : {2.0, 0.75, 0.25}) {
        m_preview->Zoom(zoom);
        Post(WM_LBUTTONDBLCLK, 50, 50);
        Pump();
        EXPECT_TRUE(m_preview->IsFitToWindow()) << zoom;
    }
}

TEST_F(ImagePreviewTest, WithoutDoubleClickZoomADoubleClickLeavesTheZoom)
{
    Show(400, 300);
    m_preview->SetDoubleClickZoom(false);
    const double fitted = m_preview->GetZoom();
    Post(WM_LBUTTONDBLCLK, 50, 50);
    Pump();
    EXPECT_TRUE(m_preview->IsFitToWindow());
    EXPECT_EQ(m_preview->GetZoom(), fitted);
    EXPECT_TRUE(m_observer.zooms.empty());
}

TEST_F(ImagePreviewTest, OneObserverANewOneReplacesTheOldAndAnUnsubscribedOneHearsNothing)
{
    CRecordingObserver second;
    EXPECT_TRUE(m_preview->Subscribe(&second));
    EXPECT_FALSE(m_preview->Unsubscribe(&m_observer)) << "no longer registered";
    Post(WM_LBUTTONDOWN, 5, 5);
    Pump();
    EXPECT_TRUE(m_observer.clicks.empty());
    EXPECT_EQ(second.clicks.size(), 1u);

    EXPECT_TRUE(m_preview->Unsubscribe(&second));
    Post(WM_LBUTTONDOWN, 5, 5);
    Pump();
    EXPECT_EQ(second.clicks.size(), 1u);
    EXPECT_EQ(m_preview->GetMouseMode(), CImageScrollView::kDragMode)
        << "a view without observer still drags";
}

// The colours painted over the image's place, for a transparent image.
std::set<uint32_t> PaintedColours(CImagePreview& preview)
{
    CImage image;
    EXPECT_TRUE(image.CreateZeroed(32, 32, 32));
    EXPECT_TRUE(preview.SetImage(&image));
    const RECT client{0, 0, 200, 150};
    test::Canvas canvas(client.right, client.bottom, 32, 0x123456);
    const int saved = SaveDC(canvas.Dc());
    preview.PrepareDC(canvas.Dc());
    preview.OnDraw(canvas.Dc());
    RestoreDC(canvas.Dc(), saved);
    const CRect place = preview.GetImageRect();
    std::set<uint32_t> colours;
    for (int y = place.top; y < place.top + 32; ++y) {
        for (int x = place.left; x < place.left + 32; ++x)
            colours.insert(canvas.At(x, y));
    }
    return colours;
}

TEST_F(ImagePreviewTest, TheCheckerboardFollowsTheSettingReadWhenTheWindowIsCreated)
{
    EXPECT_FALSE(m_preview->IsCheckerBoard()) << "absent: off";
    EXPECT_EQ(PaintedColours(*m_preview), (std::set<uint32_t>{0xFFFFFF})) << "transparent shows white";

    ASSERT_TRUE(m_store.SetInt(L"ShowCheckBoard", 1));
    EXPECT_FALSE(m_preview->IsCheckerBoard()) << "an existing window keeps what it read";
    m_preview.reset();
    MakePreview();
    EXPECT_TRUE(m_preview->IsCheckerBoard());
    const std::set<uint32_t> colours = PaintedColours(*m_preview);
    ASSERT_EQ(colours.size(), 2u) << "two kinds of squares";
    for (uint32_t colour : colours) {
        const uint32_t red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
        EXPECT_TRUE(red == green && green == blue) << std::hex << colour << " is a grey";
        EXPECT_GE(red, 0x80u) << std::hex << colour << " lightened toward white";
    }

    ASSERT_TRUE(m_store.SetInt(L"ShowCheckBoard", 0));
    m_preview.reset();
    MakePreview();
    EXPECT_FALSE(m_preview->IsCheckerBoard());
}

TEST_F(ImagePreviewTest, ThePreviewGoesWithItsOwnerWindow)
{
    Show(40, 30);
    m_owner.DestroyWindow();
    EXPECT_EQ(m_preview->GetHandle(), nullptr) << "unbound when the dialog destroyed its children";
    m_preview.reset();
}

} // namespace
