#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/threads/CriticalSection.h"
#include "services/model/ExplorerInterfaces.h"

class CHandlerView;
class CImageController;
class CImageItem;

// The viewers an item may be played with, in registration order, as the
// service manager lists its view handlers. Lent to the handler.
class IViewHandlerList
{
public:
    virtual int GetViewHandlerCount() = 0;
    virtual IViewHandler* GetViewHandler(int index) = 0;
    // Whether the service that offers the viewer is enabled.
    virtual int IsViewHandlerEnabled(IViewHandler* viewer) = 0;

protected:
    ~IViewHandlerList() = default;
};

// The host side of one animation playback in the image view: finds the
// last enabled viewer that accepts the item, starts its playback worker with
// a request of the viewer's input kind, answers the worker's questions by
// forwarding them to the view, and stops and releases the worker.
//
// Ownership: the view owns the handler (Release deletes it, and so does
// plain destruction); the handler owns the running worker and releases it
// on Stop. The controller, the view and the viewer list are lent and must
// outlive it.
//
// Threads: construction, SetView, SetViewHandlerList, Start, Stop, Draw and
// destruction on the window thread. IsCancelled, GetFrameRect,
// GetBackgroundColor and Invalidate may be called from the worker's thread;
// the cancel callback is registered from any thread and called by Stop under
// the lock, so Stop never sees it half set.
class CViewHandler : public IViewHandlerServiceController
{
public:
    explicit CViewHandler(CImageController* controller);
    // Stops any playback.
    virtual ~CViewHandler();
    CViewHandler(const CViewHandler&) = delete;
    CViewHandler& operator=(const CViewHandler&) = delete;

    // IKnown: answers IKnown, IController and IViewHandlerServiceController
    // with the object itself. Release deletes it.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    // IController
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    // IViewHandlerServiceController: forwarded to the view; 0 without one.
    int GetFrameRect(const SIZE* frameSize, RECT* rect) override;
    int GetBackgroundColor(COLORREF* color) override;
    int Invalidate(const RECT* rect, int erase) override;
    int OnPlaybackEnded(int result) override;

    // 0 for null, else stores it (once, by the view) and answers 1.
    int SetView(CHandlerView* view);
    CHandlerView* GetView() const { return m_view; }
    // Where Start looks for viewers; without a list nothing plays.
    void SetViewHandlerList(IViewHandlerList* viewers) { m_viewers = viewers; }

    // Plays the item at index when a viewer takes it; 1 when playback
    // started, 0 when the view is to draw the still image itself.
    int Start(int index);
    // Stops any playback, calling the worker's cancel callback once; 1.
    int Stop();

    bool IsPlaying() const { return static_cast<bool>(m_service); }
    // The worker's current frame into dc; zoom receives the zoom shown. 0
    // when nothing plays or the worker leaves the drawing to the view.
    int Draw(HDC dc, float* zoom);

private:
    int Play(CImageItem* item, IViewHandler* viewer, CKnownPtr<IViewHandlerService>& worker);
    IViewHandler* FindViewer(const wchar_t* uri, const wchar_t* extension);

    CImageController* m_controller;
    CHandlerView* m_view = nullptr;
    IViewHandlerList* m_viewers = nullptr;
    CKnownPtr<IViewHandlerService> m_service;
    // Written by Start and Stop only; read from the worker's thread.
    volatile LONG m_cancelled = 0;
    CCriticalSection m_lock;
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelContext = nullptr;
};
