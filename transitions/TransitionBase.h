#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "transitions/CachedDCPool.h"
#include "transitions/Transition.h"

#include <cstdint>

class CTransitionView;

// What every renderer shares: the transition area (the union of the two
// pictures as the view places them, centred in its client area), the frame
// buffer that starts as the from picture and the target buffer that holds the
// to picture, painting the current frame for the window, and frame pacing.
// A concrete renderer implements Render; one that keeps more buffers
// overrides PrepareBuffers and calls this one first.
//
// Threads: Prepare, PaintFrame, PaintBackground and Stop on the window thread;
// Run, Render and Finish on the worker. The frame buffer is shared between
// them under the runner's lock: compose into it and copy from it only while
// holding GetLock().
class CTransitionBase : public CTransition
{
public:
    CTransitionBase() = default;
    // Gives any buffers still held back to the runner's pool.
    ~CTransitionBase() override;

    bool IsRunning() const override { return m_running.load() != 0; }
    bool PaintFrame(HDC dc) override;
    bool PaintBackground(HDC dc) override;
    bool Stop() override;
    bool Prepare(int from, int to) override;
    void Run() override;
    void Finish() override;
    // Draws all frames into the window's dc; nothing here.
    virtual void Render(HDC dc);
    // Takes the frame and target buffers of the area size and draws the two
    // pictures into them over the background. False when a buffer cannot be
    // had; then no transition runs.
    virtual bool PrepareBuffers();

    unsigned GetDuration() const { return m_duration; }
    void SetDuration(unsigned milliseconds) { m_duration = milliseconds; }
    // In the window's client coordinates.
    const RECT& GetTargetRect() const { return m_targetRect; }
    // In area coordinates (the area's top-left corner at the origin).
    const RECT& GetAreaRect() const { return m_areaRect; }
    const RECT& GetFromRect() const { return m_fromRect; }
    const RECT& GetToRect() const { return m_toRect; }

protected:
    // False when the stop event fired (the transition ends), true when the
    // time ran out (it goes on).
    bool WaitStop(DWORD milliseconds);
    // Fills rect except inner with the view's background brush.
    void FillExcept(HDC dc, const RECT& rect, const RECT& inner);
    CCachedDCPool::CDCPtr AcquireDC(int width, int height);
    // Gives back the frame, target and source buffers that are held.
    void ReleaseBuffers();
    // Copies the whole frame buffer to the target rectangle of dc under the
    // runner's lock.
    void BlitFrame(HDC dc);

    // Frame pacing: BeginFrames before the first frame (frameCount below 1
    // counts as 1); after drawing each frame, PaceFrame waits until frame k's
    // deadline t0 + duration x (k + 1) / frameCount. It answers false once
    // the stop event has fired (now or before): the renderer then finishes
    // quickly without pausing again.
    void BeginFrames(unsigned frameCount);
    bool PaceFrame();

    CTransitionView* GetView() const;
    CCriticalSection& GetLock() const;

    CCachedDCPool::CDCPtr m_frameBuffer;
    // A third buffer some renderers keep; none here.
    CCachedDCPool::CDCPtr m_sourceBuffer;
    CCachedDCPool::CDCPtr m_targetBuffer;
    RECT m_targetRect{};
    RECT m_areaRect{};
    RECT m_fromRect{};
    RECT m_toRect{};
    // Pending part of the area to copy to the window (band renderers).
    CGdiObject<HRGN> m_updateRegion;
    unsigned m_duration = 500;

private:
    // Window thread only: prepared and its finished event not yet consumed.
    // Stop waits for that event even when the running mark is already clear,
    // since the worker may still be finishing.
    bool m_awaitingFinish = false;
    DWORD m_paceStart = 0;
    unsigned m_paceFrames = 1;
    uint64_t m_paceElapsed = 0;
};
