// The WebP player over animations assembled here from frames of the
// project's own WebP encoder, with known durations and loop counts. The
// frame wait goes through a recording waiter that returns at once, so the
// tests check the waits asked for, the passes and the end event, never the
// clock; Draw paints into a memory canvas through a fake view controller.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageWebP.h"
#include "services/basic/BasicTestManager.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/ViewHandlerServiceWebP.h"
#include "services/basic/ViewHandlerTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using test::Bytes;
using test::DataOf;
using test::FakeViewController;
using test::RecordingWaiter;

void PutLe(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Chunk(const char* fourcc, const Bytes& payload)
{
    Bytes out(fourcc, fourcc + 4);
    PutLe(out, static_cast<uint32_t>(payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() & 1)
        out.push_back(0);
    return out;
}

// The image chunk of a solid lossy picture (colour 0xRRGGBB) written by the
// project's encoder: the file without its 12-byte RIFF header.
Bytes SolidFrame(int width, int height, uint32_t rgb)
{
    CImageWebP image;
    EXPECT_TRUE(image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.GetRow(y);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<uint8_t>(rgb);
            row[x * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
        }
    }
    CMemoryStream out;
    EXPECT_EQ(image.Encode(&out, 100.0f), kResultOk);
    const auto* bytes = static_cast<const uint8_t*>(out.GetBuffer());
    return bytes != nullptr && out.GetSize() > 12 ? Bytes(bytes + 12, bytes + out.GetSize()) : Bytes();
}

// A VP8L chunk whose header declares 1 x 1, followed by zeros in place of
// the picture: the container is sound, the frame does not decode.
Bytes BrokenFrame()
{
    Bytes payload = {0x2f};
    PutLe(payload, 0, 4);
    payload.resize(payload.size() + 16, 0);
    return Chunk("VP8L", payload);
}

struct Frame
{
    uint32_t durationMs;
    Bytes image;
    uint32_t width = 0;
    uint32_t height = 0;
};

// An animated WebP of full-canvas frames (or frames of their own size at the
// top left); loops 0 plays endlessly.
Bytes MakeAnimation(uint32_t width, uint32_t height, const std::vector<Frame>& frames, uint16_t loops)
{
    Bytes vp8x = {0x02, 0, 0, 0};
    PutLe(vp8x, width - 1, 3);
    PutLe(vp8x, height - 1, 3);
    Bytes anim;
    PutLe(anim, 0xFFFFFFFFu, 4);
    PutLe(anim, loops, 2);
    Bytes body = {'W', 'E', 'B', 'P'};
    for (const Bytes& chunk : {Chunk("VP8X", vp8x), Chunk("ANIM", anim)})
        body.insert(body.end(), chunk.begin(), chunk.end());
    for (const Frame& frame : frames) {
        Bytes anmf;
        PutLe(anmf, 0, 3);
        PutLe(anmf, 0, 3);
        PutLe(anmf, (frame.width != 0 ? frame.width : width) - 1, 3);
        PutLe(anmf, (frame.height != 0 ? frame.height : height) - 1, 3);
        PutLe(anmf, frame.durationMs, 3);
        anmf.push_back(0);
        anmf.insert(anmf.end(), frame.image.begin(), frame.image.end());
        const Bytes chunk = Chunk("ANMF", anmf);
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    PutLe(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// Full-canvas 4 x 4 frames of the given durations, red, green, blue in turn.
Bytes Solid4x4(const std::vector<uint32_t>& durations, uint16_t loops)
{
    const uint32_t colours[] = {kRed, kGreen, kBlue};
    std::vector<Frame> frames;
    for (size_t i = 0; i < durations.size(); ++i)
        frames.push_back({durations[i], SolidFrame(4, 4, colours[i % 3])});
    return MakeAnimation(4, 4, frames, loops);
}

// Lossy colours come back close, not exact.
bool Near(uint32_t actual, uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > 24 || e - a > 24)
            return false;
    }
    return true;
}

class WebPPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_worker = new CViewHandlerServiceWebP(nullptr, nullptr);
        m_worker->SetController(&m_view);
    }
    void TearDown() override
    {
        if (m_worker != nullptr)
            m_worker->Release();
    }

    bool Play(const Bytes& file, RecordingWaiter& waiter)
    {
        return test::PlayToEnd(m_worker, m_view, file, waiter);
    }

    FakeViewController m_view;
    CViewHandlerServiceWebP* m_worker = nullptr;
};

// The wait of a frame is its end time less what the pass already waited; 10
// ms or less becomes 100 ms, which the next frame's wait then makes up for.
TEST_F(WebPPlayer, WaitsFollowTheEndTimesAndShortFramesGetATenthOfASecond)
{
    struct Case
    {
        std::vector<uint32_t> durations;
        std::vector<DWORD> waits;
    };
    const Case cases[] = {
        {{40, 60, 25}, {40, 60, 25}},
        // Ends at 5, 55, 255, 285: 100 (5 is too short), 100 (55 - 100 is
        // too short), 55, 30.
        {{5, 50, 200, 30}, {100, 100, 55, 30}},
        {{0, 0}, {100, 100}},
        {{10, 111}, {100, 21}},
        {{11, 5}, {11, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.durations));
        TearDown();
        SetUp();
        m_view.endings.clear();
        RecordingWaiter waiter;
        ASSERT_TRUE(Play(Solid4x4(c.durations, 1), waiter));
        EXPECT_EQ(waiter.Waits(), c.waits);
        EXPECT_EQ(m_view.endings, std::vector<int>{0});
        EXPECT_FALSE(m_worker->IsRunning());
    }
}

TEST_F(WebPPlayer, ALoopCountOfThreePlaysThreeEqualPassesAndKeepsTheLastFrame)
{
    RecordingWaiter waiter;
    // Ends at 5, 155, 225: each pass starts its sum over.
    ASSERT_TRUE(Play(Solid4x4({5, 150, 70}, 3), waiter));
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{100, 55, 70, 100, 55, 70, 100, 55, 70}));
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    EXPECT_EQ(m_worker->GetFrameIndex(), 0);
    EXPECT_EQ(m_worker->GetPassesDone(), 0);

    // A finished WebP keeps showing its last decoded frame (blue).
    test::Canvas canvas(20, 20);
    float zoom = 0;
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), &zoom), 1);
    EXPECT_FLOAT_EQ(zoom, 2.0f);
    EXPECT_TRUE(Near(canvas.At(11, 11), kBlue)) << std::hex << canvas.At(11, 11);
    EXPECT_EQ(canvas.At(5, 5), 0u);
}

