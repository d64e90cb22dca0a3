// The information window's histogram on the real loader's callback queue:
// the counts of a large enough decoded picture arrive as the picture's own,
// a small picture asks for none, and a result whose item was moved away from
// its index while the job ran is dropped. The graph is checked pixel for
// pixel in a memory DC.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/LoaderFixture.h"
#include "image/metadata/Attribute.h"
#include "mainwindow/floating/InformationWindow.h"
#include "support/QuietImageWindowHost.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using test::PumpWhileNot;

namespace {

// Holds each histogram job on the loader thread until released.
class CHeldInformationWindow : public CInformationWindow
{
public:
    test::CEvent entered;
    test::CEvent release;
    bool hold = false;

    int Execute(CImageItem* item, CImageTaskData* data) override
    {
        if (hold) {
            entered.Set();
            if (!release.Wait())
                return -1;
        }
        return CInformationWindow::Execute(item, data);
    }
};

class InformationHistogram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world.Attach(m_controller);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
    }
    void TearDown() override
    {
        m_window.release.Set();
        m_controller.Unsubscribe(&m_log);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
        DrainThreadQueue();
    }

    // Opens the folder and decodes every picture of it.
    void OpenDecoded(const CString& folder, int count)
    {
        const int finished = m_log.searchesFinished;
        ASSERT_EQ(m_controller.Open(COpenRequest(folder), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > finished; }));
        ASSERT_EQ(m_controller.GetCount(), count);
        ASSERT_TRUE(m_controller.SetPosition(0));
        for (int i = 0; i < count; ++i)
            m_controller.LoadImage(i);
        ASSERT_TRUE(PumpWhileNot([&] {
            for (int i = 0; i < count; ++i)
                if (m_controller.GetImage(i) == nullptr)
                    return false;
            return !m_controller.IsLoading();
        }));
    }
    // The picture's counts read straight from its image.
    std::vector<uint32_t> DirectCounts(int index, int kind)
    {
        std::vector<uint32_t> counts(CInformationWindow::kBins, 0);
        IImage* image = m_controller.GetImage(index);
        if (image == nullptr)
            return {};
        const CKnownPtr<IAttribute> attribute(image->GetAttribute(kAttributeHistogramLuminance + kind));
        if (!attribute)
            return {};
        if (attribute->GetValueSize() == counts.size() * sizeof(uint32_t))
            std::memcpy(counts.data(), attribute->GetValue(), counts.size() * sizeof(uint32_t));
        return counts;
    }

    test::CControllerWorld m_world;
    CImageController m_controller;
    test::CControllerLog m_log;
    CHeldInformationWindow m_window;
};

// The frame's side of an image window, recording the edits asked of it.
class CEditRecordingHost : public test::CQuietImageWindowHost
{
public:
    std::vector<std::string> edits;

    int RotateFlipImage(int index, int kind, int value) override
    {
        edits.push_back("turn " + std::to_string(index));
        return 0;
    }
};

COLORREF Pixel(HDC dc, int x, int y)
{
    return ::GetPixel(dc, x, y) & 0x00FFFFFF;
}

} // namespace

TEST_F(InformationHistogram, ALargeEnoughPictureGetsItsOwnCountsAndASmallOneNone)
{
    test::CPhotoFolder square(1, 512, 512);
    OpenDecoded(square.Path(), 1);

    const std::vector<uint32_t> expected = DirectCounts(0, 0);
    ASSERT_EQ(expected.size(), static_cast<size_t>(CInformationWindow::kBins));
    m_window.ShowItem(&m_controller, 0);
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m_window.GetHistogram()));
    EXPECT_EQ(m_window.GetHistogramMaximum(), *std::max_element(expected.begin(), expected.end()));

    for (int index : {-1, 7}) {
        m_window.ShowItem(&m_controller, index);
        EXPECT_FALSE(m_window.HasHistogram()) << index;
        EXPECT_FALSE(m_window.RequestHistogram()) << index;
    }
    const SIZE small[] = {{511, 2000}, {2000, 511}};
    for (const SIZE& size : small) {
        test::CPhotoFolder photos(1, size.cx, size.cy);
        OpenDecoded(photos.Path(), 1);
        m_window.ShowItem(&m_controller, 0);
        EXPECT_FALSE(m_window.RequestHistogram()) << size.cx << " x " << size.cy;
        EXPECT_FALSE(m_window.HasHistogram()) << size.cx << " x " << size.cy;
    }
}

