#pragma once

#include "base/core/Platform.h"

#include <atomic>

// Mutual exclusion inside one process over a system critical section.
//
// Any thread may lock and unlock. The section is re-entrant for the thread
// that holds it: each Lock needs its own Unlock, and the section is free again
// after the last one. Unlock only releases a section the calling thread
// holds; a second Unlock, or one from another thread, answers false and
// changes nothing, because leaving a section one does not hold would hand it
// to nobody in particular and the next two Lock calls could both enter.
//
// A section is a member of its owner and is destroyed by the owner's thread
// once no other thread can reach it.
class CCriticalSection
{
public:
    CCriticalSection();
    // Leaves the section first when the destroying thread still holds it.
    virtual ~CCriticalSection();

    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Waits as long as needed; true.
    bool Lock();
    // True when the calling thread held the section and has now given up one
    // level of it; false when it did not hold it.
    bool Unlock();
    // Whether some thread holds the section. Meant for checks made by the
    // holder ("am I called under the lock?"); for any other thread the answer
    // may be stale by the time it is read.
    bool IsLocked() const { return m_owner.load(std::memory_order_acquire) != 0; }

private:
    CRITICAL_SECTION m_section;
    // The holder's thread id (0 while free) and its nesting depth. Both are
    // written only by the holder, inside the section; the owner id is atomic
    // so that other threads may read it to learn that they are not the
    // holder (a thread id is never 0 and a thread only ever finds its own id
    // there when it wrote it itself).
    std::atomic<DWORD> m_owner{0};
    LONG m_depth = 0;
};
