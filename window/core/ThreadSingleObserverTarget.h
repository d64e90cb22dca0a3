#pragma once

#include "base/threads/SingleObserverTarget.h"
#include "window/core/MessageService.h"

// A single-observer target that may be told about an event on any thread and
// notifies its observer on the thread of its message service. The deriving
// class sets the service, subscribes its own CSubscriberable part for each of
// its kinds, notifies in OnMessage, and unsubscribes before the service goes.
//
// Threading: Post from any thread; everything else on the service's thread.
class CThreadSingleObserverTarget : public CSingleObserverTarget, public CSubscriberable
{
public:
    // False without a service, or when the post fails: the payload stays the
    // poster's.
    virtual bool Post(int kind, LPARAM data)
    {
        return m_messageService != nullptr && m_messageService->Post(kind, data);
    }
    bool Subscribe(CSubscriberable* handler, int kind)
    {
        return m_messageService != nullptr && m_messageService->Subscribe(handler, kind);
    }
    bool Unsubscribe(CSubscriberable* handler, int kind)
    {
        return m_messageService != nullptr && m_messageService->Unsubscribe(handler, kind);
    }

protected:
    CMessageService* m_messageService = nullptr;
};
