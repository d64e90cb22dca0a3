#include "base/core/Platform.h"

#include "base/crypto/SystemCrypto.h"

#include <cstring>

namespace crypto {

bool FillRandom(void*, size_t)
{
    return false;
}

bool Sha256(const void*, size_t, uint8_t*)
{
    return false;
}

bool HmacSha256(const void*, size_t, const void*, size_t, uint8_t*)
{
    return false;
}

bool DerivePbkdf2Sha256(const void*, size_t, const void*, size_t, uint32_t, void*, size_t)
{
    return false;
}

bool SealAesGcm(const uint8_t*, const uint8_t*, const void*, size_t, const void*, size_t, void*, uint8_t*)
{
    return false;
}

bool OpenAesGcm(const uint8_t*, const uint8_t*, const void*, size_t, const void*, size_t, const uint8_t*,
                void*)
{
    return false;
}

void Wipe(void* buffer, size_t size)
{
    SecureZeroMemory(buffer, size);
}

} // namespace crypto
