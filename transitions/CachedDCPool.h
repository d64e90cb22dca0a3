#pragma once

#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "window/drawing/CachedDC.h"

#include <memory>
#include <vector>

// The work surfaces of one transition runner, kept between transitions so
// that a slide show reuses the bitmaps of the renderer before instead of
// creating new ones for every picture.
//
// Last in, first out; never shrinks: it keeps as many surfaces as were ever
// out at the same time (three per renderer at most), and a surface keeps the
// largest bitmap it ever had. Acquire runs on the window thread (renderers
// prepare there) and Release on the worker (a renderer finishing) or the
// window thread (a renderer deleted), so every operation holds the pool's own
// lock, which is independent of the runner's.
class CCachedDCPool
{
public:
    using CDCPtr = std::unique_ptr<CCachedDC>;

    CCachedDCPool() = default;
    virtual ~CCachedDCPool() = default;
    CCachedDCPool(const CCachedDCPool&) = delete;
    CCachedDCPool& operator=(const CCachedDCPool&) = delete;

    // A surface of at least width x height (its used size is exactly that),
    // owned by the caller until it is given back. Null when the size is not
    // positive, too large or out of memory: a surface whose bitmap could not
    // grow stays in the pool rather than be handed out smaller than asked,
    // because renderers write the whole requested area.
    CDCPtr Acquire(int width, int height, bool colorManaged = false);
    // False for null; otherwise the surface is kept for the next Acquire.
    bool Release(CDCPtr dc);

    // Surfaces waiting in the pool.
    int GetPooledCount() const;
    // Bitmaps created since the pool was made; reuse shows as no growth.
    int GetCreatedBitmapCount() const;

private:
    mutable CCriticalSection m_lock;
    std::vector<CDCPtr> m_dcs;
    int m_createdBitmaps = 0;
};
