#include "base/core/Platform.h"

#include "base/threads/ScopedLock.h"
#include "support/SettingsStore.h"
#include "support/TransitionDoubles.h"
#include "transitions/TransitionRunner.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using test::MemoryTransitionView;

COLORREF ColorAt(const CMemDC& surface, int x, int y)
{
    const uint32_t pixel = surface.GetPixel(x, y);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// A "window" the test paints into from the window thread.
struct Canvas
{
    Canvas(int width, int height, COLORREF fill)
    {
        surface.Create(width, height);
        const RECT all{0, 0, width, height};
        CGdiObject<HBRUSH> brush(CreateSolidBrush(fill));
        FillRect(surface.GetDC(), &all, brush.Get());
    }
    COLORREF At(int x, int y)
    {
        GdiFlush();
        return ColorAt(surface, x, y);
    }
    CMemDC surface;
};

constexpr COLORREF kMarker = RGB(7, 7, 7);

class TransitionRunnerTest : public ::testing::Test
{
protected:
    explicit TransitionRunnerTest(int width = 200, int height = 150) : view(width, height)
    {
        view.makeTransition = [this](int, int) { return test::MakeWipe(frames, duration); };
        runner.SetWaiter(&waiter);
        runner.SetTickSource(&ticks);
    }

    void SetUp() override { ASSERT_TRUE(runner.Initialize(&view)); }

    CTransitionBase* Current() { return static_cast<CTransitionBase*>(runner.GetCurrentTransition()); }
    test::WipeTransition* CurrentWipe()
    {
        return static_cast<test::WipeTransition*>(runner.GetCurrentTransition());
    }

    // Runs one transition to its end. The view hears of it only after the
    // renderer has cleared its running mark and given its buffers back.
    void RunToEnd(int from, int to)
    {
        ASSERT_TRUE(runner.Start(from, to, 0));
        ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);
    }

    unsigned frames = 4;
    unsigned duration = 400;
    test::CSettingsStore store{L"TransitionRunner"};
    MemoryTransitionView view;
    test::RecordingTransitionWaiter waiter;
    test::ManualTickSource ticks;
    CTransitionRunner runner{&store.Settings()};
};

// Pacing: the deadline of frame k is t0 + duration x (k + 1) / frames, in
// wrapping milliseconds, and a late frame waits 0.
struct PaceCase
{
    const char* name;
    unsigned duration;
    unsigned frames;
    DWORD start;
    DWORD step;
    std::vector<DWORD> waits;
};

class TransitionPacing : public TransitionRunnerTest, public ::testing::WithParamInterface<PaceCase>
{};

TEST_P(TransitionPacing, WaitsUntilEachFramesDeadlineAndEndsOnTheNewPicture)
{
    const PaceCase& c = GetParam();
    duration = c.duration;
    frames = c.frames;
    ticks.Set(c.start, c.step);
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);

    EXPECT_EQ(waiter.Waits(), c.waits) << c.name;
    EXPECT_EQ(view.finished.load(), 1);
    EXPECT_EQ(CurrentWipe()->framesDrawn.load(), static_cast<int>(c.frames));
    EXPECT_FALSE(CurrentWipe()->IsInterrupted());
    EXPECT_EQ(view.dcTaken.load(), 1);
    EXPECT_EQ(view.dcReturned.load(), 1);

    // The window shows the to picture (40 x 30, centred) on the background
    // the renderer laid around it.
    EXPECT_EQ(ColorAt(view.Window(), 100, 75), MemoryTransitionView::kTo);
    EXPECT_EQ(ColorAt(view.Window(), 80, 60), MemoryTransitionView::kTo);
    EXPECT_EQ(ColorAt(view.Window(), 119, 89), MemoryTransitionView::kTo);

    // Over: the buffers are back in the pool and the window paints itself.
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.GetPool().GetPooledCount(), 2);
    Canvas canvas(200, 150, kMarker);
    EXPECT_FALSE(runner.PaintFrame(canvas.surface.GetDC()));
    EXPECT_FALSE(runner.PaintBackground(canvas.surface.GetDC()));
    EXPECT_EQ(canvas.At(100, 75), kMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionPacing,
    ::testing::Values(PaceCase{"clock standing still", 400, 4, 1000, 0, {100, 200, 300, 400}},
                      PaceCase{"each frame takes 50 ms", 400, 4, 1000, 50, {50, 100, 150, 200}},
                      PaceCase{"frames late", 100, 2, 1000, 100, {0, 0}},
                      PaceCase{"cumulative division, not per frame", 7, 3, 1000, 0, {2, 4, 7}},
                      PaceCase{"tick count wrapping", 100, 2, 0xFFFFFFF0u, 10, {40, 80}}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return "Case" + std::to_string(info.index); });

