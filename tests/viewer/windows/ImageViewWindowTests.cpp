// The image view in a real window at a fixed size: over the real controller
// and Basic service with PNG photos the test writes, the captured client
// area equals the image library's own nearest-neighbour drawing of the same
// photo into the expected rectangle, for each fit mode and zoom; over fake
// items, the geometry of the three layouts, scrolling, zoom steps, hit tests,
// placeholders and the bad inputs (no site, missing items, zero sizes, zooms
// past the limit).
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "image/codecs/ImagePNG.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "support/FakeImageItems.h"
#include "support/QuietController.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewLocks.h"
#include "window/drawing/Layout.h"
#include "window/zoom/ZoomSteps.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::PumpWhileNot;

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
constexpr COLORREF kBackground = RGB(0x20, 0x40, 0x60);

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The host as the view sees it: it keeps the current index and records what
// the view tells it.
class CTestSite final : public IImageViewSite
{
public:
    explicit CTestSite(CImageController* controller) : m_controller(controller) {}

    int active = 1;
    int current = -1;
    std::vector<int> changes;
    float lastScale = -1.0f;
    int imageInfoUpdates = 0;
    std::vector<int> opens;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (iid != IID_IKnown && iid != IID_IImageViewSite)
            return 0;
        *object = static_cast<IImageViewSite*>(this);
        return 1;
    }
    void Release() override {}
    HWND GetOwnerWindow() override { return nullptr; }
    int IsActive() override { return active; }
    int GetCurrentIndex() override { return current; }
    int GetImageCount() override { return m_controller->GetItemCount(); }
    void SetCurrentIndex(int index, int, int) override
    {
        if (index == current)
            return;
        current = index;
        changes.push_back(index);
    }
    void OnZoomChanged(float scale) override { lastScale = scale; }
    void UpdateImageInfo() override { ++imageInfoUpdates; }
    void OnUserActivity(UINT, WPARAM) override {}
    void OpenCurrentItem(int via) override { opens.push_back(via); }
    void OpenDroppedFiles(HDROP) override {}

private:
    CImageController* m_controller;
};

// A 32-bit top-down bitmap selected into a memory DC, with its pixels.
class CCapture
{
public:
    CCapture(int width, int height) : m_width(width), m_height(height), m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const uint32_t*>(bits);
        m_selected = ::SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~CCapture() { ::SelectObject(m_dc.Get(), m_selected); }

    HDC Dc() const { return m_dc.Get(); }
    uint32_t At(int x, int y) const
    {
        ::GdiFlush();
        return m_bits[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
    }
    // The first pixel that differs, as "x,y: mine vs other"; empty when equal.
    std::string FirstDifference(const CCapture& other) const
    {
        ::GdiFlush();
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != other.At(x, y)) {
                    char text[96];
                    snprintf(text, sizeof(text), "%d,%d: %06x vs %06x", x, y, At(x, y), other.At(x, y));
                    return text;
                }
        return "";
    }
    // How many pixels are not the colour.
    int CountOther(COLORREF color, const RECT& area) const
    {
        const uint32_t value = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != value)
                    ++count;
        return count;
    }

private:
    int m_width;
    int m_height;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    const uint32_t* m_bits = nullptr;
    HGDIOBJ m_selected = nullptr;
};

// width x height, 24 bits, every pixel its own colour so that a pixel taken
// from the wrong place shows.
void FillPattern(CImage& image, int width, int height, int seed)
{
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y,
                                static_cast<uint32_t>(((x * 7 + seed) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 |
                                                      ((x ^ y) & 0xFF)),
                                false);
}

void CaptureClient(HWND window, CCapture& capture)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(window);
    ::BitBlt(capture.Dc(), 0, 0, kViewWidth, kViewHeight, dc.Get(), 0, 0, SRCCOPY);
}

// The expected picture: the background, then the photo drawn by the image
// library itself into the rectangle, nearest neighbour.
void DrawExpected(CCapture& capture, const CImage& photo, const RECT& rect, const RECT* source,
                  COLORREF color = kBackground)
{
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    const RECT whole{0, 0, kViewWidth, kViewHeight};
    ::FillRect(capture.Dc(), &whole, brush.Get());
    const uint32_t background =
        0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    ASSERT_TRUE(photo.DrawInRect(capture.Dc(), rect, source, &background, 0, CImage::kDrawNearest));
}

// --- over the real controller ---

class ImageViewPhotoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world.Attach(m_controller);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        const struct
        {
            const wchar_t* name;
            int width, height;
        } photos[] = {{L"a_wide.png", 800, 600}, {L"b_small.png", 200, 100}, {L"c_tiny.png", 100, 50}};
        int seed = 0;
        for (const auto& photo : photos) {
            m_photos.emplace_back(std::make_unique<CImagePNG>());
            FillPattern(*m_photos.back(), photo.width, photo.height, seed += 40);
            CMemoryStream stream;
            ASSERT_EQ(m_photos.back()->Encode(&stream), 0);
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / photo.name, test::StreamBytes(stream)));
        }
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                                    nullptr, nullptr));
        m_view = std::make_unique<CImageView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kViewWidth, kViewHeight}), 1);
        m_view->SetBorderless(true);
        m_view->SetBackgroundColor(kBackground);
        m_view->GetContext().SetScaleAlgorithm(CImage::kDrawNearest);

        CString folder = m_folder.Path();
        folder.Delete(folder.GetLength() - 1, 1);
        ASSERT_EQ(m_controller.Open(COpenRequest(folder), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > 0; }));
        ASSERT_EQ(m_controller.GetItemCount(), 3);
    }
    void TearDown() override
    {
        m_view.reset();
        m_controller.Unsubscribe(&m_log);
        m_controller.Uninitialize();
    }

    // The item of the photo with that index in m_photos (the folder need
    // not list them in the order they were written).
    int ItemOf(int photo)
    {
        static const wchar_t* const names[] = {L"a_wide.png", L"b_small.png", L"c_tiny.png"};
        for (int i = 0; i < m_controller.GetItemCount(); ++i) {
            const wchar_t* name = GetItemDisplayName(m_controller.GetItem(i)->GetSource());
            if (name != nullptr && wcscmp(name, names[photo]) == 0)
                return i;
        }
        ADD_FAILURE() << "no item for photo " << photo;
        return 0;
    }

    // Shows the photo's item and waits for its image. The list's arrival
    // may have decoded it already, and then no load is reported after the
    // jump.
    void ShowAndLoad(int photo)
    {
        const int index = ItemOf(photo);
        if (m_controller.GetItem(index)->GetImageState() == kLoadStateLoaded)
            ++m_site.imageInfoUpdates;
        m_view->ShowIndex(index, false);
        ASSERT_TRUE(PumpWhileNot([&] {
            CImageItem* item = m_controller.GetItem(index);
            return item != nullptr && item->GetImageState() == kLoadStateLoaded && !m_controller.IsLoading();
        }));
        ASSERT_TRUE(PumpWhileNot([&] { return m_site.imageInfoUpdates > 0; }));
    }

    test::CControllerWorld m_world;
    test::CControllerLog m_log;
    CImageController m_controller;
    test::CTempFolder m_folder;
    std::vector<std::unique_ptr<CImagePNG>> m_photos;
    CTestWindow m_parent;
    CTestSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

