#pragma once

#include "base/crypto/CryptoStreamBase.h"

// Enciphers, as it is written, into a target with AES-128 in counter mode: the
// byte at position p of the target is combined with byte p mod 16 of the
// keystream block whose counter is AddToAesCounter(iv, p / 16), so writing may
// start anywhere and the stream may seek. Position 0 is the target's position
// 0; a CSubStream in between puts it elsewhere.
//
// Bytes are buffered in whole blocks; Flush, Seek and Close write them out.
// Destroying the stream without Close drops what is still buffered. When the
// target takes fewer bytes than it is given, the stream stops: Write reports
// only the bytes that got through or are still buffered, and every later
// Write, Flush, Seek, SetEndOfStream and Close fails until the next Init.
//
// The target must outlive the stream and is never closed or deleted by it.
// While it is in use, nothing else may move the target. One thread at a time.
class CCryptoOutputStream : public CCryptoStreamBase
{
public:
    CCryptoOutputStream() = default;
    ~CCryptoOutputStream() override;

    CCryptoOutputStream(const CCryptoOutputStream&) = delete;
    CCryptoOutputStream& operator=(const CCryptoOutputStream&) = delete;

    // Takes the 16-byte key and initial counter block (iv) and starts at the
    // target's current position. A buffer size below 512 means 4096, any other
    // is rounded down to whole blocks. False for a null target, key or iv, or
    // when the buffers or the cipher cannot be had.
    bool Init(Stream* target, const uint8_t* key, const uint8_t* iv, uint32_t bufferSize = 4096);

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    // Writes out the buffered bytes, then flushes the target.
    bool Flush() override;
    bool SetEndOfStream() override;
    // Writes out the buffered bytes without flushing or closing the target,
    // then forgets it. False when any write to the target fell short.
    bool Close() override;

private:
    uint32_t Buffered() const { return m_written - m_skip; }
    // Starts a new buffer whose first block holds position.
    bool Reset(uint32_t position);
    // Enciphers the buffer and writes it to the target. False, with the error
    // latched, when the target takes fewer bytes; taken gets how many it took.
    bool FlushBlock(uint32_t* taken = nullptr);
    void Release();

    Stream* m_target = nullptr;
    // Bytes in the in buffer, counting the skip.
    uint32_t m_written = 0;
    bool m_failed = false;
};