TEST_F(WebPPlayer, PassesRestartFromTheFirstFrame)
{
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(Solid4x4({30, 50}, 2), waiter));
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{30, 50, 30, 50}));
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
}

TEST_F(WebPPlayer, WithoutALoopCountItPlaysUntilStopped)
{
    // The waiter's seventh wait acts as the stop: the thread ends without an
    // end event, and Stop joins it.
    RecordingWaiter waiter(7);
    m_worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(Solid4x4({20, 30, 40}, 0));
    ASSERT_EQ(m_worker->Open(&param), 1);
    for (int i = 0; i < 3000 && waiter.Waits().size() < 7; ++i)
        Sleep(10);
    EXPECT_EQ(m_worker->Stop(), 1);
    EXPECT_FALSE(m_worker->IsRunning());
    m_worker->PumpEvents();
    EXPECT_TRUE(m_view.endings.empty());
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{20, 30, 40, 20, 30, 40, 20}));
}

TEST_F(WebPPlayer, ASingleFrameEndsAtOnceAndLeavesDrawingToTheView)
{
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(Solid4x4({100}, 0), waiter));
    EXPECT_TRUE(waiter.Waits().empty());
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
    test::Canvas canvas(20, 20);
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), nullptr), 0);
}

// Files that cannot be played end with -1 and never crash: cut short, not
// WebP at all, a frame that does not decode.
TEST_F(WebPPlayer, BrokenFilesEndWithMinusOne)
{
    const Bytes good = Solid4x4({40, 60}, 1);
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut inside the last frame", Bytes(good.begin(), good.end() - 8)},
        {"not WebP", Bytes(64, 0x5A)},
        {"second frame does not decode",
         MakeAnimation(1, 1, {{40, SolidFrame(1, 1, kRed)}, {40, BrokenFrame()}}, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_view.endings.clear();
        RecordingWaiter waiter;
        ASSERT_TRUE(Play(c.file, waiter));
        EXPECT_EQ(m_view.endings, std::vector<int>{-1});
        EXPECT_FALSE(m_worker->IsRunning());
    }
    // Nothing was loaded from the cut file: the view draws the item.
    TearDown();
    SetUp();
    m_view.endings.clear();
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(cases[0].file, waiter));
    test::Canvas canvas(20, 20);
    EXPECT_EQ(m_worker->Draw(canvas.Dc(), nullptr), 0);
}

// The canvases the player holds (its two images and libwebp's two) are
// judged from the header before any is made: above the cap nothing plays
// and the view draws the still image.
TEST_F(WebPPlayer, CanvasesAboveTheFrameMemoryCapPlayNothing)
{
    const Bytes tiny = SolidFrame(1, 1, kGreen);
    struct Case
    {
        const char* name;
        uint32_t width;
        uint32_t height;
    };
    // 4097 x 4096 x 4 bytes x 4 canvases passes 256 MiB; libwebp's decoder
    // takes canvases up to 16383 x 16383 (two of 1 GiB each).
    const Case cases[] = {{"just above the cap", 4097, 4096},
                          {"largest canvas libwebp's decoder takes", 16383, 16383},
                          {"beyond libwebp's decoder", 65535, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_view.endings.clear();
        RecordingWaiter waiter;
        const Bytes file = MakeAnimation(c.width, c.height, {{40, tiny, 1, 1}, {40, tiny, 1, 1}}, 1);
        ASSERT_TRUE(Play(file, waiter));
        EXPECT_TRUE(waiter.Waits().empty());
        EXPECT_EQ(m_view.endings, std::vector<int>{0});
        test::Canvas canvas(20, 20);
        EXPECT_EQ(m_worker->Draw(canvas.Dc(), nullptr), 0);
    }
}

TEST_F(WebPPlayer, ACanvasWithinTheCapPlays)
{
    // 4096 x 4096 x 4 x 4 is the cap itself; frames are 1 x 1.
    const Bytes tiny = SolidFrame(1, 1, kGreen);
    RecordingWaiter waiter;
    ASSERT_TRUE(Play(MakeAnimation(4096, 4096, {{40, tiny, 1, 1}, {60, tiny, 1, 1}}, 1), waiter));
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{40, 60}));
    EXPECT_EQ(m_view.endings, std::vector<int>{0});
}