TEST_F(ImageViewPhotoTest, ThePaintedPixelsAreThePhotoDrawnIntoTheExpectedRectangle)
{
    struct Case
    {
        const char* name;
        int index;
        int zoomMode;
        float scale;
        int fitMode;
        RECT rect;
        bool fillView;
    };
    const Case cases[] = {
        {"a large photo shrinks to the window", 0, 0, 1.0f, FitPicture, {0, 0, 400, 300}, false},
        {"a small photo stays at its size, centred", 1, 0, 1.0f, FitPicture, {100, 100, 300, 200}, false},
        {"FitView enlarges a tiny photo", 2, 0, 1.0f, FitView, {0, 50, 400, 250}, false},
        {"zoom 200 % centres the doubled photo", 1, 1, 2.0f, FitPicture, {0, 50, 400, 250}, false},
        {"FillView covers the window with the photo's middle", 1, 0, 1.0f, FillView, {0, 0, 400, 300}, true},
        {"100 % of a large photo starts at its top left", 0, 1, 1.0f, FitPicture, {0, 0, 800, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAndLoad(c.index);
        m_view->SetZoom(c.zoomMode, c.scale, c.fitMode);
        RECT shown{};
        ASSERT_TRUE(m_view->GetImageRect(shown));
        EXPECT_EQ(Text(shown), Text(c.rect));
        CCapture actual(kViewWidth, kViewHeight);
        CaptureClient(m_view->GetHandle(), actual);
        CCapture expected(kViewWidth, kViewHeight);
        const CImage& photo = *m_photos[static_cast<size_t>(c.index)];
        RECT source{};
        if (c.fillView)
            source = FillViewSourceRect(SIZE{photo.GetWidth(), photo.GetHeight()}, SIZE{400, 300});
        DrawExpected(expected, photo, c.rect, c.fillView ? &source : nullptr);
        EXPECT_EQ(actual.FirstDifference(expected), "");
        EXPECT_EQ(m_site.current, ItemOf(c.index));
    }
}

TEST_F(ImageViewPhotoTest, ADragPansThePhotoAtOneHundredPercentAndTheWheelZoomsByTableSteps)
{
    ShowAndLoad(0);
    ASSERT_EQ(m_view->SetZoom(1, 1.0f, FitPicture), 1);
    HWND view = m_view->GetHandle();
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 150));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    RECT shown{};
    ASSERT_TRUE(m_view->GetImageRect(shown));
    EXPECT_EQ(Text(shown), Text(RECT{-100, -50, 700, 550}));
    CCapture actual(kViewWidth, kViewHeight);
    CaptureClient(view, actual);
    CCapture expected(kViewWidth, kViewHeight);
    DrawExpected(expected, *m_photos[0], shown, nullptr);
    EXPECT_EQ(actual.FirstDifference(expected), "");

    // Ctrl and the wheel: one table step in, then two out, from 100 %.
    double factor = 1.0;
    for (const short delta : {120, -120, -120}) {
        StepZoomFactor(delta > 0, factor, ZoomStepGrid);
        SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(delta)),
                     MAKELPARAM(200, 150));
        EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), static_cast<float>(factor));
        EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1);
    }
    EXPECT_LT(factor, 1.0);
    EXPECT_EQ(m_view->GetZoom(), static_cast<int>(factor * 100.0 + 0.5));
}

// A repaint copies the picture kept from the last paint instead of scaling
// the photo again, yet never shows a stale one: after another photo and
// back, an edit in place (same image, same size), a turn, a zoom and a new
// background, the window shows the image library's own drawing of the
// photo as it is now.
TEST_F(ImageViewPhotoTest, TheKeptPictureFollowsEditsZoomAndBackground)
{
    ShowAndLoad(0);
    m_view->SetZoom(0, 1.0f, FitPicture);
    const int index = ItemOf(0);
    CImage photo(*m_photos[0], true, true);
    COLORREF background = kBackground;
    auto expectShown = [&](const CImage& picture, const char* what) {
        SCOPED_TRACE(what);
        RECT shown{};
        ASSERT_TRUE(m_view->GetImageRect(shown));
        CCapture actual(kViewWidth, kViewHeight);
        CaptureClient(m_view->GetHandle(), actual);
        CCapture expected(kViewWidth, kViewHeight);
        DrawExpected(expected, picture, shown, nullptr, background);
        EXPECT_EQ(actual.FirstDifference(expected), "");
    };
    // The photo changed in place under the view, as an edit changes it.
    auto edit = [&](auto change) {
        {
            CDataLockScope lock(&m_controller);
            IImage* image = m_controller.GetImage(index);
            ASSERT_NE(image, nullptr);
            ASSERT_EQ(change(image), 1);
        }
        m_controller.NotifyImageModified(index);
    };

    CImageViewPictureCache& cache = m_view->GetPictureCache();
    expectShown(photo, "first paint");
    const int renders = cache.GetRenderCount();
    const int hits = cache.GetHitCount();
    expectShown(photo, "repaint");
    EXPECT_EQ(cache.GetRenderCount(), renders);
    EXPECT_GT(cache.GetHitCount(), hits);

    ShowAndLoad(1);
    expectShown(*m_photos[1], "another photo");
    ShowAndLoad(0);
    expectShown(photo, "the first photo again");

    edit([](IImage* image) { return image->Flip(1); });
    ASSERT_TRUE(photo.Mirror());
    expectShown(photo, "mirrored in place");

    edit([](IImage* image) { return image->Rotate(90); });
    CImage turned;
    ASSERT_TRUE(photo.RotateRight(&turned));
    expectShown(turned, "turned");

    m_view->SetZoom(1, 0.25f, FitPicture);
    expectShown(turned, "a quarter");

    background = RGB(0xF0, 0x10, 0x80);
    m_view->SetBackgroundColor(background);
    expectShown(turned, "a new background");
}

