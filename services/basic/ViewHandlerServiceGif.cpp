#include "base/core/Platform.h"

#include "services/basic/ViewHandlerServiceGif.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "image/codecs/ImageGIF.h"
#include "image/data/ImageData.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"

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
    : m_handler(handler), m_manager(manager)
{
    m_started.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_stopEvent.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (m_messages.Create())
        m_messages.Subscribe(this, PlaybackEndedEvent());
}

CViewHandlerServiceGif::~CViewHandlerServiceGif()
{
    m_messages.Unsubscribe(this, PlaybackEndedEvent());
    m_messages.Destroy();
    if (m_data != nullptr)
        m_data->Release();
    if (m_location != nullptr)
        m_location->Release();
}

int CViewHandlerServiceGif::PlaybackEndedEvent()
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(&g_endedKind) & 0xFFFFFFFF);
}

int CViewHandlerServiceGif::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewHandlerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IViewHandlerService*>(this);
    return 1;
}

void CViewHandlerServiceGif::Release()
{
    // A thread whose Stop could not join it (or that the owner never
    // stopped) must not outlive the object it plays on.
    if (m_thread) {
        InterlockedExchange(&m_stop, 1);
        SetEvent(m_stopEvent.Get());
        Join();
    }
    delete this;
}

int CViewHandlerServiceGif::Open(CViewHandlerParam* param)
{
    if (m_controller == nullptr || param == nullptr || m_thread)
        return 0;
    IImageData* data = nullptr;
    if (param->kind == kInputItemData) {
        if (param->data == nullptr)
            return 0;
        data = param->data;
    } else if (param->kind == kInputByUri) {
        if (param->uri == nullptr)
            return 0;
        m_uri = param->uri;
        if (param->location != nullptr) {
            m_location = param->location->Clone();
            if (m_location == nullptr)
                return 0;
        }
    } else {
        return 0;
    }
    m_flags = param->flags;
    m_data = data;
    InterlockedExchange(&m_stop, 0);
    m_thread.Attach(CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
    if (!m_thread || WaitForSingleObject(m_started.Get(), INFINITE) != WAIT_OBJECT_0) {
        // Kind-1 data stay the caller's after a refusal.
        m_data = nullptr;
        if (m_location != nullptr) {
            m_location->Release();
            m_location = nullptr;
        }
        return 0;
    }
    InterlockedExchange(&m_running, 1);
    return 1;
}

bool CViewHandlerServiceGif::Join()
{
    if (!m_thread || WaitForSingleObject(m_thread.Get(), INFINITE) != WAIT_OBJECT_0)
        return false;
    m_thread.Close();
    return true;
}

int CViewHandlerServiceGif::Stop()
{
    if (m_running != 0) {
        InterlockedExchange(&m_stop, 1);
        SetEvent(m_stopEvent.Get());
        if (Join())
            InterlockedExchange(&m_running, 0);
    }
    m_passes = 0;
    m_index = 0;
    Invalidate();
    return 1;
}

int CViewHandlerServiceGif::OnMessage(int id, LPARAM data)
{
    if (id != PlaybackEndedEvent())
        return kResultMissingArgument;
    // Stopped meanwhile: Stop has joined the thread and said everything.
    if (!Join())
        return kResultFail;
    InterlockedExchange(&m_running, 0);
    m_passes = 0;
    m_index = 0;
    Invalidate();
    if (m_controller != nullptr)
        m_controller->OnPlaybackEnded(static_cast<int>(data));
    return kResultOk;
}

int CViewHandlerServiceGif::IsCancelled()
{
    if (m_controller != nullptr)
        return m_controller->IsCancelled();
    return m_stop != 0 ? 1 : 0;
}

int CViewHandlerServiceGif::SetCancelCallback(CancelCallback callback, void* context)
{
    return m_controller != nullptr ? m_controller->SetCancelCallback(callback, context) : 0;
}

void CViewHandlerServiceGif::Invalidate()
{
    if (m_controller != nullptr)
        m_controller->Invalidate(nullptr, 0);
}

bool CViewHandlerServiceGif::IsLoaded()
{
    CScopedLock lock(m_lock);
    return m_loaded != 0;
}

DWORD WINAPI CViewHandlerServiceGif::ThreadProc(void* context)
{
    return static_cast<DWORD>(static_cast<CViewHandlerServiceGif*>(context)->Run());
}

void CViewHandlerServiceGif::Finish(int result)
{
    m_messages.Post(PlaybackEndedEvent(), static_cast<LPARAM>(result));
}

int CViewHandlerServiceGif::Load()
{
    if (m_data == nullptr) {
        if (m_uri.IsEmpty() || m_manager == nullptr)
            return kResultFail;
        IImageData* read = nullptr;
        if (m_manager->ReadData(this, m_uri, m_location, nullptr, &read) < 0 || read == nullptr)
            return kResultFail;
        m_data = read;
    }
    CKnownPtr<IImageData> data(m_data);
    m_data = nullptr;
    Stream* stream = data.Get();

    // Every composed frame stays in memory: the first frame tells the frame
    // count and the screen before all of them are made.
    CImageGIF first;
    if (!stream->Seek(0, 0, nullptr) || first.DecodeFrames(stream, 0, nullptr) != kResultOk)
        return kResultFail;
    const uint64_t bytes = static_cast<uint64_t>(first.GetFrameCount()) *
                           static_cast<uint64_t>(first.GetDeclaredWidth()) *
                           static_cast<uint64_t>(first.GetDeclaredHeight()) * 4;
    if (bytes > kMaxFrameBytes)
        return kResultOk;

    CImageGIF decoder;
    if (!stream->Seek(0, 0, nullptr) || decoder.DecodeFrames(stream, 0, &m_frames) != kResultOk)
        return kResultFail;
    m_lastDelay = decoder.GetDelay();
    m_loopCount = decoder.GetLoopCount();
    m_delays = decoder.GetDelays();
    CScopedLock lock(m_lock);
    m_loaded = 1;
    return kResultOk;
}

int CViewHandlerServiceGif::Run()
{
    SetEvent(m_started.Get());
    if (!IsLoaded()) {
        if (Load() != kResultOk) {
            Finish(kResultFail);
            return kResultFail;
        }
        // Too large to keep every frame: nothing plays, the view draws the
        // still image.
        if (!IsLoaded()) {
            Invalidate();
            Finish(kResultOk);
            return kResultOk;
        }
    }
    const int count = m_frames.GetSize();
    if (count <= 1) {
        Invalidate();
        Finish(kResultOk);
        return kResultOk;
    }
    DWORD wait = FrameWait(m_lastDelay);
    while (m_stop == 0) {
        if (m_loopCount > 0 && m_passes >= m_loopCount)
            break;
        for (int index = m_index; index < count; ++index) {
            m_index = index;
            Invalidate();
            // Frames past the list keep the wait of the one before.
            if (static_cast<size_t>(index) < m_delays.size())
                wait = FrameWait(m_delays[static_cast<size_t>(index)]);
            const DWORD waited = m_waiter->Wait(m_stopEvent.Get(), wait);
            if (waited != WAIT_TIMEOUT)
                return static_cast<int>(waited);
        }
        m_passes = m_passes + 1;
        m_index = 0;
    }
    if (m_stop == 0)
        Finish(kResultOk);
    return kResultOk;
}

int CViewHandlerServiceGif::Draw(HDC dc, float* zoom)
{
    if (!IsLoaded() || m_controller == nullptr || dc == nullptr)
        return 0;
    const int index = m_index;
    if (index < 0 || index >= m_frames.GetSize())
        return 0;
    const CImage* frame = m_frames.GetAt(index);
    if (frame == nullptr)
        return 0;
    const SIZE size = {frame->GetWidth(), frame->GetHeight()};
    RECT rect = {};
    if (!m_controller->GetFrameRect(&size, &rect))
        return 0;
    COLORREF color = GetSysColor(COLOR_WINDOW);
    if (!m_controller->GetBackgroundColor(&color))
        return 0;
    const uint32_t background = static_cast<uint32_t>(GetBValue(color)) |
                                (static_cast<uint32_t>(GetGValue(color)) << 8) |
                                (static_cast<uint32_t>(GetRValue(color)) << 16) | 0xFF000000u;
    const uint32_t flags = (m_flags & 1) != 0 ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
    frame->DrawInRect(dc, rect, nullptr, &background, flags);
    if (zoom != nullptr && size.cx != 0)
        *zoom = static_cast<float>(rect.right - rect.left) / static_cast<float>(size.cx);
    return 1;
}
