#pragma once

#include "base/core/Platform.h"

#include "base/crypto/AesContext.h"

#include <cstdint>

// Buffer rules shared by the enciphering and deciphering streams.
namespace crypto_stream {

constexpr uint32_t kDefaultBufferSize = 4096;
constexpr uint32_t kMinBufferSize = 512;

// Whole cipher blocks; small requests get the default size.
inline uint32_t BufferCapacity(uint32_t requested)
{
    return requested < kMinBufferSize ? kDefaultBufferSize : requested & ~(kAesBlockSize - 1);
}

} // namespace crypto_stream