// --- over fake items: geometry ---

class ImageViewGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                                    nullptr, nullptr));
        m_view = std::make_unique<CImageView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kViewWidth, kViewHeight}), 1);
        m_view->SetBorderless(true);
        m_view->SetBackgroundColor(kBackground);
    }
    void TearDown() override { m_view.reset(); }

    // An item whose source reports width x height; with an image when
    // loaded (painted in colour), else in the given load state.
    CImageItem* Add(int width, int height, bool loaded, COLORREF color = RGB(255, 0, 0),
                    int state = kLoadStateNone, const wchar_t* name = L"photo.jpg")
    {
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = name;
        spec.width = width;
        spec.height = height;
        CImageItem* item = test::MakeItem(spec);
        if (loaded) {
            m_data.push_back(std::make_unique<CImageData>());
            m_data.back()->SetImage(new test::CPaintingImage(width, height, color, &m_draws));
            item->SetImageData(m_data.back().get());
            item->SetImageState(kLoadStateLoaded);
        } else {
            item->SetImageState(state);
        }
        m_controller.AddItem(item);
        return item;
    }
    void Load(int index, int width, int height, COLORREF color = RGB(0, 255, 0))
    {
        CImageItem* item = m_controller.GetItem(index);
        m_data.push_back(std::make_unique<CImageData>());
        m_data.back()->SetImage(new test::CPaintingImage(width, height, color, &m_draws));
        item->SetImageData(m_data.back().get());
        item->SetImageState(kLoadStateLoaded);
        m_view->OnImageLoaded(index);
    }
    void Continuous(int scrollMode, int fitMode)
    {
        m_view->GetContext().SetViewMode(1);
        m_view->GetContext().SetScrollMode(scrollMode);
        m_view->SetZoom(0, 1.0f, fitMode);
        m_view->OnSorted();
    }

    std::vector<RECT> m_draws;
    std::vector<std::unique_ptr<CImageData>> m_data;
    test::CFakeSourceManager m_manager;
    test::CQuietController m_controller;
    CTestWindow m_parent;
    CTestSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

TEST_F(ImageViewGeometryTest, CreateFailsWithoutASiteAndEverythingIsANoOpWithoutOne)
{
    CImageView lonely(&m_controller);
    EXPECT_EQ(lonely.Create(nullptr, m_parent, 8, RECT{0, 0, 50, 50}), 0);
    EXPECT_EQ(lonely.GetHandle(), nullptr);
    Add(100, 100, true);
    lonely.ShowIndex(0, false);
    EXPECT_EQ(lonely.GetIndex(), -1);
    RECT rect{};
    EXPECT_FALSE(lonely.GetImageRect(rect));
    EXPECT_EQ(lonely.ItemAt(POINT{1, 1}), -1);
    void* known = nullptr;
    EXPECT_EQ(lonely.QueryInterface(IID_IImageView, &known), 1);
    EXPECT_EQ(known, static_cast<IImageView*>(&lonely));
    EXPECT_EQ(lonely.QueryInterface(IID_IImageViewSite, &known), 0);
}

TEST_F(ImageViewGeometryTest, MissingItemsAndZeroSizesDrawNothingAndNeverFail)
{
    Add(0, 0, false);
    m_view->ShowIndex(5, false);
    EXPECT_EQ(m_site.current, -1) << "an index past the list is no item";
    m_view->ShowIndex(0, false);
    RECT rect{};
    EXPECT_FALSE(m_view->GetImageRect(rect)) << "no size known";
    EXPECT_EQ(m_view->ItemAt(POINT{200, 150}), -1);
    m_view->MoveWindow(0, 0, 0, 0);
    m_view->Relayout();
    CCapture capture(kViewWidth, kViewHeight);
    m_view->Draw(capture.Dc());
    m_view->MoveWindow(0, 0, kViewWidth, kViewHeight);
    // Every layout over the same unknown item.
    for (const int fit : {FitPicture, FitWidth, FitHeight, LimitWidth}) {
        Continuous(fit == FitHeight ? 0 : 1, fit);
        m_view->Draw(capture.Dc());
        EXPECT_FALSE(m_view->GetImageRect(rect));
    }
}