// Where the transition area lies: the union of both pictures as the view
// places them, centred in a 200 x 150 client area.
struct AreaCase
{
    const char* name;
    int zoomMode;
    float scale;
    SIZE from;
    SIZE to;
    RECT target;
    RECT fromInArea;
    RECT toInArea;
};

class TransitionArea : public TransitionRunnerTest, public ::testing::WithParamInterface<AreaCase>
{};

TEST_P(TransitionArea, IsTheUnionOfBothCentredPicturesWithBackgroundAroundEach)
{
    const AreaCase& c = GetParam();
    view.zoomMode = c.zoomMode;
    view.scale = c.scale;
    view.fromSize = c.from;
    view.toSize = c.to;
    waiter.HoldAt(1);
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(waiter.Reached(), INFINITE), WAIT_OBJECT_0);

    const CTransitionBase& base = *Current();
    EXPECT_TRUE(EqualRect(&base.GetTargetRect(), &c.target)) << c.name;
    const RECT area{0, 0, c.target.right - c.target.left, c.target.bottom - c.target.top};
    EXPECT_TRUE(EqualRect(&base.GetAreaRect(), &area)) << c.name;
    EXPECT_TRUE(EqualRect(&base.GetFromRect(), &c.fromInArea)) << c.name;
    EXPECT_TRUE(EqualRect(&base.GetToRect(), &c.toInArea)) << c.name;

    // Painted while it runs: at the first frame the left quarter of the area
    // shows the to buffer and the rest the from buffer, each picture with the
    // view's background around it.
    Canvas canvas(400, 300, kMarker);
    ASSERT_TRUE(runner.PaintFrame(canvas.surface.GetDC()));
    const int quarter = area.right / 4;
    for (int y = c.target.top; y < c.target.bottom; y += 7) {
        for (int x = c.target.left; x < c.target.right; x += 7) {
            const POINT p{x - c.target.left, y - c.target.top};
            const bool showsTo = p.x < quarter;
            const RECT& picture = showsTo ? c.toInArea : c.fromInArea;
            const COLORREF expected = !PtInRect(&picture, p) ? MemoryTransitionView::kBackground
                                      : showsTo              ? MemoryTransitionView::kTo
                                                             : MemoryTransitionView::kFrom;
            ASSERT_EQ(canvas.At(x, y), expected) << c.name << " at " << x << ", " << y;
        }
    }
    // Outside the area the frame paints nothing.
    if (c.target.right < 400) {
        EXPECT_EQ(canvas.At(c.target.right, c.target.top), kMarker) << c.name;
    }
    EXPECT_TRUE(runner.CancelTransition());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionArea,
    ::testing::Values(
        AreaCase{"same size", 0, 1.0f, {40, 30}, {40, 30}, {80, 60, 120, 90}, {0, 0, 40, 30}, {0, 0, 40, 30}},
        AreaCase{"a wide and a tall picture",
                 0,
                 1.0f,
                 {100, 50},
                 {40, 120},
                 {50, 15, 150, 135},
                 {0, 35, 100, 85},
                 {30, 0, 70, 120}},
        AreaCase{"shrunk to the client",
                 0,
                 1.0f,
                 {400, 300},
                 {40, 30},
                 {0, 0, 200, 150},
                 {0, 0, 200, 150},
                 {80, 60, 120, 90}},
        AreaCase{"taller than the client keeps its top edge and is not clipped",
                 5,
                 2.0f,
                 {100, 100},
                 {40, 30},
                 {0, 0, 200, 200},
                 {0, 0, 200, 200},
                 {60, 45, 140, 105}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(TransitionRunnerTest, AsksForABackwardsRendererOnlyWhenTheIndexFallsAsAnUnsignedNumber)
{
    struct
    {
        int from;
        int to;
        int direction;
    } const cases[] = {{5, 2, 2}, {2, 5, 1}, {3, 3, 1}, {-1, 0, 2}, {0, -1, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(runner.Start(c.from, c.to, 7));
        ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);
        ASSERT_FALSE(view.created.empty());
        EXPECT_EQ(view.created.back().direction, c.direction) << c.from << " -> " << c.to;
        // The mode reaches the view untouched.
        EXPECT_EQ(view.created.back().mode, 7);
        EXPECT_EQ(view.readyAsked.back().mode, 7);
        EXPECT_EQ(runner.GetFromIndex(), c.from);
        EXPECT_EQ(runner.GetToIndex(), c.to);
    }
    // Each new start handed the one before back.
    EXPECT_EQ(view.released.size(), std::size(cases) - 1);
}

TEST_F(TransitionRunnerTest, RefusesToStartWhenNothingCanBeDrawnAndKeepsWhatItHad)
{
    RunToEnd(0, 1);
    CTransition* first = runner.GetCurrentTransition();

    // Not ready: no renderer asked for, the last one stays current.
    view.ready = 0;
    EXPECT_FALSE(runner.Start(1, 2, 0));
    EXPECT_EQ(view.created.size(), 1u);
    EXPECT_EQ(runner.GetCurrentTransition(), first);
    view.ready = 1;

    // The view makes no renderer.
    view.makeTransition = [](int, int) { return nullptr; };
    EXPECT_FALSE(runner.Start(1, 2, 0));
    EXPECT_EQ(runner.GetCurrentTransition(), nullptr);
    EXPECT_EQ(view.released.size(), 1u);

    // A picture of no size: the renderer cannot prepare, stays current until
    // the next cancel hands it back, and nothing is drawn.
    view.makeTransition = [this](int, int) { return test::MakeWipe(frames, duration); };
    view.fromSize = {0, 30};
    const int taken = view.dcTaken.load();
    EXPECT_FALSE(runner.Start(1, 2, 0));
    ASSERT_NE(runner.GetCurrentTransition(), nullptr);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(runner.CancelTransition());
    EXPECT_EQ(view.released.size(), 2u);
    EXPECT_FALSE(runner.CancelTransition());
    EXPECT_EQ(view.dcTaken.load(), taken);
    EXPECT_EQ(view.finished.load(), 1);
    EXPECT_EQ(runner.GetPool().GetPooledCount(), 2);
}

TEST_F(TransitionRunnerTest, ARendererWithoutItsEventsIsNeverPrepared)
{
    // Without its stop and finished events nobody could stop it or wait for
    // it, so it never takes buffers or reaches the worker.
    view.makeTransition = [](int, int) { return std::make_unique<test::WipeTransition>(4); };
    EXPECT_FALSE(runner.Start(0, 1, 0));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.GetPool().GetCreatedBitmapCount(), 0);
    EXPECT_TRUE(runner.CancelTransition());
    EXPECT_EQ(view.released.size(), 1u);
    EXPECT_EQ(view.dcTaken.load(), 0);
}

// Paces a single frame asked for as none: the frame count is at least 1.
class NoFramesTransition : public CTransitionBase
{
protected:
    void Render(HDC dc) override
    {
        BeginFrames(0);
        BlitFrame(dc);
        PaceFrame();
    }
};

TEST_F(TransitionRunnerTest, AFrameCountOfNoneIsPacedAsOneFrame)
{
    view.makeTransition = [](int, int) -> std::unique_ptr<CTransition> {
        auto transition = std::make_unique<NoFramesTransition>();
        if (!transition->Initialize())
            return nullptr;
        transition->SetDuration(250);
        return transition;
    };
    RunToEnd(0, 1);
    EXPECT_EQ(waiter.Waits(), std::vector<DWORD>{250});
    // The frame buffer starts as the from picture.
    EXPECT_EQ(ColorAt(view.Window(), 100, 75), MemoryTransitionView::kFrom);
}

TEST(TransitionRunnerAlone, AnAreaNoSurfaceCanHoldIsRefusedBeforeAnythingIsDrawn)
{
    // A 40000 x 40000 area (the picture fills the client) needs surfaces past
    // the memory surface's limit: the pool answers none rather than a smaller
    // one, the renderer does not prepare and nothing runs.
    test::CSettingsStore store(L"TransitionRunnerHuge");
    MemoryTransitionView view(40000, 40000);
    view.zoomMode = 1;
    view.makeTransition = [](int, int) { return test::MakeWipe(4, 100); };
    test::RecordingTransitionWaiter waiter;
    CTransitionRunner runner(&store.Settings());
    runner.SetWaiter(&waiter);
    ASSERT_TRUE(runner.Initialize(&view));
    EXPECT_FALSE(runner.Start(0, 1, 0));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(view.dcTaken.load(), 0);
    EXPECT_TRUE(waiter.Waits().empty());
    EXPECT_EQ(runner.GetPool().GetCreatedBitmapCount(), 0);
    EXPECT_TRUE(runner.StopThread());
    EXPECT_EQ(view.released.size(), 1u);
}

TEST_F(TransitionRunnerTest, StoppingMidRunDrawsTheLastFrameAndDoesNotReportAFinish)
{
    waiter.HoldAt(2);
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(waiter.Reached(), INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(runner.IsRunning());
    // Two frames drawn: the left half of the picture is the new one.
    EXPECT_EQ(ColorAt(view.Window(), 85, 75), MemoryTransitionView::kTo);
    EXPECT_EQ(ColorAt(view.Window(), 115, 75), MemoryTransitionView::kFrom);

    test::WipeTransition* wipe = CurrentWipe();
    EXPECT_TRUE(runner.CancelTransition());
    EXPECT_EQ(runner.GetCurrentTransition(), nullptr);
    ASSERT_EQ(view.released.size(), 1u);
    EXPECT_EQ(view.released[0].get(), wipe);
    EXPECT_TRUE(wipe->IsInterrupted());
    EXPECT_FALSE(wipe->IsRunning());
    EXPECT_EQ(wipe->framesDrawn.load(), 3);
    EXPECT_EQ(waiter.Waits().size(), 2u);
    EXPECT_EQ(view.finished.load(), 0);
    EXPECT_EQ(ColorAt(view.Window(), 115, 75), MemoryTransitionView::kTo);
    EXPECT_EQ(runner.GetPool().GetPooledCount(), 2);
}

TEST_F(TransitionRunnerTest, StartingWhileOneRunsStopsAndHandsBackTheFirst)
{
    waiter.HoldAt(1);
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(waiter.Reached(), INFINITE), WAIT_OBJECT_0);
    test::WipeTransition* first = CurrentWipe();

    ASSERT_TRUE(runner.Start(1, 2, 0));
    ASSERT_EQ(view.released.size(), 1u);
    EXPECT_EQ(view.released[0].get(), first);
    EXPECT_TRUE(first->IsInterrupted());
    EXPECT_NE(CurrentWipe(), first);

    ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(view.finished.load(), 1);
    EXPECT_FALSE(CurrentWipe()->IsInterrupted());
    EXPECT_EQ(CurrentWipe()->framesDrawn.load(), 4);
    // The second reused the first one's surfaces.
    EXPECT_EQ(runner.GetPool().GetCreatedBitmapCount(), 2);
}

// Draws like a wipe, then keeps the worker waiting on a gate after it has
// finished (touching nothing of itself), so that the next renderer is
// prepared while the worker cannot take it up.
class GatedWipe : public test::WipeTransition
{
public:
    explicit GatedWipe(HANDLE gate) : m_gate(gate) {}
    void Run() override
    {
        const HANDLE gate = m_gate;
        WipeTransition::Run();
        WaitForSingleObject(gate, INFINITE);
    }

private:
    HANDLE m_gate;
};

TEST_F(TransitionRunnerTest, StoppingTheThreadFinishesARendererTheWorkerNeverTookUp)
{
    const CKernelHandle gate = test::MakeEvent();
    int made = 0;
    view.makeTransition = [&](int, int) -> std::unique_ptr<CTransition> {
        if (made++ == 0) {
            auto gated = std::make_unique<GatedWipe>(gate.Get());
            if (!gated->Initialize())
                return nullptr;
            return gated;
        }
        return test::MakeWipe(frames, duration);
    };
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);
    // The worker now sits at the gate; the second renderer is prepared and
    // its wake-up waits.
    ASSERT_TRUE(runner.Start(1, 2, 0));
    test::WipeTransition* second = CurrentWipe();
    ASSERT_TRUE(second->IsRunning());

    // The gate opens only once the window thread is inside StopThread asking
    // the second renderer to stop, that is after the quit was raised.
    std::thread opener([&] {
        WaitForSingleObject(second->GetStopEvent(), INFINITE);
        SetEvent(gate.Get());
    });
    EXPECT_TRUE(runner.StopThread());
    opener.join();

    ASSERT_EQ(view.released.size(), 2u);
    EXPECT_EQ(view.released[1].get(), second);
    EXPECT_FALSE(second->IsRunning());
    EXPECT_TRUE(second->IsInterrupted());
    EXPECT_EQ(second->framesDrawn.load(), 0);
    EXPECT_EQ(view.finished.load(), 1);
    EXPECT_EQ(runner.GetPool().GetPooledCount(), 2);
    EXPECT_FALSE(runner.IsThreadStarted());
}

