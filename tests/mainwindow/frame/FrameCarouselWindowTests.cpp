// The carousel of the modern style's tool window through the real frame on a
// folder of photos: it shows the folder's items, follows the image window and
// lets go of the controller before the browse or the frame goes, with a
// resample job still queued.
#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"
#include "browser/loader/LoaderFixture.h"
#include "mainwindow/carousel/CarouselBar.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "viewer/windows/ImageWindow.h"

namespace {

constexpr int kPhotos = 4;

class FrameCarousel : public frame_test::CFrameCommandsTest<CMainFrame>
{
protected:
    FrameCarousel() : CFrameCommandsTest(L"FrameCarousel") {}

    CMainFrame& Browsing()
    {
        CMainFrame& frame = Created();
        ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 1280, 800, SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(frame.GetHandle(), SW_SHOWNA);
        EXPECT_EQ(frame.OpenAddress(m_photos.Path(), nullptr, 1, 0), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.GetCount() == kPhotos; }, 5000));
        if (CImageWindow* window = frame.GetImageWindow(); window != nullptr && window->GetCurrentIndex() < 0)
            window->SetCurrentIndex(0);
        return frame;
    }

    CCarouselBar* Carousel(CMainFrame& frame)
    {
        CScreenToolWindow* tools = frame.GetScreenToolWindow();
        return tools != nullptr ? tools->GetCarousel() : nullptr;
    }

    // A resample of the current item's decoded picture queued on the
    // loader's callback queue and not yet back on this thread.
    void QueueResample(CMainFrame& frame, CCarouselPicker& picker)
    {
        const int current = frame.GetImageWindow()->GetCurrentIndex();
        ASSERT_GE(current, 0);
        ASSERT_TRUE(test::PumpWhileNot([&] { return m_controller.GetImage(current) != nullptr; }, 5000));
        ASSERT_TRUE(test::PumpWhileNot([&] { return picker.GetPendingResamples() == 0; }, 5000));
        ASSERT_EQ(picker.RequestResample(current, m_controller.GetImage(current), kTaskCallback16), 0);
        ASSERT_EQ(picker.GetPendingResamples(), 1);
    }

    test::CPhotoFolder m_photos{kPhotos, 320, 240};
};

} // namespace

TEST_F(FrameCarousel, TheStripShowsTheFoldersItemsAndFollowsTheCurrentImage)
{
    CMainFrame& frame = Browsing();
    ASSERT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    CCarouselBar* carousel = Carousel(frame);
    ASSERT_NE(carousel, nullptr);
    CCarouselPicker& picker = carousel->GetPicker();
    ASSERT_TRUE(picker.IsAttached());
    EXPECT_EQ(picker.GetController(), &m_controller);
    EXPECT_EQ(picker.GetItemCount(), kPhotos);
    EXPECT_TRUE(::IsWindowVisible(picker.GetHandle()));

    // The end bars carry their four pictures.
    for (CCoolBar* bar : {static_cast<CCoolBar*>(&carousel->GetLeftBar()),
                          static_cast<CCoolBar*>(&carousel->GetRightBar())}) {
        ASSERT_NE(bar->GetHandle(), nullptr);
        EXPECT_EQ(bar->GetButtonCount(), 2);
        for (int index = 0; index < bar->GetButtonCount(); ++index)
            EXPECT_GE(bar->GetButton(index)->m_image, 0) << index;
    }

    // The cells are painted from the items' pictures.
    ::RedrawWindow(picker.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(test::PumpWhileNot([&] { return picker.GetCache().GetCount() > 0; }, 5000));

    for (int index : {2, kPhotos - 1, 0}) {
        frame.GetImageWindow()->SetCurrentIndex(index);
        ASSERT_TRUE(test::PumpWhileNot([&] { return picker.GetSelection() == index; }, 5000)) << index;
    }
}

TEST_F(FrameCarousel, ADoubleClickedPictureThatOpensNothingElseLeavesFullScreen)
{
    CMainFrame& frame = Browsing();
    Send(frame_command::kFullScreen);
    ASSERT_EQ(frame.GetContext()->GetScreenMode(), CMainFrame::kFullScreenMode);
    CCarouselBar* carousel = Carousel(frame);
    ASSERT_NE(carousel, nullptr);
    // A plain photo is neither browsed into nor handed to another viewer:
    // the window shows it.
    carousel->GetPicker().OnItemDoubleClick(1);
    EXPECT_EQ(frame.GetContext()->GetScreenMode(), CMainFrame::kWindowMode);
}

TEST_F(FrameCarousel, AQueuedResampleOutlivesNeitherTheBrowseNorTheFrame)
{
    const struct
    {
        const char* name;
        bool destroyFrame;
    } cases[] = {{"the browse closes", false}, {"the frame goes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMainFrame& frame = Browsing();
        CCarouselBar* carousel = Carousel(frame);
        ASSERT_NE(carousel, nullptr);
        CCarouselPicker& picker = carousel->GetPicker();
        QueueResample(frame, picker);
        if (c.destroyFrame) {
            frame.DestroyQuietly();
            // The carousel lets go with the frame's window, before the
            // frame object and its image window go.
            EXPECT_EQ(picker.GetController(), nullptr);
            EXPECT_EQ(picker.GetPendingResamples(), 0);
            EXPECT_FALSE(picker.IsAttached());
            m_frame.reset();
        } else {
            ASSERT_EQ(m_controller.Close(), 0);
            EXPECT_EQ(picker.GetPendingResamples(), 0);
            EXPECT_EQ(picker.GetItemCount(), 0);
            test::Pump();
            EXPECT_EQ(picker.GetCache().GetCount(), 0);
            frame.DestroyQuietly();
            m_frame.reset();
        }
        // Whatever the loader still had in hand finishes with no one to
        // call back.
        test::Pump();
        m_controller.Close();
    }
}
