#include "base/core/Platform.h"

#include "transitions/CachedDCPool.h"

#include "base/threads/ScopedLock.h"

#include <new>

CCachedDCPool::CDCPtr CCachedDCPool::Acquire(int width, int height, bool colorManaged)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    CScopedLock lock(m_lock);
    CDCPtr dc;
    if (!m_dcs.empty()) {
        dc = std::move(m_dcs.back());
        m_dcs.pop_back();
    } else {
        dc.reset(new (std::nothrow) CCachedDC);
        if (!dc)
            return nullptr;
    }
    const bool fits = dc->IsValid() && dc->GetWidth() >= width && dc->GetHeight() >= height;
    if (!dc->Create(width, height, colorManaged)) {
        // The surface keeps what it had (or nothing): handing it out would let
        // a renderer write a larger area than its bitmap holds.
        m_dcs.push_back(std::move(dc));
        return nullptr;
    }
    if (!fits)
        ++m_createdBitmaps;
    return dc;
}

bool CCachedDCPool::Release(CDCPtr dc)
{
    if (!dc)
        return false;
    CScopedLock lock(m_lock);
    m_dcs.push_back(std::move(dc));
    return true;
}

int CCachedDCPool::GetPooledCount() const
{
    CScopedLock lock(m_lock);
    return static_cast<int>(m_dcs.size());
}

int CCachedDCPool::GetCreatedBitmapCount() const
{
    CScopedLock lock(m_lock);
    return m_createdBitmaps;
}
