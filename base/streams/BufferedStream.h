#pragma once

#include "base/streams/Stream.h"

// Read buffering over another stream, which must outlive it and is never
// closed or deleted by it. Small reads, byte reads above all, become reads of
// the buffer size from the inner stream. The stream only reads. While it is in
// use, nothing else may move the inner stream.
class CBufferedStream : public CStream
{
public:
    CBufferedStream() = default;
    ~CBufferedStream() override;

    CBufferedStream(const CBufferedStream&) = delete;
    CBufferedStream& operator=(const CBufferedStream&) = delete;

    // A buffer size below 32 means the default of 4096. False for a null inner
    // stream or when the buffer cannot be allocated.
    bool Init(Stream* inner, uint32_t bufferSize = 4096);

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
    // Frees the buffer; the inner stream is left open where it is, and this
    // stream reads nothing more until Init.
    bool Close() override;

private:
    uint32_t Buffered() const { return m_fill - m_readIndex; }

    Stream* m_inner = nullptr;
    uint32_t m_readIndex = 0;
    uint32_t m_fill = 0;
    uint8_t* m_buffer = nullptr;
    uint32_t m_bufferSize = 4096;
};
