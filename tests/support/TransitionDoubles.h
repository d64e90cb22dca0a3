#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/threads/ScopedLock.h"
#include "transitions/TickSource.h"
#include "transitions/TransitionBase.h"
#include "transitions/TransitionView.h"
#include "transitions/TransitionWaiter.h"
#include "window/drawing/MemDC.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace test {

// Doubles for the transition runner's seams: a pause that records each wait
// and returns at once (or holds one wait until the transition is stopped), a
// clock the test moves, a view whose "window" is a memory surface, and a
// plain wipe renderer.

inline CKernelHandle MakeEvent(bool manualReset = true)
{
    return CKernelHandle(CreateEventW(nullptr, manualReset ? TRUE : FALSE, FALSE, nullptr));
}

// Every wait is recorded and answered at once: WAIT_TIMEOUT (the frame's time
// is up) unless the stop event is already set. HoldAt(n) makes the n-th wait
// (counting from 1) signal Reached() and then really wait for the stop event,
// so that a test finds the transition mid-run and stops it from there.
class RecordingTransitionWaiter : public CTransitionWaiter
{
public:
    RecordingTransitionWaiter() : m_reached(MakeEvent()) {}

    void HoldAt(size_t wait) { m_holdAt = wait; }
    HANDLE Reached() const { return m_reached.Get(); }

    DWORD Wait(HANDLE stopEvent, DWORD milliseconds) override
    {
        size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waits.push_back(milliseconds);
            count = m_waits.size();
        }
        if (count == m_holdAt.load()) {
            SetEvent(m_reached.Get());
            return WaitForSingleObject(stopEvent, INFINITE);
        }
        return WaitForSingleObject(stopEvent, 0);
    }

    std::vector<DWORD> Waits()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waits;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waits.clear();
        m_holdAt = 0;
        ResetEvent(m_reached.Get());
    }

private:
    std::mutex m_mutex;
    std::vector<DWORD> m_waits;
    std::atomic<size_t> m_holdAt{0};
    CKernelHandle m_reached;
};

// Starts at start and moves by step on every reading.
class ManualTickSource : public CTickSource
{
public:
    explicit ManualTickSource(DWORD start = 1000, DWORD step = 0) : m_now(start), m_step(step) {}
    DWORD GetTickCount() override { return m_now.fetch_add(m_step.load()); }
    void Set(DWORD now, DWORD step)
    {
        m_now = now;
        m_step = step;
    }

private:
    std::atomic<DWORD> m_now;
    std::atomic<DWORD> m_step;
};

// A transition view over memory surfaces: the "window" is a surface of the
// client size; the from and to pictures are solid colours of the sizes set.
// Records what the runner asks of it; renderers come from makeTransition
// (a plain wipe by default) and stay alive here after they are handed back,
// so their counts can be read at the end.
class MemoryTransitionView : public CTransitionView
{
public:
    static constexpr COLORREF kBackground = RGB(10, 20, 30);
    static constexpr COLORREF kFrom = RGB(200, 0, 0);
    static constexpr COLORREF kTo = RGB(0, 0, 220);

    MemoryTransitionView(int width, int height)
        : m_client{0, 0, width, height}, m_brush(CreateSolidBrush(kBackground)),
          m_finishedEvent(MakeEvent(false))
    {
        m_window.Create(width, height);
    }

    CMemDC& Window() { return m_window; }
    HANDLE FinishedEvent() const { return m_finishedEvent.Get(); }

    HDC GetDC() override
    {
        ++dcTaken;
        return m_window.GetDC();
    }
    void ReleaseDC(HDC) override
    {
        // The worker's drawing reaches the surface before anyone is told.
        GdiFlush();
        ++dcReturned;
        if (onReleaseDC)
            onReleaseDC();
    }
    void GetClientRect(RECT* rect) override { *rect = m_client; }
    HBRUSH GetBackgroundBrush() override { return m_brush.Get(); }
    int GetZoomMode() override { return zoomMode; }
    float GetScale() override { return scale; }
    int IsReady(int from, int to, int mode) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        readyAsked.push_back({from, to, mode});
        return ready;
    }
    void DrawFromImage(HDC dc, const RECT& rect) override { Paint(dc, rect, kFrom); }
    void DrawToImage(HDC dc, const RECT& rect) override { Paint(dc, rect, kTo); }
    void GetFromImageSize(SIZE* size) override { *size = fromSize; }
    void GetToImageSize(SIZE* size) override { *size = toSize; }
    void OnTransitionFinished() override
    {
        ++finished;
        SetEvent(m_finishedEvent.Get());
    }
    std::unique_ptr<CTransition> CreateTransition(int direction, int mode) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        created.push_back({direction, mode});
        return makeTransition ? makeTransition(direction, mode) : nullptr;
    }
    void ReleaseTransition(std::unique_ptr<CTransition> transition) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        released.push_back(std::move(transition));
    }

    struct ReadyCall
    {
        int from;
        int to;
        int mode;
    };
    struct CreateCall
    {
        int direction;
        int mode;
    };

    int ready = 1;
    int zoomMode = 0;
    float scale = 1.0f;
    SIZE fromSize{40, 30};
    SIZE toSize{40, 30};
    std::function<std::unique_ptr<CTransition>(int direction, int mode)> makeTransition;
    // Runs on the worker after Render, before Finish.
    std::function<void()> onReleaseDC;

    std::atomic<int> finished{0};
    std::atomic<int> dcTaken{0};
    std::atomic<int> dcReturned{0};
    std::vector<ReadyCall> readyAsked;
    std::vector<CreateCall> created;
    std::vector<std::unique_ptr<CTransition>> released;

private:
    static void Paint(HDC dc, const RECT& rect, COLORREF color)
    {
        CGdiObject<HBRUSH> brush(CreateSolidBrush(color));
        FillRect(dc, &rect, brush.Get());
    }

    std::mutex m_mutex;
    RECT m_client;
    CGdiObject<HBRUSH> m_brush;
    CKernelHandle m_finishedEvent;
    CMemDC m_window;
};

// Uncovers the to picture from the left in frames equal steps: frame k shows
// the left (k + 1) / frames of the target buffer over the from picture. A
// stopped wipe draws its last frame at once, so the window ends on the new
// picture either way.
class WipeTransition : public CTransitionBase
{
public:
    explicit WipeTransition(unsigned frames = 4) : m_frames(frames) {}

    std::atomic<int> framesDrawn{0};

protected:
    void Render(HDC dc) override
    {
        BeginFrames(m_frames);
        for (unsigned k = 0; k < m_frames; ++k) {
            DrawFrame(dc, k + 1);
            if (!PaceFrame()) {
                DrawFrame(dc, m_frames);
                return;
            }
        }
    }

private:
    void DrawFrame(HDC dc, unsigned shown)
    {
        {
            CScopedLock lock(GetLock());
            const int width = static_cast<int>(static_cast<int64_t>(m_areaRect.right) * shown / m_frames);
            const RECT part{0, 0, width, m_areaRect.bottom};
            m_frameBuffer->BitBltFrom(part, *m_targetBuffer, {0, 0});
        }
        BlitFrame(dc);
        ++framesDrawn;
    }

    unsigned m_frames;
};

inline std::unique_ptr<CTransition> MakeWipe(unsigned frames, unsigned duration)
{
    auto wipe = std::make_unique<WipeTransition>(frames);
    if (!wipe->Initialize())
        return nullptr;
    wipe->SetDuration(duration);
    return wipe;
}

} // namespace test
