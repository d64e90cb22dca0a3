#pragma once

#include "base/core/Platform.h"

#include "image/codecs/ImageWebP.h"
#include "services/basic/ViewHandlerService.h"

#include <cstdint>

// Plays an animated WebP inside the image view: the playback thread decodes
// one composed canvas a step into the back image and swaps it to the front,
// which Draw shows, so memory does not grow with the frame count. The read
// data stay with the worker until it goes; the animator keeps its own copy
// of the bytes.
class CViewHandlerServiceWebP final : public CViewHandlerServiceBase
{
public:
    // Canvases held while playing: the front and back images, and the two
    // libwebp's animation decoder keeps. Above the frame-memory cap for
    // these nothing plays.
    static constexpr uint64_t kHeldCanvases = 4;

    // manager (lent, may be null) reads kind-0 requests.
    CViewHandlerServiceWebP(IViewHandler* handler, IServiceManager* manager);

    int Draw(HDC dc, float* zoom) override;

    // The end event's identifier, distinct from every other event's.
    static int PlaybackEndedEvent();

private:
    ~CViewHandlerServiceWebP() override = default;

    int Load() override;
    int GetFrameCount() const override { return m_frameCount; }
    int ShowFrame(int index, DWORD& wait) override;
    void BeginPass() override { m_elapsed = 0; }
    void EndPass() override { m_animator.Reset(); }

    CImageWebPAnimator m_animator;
    int m_frameCount = 0;
    // Guarded by the lock: the thread swaps them while Draw shows the front.
    CImageWebP m_images[2];
    int m_front = 0;
    uint32_t m_canvasWidth = 0;
    uint32_t m_canvasHeight = 0;
    // Milliseconds of the pass already waited.
    int64_t m_elapsed = 0;
};
