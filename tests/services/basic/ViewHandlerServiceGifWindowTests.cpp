// The GIF player over GIF files built here with known delays and loop counts.
// Its frame wait goes through a recording waiter that returns at once, so the
// tests check the waits asked for, the passes and the end event, never the
// clock; Draw paints into a memory canvas through a fake view controller.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/basic/ViewHandlerServiceGif.h"
#include "services/basic/ViewHandlerTestSupport.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test::Bytes;

// Four colours: black, red, green, blue.
constexpr uint8_t kPalette[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

void PutLe16(Bytes& out, int value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// LZW data of literal codes at code size 2 with a clear before the table
// would widen the codes, so every code is 3 bits.
Bytes LiteralLzw(const Bytes& pixels)
{
    std::vector<int> codes = {4};
    int run = 0;
    for (uint8_t p : pixels) {
        if (run == 2) {
            codes.push_back(4);
            run = 0;
        }
        codes.push_back(p);
        ++run;
    }
    codes.push_back(5);
    Bytes packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.push_back(static_cast<uint8_t>(bits));
    Bytes out = {2};
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t size = std::min<size_t>(255, packed.size() - at);
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                   packed.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    out.push_back(0);
    return out;
}

// A GIF of solid full-screen frames, one colour index and one delay (in
// hundredths of a second) each; loops < 0 writes no NETSCAPE block.
Bytes MakeGif(int width, int height, const std::vector<std::pair<uint8_t, int>>& frames, int loops = -1)
{
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe16(out, width);
    PutLe16(out, height);
    out.push_back(0x81); // global table of 4 entries
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), std::begin(kPalette), std::end(kPalette));
    if (loops >= 0) {
        const Bytes netscape = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};
        out.insert(out.end(), netscape.begin(), netscape.end());
        PutLe16(out, loops);
        out.push_back(0);
    }
    for (const auto& frame : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0});
        PutLe16(out, frame.second);
        out.insert(out.end(), {0, 0});
        out.push_back(0x2C);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, width);
        PutLe16(out, height);
        out.push_back(0);
        const Bytes lzw = LiteralLzw(Bytes(static_cast<size_t>(width) * height, frame.first));
        out.insert(out.end(), lzw.begin(), lzw.end());
    }
    out.push_back(0x3B);
    return out;
}

using test::DataOf;
using test::FakeViewController;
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