TEST_F(ImageViewGeometryTest, ZoomsPastTheLimitAreRefusedAndChangeNothing)
{
    Add(200, 100, true);
    m_view->ShowIndex(0, false);
    ASSERT_EQ(m_view->SetZoom(1, 2.0f, FitPicture), 1);
    struct Case
    {
        int zoomMode;
        float scale;
        int fitMode;
    };
    const Case cases[] = {{1, 200.0f, FitPicture}, {0, 150.0f, LimitWidth}, {0, 101.0f, LimitHeight}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_view->SetZoom(c.zoomMode, c.scale, c.fitMode), 0);
        EXPECT_EQ(m_view->SetZoomAll(c.zoomMode, c.scale, c.fitMode), 0);
        EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1);
        EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), 2.0f);
        EXPECT_NE(m_view->GetScaleAll(), c.scale);
    }
    EXPECT_EQ(m_view->SetZoom(1, 2.0f, FitPicture), 0) << "the same state again";
    EXPECT_EQ(m_view->SetZoom(1, 100.0f, FitPicture), 1) << "exactly the limit";
    // Stepping in at the limit stays there.
    m_view->StepZoom(true, false, 0);
    EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), 100.0f);
}

TEST_F(ImageViewGeometryTest, TheSingleLayoutCentresSmallImagesAndShowsBarsOnlyWithAnEdge)
{
    Add(800, 600, true);
    Add(200, 100, true);
    m_view->ShowIndex(1, false);
    RECT rect{};
    ASSERT_TRUE(m_view->GetImageRect(rect));
    EXPECT_EQ(Text(rect), Text(RECT{100, 100, 300, 200}));
    EXPECT_FLOAT_EQ(m_view->GetDisplayedScale(), 1.0f);

    m_view->ShowIndex(0, false);
    ASSERT_TRUE(m_view->GetImageRect(rect));
    EXPECT_EQ(Text(rect), Text(RECT{0, 0, 400, 300}));
    EXPECT_EQ(m_view->GetZoom(), 50);
    EXPECT_FALSE(m_view->IsHorzBarShown());

    // Borderless never shows bars; with the edge a zoomed image gets both.
    m_view->SetZoom(1, 1.0f, FitPicture);
    EXPECT_FALSE(m_view->IsHorzBarShown());
    EXPECT_FALSE(m_view->IsVertBarShown());
    m_view->SetBorderless(false);
    EXPECT_TRUE(m_view->IsHorzBarShown());
    EXPECT_TRUE(m_view->IsVertBarShown());
    EXPECT_TRUE(GetWindowLongW(m_view->GetHandle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLongW(m_view->GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT client{};
    GetClientRect(m_view->GetHandle(), &client);
    EXPECT_EQ(m_view->GetPage().cx, client.right);
    // A scroll is held within the content less the page.
    m_view->ScrollTo(100000, 100000);
    EXPECT_EQ(m_view->GetScroll().x, 800 - client.right);
    EXPECT_EQ(m_view->GetScroll().y, 600 - client.bottom);
    EXPECT_EQ(GetScrollPos(m_view->GetHandle(), SB_VERT), 600 - client.bottom);
}

TEST_F(ImageViewGeometryTest, FitWidthLeavesRoomForTheVerticalBarWhenTheImageIsStillTaller)
{
    Add(1000, 2000, true);
    m_view->SetBorderless(false);
    m_view->ShowIndex(0, false);
    m_view->SetZoom(0, 1.0f, FitWidth);
    RECT client{};
    GetClientRect(m_view->GetHandle(), &client);
    EXPECT_TRUE(m_view->IsVertBarShown());
    EXPECT_FALSE(m_view->IsHorzBarShown());
    const int width = client.right;
    EXPECT_EQ(m_view->GetContentSize().cx, width);
    EXPECT_EQ(m_view->GetContentSize().cy, width * 2);
}

TEST_F(ImageViewGeometryTest, TheCellLayoutShowsTheFirstAndNextCellAndFollowsThePosition)
{
    for (int i = 0; i < 4; ++i)
        Add(200, 100, true, RGB(0, 0, 50 * (i + 1)));
    m_view->ShowIndex(0, false);
    Continuous(1, FitPicture);
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutCells);
    EXPECT_EQ(m_view->GetCellExtent(), kViewHeight);
    EXPECT_EQ(m_view->GetContentSize().cy, 4 * kViewHeight);
    struct Case
    {
        int position;
        int current;
        int hitAtCentre;
    };
    // The major cell becomes current once more than half of it shows.
    const Case cases[] = {{0, 0, 0}, {150, 0, 0}, {151, 1, 0}, {300, 1, 1}, {600, 2, 2}, {5000, 3, 3}};
    for (const Case& c : cases) {
        m_view->ScrollTo(0, c.position);
        EXPECT_EQ(m_site.current, c.current) << c.position;
        const int position = std::min(c.position, 3 * kViewHeight);
        EXPECT_EQ(m_view->GetPosition(), position);
        // The picture of the cell under the window's top half.
        const int top = c.hitAtCentre * kViewHeight - position;
        EXPECT_EQ(m_view->ItemAt(POINT{200, top + 150}), c.hitAtCentre) << c.position;
        EXPECT_EQ(m_view->ItemAt(POINT{5, top + 150}), -1) << "the background beside the picture";
    }
    m_view->ScrollTo(0, 150);
    m_draws.clear();
    CCapture capture(kViewWidth, kViewHeight);
    m_view->Draw(capture.Dc());
    ASSERT_EQ(m_draws.size(), 2u);
    EXPECT_EQ(Text(m_draws[0]), Text(RECT{100, -50, 300, 50}));
    EXPECT_EQ(Text(m_draws[1]), Text(RECT{100, 250, 300, 350}));
}

// A folder's items arrive one by one after the first is shown: in a single
// layout they change nothing on screen and repaint nothing, while the cell
// layout grows by a cell for each.
TEST_F(ImageViewGeometryTest, ItemsAppendedAfterTheShownPictureRepaintOnlyContinuousLayouts)
{
    Add(200, 100, true);
    m_view->OnItemAdded(0);
    m_view->ShowIndex(0, false);
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutSingleFitted);
    UpdateWindow(m_view->GetHandle());
    for (int i = 1; i < 5; ++i) {
        Add(200, 100, true);
        m_view->OnItemAdded(i);
    }
    RECT invalid{};
    EXPECT_FALSE(GetUpdateRect(m_view->GetHandle(), &invalid, FALSE));
    EXPECT_EQ(m_view->GetIndex(), 0);

    Continuous(1, FitPicture);
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutCells);
    EXPECT_EQ(m_view->GetContentSize().cy, 5 * kViewHeight);
    UpdateWindow(m_view->GetHandle());
    Add(200, 100, true);
    m_view->OnItemAdded(5);
    EXPECT_EQ(m_view->GetContentSize().cy, 6 * kViewHeight);
    EXPECT_TRUE(GetUpdateRect(m_view->GetHandle(), &invalid, FALSE));
}

