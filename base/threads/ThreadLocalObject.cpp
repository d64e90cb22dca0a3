#include "base/threads/ThreadLocalObject.h"

#include <memory>
#include <new>
#include <stdexcept>

CThreadLocalObject::CThreadLocalObject() : m_slot(::TlsAlloc())
{
    ::InitializeCriticalSection(&m_listLock);
}

CThreadLocalObject::~CThreadLocalObject()
{
    const DWORD slot = m_slot.exchange(TLS_OUT_OF_INDEXES);
    if (slot != TLS_OUT_OF_INDEXES)
        ::TlsFree(slot);
    RemoveAll();
    ::DeleteCriticalSection(&m_listLock);
}

CNoTrackObject* CThreadLocalObject::GetData(Factory factory)
{
    // Without a slot every call would make (and list) another object, and the
    // thread's state would be lost between calls.
    const DWORD slot = m_slot.load();
    if (slot == TLS_OUT_OF_INDEXES)
        return nullptr;
    if (auto* object = static_cast<CNoTrackObject*>(::TlsGetValue(slot)))
        return object;

    std::unique_ptr<CNoTrackObject> owned(factory());
    CNoTrackObject* object = owned.get();
    if (object == nullptr)
        return nullptr;
    bool listed = true;
    ::EnterCriticalSection(&m_listLock);
    try {
        m_objects.push_back(object);
    } catch (const std::bad_alloc&) {
        listed = false;
    } catch (const std::length_error&) {
        listed = false;
    }
    ::LeaveCriticalSection(&m_listLock);
    // An object the list does not hold would never be deleted; one the slot
    // does not hold would be replaced on the next call.
    if (listed && !::TlsSetValue(slot, object)) {
        ::EnterCriticalSection(&m_listLock);
        m_objects.pop_back();
        ::LeaveCriticalSection(&m_listLock);
        listed = false;
    }
    if (!listed)
        return nullptr;
    return owned.release(); // the list owns it now
}

CNoTrackObject* CThreadLocalObject::GetDataNoCreate() const
{
    const DWORD slot = m_slot.load();
    if (slot == TLS_OUT_OF_INDEXES)
        return nullptr;
    return static_cast<CNoTrackObject*>(::TlsGetValue(slot));
}

void CThreadLocalObject::RemoveAll()
{
    ::EnterCriticalSection(&m_listLock);
    // The slots of other threads still point at the objects about to be
    // deleted, and only a thread can clear its own slot value. Trading the
    // slot for a new one (TlsFree clears the value in every thread, TlsAlloc
    // starts empty everywhere) makes each thread's next GetData make a fresh
    // object instead of handing out a deleted one.
    const DWORD slot = m_slot.load();
    if (slot != TLS_OUT_OF_INDEXES && !m_objects.empty()) {
        ::TlsFree(slot);
        m_slot.store(::TlsAlloc());
    }
    for (CNoTrackObject* object : m_objects)
        delete object;
    m_objects.clear();
    ::LeaveCriticalSection(&m_listLock);
}
