#pragma once

#include "base/core/Platform.h"

#include "image/data/SharedBuffer.h"

#include <cstdint>

// The reusable 24-bit DIB that drawing fills with the visible part of an
// image before handing it to GDI. The memory is one CSharedBuffer: a 40-byte
// BITMAPINFOHEADER followed by the rows, bottom row first, each padded to a
// multiple of 4 bytes, so GetHeader/GetBits go straight to SetDIBitsToDevice.
//
// A "slot" is a CSharedBuffer* kept by a long-lived owner (a draw cache)
// between draws: a draw takes the buffer out of the slot, grows it when it is
// too small and gives it back. A slot that is not null owns its buffer.
//
// One thread at a time; not copyable.
class CScratchDib
{
public:
    CScratchDib() = default;
    // Takes the slot's buffer; the slot becomes null. slot may be null.
    explicit CScratchDib(CSharedBuffer** slot);
    ~CScratchDib();

    CScratchDib(const CScratchDib&) = delete;
    CScratchDib& operator=(const CScratchDib&) = delete;

    // Releases the current buffer, then takes the slot's (the slot becomes
    // null). A null slot leaves the DIB empty. Always true.
    bool TakeFrom(CSharedBuffer** slot);
    // Moves the buffer into the slot, releasing whatever the slot held; the
    // DIB becomes empty. A null slot just releases the buffer. Always true.
    bool GiveTo(CSharedBuffer** slot);
    // True when the current DIB fits: with exact, the same width and height;
    // otherwise at least that wide and high. Else Create. A width or height
    // of 0 counts as 1.
    bool EnsureSize(uint32_t width, uint32_t height, bool exact);
    // Replaces the buffer by a new DIB of that size (rows not cleared). False
    // for a zero or oversized width or height, or when the memory cannot be
    // allocated; the old DIB is then kept.
    bool Create(uint32_t width, uint32_t height);
    // Releases the buffer; the DIB becomes empty.
    void Release();

    bool IsValid() const { return m_buffer != nullptr; }
    BITMAPINFOHEADER* GetHeader() const { return m_header; }
    // For the GDI calls that take a BITMAPINFO: a 24-bit DIB has no colour
    // table, so the header is the whole of it.
    BITMAPINFO* GetInfo() const { return reinterpret_cast<BITMAPINFO*>(m_header); }
    uint8_t* GetBits() const { return m_bits; }
    uint32_t GetStride() const { return m_stride; }
    // 0 when empty.
    int GetWidth() const { return m_header != nullptr ? m_header->biWidth : 0; }
    int GetHeight() const { return m_header != nullptr ? m_header->biHeight : 0; }

private:
    // Takes header, bits and stride from the buffer, or clears them.
    void Update();

    CSharedBuffer* m_buffer = nullptr;
    BITMAPINFOHEADER* m_header = nullptr;
    uint8_t* m_bits = nullptr;
    uint32_t m_stride = 0;
};