TEST_F(InformationHistogram, AResultWhoseItemMovedAwayFromItsIndexIsDropped)
{
    test::CPhotoFolder photos(3, 600, 600);
    OpenDecoded(photos.Path(), 3);
    CImageItem* asked = m_controller.GetItem(1);
    m_window.hold = true;
    m_window.ShowItem(&m_controller, 1);
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(m_window.entered.Wait());
    // An item before it goes: index 1 now holds the former item 2.
    ASSERT_EQ(m_controller.RemoveItem(0), 0);
    ASSERT_NE(m_controller.GetItem(1), asked);
    m_window.release.Set();
    ASSERT_TRUE(PumpWhileNot([&] { return !asked->HasTaskFlag(kTaskCallback16); }));
    EXPECT_FALSE(m_window.HasHistogram());

    // The result for the item still at its index is taken.
    m_window.hold = false;
    m_window.ShowItem(&m_controller, 1);
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));
    const std::vector<uint32_t> expected = DirectCounts(1, 0);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m_window.GetHistogram()));
}

TEST(InformationHistogramGraph, BarsFillTheirBinsToScaleAndFourGridLinesCrossThem)
{
    constexpr int kWidth = 512;
    constexpr int kHeight = 100;
    CClientDC screen(nullptr);
    CMemoryDC dc(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, kWidth, kHeight));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    const RECT graph{0, 0, kWidth, kHeight};
    const COLORREF background = RGB(10, 20, 30);
    const COLORREF grid = RGB(200, 210, 220);

    uint32_t counts[CInformationWindow::kBins] = {};
    counts[0] = 50;    // half height, at the left edge
    counts[255] = 100; // full height, at the right edge
    counts[128] = 25;
    CInformationWindow::DrawHistogram(dc.Get(), graph, counts, 100, 3, background, grid);
    // Bin i spans columns 2i and 2i + 1.
    EXPECT_EQ(Pixel(dc.Get(), 0, kHeight - 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(dc.Get(), 1, 50), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(dc.Get(), 1, 49), background);
    EXPECT_EQ(Pixel(dc.Get(), kWidth - 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(dc.Get(), 256, 75), RGB(128, 0, 0));
    EXPECT_EQ(Pixel(dc.Get(), 256, 74), background);
    EXPECT_EQ(Pixel(dc.Get(), 2, kHeight - 1), background) << "an empty bin";
    for (int k = 1; k <= 4; ++k) {
        const int x = k * (kWidth / 5);
        EXPECT_EQ(Pixel(dc.Get(), x, 10), grid) << k;
        EXPECT_EQ(Pixel(dc.Get(), x + 1, 10), background) << k;
    }

    // All counts 0: the background and the grid only.
    const uint32_t none[CInformationWindow::kBins] = {};
    CInformationWindow::DrawHistogram(dc.Get(), graph, none, 0, 0, background, grid);
    EXPECT_EQ(Pixel(dc.Get(), 0, kHeight - 1), background);
    EXPECT_EQ(Pixel(dc.Get(), kWidth - 1, kHeight - 1), background);
    EXPECT_EQ(Pixel(dc.Get(), kWidth / 5, kHeight - 1), grid);
}

TEST_F(InformationHistogram, WhileTheJobRunsThePictureIsNeitherReloadedNorRefreshedAway)
{
    test::CPhotoFolder photos(2, 600, 600);
    OpenDecoded(photos.Path(), 2);
    const std::vector<uint32_t> expected = DirectCounts(1, 0);
    ASSERT_FALSE(expected.empty());
    IImage* before = m_controller.GetImage(1);
    m_window.hold = true;
    m_window.ShowItem(&m_controller, 1);
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(m_window.entered.Wait());
    EXPECT_LT(m_controller.ReloadImage(1), 0);
    EXPECT_LT(m_controller.RefreshImage(1), 0);
    EXPECT_EQ(m_controller.GetImage(1), before);
    m_window.release.Set();
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m_window.GetHistogram()));
}

