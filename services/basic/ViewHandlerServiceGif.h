#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "image/raster/ImageArray.h"
#include "services/basic/FrameWaiter.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ViewHandlerParam.h"
#include "window/core/MessageService.h"

#include <cstdint>
#include <vector>

class IServiceManager;

// Plays an animated GIF inside the image view: one playback thread decodes
// every frame, composed, and then shows frame after frame for its delay,
// asking the view to repaint; the view's paint calls Draw. The end of
// playback reaches the owner's thread through this worker's own message
// service.
//
// Open, Stop, Draw, Release and the end event run on the thread that made
// the worker (the view's). The playback thread writes the frame index and the
// pass count, which Draw reads without a lock; the loaded flag is guarded.
class CViewHandlerServiceGif final : public IViewHandlerService,
                                     public IDataServiceController,
                                     public CSubscriberable
{
public:
    // Above frames x screen x 4 bytes the frames are not decoded: the view
    // draws the still image.
    static constexpr uint64_t kMaxFrameBytes = 256ull << 20;

    // manager (lent, may be null) reads kind-0 requests.
    CViewHandlerServiceGif(IViewHandler* handler, IServiceManager* manager);

    CViewHandlerServiceGif(const CViewHandlerServiceGif&) = delete;
    CViewHandlerServiceGif& operator=(const CViewHandlerServiceGif&) = delete;

    // IKnown
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    // IViewHandlerService
    IViewHandler* GetHandler() override { return m_handler; }
    void SetController(IViewHandlerServiceController* controller) override { m_controller = controller; }
    int Open(CViewHandlerParam* param) override;
    int Stop() override;
    int Draw(HDC dc, float* zoom) override;

    // IDataServiceController, for reading kind-0 requests
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override { return nullptr; }

    // CSubscriberable: the end event.
    int OnMessage(int id, LPARAM data) override;

    // The end event's identifier, distinct from every other event's.
    static int PlaybackEndedEvent();

    // Lent; must outlive the playback. Tests record the waits through it.
    void SetFrameWaiter(CFrameWaiter* waiter) { m_waiter = waiter != nullptr ? waiter : &m_defaultWaiter; }
    int GetPassesDone() const { return m_passes; }
    int GetFrameIndex() const { return m_index; }
    bool IsRunning() const { return m_running != 0; }
    // Delivers a queued end event now (tests; the view's loop does it).
    void PumpEvents() { m_messages.PumpPendingEvents(); }

private:
    ~CViewHandlerServiceGif();

    static DWORD WINAPI ThreadProc(void* context);
    int Run();
    int Load();
    bool IsLoaded();
    void Invalidate();
    bool Join();
    void Finish(int result);

    IViewHandler* m_handler;
    IServiceManager* m_manager;
    IViewHandlerServiceController* m_controller = nullptr;
    int m_loaded = 0;
    CCriticalSection m_lock;
    IImageData* m_data = nullptr;
    CString m_uri;
    ILocation* m_location = nullptr;
    CImageArray m_frames;
    std::vector<int32_t> m_delays;
    volatile LONG m_running = 0;
    int m_lastDelay = 0;
    int m_loopCount = 0;
    volatile int m_passes = 0;
    volatile int m_index = 0;
    CKernelHandle m_thread;
    volatile LONG m_stop = 0;
    CKernelHandle m_started;
    CKernelHandle m_stopEvent;
    uint32_t m_flags = 0;
    CMessageService m_messages;
    CFrameWaiter m_defaultWaiter;
    CFrameWaiter* m_waiter = &m_defaultWaiter;
};
