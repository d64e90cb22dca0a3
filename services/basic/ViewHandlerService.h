#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "services/basic/FrameWaiter.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ViewHandlerParam.h"
#include "window/core/MessageService.h"

#include <cstdint>

class IServiceManager;

// What the animation players share: the request, the playback thread with
// its started and stop events, the passes over the frames with a timed wait
// on the stop event between them, Stop, and the end event that reaches the
// owner's thread through the player's own message service. A player loads
// its animation on the thread, shows one frame a step and draws.
//
// Open, Stop, Draw, Release and the end event run on the thread that made
// the worker (the view's). The playback thread writes the frame index and the
// pass count, which Draw reads without a lock; the loaded flag is guarded.
class CViewHandlerServiceBase : public IViewHandlerService,
                                public IDataServiceController,
                                public CSubscriberable
{
public:
    // What a player may hold of decoded frames at once (frames x canvas x 4
    // bytes); above it nothing plays and the view draws the still image.
    static constexpr uint64_t kMaxFrameBytes = 256ull << 20;

    CViewHandlerServiceBase(const CViewHandlerServiceBase&) = delete;
    CViewHandlerServiceBase& operator=(const CViewHandlerServiceBase&) = delete;

    // IKnown
    int QueryInterface(const GUID& iid, void** object) override;
    // Joins a thread still playing (never stopped, or its Stop could not
    // join it) before the object goes.
    void Release() override;

    // IViewHandlerService
    IViewHandler* GetHandler() override { return m_handler; }
    void SetController(IViewHandlerServiceController* controller) override { m_controller = controller; }
    int Open(CViewHandlerParam* param) override;
    int Stop() override;

    // IDataServiceController, for reading kind-0 requests
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override { return nullptr; }

    // CSubscriberable: the end event.
    int OnMessage(int id, LPARAM data) override;

    // Lent; must outlive the playback. Tests record the waits through it.
    void SetFrameWaiter(CFrameWaiter* waiter) { m_waiter = waiter != nullptr ? waiter : &m_defaultWaiter; }
    int GetPassesDone() const { return m_passes; }
    int GetFrameIndex() const { return m_index; }
    bool IsRunning() const { return m_running != 0; }
    // Delivers a queued end event now (tests; the view's loop does it).
    void PumpEvents() { m_messages.PumpPendingEvents(); }

protected:
    // manager (lent, may be null) reads kind-0 requests; endedEvent is the
    // player class's own end-event identifier.
    CViewHandlerServiceBase(IViewHandler* handler, IServiceManager* manager, int endedEvent);
    virtual ~CViewHandlerServiceBase();

    // On the playback thread: loads the animation. 0 with the loaded flag set
    // plays it; 0 without it (too large to hold) plays nothing and leaves
    // the drawing to the view; anything else ends playback with -1.
    virtual int Load() = 0;
    // On the playback thread, once loaded: the frames of one pass.
    virtual int GetFrameCount() const = 0;
    // Prepares frame index for the view and says how long it stays; a
    // failure ends playback with -1.
    virtual int ShowFrame(int index, DWORD& wait) = 0;
    virtual void BeginPass() {}
    virtual void EndPass() {}

    // The request's data, or the file read through the service manager.
    // Answers 0 with m_data set, or -1.
    int ReadData();
    bool IsLoaded();
    void SetLoaded();
    void Invalidate();
    // Frames x width x height x 4 within kMaxFrameBytes.
    static bool FitsFrameMemory(uint64_t frames, uint64_t width, uint64_t height);

    IViewHandlerServiceController* GetController() const { return m_controller; }
    // The view's background as an opaque BGRA value, and the image drawing's
    // flags the request asks for; false when the controller gives no colour.
    bool GetBackground(uint32_t& background) const;
    uint32_t GetDrawFlags() const;
    void SetFrameIndex(int index) { m_index = index; }

    CCriticalSection m_lock;
    CKnownPtr<IImageData> m_data;
    int m_loopCount = 0;

private:
    static DWORD WINAPI ThreadProc(void* context);
    int Run();
    int PlayPasses();
    bool Join();
    void Finish(int result);

    IViewHandler* m_handler;
    IServiceManager* m_manager;
    const int m_endedEvent;
    IViewHandlerServiceController* m_controller = nullptr;
    int m_loaded = 0;
    CString m_uri;
    CKnownPtr<ILocation> m_location;
    volatile LONG m_running = 0;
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