TEST_F(ImageViewGeometryTest, TheStripKeepsVisibleImagesStillWhenAnItemAboveThemLoadsSmaller)
{
    // Unknown sizes first: each takes a whole window.
    for (int i = 0; i < 5; ++i)
        Add(0, 0, false);
    m_view->GetContext().SetMinimumScrollSpan(50);
    m_view->ShowIndex(0, false);
    Continuous(1, FitWidth);
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutStrip);
    EXPECT_EQ(m_view->GetExtents().GetTotal(), 5 * kViewHeight);
    m_view->ScrollTo(0, 2 * kViewHeight + 40);
    EXPECT_EQ(m_site.current, 2);
    // Item 0 loads at 800 x 100: 400 x 50 in the strip, 250 pixels less.
    Load(0, 800, 100);
    EXPECT_EQ(m_view->GetExtents().GetAt(0), 50);
    EXPECT_EQ(m_view->GetPosition(), 2 * kViewHeight + 40 - 250);
    int64_t offset = 0;
    EXPECT_EQ(m_view->GetExtents().HitTest(m_view->GetPosition(), false, offset), 2);
    EXPECT_EQ(offset, 40);
    // One narrower than the minimum span keeps the span, centred in it.
    Load(4, 40, 10);
    EXPECT_EQ(m_view->GetExtents().GetAt(4), 50);
    // A visible item that loads is fitted to the width and centred across.
    Load(2, 200, 300);
    m_view->ScrollTo(0, static_cast<int>(m_view->GetExtents().GetPrefixSum(2, false)));
    RECT rect{};
    ASSERT_TRUE(m_view->GetItemImageRect(2, rect));
    EXPECT_EQ(Text(rect), Text(RECT{100, 0, 300, 300}));
}

