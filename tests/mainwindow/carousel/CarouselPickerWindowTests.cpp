// The carousel's picker over a controller browsing generated photos, its
// resample jobs on the real loader's callback queue held and released by
// handshakes: large pictures come back from the queue equal to the image
// library's own resample, small ones are resampled while painting, a result
// whose item moved away from its index is dropped, and the controller keeps
// the picture the job reads. Then the strip with no items, and the carousel
// in the screen tool window following the image window.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/LoaderFixture.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "mainwindow/carousel/CarouselBar.h"
#include "mainwindow/carousel/CarouselPicker.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using test::PumpWhileNot;

namespace {

// Holds each resample job on the loader thread until released.
class CHeldPicker : public CCarouselPicker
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
        return CCarouselPicker::Execute(item, data);
    }
};

// The image library's own resample of picture into the picker's cells.
std::unique_ptr<CImage> LibraryResample(IImage* picture, SIZE target)
{
    auto* impl = dynamic_cast<CImageImpl*>(picture);
    if (impl == nullptr || impl->GetImage() == nullptr)
        return nullptr;
    auto result = std::make_unique<CImage>();
    if (!impl->GetImage()->Resize(target.cx, target.cy, CCarouselPicker::kResampleMode, true, false,
                                  result.get()))
        return nullptr;
    return result;
}

::testing::AssertionResult SamePixels(const CImage* actual, const CImage* expected)
{
    if (actual == nullptr || expected == nullptr)
        return ::testing::AssertionFailure() << "missing picture";
    if (actual->GetWidth() != expected->GetWidth() || actual->GetHeight() != expected->GetHeight() ||
        actual->GetBitCount() != expected->GetBitCount() || actual->GetStride() != expected->GetStride())
        return ::testing::AssertionFailure()
               << actual->GetWidth() << " x " << actual->GetHeight() << " x " << actual->GetBitCount()
               << " against " << expected->GetWidth() << " x " << expected->GetHeight() << " x "
               << expected->GetBitCount();
    const size_t bytes =
        static_cast<size_t>(actual->GetStride()) * static_cast<size_t>(std::abs(actual->GetHeight()));
    if (std::memcmp(actual->GetBits(), expected->GetBits(), bytes) != 0)
        return ::testing::AssertionFailure() << "the pixels differ";
    return ::testing::AssertionSuccess();
}

class CarouselPicker : public ::testing::Test
{
protected:
    // Cells of 66 x 50: pictures are fitted into 64 x 48.
    static constexpr int kStripHeight = 50;
    static constexpr SIZE kTarget{64, 48};

    void SetUp() override
    {
        m_world.Attach(m_controller);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, kStripHeight, nullptr,
                                    nullptr, nullptr));
        ASSERT_TRUE(m_picker.Create(&m_parent));
        ::MoveWindow(m_picker.GetHandle(), 0, 0, 600, kStripHeight, TRUE);
        m_picker.SetSources(&m_controller, nullptr);
    }
    void TearDown() override
    {
        m_picker.release.Set();
        ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
        m_picker.DestroyWindow();
        m_parent.DestroyWindow();
        m_controller.Unsubscribe(&m_log);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
        DrainThreadQueue();
    }

    // Opens the folder and decodes every picture of it, or, with thumbnails,
    // loads every thumbnail instead.
    void Open(const CString& folder, int count, bool thumbnails = false)
    {
        const int finished = m_log.searchesFinished;
        ASSERT_EQ(m_controller.Open(COpenRequest(folder), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > finished; }));
        ASSERT_EQ(m_controller.GetCount(), count);
        ASSERT_TRUE(m_controller.SetPosition(0));
        for (int i = 0; i < count; ++i) {
            if (thumbnails)
                m_controller.LoadThumbnail(i);
            else
                m_controller.LoadImage(i);
        }
        ASSERT_TRUE(PumpWhileNot([&] {
            for (int i = 0; i < count; ++i) {
                CImageItem* item = m_controller.GetItem(i);
                if (item == nullptr || (thumbnails ? item->GetThumbnail() : item->GetImage()) == nullptr)
                    return false;
            }
            return !m_controller.IsLoading();
        }));
        m_picker.Synchronize();
        ASSERT_EQ(m_picker.GetItemCount(), count);
    }
    void Paint()
    {
        ::RedrawWindow(m_picker.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    bool CachedAll(int count)
    {
        for (int i = 0; i < count; ++i)
            if (m_picker.GetCache().Find(i) == nullptr)
                return false;
        return true;
    }

    test::CControllerWorld m_world;
    CImageController m_controller;
    test::CControllerLog m_log;
    CTestWindow m_parent;
    CHeldPicker m_picker;
};

} // namespace

