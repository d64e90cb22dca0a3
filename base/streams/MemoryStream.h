#pragma once

#include "base/streams/Stream.h"

// A stream over one contiguous buffer: either the caller's block, which the
// stream never reallocates or frees, or a buffer from the C run-time allocator
// that the stream owns. Growing a caller's block moves the data into an owned
// copy. The position may lie past the size; the bytes between the old size and
// a write made there, or a SetEndOfStream there, read as zeros.
class CMemoryStream : public CStream
{
public:
    // With memory, works on the caller's block of size bytes (size = capacity,
    // not owned). With null memory, allocates max(size, 1) bytes, size 0.
    explicit CMemoryStream(void* memory = nullptr, uint32_t size = 0);
    ~CMemoryStream() override;

    CMemoryStream(const CMemoryStream&) = delete;
    CMemoryStream& operator=(const CMemoryStream&) = delete;

    // Releases any held buffer, then starts over as the constructor does.
    // False only when the allocation for null memory fails.
    bool Attach(void* memory, uint32_t size);
    // Returns the buffer. With giveUpOwnership an owned buffer stops being
    // owned; the caller frees it with free(). The stream keeps pointing at it.
    void* Detach(bool giveUpOwnership);
    void* GetBuffer() const { return m_buffer; }
    // The size becomes min(size, capacity); the position does not change.
    void SetSize(uint32_t size);
    // Makes the capacity at least size; null when that fails.
    void* Reserve(uint32_t size);
    // Grows in 4096-byte steps; false (the stream unchanged) when the memory
    // cannot be had.
    bool Grow(uint32_t size);

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    bool Close() override;

private:
    void Reset(void* memory, uint32_t size);
    // Zeros the bytes from the size up to end (within the capacity) before
    // they become part of the stream.
    void ZeroGap(uint32_t end);

    uint8_t* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
    bool m_owned = false;
};
