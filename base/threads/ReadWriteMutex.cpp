#include "base/threads/ReadWriteMutex.h"

namespace {

bool Acquire(HANDLE semaphore)
{
    return ::WaitForSingleObject(semaphore, INFINITE) == WAIT_OBJECT_0;
}

void Release(HANDLE semaphore)
{
    ::ReleaseSemaphore(semaphore, 1, nullptr);
}

} // namespace

CReadWriteMutex::CReadWriteMutex() : CReadWriteMutex(&CreateDefaultSemaphore) {}

CReadWriteMutex::CReadWriteMutex(SemaphoreCreator create)
{
    m_countSemaphore = create();
    m_writerSemaphore = create();
    // A mutex with one semaphore would still exclude nobody on the missing
    // side; keep none so that IsValid and every lock say so.
    if (!IsValid()) {
        if (m_countSemaphore != nullptr)
            ::CloseHandle(m_countSemaphore);
        if (m_writerSemaphore != nullptr)
            ::CloseHandle(m_writerSemaphore);
        m_countSemaphore = nullptr;
        m_writerSemaphore = nullptr;
    }
}

CReadWriteMutex::~CReadWriteMutex()
{
    if (m_countSemaphore != nullptr)
        ::CloseHandle(m_countSemaphore);
    if (m_writerSemaphore != nullptr)
        ::CloseHandle(m_writerSemaphore);
}

HANDLE CReadWriteMutex::CreateDefaultSemaphore()
{
    return ::CreateSemaphoreW(nullptr, 1, 1, nullptr);
}

bool CReadWriteMutex::ReadLock()
{
    if (!IsValid() || !Acquire(m_countSemaphore))
        return false;
    // The first reader takes the writer semaphore for the whole group; the
    // count semaphore stays held meanwhile, so later readers queue behind it
    // instead of slipping past a writer that still holds the lock.
    bool entered = true;
    if (m_readerCount == 0)
        entered = Acquire(m_writerSemaphore);
    if (entered)
        ++m_readerCount;
    Release(m_countSemaphore);
    return entered;
}

bool CReadWriteMutex::ReadUnlock()
{
    if (!IsValid() || !Acquire(m_countSemaphore))
        return false;
    // An unlock with no reader inside would drive the count negative, and the
    // next reader would then enter without taking the writer semaphore.
    const bool held = m_readerCount > 0;
    if (held && --m_readerCount == 0)
        Release(m_writerSemaphore);
    Release(m_countSemaphore);
    return held;
}

bool CReadWriteMutex::WriteLock()
{
    if (!IsValid() || !Acquire(m_writerSemaphore))
        return false;
    m_writing.store(true);
    return true;
}

bool CReadWriteMutex::WriteUnlock()
{
    if (!IsValid() || !m_writing.exchange(false))
        return false;
    Release(m_writerSemaphore);
    return true;
}