TEST_F(CarouselPicker, LargePicturesComeBackFromTheQueueAsTheLibrarysOwnResample)
{
    const struct
    {
        const char* name;
        int thumbnailSize;
        bool thumbnails;
    } cases[] = {
        {"decoded full images", CImageController::kMinThumbnailSize, false},
        {"thumbnails larger than 96 pixels", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_controller.SetThumbnailSize(c.thumbnailSize);
        test::CPhotoFolder photos(3, 400, 300);
        Open(photos.Path(), 3, c.thumbnails);
        ASSERT_EQ(m_picker.GetCellSize().cx, 66);
        m_picker.GetCache().Clear();

        // The paint only queues the jobs: the cells stay empty until the
        // results have come back to this thread.
        Paint();
        EXPECT_EQ(m_picker.GetPendingResamples(), 3);
        EXPECT_EQ(m_picker.GetCache().GetCount(), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return CachedAll(3); }));
        for (int i = 0; i < 3; ++i) {
            CImageItem* item = m_controller.GetItem(i);
            IImage* source = c.thumbnails ? item->GetThumbnail() : item->GetImage();
            const std::unique_ptr<CImage> expected = LibraryResample(source, kTarget);
            EXPECT_TRUE(SamePixels(m_picker.GetCache().Find(i), expected.get())) << i;
        }
        EXPECT_EQ(m_picker.GetPendingResamples(), 0);

        // The cell shows the cached picture as the library draws it.
        CClientDC screen(nullptr);
        CMemoryDC drawn(::CreateCompatibleDC(screen));
        CMemoryDC direct(::CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> drawnBitmap(::CreateCompatibleBitmap(screen, 64, 48));
        CGdiObject<HBITMAP> directBitmap(::CreateCompatibleBitmap(screen, 64, 48));
        CSelectedObject drawnSelected(drawn.Get(), drawnBitmap.Get());
        CSelectedObject directSelected(direct.Get(), directBitmap.Get());
        const RECT cell{0, 0, 64, 48};
        m_picker.DrawThumbnail(drawn.Get(), 1, cell);
        const uint32_t background = CCarouselPicker::kBackground;
        m_picker.GetCache().Find(1)->DrawInRect(direct.Get(), cell, nullptr, &background);
        for (const POINT p : {POINT{0, 0}, POINT{10, 40}, POINT{40, 10}, POINT{63, 47}, POINT{32, 24}})
            EXPECT_EQ(::GetPixel(drawn.Get(), p.x, p.y), ::GetPixel(direct.Get(), p.x, p.y))
                << p.x << "," << p.y;
    }
}

TEST_F(CarouselPicker, SmallPicturesAreResampledWhilePainting)
{
    test::CPhotoFolder photos(2, 80, 60);
    Open(photos.Path(), 2);
    Paint();
    EXPECT_EQ(m_picker.GetPendingResamples(), 0);
    ASSERT_TRUE(CachedAll(2));
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<CImage> expected = LibraryResample(m_controller.GetImage(i), kTarget);
        EXPECT_TRUE(SamePixels(m_picker.GetCache().Find(i), expected.get())) << i;
    }
}

