// The GIF player over GIF files the test builds with known delays and loop counts.
// Its frame wait goes through a recording waiter that returns at once, so the
// tests check the waits asked for, the passes and the end event, never the
// clock; Draw paints into a memory canvas through a fake view controller.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/basic/ViewHandlerServiceGif.h"
#include "services/basic/ViewHandlerTestSupport.h"
#include "support/GifFiles.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test::Bytes;
using test::DataOf;
using test::FakeViewController;
using test::MakeGif;
using test::RecordingWaiter;

class GifPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_worker = new CViewHandlerServiceGif(nullptr, nullptr);
        m_worker->SetController(&m_view);
    }
    void TearDown() override
    {
        if (m_worker != nullptr)
            m_worker->Release();
    }

    // Opens with the file's bytes and waits for the end event's delivery.
    bool Play(const Bytes& gif, RecordingWaiter& waiter)
    {
        return test::PlayToEnd(m_worker, m_view, gif, waiter);
    }

    FakeViewController m_view;
    CViewHandlerServiceGif* m_worker = nullptr;
};

TEST_F(GifPlayer, EachFrameWaitsItsOwnDelayAndZeroCountsAsATenthOfASecond)
{
    // Delays 0, 1, 7 and 7 again (the decoder lists only changes).
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(MakeGif(2, 2, {{1, 0}, {2, 1}, {3, 7}, {1, 7}}, 1), waiter));
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{100, 10, 70, 70}));
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    EXPECT_FALSE(m_worker->IsRunning());
}

TEST_F(GifPlayer, ALoopCountOfTwoPlaysTwoPassesThenShowsTheFirstFrame)
{
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(MakeGif(2, 2, {{1, 5}, {2, 6}}, 2), waiter));
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{50, 60, 50, 60}));
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    EXPECT_EQ(m_worker->GetFrameIndex(), 0);
    EXPECT_EQ(m_worker->GetPassesDone(), 0);
}

TEST_F(GifPlayer, WithoutALoopBlockItPlaysUntilStopped)
{
    // The waiter's tenth wait acts as the stop: the thread ends without an
    // end event, and Stop joins it.
    RecordingWaiter waiter(10);
    m_worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(MakeGif(2, 2, {{1, 3}, {2, 4}, {3, 5}}));
    ASSERT_EQ(m_worker->Open(&param), 1);
    for (int i = 0; i < 3000 && waiter.Waits().size() < 10; ++i)
        Sleep(10);
    EXPECT_EQ(m_worker->Stop(), 1);
    EXPECT_FALSE(m_worker->IsRunning());
    m_worker->PumpEvents();
    EXPECT_TRUE(m_view.endings.empty());
    const std::vector<DWORD> waits = waiter.Waits();
    ASSERT_EQ(waits.size(), 10u);
    EXPECT_EQ(waits[3], 30u) << "the second pass starts over";
}

TEST_F(GifPlayer, ASingleFrameEndsAtOnceAndIsStillDrawn)
{
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(MakeGif(2, 2, {{2, 10}}), waiter));
    EXPECT_TRUE(waiter.Waits().empty());
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    test::Canvas canvas(20, 20);
    float zoom = 0;
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), &zoom), 1);
    EXPECT_FLOAT_EQ(zoom, 2.0f);
    // The frame fills the controller's rectangle, 10..14.
    EXPECT_EQ(canvas.At(11, 11), 0x00FF00u);
    EXPECT_EQ(canvas.At(5, 5), 0u);
}

TEST_F(GifPlayer, ACorruptFileEndsWithMinusOneAndLeavesDrawingToTheView)
{
    Bytes broken = MakeGif(2, 2, {{1, 5}, {2, 5}});
    broken.resize(10);
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(broken, waiter));
    EXPECT_EQ(m_view.endings, std::vector<int>{-1});
    test::Canvas canvas(20, 20);
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), nullptr), 0);
}

// All composed frames stay in memory: a file whose frames times its screen
// pass the cap plays nothing, and the view draws the still image.
TEST_F(GifPlayer, AnAnimationAboveTheFrameMemoryCapPlaysNothing)
{
    // 4096 x 4096 x 4 bytes is 64 MiB a frame; five frames pass 256 MiB. The
    // frames themselves are 1 x 1.
    Bytes gif = MakeGif(1, 1, {{1, 5}, {2, 5}, {3, 5}, {1, 5}, {2, 5}});
    gif[6] = 0x00;
    gif[7] = 0x10;
    gif[8] = 0x00;
    gif[9] = 0x10;
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(gif, waiter));
    EXPECT_TRUE(waiter.Waits().empty());
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    test::Canvas canvas(20, 20);
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), nullptr), 0);
}

TEST_F(GifPlayer, RequestsItCannotPlayAreRefused)
{
    CViewHandlerParam current;
    current.kind = kInputCurrentImage;
    CViewHandlerParam noUri;
    noUri.kind = kInputByUri;
    CViewHandlerParam noData;
    noData.kind = kInputItemData;
    for (CViewHandlerParam* param : {&current, &noUri, &noData, static_cast<CViewHandlerParam*>(nullptr)})
        EXPECT_EQ(m_worker->Open(param), 0);
    CViewHandlerServiceGif* alone = new CViewHandlerServiceGif(nullptr, nullptr);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(MakeGif(2, 2, {{1, 5}}));
    EXPECT_EQ(alone->Open(&param), 0) << "no controller";
    param.data->Release();
    alone->Release();
}

// Release joins a thread that is still playing (its Stop never ran or could
// not join), instead of freeing the object under it.
TEST_F(GifPlayer, ReleaseJoinsAThreadStillPlaying)
{
    RecordingWaiter waiter(1u << 30);
    m_worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(MakeGif(2, 2, {{1, 3}, {2, 4}}));
    ASSERT_EQ(m_worker->Open(&param), 1);
    while (waiter.Waits().size() < 5)
        SwitchToThread();
    m_worker->Release();
    m_worker = nullptr;
    const size_t after = waiter.Waits().size();
    // Joined: nothing waits any more, however long the old thread would
    // have had to go on.
    Sleep(50);
    EXPECT_EQ(waiter.Waits().size(), after);
}

} // namespace
