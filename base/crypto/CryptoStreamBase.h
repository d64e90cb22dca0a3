#pragma once

#include "base/core/Buffer.h"
#include "base/crypto/AesContext.h"
#include "base/streams/Stream.h"

#include <cstdint>

// What the deciphering and the enciphering stream share: the key, the initial
// counter block and the AES-128 counter-mode cipher placed at a stream
// position, and the two block buffers the bytes pass through. The byte at
// position p is combined with byte p mod 16 of the keystream block whose
// counter is AddToAesCounter(iv, p / 16). One thread at a time.
class CCryptoStreamBase : public CStream
{
public:
    CCryptoStreamBase(const CCryptoStreamBase&) = delete;
    CCryptoStreamBase& operator=(const CCryptoStreamBase&) = delete;

protected:
    CCryptoStreamBase() = default;
    ~CCryptoStreamBase() override = default;

    // Keeps the 16-byte key and iv and makes both buffers: a size below 512
    // means 4096, any other is rounded down to whole blocks. False when the
    // buffers cannot be had.
    bool StartCipher(const uint8_t* key, const uint8_t* iv, uint32_t bufferSize);
    // Places the keystream at position: the skip becomes the position's
    // offset in its block and nothing is padded. False when the cipher cannot
    // be keyed.
    bool PlaceKeystream(uint32_t position);
    // Frees the buffers and wipes the key, the iv and the counter.
    void WipeCipher();

    // Both buffers hold plain text.
    CBuffer m_out{CBuffer::kWipeOnFree};
    uint32_t m_capacity = 0;
    CBuffer m_in{CBuffer::kWipeOnFree};
    // Bytes at the start of the in buffer that precede the stream's place in
    // it: the placed position mod 16 in the first buffer, else 0.
    uint32_t m_skip = 0;
    // Bytes added to complete the last block of the last buffer processed.
    uint32_t m_pad = 0;
    uint8_t m_key[kAesKeySize] = {};
    uint8_t m_iv[kAesBlockSize] = {};
    uint8_t m_counter[kAesBlockSize] = {};
    CAesContext m_cipher;
};
