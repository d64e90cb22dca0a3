#pragma once

#include "base/streams/Stream.h"

// A window onto another stream, which must outlive it and is never closed or
// deleted by it. The window's position 0 lies at the base offset of the inner
// stream; a bounded window has a fixed length, an unbounded one runs to the
// inner stream's end. Positions are read from the inner stream each time, so
// the window follows whatever moves the inner stream.
class CSubStream : public CStream
{
public:
    CSubStream() = default;
    ~CSubStream() override;

    CSubStream(const CSubStream&) = delete;
    CSubStream& operator=(const CSubStream&) = delete;

    // Unbounded window from the inner stream's current position.
    bool Init(Stream* inner);
    // Bounded window of length bytes from the inner stream's current position.
    bool Init(Stream* inner, uint64_t length);
    // Bounded window of length bytes from offset; the inner stream is moved
    // there. False when it cannot be.
    bool Init(Stream* inner, uint64_t offset, uint64_t length);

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
    void Clear();
    void Set(Stream* inner, int64_t base, uint64_t length, bool bounded);
    // Window position; negative when the inner stream sits before the base.
    int64_t Position();
    // Window size, never negative.
    int64_t Size();
    // Bytes from the position to the window's end; 0 outside the window.
    uint32_t Remaining();

    Stream* m_inner = nullptr;
    int64_t m_base = 0;
    int64_t m_length = 0;
    bool m_bounded = false;
};
