// The zoomable image view on real windows with generated images of known
// pixels: fit mode (shrink only) with its margins, no image at all, zoom
// limits, wheel zoom with Ctrl and Shift, zoom that keeps the middle, client
// and image coordinates both ways, scrolling at the edge, the hand drag under
// capture, the drawn positions on a memory DC with the kept draw cache, and a
// photo the JPEG codec wrote and read back.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/raster/Image.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/views/ImageScrollView.h"
#include "window/zoom/ZoomSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr uint32_t kLeftColor = 0xFF0000;  // red, as the canvas reads it
constexpr uint32_t kRightColor = 0x0000FF; // blue

// Left half red, right half blue, the same on every row.
bool MakeHalves(CImage& image, int width, int height)
{
    if (!image.Create(width, height, 24))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, x < width / 2 ? kLeftColor : kRightColor, false);
    }
    return true;
}

uint32_t CanvasColor(COLORREF color)
{
    return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

class CTestImageView : public CImageScrollView
{
public:
    ~CTestImageView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(int width, int height)
    {
        return Create(L"image", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr);
    }
    const CImage* GetImage() override { return m_image; }
    void OnZoomChanged(double zoom) override { ++m_zoomChanges; }

    const CImage* m_image = nullptr;
    int m_zoomChanges = 0;
};

// Erase and paint as the window would, onto a memory DC.
void PaintInto(CTestImageView& view, test::Canvas& canvas)
{
    SendMessageW(view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    const int saved = SaveDC(canvas.Dc());
    view.PrepareDC(canvas.Dc());
    view.OnDraw(canvas.Dc());
    RestoreDC(canvas.Dc(), saved);
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(ImageViewFit, WithoutAnImageOnlyTheMarginsAreLaidOut)
{
    CTestImageView view;
    ASSERT_TRUE(view.Make(300, 200));
    view.Refresh();
    EXPECT_EQ(view.GetImageSize().cx, 0);
    EXPECT_EQ(view.GetImageSize().cy, 0);
    EXPECT_EQ(view.GetZoom(), 1.0);
    EXPECT_EQ(view.m_zoomChanges, 0) << "fit mode leaves the zoom alone";
    RECT client{0, 0, 300, 200}, layout{};
    view.GetLayoutRect(client, layout);
    EXPECT_EQ(Text(layout), "130,80,170,120");
    test::Canvas canvas(300, 200, 32, 0x123456);
    PaintInto(view, canvas);
    EXPECT_EQ(canvas.At(150, 100), CanvasColor(GetSysColor(COLOR_APPWORKSPACE)));
    EXPECT_EQ(canvas.At(5, 5), CanvasColor(GetSysColor(COLOR_APPWORKSPACE)));
}

TEST(ImageViewFit, ALargeImageShrinksToTheBoxInsideTheMargins)
{
    CImage image;
    ASSERT_TRUE(image.Create(4000, 3000, 8));
    CTestImageView view;
    view.m_image = &image;
    ASSERT_TRUE(view.Make(820, 620));
    view.Refresh();
    // Box 780 x 580; the width that fits is 773.
    EXPECT_DOUBLE_EQ(view.GetZoom(), 773.0 / 4000.0);
    EXPECT_TRUE(view.IsFitToWindow());
    EXPECT_FALSE(GetWindowLongW(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) << "no bars after fitting";
}

TEST(ImageViewFit, ASmallImageKeepsItsSizeAndIsCentredWithItsMargins)
{
    CImage image;
    ASSERT_TRUE(MakeHalves(image, 40, 30));
    CTestImageView view;
    view.m_image = &image;
    ASSERT_TRUE(view.Make(300, 200));
    view.Refresh();
    EXPECT_EQ(view.GetZoom(), 1.0);
    EXPECT_EQ(Text(view.GetImageRect()), "130,85,170,115");
    test::Canvas canvas(300, 200, 32, 0x123456);
    PaintInto(view, canvas);
    const uint32_t around = CanvasColor(GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(canvas.At(130, 85), kLeftColor);
    EXPECT_EQ(canvas.At(149, 114), kLeftColor);
    EXPECT_EQ(canvas.At(150, 100), kRightColor);
    EXPECT_EQ(canvas.At(169, 114), kRightColor);
    EXPECT_EQ(canvas.At(129, 100), around);
    EXPECT_EQ(canvas.At(170, 100), around);
    EXPECT_EQ(canvas.At(150, 84), around);
    EXPECT_EQ(canvas.At(150, 115), around);
}

TEST(ImageViewZoom, LimitsAndTheEndOfFitMode)
{
    CImage image;
    ASSERT_TRUE(MakeHalves(image, 40, 30));
    CTestImageView view;
    view.m_image = &image;
    ASSERT_TRUE(view.Make(300, 200));
    view.Refresh();
    EXPECT_EQ(view.Zoom(1.0), 0) << "the current zoom";
    EXPECT_FALSE(view.IsFitToWindow()) << "switched off all the same";
    EXPECT_EQ(view.Zoom(100.5), 0);
    EXPECT_EQ(view.SetZoom(0.0), 0);
    EXPECT_EQ(view.SetZoom(-1.0), 0);
    EXPECT_EQ(view.SetZoom(std::nan("")), 0);
    EXPECT_EQ(view.GetZoom(), 1.0);
    EXPECT_EQ(view.Zoom(2.0), 1);
    EXPECT_EQ(view.GetZoom(), 2.0);
    // 80 x 60 plus the margins, centred: the image starts at 110, 70.
    EXPECT_EQ(Text(view.GetImageRect()), "110,70,150,100")
        << "left and top of the zoomed image, unzoomed size";
    test::Canvas canvas(300, 200, 32, 0x123456);
    PaintInto(view, canvas);
    EXPECT_EQ(canvas.At(110, 70), kLeftColor);
    // Away from the border between the halves, which the smoothing blends.
    EXPECT_EQ(canvas.At(140, 129), kLeftColor);
    EXPECT_EQ(canvas.At(160, 100), kRightColor);
    EXPECT_EQ(canvas.At(189, 129), kRightColor);
    EXPECT_EQ(canvas.At(191, 100), CanvasColor(GetSysColor(COLOR_APPWORKSPACE)));
    EXPECT_EQ(canvas.At(150, 69), CanvasColor(GetSysColor(COLOR_APPWORKSPACE)));
    EXPECT_EQ(view.ZoomToFit(), 1);
    EXPECT_EQ(view.GetZoom(), 1.0) << "an image that fits goes back to 100 %";
}

TEST(ImageViewZoom, TheWheelZoomsWithCtrlByStepsAndWithShiftByOnePercent)
{
    CImage image;
    ASSERT_TRUE(MakeHalves(image, 40, 30));
    struct Case
    {
        const char* name;
        WORD keys;
        short delta;
        int mode;
        bool in;
    };
    const Case cases[] = {
        {"ctrl up", MK_CONTROL, 120, ZoomStepGrid, true},
        {"ctrl towards the user", MK_CONTROL, -120, ZoomStepGrid, false},
        {"ctrl and shift: ctrl wins", MK_CONTROL | MK_SHIFT, 120, ZoomStepGrid, true},
        {"shift up", MK_SHIFT, 120, ZoomStepOnePercent, true},
        {"shift down", MK_SHIFT, -120, ZoomStepOnePercent, false},
    };
    for (const Case& c : cases) {
        CTestImageView view;
        view.m_image = &image;
        ASSERT_TRUE(view.Make(300, 200));
        view.Refresh();
        double expected = 1.0;
        StepZoomFactor(c.in, expected, c.mode);
        SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)), MAKELPARAM(10, 10));
        EXPECT_DOUBLE_EQ(view.GetZoom(), expected) << c.name;
        EXPECT_NE(view.GetZoom(), 1.0) << c.name;
        EXPECT_FALSE(view.IsFitToWindow()) << c.name;
    }
}

class ScrolledImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeHalves(m_image, 400, 300));
        m_view.m_image = &m_image;
        ASSERT_TRUE(m_view.Make(200, 150));
        m_view.Refresh();
        m_view.Zoom(1.0 + 1e-9); // leave fit mode at 100 %
        m_view.Zoom(1.0);
        ASSERT_TRUE(GetWindowLongW(m_view, GWL_STYLE) & WS_HSCROLL);
        ASSERT_TRUE(GetWindowLongW(m_view, GWL_STYLE) & WS_VSCROLL);
    }
    void TearDown() override { ReleaseCapture(); }
    POINT Middle() const
    {
        RECT client{};
        GetClientRect(m_view, &client);
        return POINT{client.right / 2, client.bottom / 2};
    }
    CImage m_image;
    CTestImageView m_view;
};

