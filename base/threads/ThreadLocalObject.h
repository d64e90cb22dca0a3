#pragma once

#include "base/core/Platform.h"

#include "base/threads/NoTrackObject.h"

#include <atomic>
#include <vector>

// One object per thread, made on the thread's first GetData and kept in the
// thread's TLS slot; the holder remembers every object it made and deletes
// them all together.
//
// Any thread may call GetData and GetDataNoCreate; each touches only its own
// slot, and the list lock guards only the list. Objects of threads that have
// ended stay in the list until RemoveAll or the holder's destruction. The
// holder's owner destroys it, and calls RemoveAll, only once no other thread
// uses its object any more.
class CThreadLocalObject
{
public:
    // Makes one object; null on failure.
    using Factory = CNoTrackObject* (*)();

    CThreadLocalObject();
    // Frees the slot, then RemoveAll.
    virtual ~CThreadLocalObject();

    CThreadLocalObject(const CThreadLocalObject&) = delete;
    CThreadLocalObject& operator=(const CThreadLocalObject&) = delete;

    // The calling thread's object, made by factory on the thread's first call.
    // Null when the object cannot be made or kept (no slot, out of memory).
    CNoTrackObject* GetData(Factory factory);
    // The calling thread's object, or null when it has none yet.
    CNoTrackObject* GetDataNoCreate() const;
    // Deletes every object made so far. Every thread's next GetData makes a
    // fresh object.
    void RemoveAll();

private:
    // TLS_OUT_OF_INDEXES when no slot could be had.
    std::atomic<DWORD> m_slot;
    CRITICAL_SECTION m_listLock;
    std::vector<CNoTrackObject*> m_objects;
};
