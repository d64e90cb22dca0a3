#include "base/threads/CriticalSection.h"

CCriticalSection::CCriticalSection()
{
    ::InitializeCriticalSection(&m_section);
}

CCriticalSection::~CCriticalSection()
{
    // Only the holder may leave; a section held by another thread at this
    // point is the owner's bug, and leaving it from here would corrupt it.
    if (m_owner.load(std::memory_order_relaxed) == ::GetCurrentThreadId()) {
        const LONG depth = m_depth;
        m_depth = 0;
        m_owner.store(0, std::memory_order_relaxed);
        for (LONG i = 0; i < depth; ++i)
            ::LeaveCriticalSection(&m_section);
    }
    ::DeleteCriticalSection(&m_section);
}

bool CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_section);
    m_owner.store(::GetCurrentThreadId(), std::memory_order_release);
    ++m_depth;
    return true;
}

bool CCriticalSection::Unlock()
{
    if (m_owner.load(std::memory_order_acquire) != ::GetCurrentThreadId())
        return false;
    if (--m_depth == 0)
        m_owner.store(0, std::memory_order_release);
    ::LeaveCriticalSection(&m_section);
    return true;
}