TEST_F(ScrolledImageTest, ClientAndImageCoordinatesBothWays)
{
    m_view.ScrollToDevicePosition(POINT{50, 40});
    POINT point{10, 10};
    m_view.ClientToImage(point);
    EXPECT_EQ(point.x, 10 + 50 - 20);
    EXPECT_EQ(point.y, 10 + 40 - 20);
    m_view.ImageToClient(point);
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 10);

    m_view.Zoom(2.0);
    m_view.ScrollToDevicePosition(POINT{100, 80});
    point = POINT{31, 17};
    m_view.ClientToImage(point);
    EXPECT_EQ(point.x, (31 + 100 - 20 + 1) / 2) << "divided by the zoom, rounded";
    EXPECT_EQ(point.y, (17 + 80 - 20 + 1) / 2);
    m_view.ImageToClient(point);
    EXPECT_NEAR(point.x, 31, 1);
    EXPECT_NEAR(point.y, 17, 1);

    POINT offset{31, 17};
    m_view.ClientToImageOffset(offset);
    EXPECT_EQ(offset.x, (31 + 100 - 20 + 1) / 2 + 20) << "in the image rectangle's space";

    RECT rect{40, 30, 10, 10}; // normalised first
    m_view.ClientToImage(rect);
    EXPECT_LT(rect.left, rect.right);
    EXPECT_LT(rect.top, rect.bottom);
}

