#pragma once

#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"
#include "services/basic/ViewHandlerService.h"

#include <cstdint>
#include <vector>

// Plays an animated GIF inside the image view: the playback thread decodes
// every frame, composed, and then shows frame after frame for its delay,
// asking the view to repaint; the view's paint calls Draw.
class CViewHandlerServiceGif final : public CViewHandlerServiceBase
{
public:
    // manager (lent, may be null) reads kind-0 requests.
    CViewHandlerServiceGif(IViewHandler* handler, IServiceManager* manager);

    int Draw(HDC dc, float* zoom) override;

    // The end event's identifier, distinct from every other event's.
    static int PlaybackEndedEvent();

private:
    ~CViewHandlerServiceGif() override = default;

    int Load() override;
    int GetFrameCount() const override { return m_frames.GetSize(); }
    int ShowFrame(int index, DWORD& wait) override;

    CImageArray m_frames;
    std::vector<int32_t> m_delays;
    int m_lastDelay = 0;
    // The wait in force: frames past the delay list keep the one before.
    DWORD m_wait = 100;
};