TEST_F(WebPPlayer, RequestsItCannotPlayAreRefused)
{
    CViewHandlerParam current;
    current.kind = kInputCurrentImage;
    CViewHandlerParam noUri;
    noUri.kind = kInputByUri;
    CViewHandlerParam noData;
    noData.kind = kInputItemData;
    for (CViewHandlerParam* param : {&current, &noUri, &noData, static_cast<CViewHandlerParam*>(nullptr)})
        EXPECT_EQ(m_worker->Open(param), 0);
    CViewHandlerServiceWebP* alone = new CViewHandlerServiceWebP(nullptr, nullptr);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(Solid4x4({40, 40}, 1));
    EXPECT_EQ(alone->Open(&param), 0) << "no controller";
    param.data->Release();
    alone->Release();
}

// A URI with no service manager to read it ends with -1.
TEST_F(WebPPlayer, AUriWithoutAReaderEndsWithMinusOne)
{
    RecordingWaiter waiter;
    m_worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputByUri;
    param.uri = L"C:\\missing.webp";
    ASSERT_EQ(m_worker->Open(&param), 1);
    for (int i = 0; i < 3000 && m_view.endings.empty(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        m_worker->PumpEvents();
    }
    EXPECT_EQ(m_view.endings, std::vector<int>{-1});
}

// Release joins a thread that is still playing (its Stop never ran or could
// not join), instead of freeing the object under it.
TEST_F(WebPPlayer, ReleaseJoinsAThreadStillPlaying)
{
    RecordingWaiter waiter(1u << 30);
    m_worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(Solid4x4({30, 40}, 0));
    ASSERT_EQ(m_worker->Open(&param), 1);
    while (waiter.Waits().size() < 5)
        SwitchToThread();
    m_worker->Release();
    m_worker = nullptr;
    const size_t after = waiter.Waits().size();
    Sleep(50);
    EXPECT_EQ(waiter.Waits().size(), after);
}

// A long frame does not hold Stop up: the stop event wakes the real wait at
// once, and no end event follows.
TEST_F(WebPPlayer, StopDuringALongFrameReturnsAtOnce)
{
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(Solid4x4({600000, 600000}, 1));
    ASSERT_EQ(m_worker->Open(&param), 1);
    for (int i = 0; i < 3000 && m_view.invalidations == 0; ++i)
        Sleep(10);
    EXPECT_EQ(m_worker->Stop(), 1);
    EXPECT_FALSE(m_worker->IsRunning());
    m_worker->PumpEvents();
    EXPECT_TRUE(m_view.endings.empty());
}

// Through the Basic service as the image view gets it: the WebP handler's
// player reads the file by its URI through the service manager.
TEST(WebPPlayerOfTheService, ReadsTheFileByItsUri)
{
    test::CTempFolder folder;
    const CString path = folder / L"moving.webp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, Solid4x4({40, 60}, 2)));

    test::CBasicTestManager manager(&CBasicServiceAccess::GetDefault());
    CKnownPtr<CServiceBasic> service(new CServiceBasic());
    ASSERT_EQ(service->Initialize(&manager), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IViewerProvider, &provider), 1);
    IEnumViewers* viewers = nullptr;
    ASSERT_EQ(static_cast<IViewerProvider*>(provider)->EnumViewers(&viewers), 1);
    IViewer* viewer = nullptr;
    ASSERT_EQ(viewers->Next(nullptr), 1);
    ASSERT_EQ(viewers->Next(&viewer), 1);
    auto* handler = static_cast<IViewHandler*>(viewer);
    ASSERT_EQ(handler->Accepts(path, L"webp"), 1);
    IViewHandlerService* raw = nullptr;
    ASSERT_EQ(handler->CreateService(&raw), 1);
    CKnownPtr<IViewHandlerService> worker(raw);

    FakeViewController view;
    RecordingWaiter waiter;
    auto* player = static_cast<CViewHandlerServiceBase*>(raw);
    player->SetFrameWaiter(&waiter);
    worker->SetController(&view);
    CViewHandlerParam param;
    param.kind = kInputByUri;
    param.uri = path;
    ASSERT_EQ(worker->Open(&param), 1);
    for (int i = 0; i < 3000 && view.endings.empty(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        player->PumpEvents();
    }
    EXPECT_EQ(view.endings, std::vector<int>{0});
    EXPECT_EQ(waiter.Waits(), (std::vector<DWORD>{40, 60, 40, 60}));
    EXPECT_EQ(manager.readCount, 1);
}

} // namespace
