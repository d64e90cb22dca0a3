#include "base/core/Platform.h"

#include "viewer/windows/ImageViewPictureCache.h"

#include "base/threads/ScopedLock.h"
#include "image/interface/ImageInterfaces.h"

#include <algorithm>

bool CImageViewPictureKey::operator==(const CImageViewPictureKey& other) const
{
    return index == other.index && image == other.image && size.cx == other.size.cx &&
           size.cy == other.size.cy && ::EqualRect(&source, &other.source) &&
           background == other.background && flags == other.flags && mode == other.mode;
}

CImageViewPictureCache::Entry* CImageViewPictureCache::Find(const CImageViewPictureKey& key)
{
    for (Entry& entry : m_entries) {
        if (entry.valid && entry.key == key) {
            entry.used = ++m_clock;
            return &entry;
        }
    }
    return nullptr;
}

CImageViewPictureCache::Entry* CImageViewPictureCache::Render(IImage* image, const CImageViewPictureKey& key,
                                                              DrawCache* scratch)
{
    if (image == nullptr || key.size.cx <= 0 || key.size.cy <= 0)
        return nullptr;
    Entry* oldest = &m_entries[0];
    for (Entry& entry : m_entries) {
        if (!entry.valid) {
            oldest = &entry;
            break;
        }
        if (entry.used < oldest->used)
            oldest = &entry;
    }
    // The entry is given up before it is drawn into, so a draw that fails
    // half way leaves nothing that could be shown for the key.
    oldest->valid = false;
    // Surfaces only grow, so pictures of other shapes fit in them later.
    const int width = std::max<int>(key.size.cx, oldest->surface.IsValid() ? oldest->surface.GetWidth() : 0);
    const int height =
        std::max<int>(key.size.cy, oldest->surface.IsValid() ? oldest->surface.GetHeight() : 0);
    if (!oldest->surface.Create(width, height))
        return nullptr;
    const RECT destination{0, 0, key.size.cx, key.size.cy};
    const bool whole = ::IsRectEmpty(&key.source) != FALSE;
    if (image->Draw(oldest->surface.GetDC(), &destination, whole ? nullptr : &key.source, &key.background,
                    key.flags, key.mode, scratch) == 0)
        return nullptr;
    oldest->key = key;
    oldest->valid = true;
    oldest->used = ++m_clock;
    ++m_renders;
    return oldest;
}

bool CImageViewPictureCache::Draw(HDC dc, int x, int y, IImage* image, const CImageViewPictureKey& key,
                                  DrawCache* scratch)
{
    CScopedLock lock(m_lock);
    Entry* entry = Find(key);
    if (entry != nullptr)
        ++m_hits;
    else
        entry = Render(image, key, scratch);
    if (entry == nullptr)
        return false;
    return ::BitBlt(dc, x, y, key.size.cx, key.size.cy, entry->surface.GetDC(), 0, 0, SRCCOPY) != FALSE;
}

bool CImageViewPictureCache::Prepare(IImage* image, const CImageViewPictureKey& key, DrawCache* scratch)
{
    CScopedLock lock(m_lock);
    return Find(key) != nullptr || Render(image, key, scratch) != nullptr;
}

bool CImageViewPictureCache::Holds(const CImageViewPictureKey& key) const
{
    CScopedLock lock(m_lock);
    for (const Entry& entry : m_entries)
        if (entry.valid && entry.key == key)
            return true;
    return false;
}

void CImageViewPictureCache::Forget(int index)
{
    CScopedLock lock(m_lock);
    for (Entry& entry : m_entries)
        if (entry.key.index == index)
            entry.valid = false;
}

void CImageViewPictureCache::Clear()
{
    CScopedLock lock(m_lock);
    for (Entry& entry : m_entries)
        entry.valid = false;
}

void CImageViewPictureCache::Release()
{
    CScopedLock lock(m_lock);
    for (Entry& entry : m_entries) {
        entry.valid = false;
        entry.surface.Destroy();
    }
}
