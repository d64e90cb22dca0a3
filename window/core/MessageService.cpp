#include "base/core/Platform.h"

#include "window/core/MessageService.h"

#include "window/core/WindowMessages.h"

#include <cassert>
#include <new>

CMessageService::~CMessageService()
{
    Destroy();
    for (CMessageSubscriber* subscriber : m_subscribers)
        delete subscriber;
}

CMessageService::CMessageServiceWindow::~CMessageServiceWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

LRESULT CMessageService::CMessageServiceWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SERVICE_EVENT:
        m_service->Deliver(static_cast<int>(static_cast<DWORD>(wParam)), lParam);
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CMessageService::Deliver(int id, LPARAM data)
{
    for (CMessageSubscriber* subscriber : m_subscribers) {
        if (subscriber->GetId() == id) {
            subscriber->GetHandler()->OnMessage(id, data);
            return;
        }
    }
    // Nobody frees this payload: it is a poster that outlived its subscription.
    ++m_droppedEvents;
    assert(!"event dispatched with no subscriber");
}

bool CMessageService::Create()
{
    if (m_window.GetHandle() == nullptr &&
        !m_window.Create(L"", WS_MINIMIZE, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return false;
    m_created = 1;
    return true;
}

bool CMessageService::Post(int id, LPARAM data)
{
    HWND window = m_window.GetHandle();
    if (window == nullptr)
        return false;
    // The id is sign-extended into wParam; the receiver takes the low 32 bits.
    return PostMessageW(window, WM_SERVICE_EVENT, static_cast<WPARAM>(static_cast<INT_PTR>(id)), data) !=
           FALSE;
}

bool CMessageService::Subscribe(CSubscriberable* handler, int id)
{
    if (handler == nullptr)
        return false;
    for (CMessageSubscriber* subscriber : m_subscribers) {
        if (subscriber->GetId() == id) {
            subscriber->SetHandler(handler);
            return true;
        }
    }
    CMessageSubscriber* subscriber = new (std::nothrow) CMessageSubscriber(handler, id);
    if (subscriber == nullptr)
        return false;
    try {
        m_subscribers.push_back(subscriber);
    } catch (...) {
        delete subscriber;
        return false;
    }
    return true;
}

bool CMessageService::Unsubscribe(CSubscriberable* handler, int id)
{
    if (handler == nullptr)
        return false;
    for (auto it = m_subscribers.begin(); it != m_subscribers.end(); ++it) {
        if ((*it)->GetId() != id)
            continue;
        if ((*it)->GetHandler() != handler)
            return false;
        delete *it;
        m_subscribers.erase(it);
        return true;
    }
    return false;
}

bool CMessageService::PumpPendingEvents()
{
    HWND window = m_window.GetHandle();
    if (window == nullptr)
        return false;
    MSG message;
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

bool CMessageService::Destroy()
{
    if (m_created && m_window.GetHandle() != nullptr)
        m_window.DestroyWindow();
    return true;
}
