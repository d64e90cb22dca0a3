#include "base/threads/ScopedLock.h"

CScopedLock::CScopedLock(CCriticalSection* section, bool lockNow) : m_section(section)
{
    if (lockNow)
        Lock();
}

bool CScopedLock::Lock()
{
    if (!m_held && m_section != nullptr)
        m_held = m_section->Lock();
    return m_held;
}

bool CScopedLock::Unlock()
{
    if (m_held) {
        m_section->Unlock();
        m_held = false;
    }
    return true;
}
