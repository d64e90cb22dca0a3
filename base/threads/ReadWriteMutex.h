#pragma once

#include "base/core/Platform.h"

#include <atomic>

// Many readers or one writer, built from two unnamed semaphores (initial and
// maximum count 1): the count semaphore guards the reader count, and the
// writer semaphore is held by the writer or by the readers as a group.
//
// Readers have preference: a writer waits until the reader count drops to 0,
// and new readers keep entering while others read. Semaphores have no owner,
// so the first reader may enter on one thread and the last one leave on
// another; likewise a lock taken on one thread may be released on another.
// Neither lock is re-entrant for a writer, and a reader must not ask for the
// write lock. All waits are without time-out.
//
// A mutex whose semaphores could not be made cannot lock at all: IsValid
// answers false and every lock operation answers false at once. The owner
// checks IsValid after construction (or the lock results) and must not treat
// the lock as held when they say false.
class CReadWriteMutex
{
public:
    // Makes one semaphore; null on failure.
    using SemaphoreCreator = HANDLE (*)();

    CReadWriteMutex();
    // Makes both semaphores through create; lets tests make creation fail.
    explicit CReadWriteMutex(SemaphoreCreator create);
    virtual ~CReadWriteMutex();

    CReadWriteMutex(const CReadWriteMutex&) = delete;
    CReadWriteMutex& operator=(const CReadWriteMutex&) = delete;

    // Both semaphores exist.
    bool IsValid() const { return m_countSemaphore != nullptr && m_writerSemaphore != nullptr; }

    // False when the mutex is unusable or a wait failed; the lock is then not
    // held.
    bool ReadLock();
    // False, changing nothing, when no reader holds the lock.
    bool ReadUnlock();
    bool WriteLock();
    // False, changing nothing, when no writer holds the lock: releasing the
    // writer semaphore while the readers hold it would let a writer in
    // beside them.
    bool WriteUnlock();

private:
    static HANDLE CreateDefaultSemaphore();

    HANDLE m_countSemaphore = nullptr;
    HANDLE m_writerSemaphore = nullptr;
    // Guarded by the count semaphore.
    LONG m_readerCount = 0;
    // Set by the writer once it holds the writer semaphore, cleared before it
    // lets go.
    std::atomic<bool> m_writing{false};
};