TEST_F(TransitionRunnerTest, APaintRacingTheFinishNeverFindsItRunningWithItsBuffersReturned)
{
    const CKernelHandle rendered = test::MakeEvent();
    view.onReleaseDC = [&] { SetEvent(rendered.Get()); };
    Canvas canvas(200, 150, kMarker);
    int paintedDuringFinish = 0;
    for (int i = 0; i < 60; ++i) {
        ResetEvent(rendered.Get());
        ASSERT_TRUE(runner.Start(i, i + 1, 0));
        // From here the worker is finishing: it clears the running mark and
        // returns the two buffers while this thread paints.
        ASSERT_EQ(WaitForSingleObject(rendered.Get(), INFINITE), WAIT_OBJECT_0);
        for (;;) {
            const bool painted = runner.PaintFrame(canvas.surface.GetDC());
            bool running = false;
            int pooled = 0;
            {
                CScopedLock lock(runner.GetLock());
                running = runner.IsRunning();
                pooled = runner.GetPool().GetPooledCount();
            }
            ASSERT_EQ(pooled, running ? 0 : 2) << "transition " << i;
            if (painted) {
                ++paintedDuringFinish;
                ASSERT_EQ(canvas.At(100, 75), MemoryTransitionView::kTo);
            }
            if (!running)
                break;
        }
        ASSERT_EQ(WaitForSingleObject(view.FinishedEvent(), INFINITE), WAIT_OBJECT_0);
        EXPECT_FALSE(runner.PaintFrame(canvas.surface.GetDC()));
    }
    EXPECT_EQ(view.finished.load(), 60);
    EXPECT_EQ(runner.GetPool().GetCreatedBitmapCount(), 2);
    RecordProperty("PaintsDuringFinish", paintedDuringFinish);
}

