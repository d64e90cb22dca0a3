#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

// Flicker-free painting: a bitmap compatible with the target in a memory DC
// whose window origin is the painted area's top-left, so the owner draws in
// the target's own coordinates; BlitTo copies the area back in one blit.
// Embedded in its owner and used on the owner's window thread; it keeps its
// DC and bitmap between paints and grows the bitmap on demand.
class CPaintBuffer
{
public:
    CPaintBuffer() = default;
    ~CPaintBuffer() { Free(); }
    CPaintBuffer(const CPaintBuffer&) = delete;
    CPaintBuffer& operator=(const CPaintBuffer&) = delete;

    // With exactSize, a bitmap whose width and height both differ from the
    // area is replaced even when it is larger (owners that blit the whole
    // bitmap); otherwise only a smaller one is.
    void Init(bool exactSize);
    // Copies the target's current content of the area into the buffer; 0
    // when there is no target or the buffer cannot be had.
    int Begin(HDC target, const RECT& area);
    int BeginClipBox(HDC target);
    int BlitTo(HDC target) const;
    void Free();

    HDC GetDC() const { return m_dc.Get(); }
    operator HDC() const { return m_dc.Get(); }
    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    SIZE GetBitmapSize() const { return SIZE{m_width, m_height}; }
    const RECT& GetArea() const { return m_area; }

private:
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
    RECT m_area{};
    bool m_exactSize = false;
};
