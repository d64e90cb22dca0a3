#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>

// The system's cryptography (bcrypt) for what the program's own AES and MD5
// do not cover: random bytes, SHA-256, HMAC-SHA-256, PBKDF2 over HMAC-SHA-256
// and AES-256-GCM. Every routine answers false when the system refuses, and
// leaves no key material behind in its own buffers. Any thread.
namespace crypto {

inline constexpr size_t kSha256Size = 32;
inline constexpr size_t kAesGcmKeySize = 32;
inline constexpr size_t kAesGcmNonceSize = 12;
inline constexpr size_t kAesGcmTagSize = 16;

bool FillRandom(void* buffer, size_t size);

bool Sha256(const void* data, size_t size, uint8_t digest[kSha256Size]);
bool HmacSha256(const void* key, size_t keySize, const void* data, size_t size, uint8_t mac[kSha256Size]);

// Derives keySize bytes from the password and the salt with iterations
// rounds (at least 1).
bool DerivePbkdf2Sha256(const void* password, size_t passwordSize, const void* salt, size_t saltSize,
                        uint32_t iterations, void* key, size_t keySize);

// Encrypts size bytes of plain into cipher (the same size; may be the same
// buffer) and writes the tag; aad is authenticated but not encrypted.
bool SealAesGcm(const uint8_t key[kAesGcmKeySize], const uint8_t nonce[kAesGcmNonceSize], const void* aad,
                size_t aadSize, const void* plain, size_t size, void* cipher, uint8_t tag[kAesGcmTagSize]);
// The reverse; false, with plain zeroed, when the tag does not match.
bool OpenAesGcm(const uint8_t key[kAesGcmKeySize], const uint8_t nonce[kAesGcmNonceSize], const void* aad,
                size_t aadSize, const void* cipher, size_t size, const uint8_t tag[kAesGcmTagSize],
                void* plain);

// Clears memory in a way the compiler may not drop.
void Wipe(void* buffer, size_t size);

} // namespace crypto