TEST_F(TransitionRunnerTest, PaintsTheBackgroundAroundTheAreaAndHonoursTheClip)
{
    view.fromSize = {100, 50};
    view.toSize = {40, 120};
    waiter.HoldAt(1);
    ASSERT_TRUE(runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(waiter.Reached(), INFINITE), WAIT_OBJECT_0);
    const RECT target = Current()->GetTargetRect();

    Canvas background(200, 150, kMarker);
    ASSERT_TRUE(runner.PaintBackground(background.surface.GetDC()));
    EXPECT_EQ(background.At(0, 0), MemoryTransitionView::kBackground);
    EXPECT_EQ(background.At(target.left - 1, target.top), MemoryTransitionView::kBackground);
    EXPECT_EQ(background.At(target.left, target.top), kMarker);
    EXPECT_EQ(background.At(target.right - 1, target.bottom - 1), kMarker);

    // A paint whose clip misses the area draws nothing and still answers
    // that the transition painted.
    Canvas clipped(200, 150, kMarker);
    IntersectClipRect(clipped.surface.GetDC(), 0, 0, 10, 10);
    EXPECT_TRUE(runner.PaintFrame(clipped.surface.GetDC()));
    SelectClipRgn(clipped.surface.GetDC(), nullptr);
    for (int x = 0; x < 200; x += 9)
        EXPECT_EQ(clipped.At(x, 75), kMarker) << x;

    // A clip over part of the area draws only that part.
    Canvas part(200, 150, kMarker);
    IntersectClipRect(part.surface.GetDC(), 0, 0, 100, 150);
    EXPECT_TRUE(runner.PaintFrame(part.surface.GetDC()));
    SelectClipRgn(part.surface.GetDC(), nullptr);
    EXPECT_NE(part.At(99, 75), kMarker);
    EXPECT_EQ(part.At(100, 75), kMarker);
    EXPECT_TRUE(runner.CancelTransition());
}

