#include "base/core/Platform.h"

#include "services/basic/ViewHandlerServiceGif.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/codecs/ImageGIF.h"
#include "image/data/ImageData.h"

namespace {

// The address of this object is the end event's identifier: unique in the
// process, and distinct from the WebP player's.
char g_endedKind;

// Hundredths of a second to milliseconds; 0 counts as 100 ms.
DWORD FrameWait(int delay)
{
    return delay > 0 ? static_cast<DWORD>(delay) * 10 : 100;
}

} // namespace

CViewHandlerServiceGif::CViewHandlerServiceGif(IViewHandler* handler, IServiceManager* manager)
    : CViewHandlerServiceBase(handler, manager, PlaybackEndedEvent())
{}

int CViewHandlerServiceGif::PlaybackEndedEvent()
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(&g_endedKind) & 0xFFFFFFFF);
}

int CViewHandlerServiceGif::Load()
{
    if (ReadData() != kResultOk)
        return kResultFail;
    CKnownPtr<IImageData> data(m_data.Detach());
    Stream* stream = data.Get();

    // Every composed frame stays in memory: the first frame tells the frame
    // count and the screen before all of them are made.
    CImageGIF first;
    if (!stream->Seek(0, 0, nullptr) || first.DecodeFrames(stream, 0, nullptr) != kResultOk)
        return kResultFail;
    if (!FitsFrameMemory(static_cast<uint64_t>(first.GetFrameCount()),
                         static_cast<uint64_t>(first.GetDeclaredWidth()),
                         static_cast<uint64_t>(first.GetDeclaredHeight())))
        return kResultOk;

    CImageGIF decoder;
    if (!stream->Seek(0, 0, nullptr) || decoder.DecodeFrames(stream, 0, &m_frames) != kResultOk)
        return kResultFail;
    m_lastDelay = decoder.GetDelay();
    m_loopCount = decoder.GetLoopCount();
    m_delays = decoder.GetDelays();
    m_wait = FrameWait(m_lastDelay);
    SetLoaded();
    return kResultOk;
}

int CViewHandlerServiceGif::ShowFrame(int index, DWORD& wait)
{
    SetFrameIndex(index);
    Invalidate();
    if (static_cast<size_t>(index) < m_delays.size())
        m_wait = FrameWait(m_delays[static_cast<size_t>(index)]);
    wait = m_wait;
    return kResultOk;
}

int CViewHandlerServiceGif::Draw(HDC dc, float* zoom)
{
    IViewHandlerServiceController* controller = GetController();
    if (!IsLoaded() || controller == nullptr || dc == nullptr)
        return 0;
    const int index = GetFrameIndex();
    if (index < 0 || index >= m_frames.GetSize())
        return 0;
    const CImage* frame = m_frames.GetAt(index);
    if (frame == nullptr)
        return 0;
    const SIZE size = {frame->GetWidth(), frame->GetHeight()};
    RECT rect = {};
    if (!controller->GetFrameRect(&size, &rect))
        return 0;
    uint32_t background = 0;
    if (!GetBackground(background))
        return 0;
    frame->DrawInRect(dc, rect, nullptr, &background, GetDrawFlags());
    if (zoom != nullptr && size.cx != 0)
        *zoom = static_cast<float>(rect.right - rect.left) / static_cast<float>(size.cx);
    return 1;
}
