#pragma once

#include "image/data/SharedBuffer.h"
#include "base/core/KnownPtr.h"

#include <cstdint>

// Scratch memory that a long-lived owner (a view, a carousel) lends to
// CImage::Draw so that repeated draws allocate nothing: four byte buffers for
// the per-column tables and row sums, and the 24-bit DIB that receives the
// visible block. A draw borrows them, grows what is too small and gives them
// back; the cache keeps the larger of what it had and what came back, and
// never shrinks.
//
// One thread at a time: drawing on several threads needs one cache each.
class DrawCache
{
public:
    static constexpr int kBufferCount = 4;

    DrawCache() = default;
    ~DrawCache() { Clear(); }

    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    // index 0 to kBufferCount - 1.
    CSharedBufferHolder* GetBuffer(int index) { return &m_buffers[index]; }
    // The slot CScratchDib takes its buffer from and gives it back to; null
    // while a draw has it out or before the first draw.
    CSharedBuffer** GetDibSlot() { return &m_dib; }

    // Frees everything the cache holds.
    void Clear()
    {
        for (CSharedBufferHolder& buffer : m_buffers)
            buffer.Reset();
        const CKnownPtr<CSharedBuffer> dib(m_dib);
        m_dib = nullptr;
    }

private:
    CSharedBufferHolder m_buffers[kBufferCount];
    CSharedBuffer* m_dib = nullptr;
};
