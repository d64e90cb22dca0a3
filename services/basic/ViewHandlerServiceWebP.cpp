#include "base/core/Platform.h"

#include "services/basic/ViewHandlerServiceWebP.h"

#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "image/data/ImageData.h"
#include "image/raster/DecodeFlags.h"

#include <climits>

namespace {

// The address of this object is the end event's identifier: unique in the
// process, and distinct from the GIF player's.
char g_endedKind;

// A frame that would show for this long or less gets a tenth of a second.
constexpr int64_t kShortestWait = 10;
constexpr DWORD kShortFrameWait = 100;

} // namespace

CViewHandlerServiceWebP::CViewHandlerServiceWebP(IViewHandler* handler, IServiceManager* manager)
    : CViewHandlerServiceBase(handler, manager, PlaybackEndedEvent())
{}

int CViewHandlerServiceWebP::PlaybackEndedEvent()
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(&g_endedKind) & 0xFFFFFFFF);
}

int CViewHandlerServiceWebP::Load()
{
    if (ReadData() != kResultOk)
        return kResultFail;
    Stream* stream = m_data.Get();

    // The canvas is judged from the header before libwebp's decoder sizes
    // its own canvases for it.
    CImageWebP header;
    if (!stream->Seek(0, 0, nullptr) || header.Decode(stream, kDecodeHeaderOnly) != kResultOk) {
        m_data.Reset();
        return kResultFail;
    }
    if (!FitsFrameMemory(kHeldCanvases, static_cast<uint64_t>(header.GetDeclaredWidth()),
                         static_cast<uint64_t>(header.GetDeclaredHeight())))
        return kResultOk;

    if (!stream->Seek(0, 0, nullptr) || !m_animator.Open(stream)) {
        m_data.Reset();
        return kResultFail;
    }
    const WebPAnimationInfo& info = m_animator.GetInfo();
    // The header's canvas is the one the animator opened; a file that says
    // otherwise is not trusted with the cap.
    if (!FitsFrameMemory(kHeldCanvases, info.canvasWidth, info.canvasHeight))
        return kResultOk;
    m_frameCount =
        info.frameCount > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(info.frameCount);
    m_loopCount = info.loopCount > static_cast<uint32_t>(INT_MAX) ? 0 : static_cast<int>(info.loopCount);
    m_canvasWidth = info.canvasWidth;
    m_canvasHeight = info.canvasHeight;
    SetLoaded();
    return kResultOk;
}

int CViewHandlerServiceWebP::ShowFrame(int index, DWORD& wait)
{
    CImageWebP& back = m_images[1 - m_front];
    int timestamp = 0;
    // The animator makes an empty back image at the canvas size.
    if (m_animator.GetNextFrame(&back, &timestamp) != kResultOk)
        return kResultFail;
    {
        CScopedLock lock(m_lock);
        m_front = 1 - m_front;
    }
    SetFrameIndex(index);
    const int64_t left = static_cast<int64_t>(timestamp) - m_elapsed;
    wait = left <= kShortestWait ? kShortFrameWait : static_cast<DWORD>(left);
    Invalidate();
    m_elapsed += wait;
    return kResultOk;
}

int CViewHandlerServiceWebP::Draw(HDC dc, float* zoom)
{
    IViewHandlerServiceController* controller = GetController();
    if (!IsLoaded() || controller == nullptr || dc == nullptr || m_frameCount <= 1)
        return 0;
    const int index = GetFrameIndex();
    if (index < 0 || index >= m_frameCount)
        return 0;
    uint32_t background = 0;
    if (!GetBackground(background))
        return 0;
    const SIZE size = {static_cast<LONG>(m_canvasWidth), static_cast<LONG>(m_canvasHeight)};
    RECT rect = {};
    if (!controller->GetFrameRect(&size, &rect))
        return 0;
    {
        // Before the first frame is decoded there is nothing to show yet.
        CScopedLock lock(m_lock);
        const CImageWebP& front = m_images[m_front];
        if (front.IsValid())
            front.DrawInRect(dc, rect, nullptr, &background, GetDrawFlags());
    }
    if (zoom != nullptr && size.cx != 0)
        *zoom = static_cast<float>(rect.right - rect.left) / static_cast<float>(size.cx);
    return 1;
}