TEST_F(InformationHistogram, TheHistogramToggleFoldsTheGraphToItsHeaderLine)
{
    test::CPhotoFolder photos(1, 600, 600);
    OpenDecoded(photos.Path(), 1);
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 800, nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_window.Create(owner, WS_CHILD | WS_VISIBLE));
    ::SetWindowPos(m_window, nullptr, 0, 0, 300, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    m_window.ShowItem(&m_controller, 0);
    EXPECT_EQ(m_window.GetHistogramSectionHeight(), 0);
    RECT toggle{};
    EXPECT_FALSE(m_window.GetToggleRect(CInformationWindow::kHistogramToggle, toggle));
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));

    const int line = m_window.GetLineHeight();
    const bool wasShrinked = m_window.IsHistogramShrinked();
    RECT client{};
    ::GetClientRect(m_window, &client);
    for (int click = 0; click < 2; ++click) {
        const bool shrinked = m_window.IsHistogramShrinked();
        const int section = shrinked ? line : line + CInformationWindow::kGraphHeight;
        EXPECT_EQ(m_window.GetHistogramSectionHeight(), section) << click;
        EXPECT_EQ(m_window.GetRowsRect().bottom, client.bottom - section) << click;
        ASSERT_TRUE(m_window.GetToggleRect(CInformationWindow::kHistogramToggle, toggle));
        EXPECT_EQ(toggle.top, client.bottom - section) << "the toggle sits on the header line";
        const POINT centre{(toggle.left + toggle.right) / 2, (toggle.top + toggle.bottom) / 2};
        EXPECT_EQ(m_window.HitTest(centre), CInformationWindow::kHistogramToggle);
        ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        EXPECT_NE(m_window.IsHistogramShrinked(), shrinked) << click;
    }
    EXPECT_EQ(m_window.IsHistogramShrinked(), wasShrinked);

    // The next item drops the histogram and its section at once.
    m_window.ShowItem(&m_controller, -1);
    EXPECT_FALSE(m_window.HasHistogram());
    EXPECT_EQ(m_window.GetRowsRect().bottom, client.bottom);
    m_window.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(InformationHistogram, WhileTheJobRunsTheImageWindowMakesNoEditOfThePicture)
{
    test::CPhotoFolder photos(1, 600, 600);
    OpenDecoded(photos.Path(), 1);
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr));
    CEditRecordingHost host;
    host.mainWindow = owner.GetHandle();
    auto imageWindow = std::make_unique<CImageWindow>(&m_controller, &host);
    ASSERT_TRUE(imageWindow->Create(&owner));
    imageWindow->SetCurrentIndex(0, true);
    ASSERT_TRUE(imageWindow->CanEdit());

    // An edit would swap the picture's pixels under the loader thread that
    // reads them: it waits for the job.
    m_window.hold = true;
    m_window.ShowItem(&m_controller, 0);
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(m_window.entered.Wait());
    EXPECT_FALSE(imageWindow->CanEdit());
    EXPECT_LT(imageWindow->RotateFlip(0, 90), 0);
    EXPECT_TRUE(host.edits.empty());
    m_window.release.Set();
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));
    EXPECT_EQ(imageWindow->RotateFlip(0, 90), 0);
    EXPECT_EQ(host.edits, (std::vector<std::string>{"turn 0"}));
    imageWindow.reset();
    owner.DestroyWindow();
}

TEST_F(InformationHistogram, EachPaintDrawsTheGraphOnceAsTheGraphDrawingMakesIt)
{
    test::CPhotoFolder photos(1, 600, 600);
    OpenDecoded(photos.Path(), 1);
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 800, nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_window.Create(owner, WS_CHILD | WS_VISIBLE));
    ::SetWindowPos(m_window, nullptr, 0, 0, 300, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    m_window.ShowItem(&m_controller, 0);
    RECT graph{};
    EXPECT_FALSE(m_window.GetGraphRect(graph)) << "no histogram yet";
    ASSERT_TRUE(m_window.RequestHistogram());
    ASSERT_TRUE(PumpWhileNot([&] { return m_window.HasHistogram(); }));
    ASSERT_TRUE(m_window.GetGraphRect(graph));
    ::UpdateWindow(m_window);

    // One paint, one graph: the frame and background leave its rectangle
    // alone, and the graph is drawn once, off screen.
    const int before = m_window.GetGraphPaints();
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_window.GetGraphPaints(), before + 1);

    // What the window shows there is what the graph drawing makes of the
    // counts, pixel for pixel.
    const int width = graph.right - graph.left;
    const int height = graph.bottom - graph.top;
    CClientDC screen(nullptr);
    CMemoryDC expected(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, width, height));
    CSelectedObject selected(expected.Get(), bitmap.Get());
    COLORREF background = 0;
    COLORREF grid = 0;
    CInformationWindow::GetGraphColours(m_window.GetBodyColor(), background, grid);
    CInformationWindow::DrawHistogram(expected.Get(), RECT{0, 0, width, height}, m_window.GetHistogram(),
                                      m_window.GetHistogramMaximum(), m_window.GetHistogramType(), background,
                                      grid);
    CClientDC shown(m_window);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Pixel(shown, graph.left + x, graph.top + y) != Pixel(expected.Get(), x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    // The grid crosses the graph and some bar rises from its bottom.
    EXPECT_EQ(Pixel(shown, graph.left + width / 5, graph.top), grid & 0x00FFFFFF);
    int barColumns = 0;
    for (int x = 0; x < width; ++x) {
        const COLORREF bottom = Pixel(shown, graph.left + x, graph.bottom - 1);
        if (bottom != (background & 0x00FFFFFF) && bottom != (grid & 0x00FFFFFF))
            ++barColumns;
    }
    EXPECT_GT(barColumns, 0);
    m_window.DestroyWindow();
    owner.DestroyWindow();
}