TEST_F(CarouselPicker, AResultWhoseItemMovedAwayFromItsIndexIsDropped)
{
    test::CPhotoFolder photos(3, 400, 300);
    Open(photos.Path(), 3);
    // Only the jobs asked for here: no paint asks for more.
    ::ShowWindow(m_picker.GetHandle(), SW_HIDE);
    ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
    m_picker.GetCache().Clear();
    CImageItem* asked = m_controller.GetItem(1);
    m_picker.hold = true;
    ASSERT_EQ(m_picker.RequestResample(1, m_controller.GetImage(1), kTaskCallback16), 0);
    ASSERT_TRUE(m_picker.entered.Wait());
    // An item before it goes: index 1 now holds the former item 2.
    ASSERT_EQ(m_controller.RemoveItem(0), 0);
    ASSERT_NE(m_controller.GetItem(1), asked);
    m_picker.release.Set();
    ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
    EXPECT_FALSE(asked->HasTaskFlag(kTaskCallback16));
    EXPECT_EQ(m_picker.GetCache().Find(1), nullptr);

    // The result for the item still at its index is taken.
    m_picker.hold = false;
    ASSERT_EQ(m_picker.RequestResample(1, m_controller.GetImage(1), kTaskCallback16), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
    const std::unique_ptr<CImage> expected = LibraryResample(m_controller.GetImage(1), kTarget);
    EXPECT_TRUE(SamePixels(m_picker.GetCache().Find(1), expected.get()));

    // An item inserted before cached ones drops their pictures, not the
    // ones before it.
    ASSERT_EQ(m_picker.RequestResample(0, m_controller.GetImage(0), kTaskCallback16), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
    ASSERT_NE(m_picker.GetCache().Find(0), nullptr);
    m_picker.OnItemInserted(1);
    EXPECT_NE(m_picker.GetCache().Find(0), nullptr);
    EXPECT_EQ(m_picker.GetCache().Find(1), nullptr);
}

TEST_F(CarouselPicker, AControllerClosedDuringAJobLeavesNoResultBehind)
{
    test::CPhotoFolder photos(2, 400, 300);
    Open(photos.Path(), 2);
    ::ShowWindow(m_picker.GetHandle(), SW_HIDE);
    ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
    ASSERT_TRUE(m_picker.Attach());
    m_picker.GetCache().Clear();
    m_picker.hold = true;
    ASSERT_EQ(m_picker.RequestResample(1, m_controller.GetImage(1), kTaskCallback16), 0);
    ASSERT_TRUE(m_picker.entered.Wait());
    // The job finishes its work, but the browse closes before its result
    // reaches this thread.
    m_picker.release.Set();
    ASSERT_EQ(m_controller.Close(), 0);
    EXPECT_EQ(m_picker.GetPendingResamples(), 0);
    EXPECT_EQ(m_picker.GetItemCount(), 0);
    test::Pump();
    EXPECT_EQ(m_picker.GetCache().GetCount(), 0);
    m_picker.Detach();
}

TEST_F(CarouselPicker, WhileTheJobRunsTheControllerKeepsThePictureItReads)
{
    const struct
    {
        const char* name;
        uint32_t kind;
    } cases[] = {{"full image", kTaskCallback16}, {"thumbnail", kTaskCallback32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool thumbnails = c.kind == kTaskCallback32;
        m_controller.SetThumbnailSize(thumbnails ? 200 : CImageController::kMinThumbnailSize);
        test::CPhotoFolder photos(2, 400, 300);
        Open(photos.Path(), 2, thumbnails);
        m_picker.GetCache().Clear();
        CImageItem* item = m_controller.GetItem(1);
        IImage* before = thumbnails ? item->GetThumbnail() : item->GetImage();
        ASSERT_NE(before, nullptr);
        const std::unique_ptr<CImage> expected = LibraryResample(before, kTarget);

        m_picker.hold = true;
        ASSERT_EQ(m_picker.RequestResample(1, before, c.kind), 0);
        ASSERT_TRUE(m_picker.entered.Wait());
        // A second job of the kind for the item waits its turn.
        EXPECT_LT(m_picker.RequestResample(1, before, c.kind), 0);
        if (thumbnails) {
            EXPECT_LT(m_controller.ReloadThumbnail(1), 0);
            EXPECT_LT(m_controller.RefreshThumbnail(1), 0);
            m_controller.SetThumbnailAnchor(0, 0, 0, true);
            m_controller.PurgeThumbnails();
            EXPECT_EQ(item->GetThumbnail(), before);
        } else {
            EXPECT_LT(m_controller.ReloadImage(1), 0);
            EXPECT_LT(m_controller.RefreshImage(1), 0);
            m_controller.PurgeFullImages();
            EXPECT_EQ(item->GetImage(), before);
        }
        m_picker.release.Set();
        ASSERT_TRUE(PumpWhileNot([&] { return m_picker.GetPendingResamples() == 0; }));
        EXPECT_TRUE(SamePixels(m_picker.GetCache().Find(1), expected.get()));
        m_picker.hold = false;
        ::ResetEvent(m_picker.entered);
        ::ResetEvent(m_picker.release);
    }
}

TEST_F(CarouselPicker, WithoutItemsNothingIsAskedForAndTheWheelMovesNothing)
{
    // A closed controller, then an open folder without a picture.
    m_picker.Synchronize();
    EXPECT_EQ(m_picker.GetItemCount(), 0);
    EXPECT_EQ(m_picker.GetSelection(), -1);
    test::CPhotoFolder empty(0);
    Open(empty.Path(), 0);
    for (uint32_t kind : {kTaskCallback16, kTaskCallback32})
        EXPECT_EQ(m_picker.RequestResample(0, nullptr, kind), -1);
    Paint();
    ::SendMessageW(m_picker.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(m_picker.GetSelection(), -1);
    EXPECT_EQ(m_picker.GetPendingResamples(), 0);
    EXPECT_EQ(m_picker.GetCache().GetCount(), 0);

    CClientDC screen(nullptr);
    CMemoryDC dc(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, 8, 8));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, 8, 8};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    m_picker.DrawThumbnail(dc.Get(), 0, all);
    EXPECT_EQ(::GetPixel(dc.Get(), 4, 4) & 0xFFFFFF, RGB(255, 255, 255));
}

TEST(CarouselInToolWindow, TheStripFollowsTheImageWindowAndTheWheelShowsItsItems)
{
    test::CControllerWorld world;
    CImageController controller;
    world.Attach(controller);
    ASSERT_EQ(controller.Initialize(), 0);
    test::CControllerLog log;
    ASSERT_EQ(controller.Subscribe(&log), 0);
    {
        CTestWindow owner;
        ASSERT_TRUE(owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 400, nullptr, nullptr, nullptr));
        ::ShowWindow(owner, SW_SHOWNA);
        CImageWindow imageWindow(&controller);
        ASSERT_TRUE(imageWindow.Create(&owner));
        imageWindow.MoveWindow(0, 0, 1200, 300);

        CMainFrameContext context;
        CScreenToolWindow tools;
        tools.SetCarouselSources(&controller, &imageWindow);
        ASSERT_TRUE(tools.Create(owner, WS_CHILD | WS_VISIBLE, context));
        ::MoveWindow(tools.GetHandle(), 0, 300, 1200, tools.GetBarHeight(), TRUE);
        tools.Show();
        CCarouselBar* carousel = tools.GetCarousel();
        ASSERT_NE(carousel, nullptr);
        ASSERT_TRUE(carousel->GetPicker().IsAttached());
        CCarouselPicker& picker = carousel->GetPicker();

        test::CPhotoFolder photos(5, 80, 60);
        ASSERT_EQ(controller.Open(COpenRequest(photos.Path()), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return log.searchesFinished > 0; }));
        ASSERT_EQ(picker.GetItemCount(), 5);
        EXPECT_EQ(picker.GetSelection(), 0);

        // The strip sits between the edit and view bars, in whole 4:3 cells
        // between its end bars.
        RECT strip{};
        ::GetWindowRect(carousel->GetHandle(), &strip);
        RECT cells{};
        ::GetWindowRect(picker.GetHandle(), &cells);
        const SIZE cell = picker.GetCellSize();
        ASSERT_GT(cell.cx, 0);
        EXPECT_EQ(cell.cx, cell.cy * 4 / 3);
        EXPECT_EQ((cells.right - cells.left) % cell.cx, 0);
        EXPECT_EQ(cells.bottom - cells.top, strip.bottom - strip.top - 4);
        EXPECT_EQ(strip.right - strip.left, carousel->GetToolsWidth() + (cells.right - cells.left));

        // The image window's current item is selected in the strip.
        imageWindow.SetCurrentIndex(3);
        ASSERT_TRUE(PumpWhileNot([&] { return imageWindow.GetCurrentIndex() == 3; }));
        EXPECT_EQ(picker.GetSelection(), 3);

        // The wheel shows the next item, and past the last the first.
        for (int expected : {4, 0}) {
            ::SendMessageW(picker.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                           0);
            ASSERT_TRUE(PumpWhileNot([&] { return imageWindow.GetCurrentIndex() == expected; })) << expected;
            EXPECT_EQ(picker.GetSelection(), expected);
        }

        // Shrunk, only the end bars remain.
        EXPECT_EQ(tools.SetCarouselShrinked(true), 1);
        ::GetWindowRect(carousel->GetHandle(), &strip);
        EXPECT_EQ(strip.right - strip.left, carousel->GetToolsWidth());
        EXPECT_EQ(tools.SetCarouselShrinked(false), 1);
        ::GetWindowRect(carousel->GetHandle(), &strip);
        EXPECT_GT(strip.right - strip.left, carousel->GetToolsWidth());

        // Hidden, the strip stops following.
        tools.Hide();
        EXPECT_FALSE(picker.IsAttached());
        imageWindow.SetCurrentIndex(2);
        ASSERT_TRUE(PumpWhileNot([&] { return imageWindow.GetCurrentIndex() == 2; }));
        EXPECT_EQ(picker.GetSelection(), 0);
        controller.Close();
    }
    controller.Unsubscribe(&log);
    EXPECT_EQ(controller.Uninitialize(), 0);
    DrainThreadQueue();
}
