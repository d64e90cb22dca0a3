#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamBase.h"

#include "base/crypto/CryptoStreamBuffer.h"

#include <cstring>

bool CCryptoStreamBase::StartCipher(const uint8_t* key, const uint8_t* iv, uint32_t bufferSize)
{
    const uint32_t capacity = crypto_stream::BufferCapacity(bufferSize);
    // Zeroed, so that the pad bytes that complete a short block are never
    // uninitialised memory.
    m_in.AllocateZeroed(capacity);
    m_out.AllocateZeroed(capacity);
    m_capacity = capacity;
    memcpy(m_key, key, kAesKeySize);
    memcpy(m_iv, iv, kAesBlockSize);
    return m_in && m_out;
}

bool CCryptoStreamBase::PlaceKeystream(uint32_t position)
{
    m_skip = position % kAesBlockSize;
    m_pad = 0;
    AddToAesCounter(m_iv, position / kAesBlockSize, m_counter);
    return m_cipher.SetKey(m_key, m_counter);
}

void CCryptoStreamBase::WipeCipher()
{
    m_in.Free();
    m_out.Free();
    m_capacity = 0;
    m_skip = 0;
    m_pad = 0;
    SecureZeroMemory(m_key, sizeof(m_key));
    SecureZeroMemory(m_iv, sizeof(m_iv));
    SecureZeroMemory(m_counter, sizeof(m_counter));
}