TEST_F(ScrolledImageTest, ZoomingKeepsTheImagePointInTheMiddle)
{
    for (const double zoom : {2.0, 3.5, 1.25, 0.8}) {
        m_view.Zoom(1.0);
        m_view.ScrollToDevicePosition(POINT{120, 90});
        POINT point = Middle();
        m_view.ClientToImage(point);
        ASSERT_EQ(m_view.ZoomKeepingCentre(zoom), 1) << zoom;
        // The same image point, shown near the middle: the position is a
        // fraction of the whole layout, whose margins do not grow with the
        // zoom, so a few pixels of drift come on top of the rounding.
        m_view.ImageToClient(point);
        EXPECT_NEAR(point.x, Middle().x, 4) << zoom;
        EXPECT_NEAR(point.y, Middle().y, 4) << zoom;
        EXPECT_EQ(m_view.ZoomKeepingCentre(zoom), 0) << "the same zoom";
    }
}

TEST_F(ScrolledImageTest, ScrollingAtTheEdgeMovesTenPixelsAsFarAsTheBarsAllow)
{
    m_view.ScrollToDevicePosition(POINT{5, 40});
    RECT client{};
    GetClientRect(m_view, &client);
    const CSize changed = m_view.AutoScrollAtEdge(POINT{client.right + 5, -5});
    EXPECT_EQ(changed.cx, 10);
    EXPECT_EQ(changed.cy, -10);
    EXPECT_EQ(m_view.GetScrollPos(SB_HORZ), 15);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 30);
    const CSize stopped = m_view.AutoScrollAtEdge(POINT{-1, client.bottom / 2});
    EXPECT_EQ(stopped.cx, -10);
    EXPECT_EQ(stopped.cy, 0);
    EXPECT_EQ(m_view.AutoScrollAtEdge(POINT{-1, -1}).cx, -5) << "only as far as the bar goes";
}

TEST_F(ScrolledImageTest, TheHandDragFollowsTheMouseUnderCapture)
{
    m_view.ScrollToDevicePosition(POINT{50, 50});
    SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_EQ(m_view.GetMouseMode(), CImageScrollView::kDragMode);
    EXPECT_EQ(GetCapture(), m_view.GetHandle());
    SendMessageW(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 70));
    EXPECT_EQ(m_view.GetScrollPos(SB_HORZ), 70);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 80);
    // Released outside the window: the capture still brings the release.
    SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-50), 500));
    EXPECT_EQ(m_view.GetMouseMode(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrolledImageTest, RepaintsReuseTheKeptDrawCache)
{
    m_view.Zoom(1.5);
    m_view.ScrollToDevicePosition(POINT{60, 50});
    test::Canvas canvas(200, 150, 32, 0);
    PaintInto(m_view, canvas);
    CSharedBuffer* first = *m_view.GetDrawCache().GetDibSlot();
    ASSERT_NE(first, nullptr) << "the scaled draw went through the view's cache";
    m_view.ScrollToDevicePosition(POINT{90, 70});
    PaintInto(m_view, canvas);
    EXPECT_EQ(*m_view.GetDrawCache().GetDibSlot(), first) << "the same scratch block, nothing new";
}

// Colour at picture coordinates (y = 0 is the top row; the rows are stored
// bottom up), as the canvas reads it.
uint32_t ColorAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

TEST(ImageViewPhoto, ADecodedJpegIsDrawnPixelForPixelAtItsPlace)
{
    // A smooth photo-like gradient: red across, green down.
    CImageJPG source;
    ASSERT_TRUE(source.Create(320, 240, 24));
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x)
            source.SetPixelColor(x, 239 - y, (x * 255 / 319) << 16 | (y * 255 / 239) << 8 | 128, false);
    }
    CMemoryStream written(nullptr, 0);
    ASSERT_EQ(source.Encode(&written, 95), 0);
    CMemoryStream file(const_cast<void*>(written.GetBuffer()), written.GetSize());
    CImageJPG photo;
    ASSERT_EQ(photo.Read(&file, 0, 0, 0), 0);
    ASSERT_EQ(photo.GetWidth(), 320);

    CTestImageView view;
    view.m_image = &photo;
    ASSERT_TRUE(view.Make(400, 300));
    view.Refresh();
    EXPECT_EQ(view.GetZoom(), 1.0) << "it fits";
    const CRect& at = view.GetImageRect();
    EXPECT_EQ(Text(at), "40,30,360,270");
    test::Canvas canvas(400, 300, 32, 0);
    PaintInto(view, canvas);
    const POINT probes[] = {{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}, {77, 201}};
    for (const POINT& p : probes) {
        const uint32_t shown = canvas.At(at.left + p.x, at.top + p.y);
        EXPECT_EQ(shown, ColorAt(photo, p.x, p.y)) << p.x << "," << p.y;
        // And the photo is the gradient, within what JPEG loses.
        EXPECT_NEAR(static_cast<int>(shown >> 16), p.x * 255 / 319, 8) << p.x << "," << p.y;
        EXPECT_NEAR(static_cast<int>(shown >> 8 & 0xFF), p.y * 255 / 239, 8) << p.x << "," << p.y;
    }
}

} // namespace
