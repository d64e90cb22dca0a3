#include "base/core/Platform.h"

#include "services/basic/ViewHandlerService.h"

#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"

CViewHandlerServiceBase::CViewHandlerServiceBase(IViewHandler* handler, IServiceManager* manager,
                                                 int endedEvent)
    : m_handler(handler), m_manager(manager), m_endedEvent(endedEvent)
{
    m_started.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_stopEvent.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (m_messages.Create())
        m_messages.Subscribe(this, m_endedEvent);
}

CViewHandlerServiceBase::~CViewHandlerServiceBase()
{
    m_messages.Unsubscribe(this, m_endedEvent);
    m_messages.Destroy();
}

int CViewHandlerServiceBase::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewHandlerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IViewHandlerService*>(this);
    return 1;
}

void CViewHandlerServiceBase::Release()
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

int CViewHandlerServiceBase::Open(CViewHandlerParam* param)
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
            m_location.Attach(param->location->Clone());
            if (!m_location)
                return 0;
        }
    } else {
        return 0;
    }
    m_flags = param->flags;
    m_data.Attach(data);
    InterlockedExchange(&m_stop, 0);
    m_thread.Attach(CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
    if (!m_thread || WaitForSingleObject(m_started.Get(), INFINITE) != WAIT_OBJECT_0) {
        // Kind-1 data stay the caller's after a refusal.
        m_data.Detach();
        m_location.Reset();
        return 0;
    }
    InterlockedExchange(&m_running, 1);
    return 1;
}

bool CViewHandlerServiceBase::Join()
{
    if (!m_thread || WaitForSingleObject(m_thread.Get(), INFINITE) != WAIT_OBJECT_0)
        return false;
    m_thread.Close();
    return true;
}

int CViewHandlerServiceBase::Stop()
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

int CViewHandlerServiceBase::OnMessage(int id, LPARAM data)
{
    if (id != m_endedEvent)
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

int CViewHandlerServiceBase::IsCancelled()
{
    if (m_controller != nullptr)
        return m_controller->IsCancelled();
    return m_stop != 0 ? 1 : 0;
}

int CViewHandlerServiceBase::SetCancelCallback(CancelCallback callback, void* context)
{
    return m_controller != nullptr ? m_controller->SetCancelCallback(callback, context) : 0;
}

void CViewHandlerServiceBase::Invalidate()
{
    if (m_controller != nullptr)
        m_controller->Invalidate(nullptr, 0);
}

bool CViewHandlerServiceBase::IsLoaded()
{
    CScopedLock lock(m_lock);
    return m_loaded != 0;
}

void CViewHandlerServiceBase::SetLoaded()
{
    CScopedLock lock(m_lock);
    m_loaded = 1;
}

bool CViewHandlerServiceBase::FitsFrameMemory(uint64_t frames, uint64_t width, uint64_t height)
{
    // Width and height come from 32-bit fields, so their product cannot
    // wrap; the other factors divide the cap instead.
    if (frames == 0 || width > UINT32_MAX || height > UINT32_MAX)
        return frames == 0;
    return width * height <= kMaxFrameBytes / 4 / frames;
}

bool CViewHandlerServiceBase::GetBackground(uint32_t& background) const
{
    COLORREF color = GetSysColor(COLOR_WINDOW);
    if (m_controller == nullptr || !m_controller->GetBackgroundColor(&color))
        return false;
    background = static_cast<uint32_t>(GetBValue(color)) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
                 (static_cast<uint32_t>(GetRValue(color)) << 16) | 0xFF000000u;
    return true;
}

uint32_t CViewHandlerServiceBase::GetDrawFlags() const
{
    return (m_flags & 1) != 0 ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
}

int CViewHandlerServiceBase::ReadData()
{
    if (m_data)
        return kResultOk;
    if (m_uri.IsEmpty() || m_manager == nullptr)
        return kResultFail;
    IImageData* read = nullptr;
    if (m_manager->ReadData(this, m_uri, m_location.Get(), nullptr, &read) < 0 || read == nullptr)
        return kResultFail;
    m_data.Attach(read);
    return kResultOk;
}

DWORD WINAPI CViewHandlerServiceBase::ThreadProc(void* context)
{
    return static_cast<DWORD>(static_cast<CViewHandlerServiceBase*>(context)->Run());
}

void CViewHandlerServiceBase::Finish(int result)
{
    m_messages.Post(m_endedEvent, static_cast<LPARAM>(result));
}

int CViewHandlerServiceBase::Run()
{
    SetEvent(m_started.Get());
    if (!IsLoaded()) {
        if (Load() != kResultOk) {
            Finish(kResultFail);
            return kResultFail;
        }
        // Too large to hold: nothing plays, the view draws the still image.
        if (!IsLoaded()) {
            Invalidate();
            Finish(kResultOk);
            return kResultOk;
        }
    }
    if (GetFrameCount() <= 1) {
        Invalidate();
        Finish(kResultOk);
        return kResultOk;
    }
    return PlayPasses();
}

int CViewHandlerServiceBase::PlayPasses()
{
    const int count = GetFrameCount();
    while (m_stop == 0) {
        if (m_loopCount > 0 && m_passes >= m_loopCount)
            break;
        BeginPass();
        for (int index = m_index; index < count; ++index) {
            DWORD wait = 0;
            if (ShowFrame(index, wait) != kResultOk) {
                Finish(kResultFail);
                return kResultFail;
            }
            const DWORD waited = m_waiter->Wait(m_stopEvent.Get(), wait);
            if (waited != WAIT_TIMEOUT)
                return static_cast<int>(waited);
        }
        EndPass();
        m_passes = m_passes + 1;
        m_index = 0;
    }
    if (m_stop == 0)
        Finish(kResultOk);
    return kResultOk;
}
