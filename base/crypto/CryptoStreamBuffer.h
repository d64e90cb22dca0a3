#pragma once

#include "base/core/Platform.h"

#include "base/crypto/AesContext.h"

#include <cstdint>
#include <cstdlib>

// Buffer rules shared by the enciphering and deciphering streams.
namespace crypto_stream {

constexpr uint32_t kDefaultBufferSize = 4096;
constexpr uint32_t kMinBufferSize = 512;

// Whole cipher blocks; small requests get the default size.
inline uint32_t BufferCapacity(uint32_t requested)
{
    return requested < kMinBufferSize ? kDefaultBufferSize : requested & ~(kAesBlockSize - 1);
}

// The buffers hold plaintext, which must not linger in freed memory.
inline void FreeWiped(uint8_t*& buffer, uint32_t size)
{
    if (buffer) {
        SecureZeroMemory(buffer, size);
        free(buffer);
        buffer = nullptr;
    }
}

} // namespace crypto_stream