TEST_F(ImageViewGeometryTest, PlaceholdersSayLoadingWithTheNameOrNoneWhereTheLoadFailed)
{
    struct Case
    {
        int state;
        bool ink;
    };
    const Case cases[] = {{kLoadStateNone, true}, {kLoadStateFailed, true}, {kLoadStateLoaded, false}};
    for (const Case& c : cases) {
        m_controller.RemoveAllItems();
        Add(300, 200, false, 0, c.state, L"holiday.jpg");
        m_site.current = -1;
        m_view->ShowIndex(0, false);
        CCapture capture(kViewWidth, kViewHeight);
        m_view->Draw(capture.Dc());
        // Ink lies on the middle line only, never near the corners.
        EXPECT_EQ(capture.CountOther(kBackground, RECT{0, 0, kViewWidth, 100}), 0) << c.state;
        EXPECT_EQ(capture.CountOther(kBackground, RECT{0, 200, kViewWidth, kViewHeight}), 0) << c.state;
        EXPECT_EQ(capture.CountOther(kBackground, RECT{0, 130, kViewWidth, 170}) > 0, c.ink) << c.state;
    }
}

TEST_F(ImageViewGeometryTest, AnInactiveHostShowsTheIdlePictureAndReportsNoZoom)
{
    Add(200, 100, true);
    m_view->ShowIndex(0, false);
    m_site.active = 0;
    m_view->Relayout();
    m_draws.clear();
    CCapture capture(kViewWidth, kViewHeight);
    m_view->Draw(capture.Dc());
    EXPECT_TRUE(m_draws.empty());
    EXPECT_EQ(m_site.lastScale, 0.0f);
    EXPECT_EQ(m_view->ItemAt(POINT{200, 150}), -1);
    m_site.active = 1;
    m_view->Relayout();
    m_view->Draw(capture.Dc());
    EXPECT_EQ(m_draws.size(), 1u);
    EXPECT_FLOAT_EQ(m_site.lastScale, 1.0f);
}

TEST_F(ImageViewGeometryTest, AFinishedTransitionRepaintsTheWholeWindowFromTheWorkersThread)
{
    Add(200, 100, true);
    Add(300, 100, false);
    m_view->ShowIndex(0, false);
    HWND view = m_view->GetHandle();
    ValidateRect(view, nullptr);
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(view, &update, FALSE));
    // The runner's worker calls it when the last frame is drawn; that frame
    // may not be the new picture, so the window must paint again.
    std::thread worker([this] { m_view->OnTransitionFinished(); });
    worker.join();
    ASSERT_TRUE(GetUpdateRect(view, &update, FALSE));
    EXPECT_EQ(Text(update), Text(RECT{0, 0, kViewWidth, kViewHeight}));
    EXPECT_TRUE(m_view->GetTransitionRunner().IsThreadStarted());
    // Ready only when both pictures are decoded.
    EXPECT_EQ(m_view->IsReady(0, 0, 0), 1);
    EXPECT_EQ(m_view->IsReady(0, 1, 0), 0);
    EXPECT_EQ(m_view->IsReady(0, 9, 0), 0);
    EXPECT_EQ(m_view->IsReady(-1, 0, 0), 0);
    // No theme player: a start makes no transition and keeps the still.
    EXPECT_FALSE(m_view->GetTransitionRunner().Start(0, 0, 0));
    EXPECT_FALSE(m_view->GetTransitionRunner().IsRunning());
}

TEST_F(ImageViewGeometryTest, ADoubleClickOpensTheCurrentItemThroughTheSite)
{
    Add(200, 100, true);
    m_view->ShowIndex(0, false);
    SendMessageW(m_view->GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 150));
    EXPECT_EQ(m_site.opens, std::vector<int>{0});
}

TEST_F(ImageViewGeometryTest, TheWheelSwitchesImagesInTheFittedSingleLayoutAtMostFiveATurn)
{
    for (int i = 0; i < 12; ++i)
        Add(200, 100, true);
    m_view->GetContext().SetForceWheelSwitch(1);
    m_view->ShowIndex(6, false);
    struct Case
    {
        short delta;
        int current;
    };
    const Case cases[] = {{120, 5}, {-720, 10}, {-120, 11}, {-120, 11}, {600, 6}, {60, 5}};
    for (const Case& c : cases) {
        SendMessageW(m_view->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)),
                     MAKELPARAM(10, 10));
        EXPECT_EQ(m_site.current, c.current) << c.delta;
    }
}

} // namespace