TEST_F(TransitionRunnerTest, TheWorkerStartsOnceStopsOnceAndCanStartAgain)
{
    EXPECT_TRUE(runner.IsThreadStarted());
    EXPECT_FALSE(runner.StartThread());
    EXPECT_FALSE(runner.CancelTransition());
    EXPECT_TRUE(runner.StopThread());
    EXPECT_FALSE(runner.StopThread());
    // Without a worker nothing starts.
    EXPECT_FALSE(runner.Start(0, 1, 0));
    EXPECT_TRUE(view.created.empty());
    ASSERT_TRUE(runner.StartThread());
    RunToEnd(0, 1);
    EXPECT_EQ(view.finished.load(), 1);
}

TEST(TransitionRunnerAlone, RefusesAMissingViewAndWorksWithoutOne)
{
    CTransitionRunner runner(nullptr);
    EXPECT_FALSE(runner.Initialize(nullptr));
    EXPECT_FALSE(runner.StartThread());
    EXPECT_FALSE(runner.StopThread());
    EXPECT_FALSE(runner.Start(0, 1, 0));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(runner.CancelTransition());
    EXPECT_FALSE(runner.PaintFrame(nullptr));
    EXPECT_FALSE(runner.PaintBackground(nullptr));
}

TEST(TransitionRunnerAlone, DestroyingTheRunnerMidRunStopsAndHandsBackItsTransition)
{
    test::CSettingsStore store(L"TransitionRunnerGone");
    MemoryTransitionView view(120, 90);
    view.makeTransition = [](int, int) { return test::MakeWipe(4, 100); };
    test::RecordingTransitionWaiter waiter;
    waiter.HoldAt(1);
    {
        CTransitionRunner runner(&store.Settings());
        runner.SetWaiter(&waiter);
        ASSERT_TRUE(runner.Initialize(&view));
        ASSERT_TRUE(runner.Start(0, 1, 0));
        ASSERT_EQ(WaitForSingleObject(waiter.Reached(), INFINITE), WAIT_OBJECT_0);
    }
    ASSERT_EQ(view.released.size(), 1u);
    EXPECT_TRUE(static_cast<test::WipeTransition*>(view.released[0].get())->IsInterrupted());
    EXPECT_EQ(view.finished.load(), 0);
}

TEST(TransitionRunnerAlone, WorkSurfacesAreColourManagedWhenTheSettingIsOn)
{
    test::CSettingsStore store(L"TransitionRunnerColor");
    CTransitionRunner runner(&store.Settings());
    store.Settings().SetEnableOutputColorManagement(1);
    CCachedDCPool::CDCPtr managed = runner.AcquireDC(10, 10);
    store.Settings().SetEnableOutputColorManagement(0);
    CCachedDCPool::CDCPtr plain = runner.AcquireDC(10, 10);
    ASSERT_TRUE(managed);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(managed->IsColorManaged());
    EXPECT_FALSE(plain->IsColorManaged());
    EXPECT_FALSE(runner.AcquireDC(0, 10));
}

} // namespace
