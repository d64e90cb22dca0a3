#pragma once

#include "base/threads/CriticalSection.h"

// Holds a CCriticalSection for the lifetime of a scope.
//
// The guard belongs to the thread that made it and is never shared. It locks
// the section at most once: Lock on a guard that already holds it does
// nothing, so the destructor's one Unlock always frees what the guard took.
class CScopedLock
{
public:
    // A null section gives a guard that never locks.
    explicit CScopedLock(CCriticalSection* section, bool lockNow = true);
    explicit CScopedLock(CCriticalSection& section, bool lockNow = true) : CScopedLock(&section, lockNow) {}
    ~CScopedLock() { Unlock(); }

    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

    // Locks the section unless the guard holds it already; answers whether
    // the guard holds it now.
    bool Lock();
    // Unlocks the section when the guard holds it; true.
    bool Unlock();
    bool IsHeld() const { return m_held; }

private:
    CCriticalSection* m_section;
    bool m_held = false;
};
