#pragma once

#include "base/crypto/CryptoStreamBase.h"

// Deciphers, as it reads, a source enciphered with AES-128 in counter mode.
// The byte at position p of the source is combined with byte p mod 16 of the
// keystream block whose counter is AddToAesCounter(iv, p / 16), so reading may
// start anywhere and a seek costs a re-key, not a pass from the start. Position
// 0 is the source's position 0; a CSubStream in between puts it elsewhere.
//
// The source must outlive the stream and is never closed or deleted by it.
// The stream only reads. While it is in use, nothing else may move the source.
// One thread at a time.
class CCryptoInputStream : public CCryptoStreamBase
{
public:
    CCryptoInputStream() = default;
    ~CCryptoInputStream() override;

    CCryptoInputStream(const CCryptoInputStream&) = delete;
    CCryptoInputStream& operator=(const CCryptoInputStream&) = delete;

    // Takes the 16-byte key and initial counter block (iv) and starts at the
    // source's current position. A buffer size below 512 means 4096, any other
    // is rounded down to whole blocks. False for a null source, key or iv, or
    // when the buffers or the cipher cannot be had.
    bool Init(Stream* source, const uint8_t* key, const uint8_t* iv, uint32_t bufferSize = 4096);

    // The plaintext is exactly as long as the ciphertext.
    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    // A relative seek within the deciphered buffer costs nothing; any other
    // goes to the source and re-keys. A refused seek leaves the stream where
    // it was.
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    // Wipes and frees the buffers and forgets the source without closing it.
    bool Close() override;

private:
    uint32_t Buffered() const { return m_endIndex - m_readIndex; }
    // Starts a new buffer whose first block holds position.
    bool Reset(uint32_t position);
    // Reads and deciphers the next buffer; false when the source gave nothing.
    bool Refill();
    void Release();

    Stream* m_source = nullptr;
    // The source position that the next refill reads from.
    uint32_t m_start = 0;
    // Delivered bytes of the out buffer lie in [m_beginIndex, m_endIndex).
    uint32_t m_beginIndex = 0;
    uint32_t m_readIndex = 0;
    uint32_t m_endIndex = 0;
};
