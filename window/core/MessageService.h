#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <vector>

// The receiver of a message service's events; OnMessage runs on the
// service's thread and its result is not used.
class CSubscriberable
{
public:
    virtual int OnMessage(int id, LPARAM data) = 0;

protected:
    ~CSubscriberable() = default;
};

// One subscription: the handler of one event id.
class CMessageSubscriber
{
public:
    CMessageSubscriber() = default;
    CMessageSubscriber(CSubscriberable* handler, int id) : m_handler(handler), m_id(id) {}
    CMessageSubscriber(const CMessageSubscriber& other) = default;
    CMessageSubscriber& operator=(const CMessageSubscriber& other) = default;
    virtual ~CMessageSubscriber() = default;

    CSubscriberable* GetHandler() const { return m_handler; }
    void SetHandler(CSubscriberable* handler) { m_handler = handler; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

private:
    CSubscriberable* m_handler = nullptr;
    int m_id = 0;
};

// Hands events (an id and one pointer-sized payload) from any thread to the
// thread that created the service, through a hidden window of that thread.
// Who frees a payload is fixed per event kind; as a rule the subscriber does.
//
// Threading: Post may be called from any thread. Everything else (Create,
// Subscribe, Unsubscribe, PumpPendingEvents, Destroy and the delivery) runs
// on the thread that created the window. Owners subscribe before the first
// post can happen and unsubscribe only after their last post can have
// arrived: an event dispatched with no subscriber is dropped, counted and,
// in debug builds, asserted.
class CMessageService
{
public:
    CMessageService() : m_window(this) {}
    virtual ~CMessageService();

    CMessageService(const CMessageService&) = delete;
    CMessageService& operator=(const CMessageService&) = delete;

    // Makes the hidden window on the calling thread, which from then on
    // receives the events.
    bool Create();
    // Any thread. False when there is no window or the system refuses the
    // post (a destroyed window, a full queue): the payload stays the poster's.
    bool Post(int id, LPARAM data);
    // A second handler for an id replaces the first. False for null.
    bool Subscribe(CSubscriberable* handler, int id);
    // False, changing nothing, for null, an id without entry or another
    // handler's entry.
    bool Unsubscribe(CSubscriberable* handler, int id);
    // Delivers every event already queued for the hidden window now, leaving
    // other windows' messages queued. False when there is no window.
    bool PumpPendingEvents();
    bool Destroy();

    HWND GetWindow() const { return m_window.GetHandle(); }
    // Events dispatched while no subscriber had their id.
    int GetDroppedEventCount() const { return m_droppedEvents; }

private:
    class CMessageServiceWindow : public CWindow
    {
    public:
        explicit CMessageServiceWindow(CMessageService* service) : m_service(service) {}
        ~CMessageServiceWindow() override;
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CMessageService* m_service;
    };

    void Deliver(int id, LPARAM data);

    int m_created = 0;
    CMessageServiceWindow m_window;
    std::vector<CMessageSubscriber*> m_subscribers;
    int m_droppedEvents = 0;
};
