#pragma once

#include "base/core/Platform.h"

#include "base/streams/Stream.h"

#include <cstdint>

// Enciphers and deciphers a whole stream into another with a DES key derived
// from a password through CryptoAPI: the MD5 digest of the password bytes
// gives the key, used in CryptoAPI's defaults for a DES session key (CBC, zero
// IV, PKCS #5 padding). Self-extracting packages are stored in this form, and
// so are the remembered passwords that earlier versions saved (still read,
// never written again), so the derivation, mode and padding must never
// change. Nothing secret should be newly stored with it: the key comes from
// the password alone, without salt or stretching.
//
// Data goes through in chunks of 4096 bytes; the padding makes the enciphered
// form 1 to 8 bytes longer than the plain one. Each Encrypt or Decrypt ends
// with a final chunk, which resets the key's chaining, so calls on one cipher
// are independent. A cipher belongs to one operation on one thread; it owns
// its provider and key handles and releases them when destroyed.
class CDataCipher
{
public:
    // Plain data per chunk, and the room CryptEncrypt needs for the padding
    // block that a final chunk may add.
    static constexpr uint32_t kChunkSize = 4096;
    static constexpr uint32_t kBlockSize = 8;
    static constexpr uint32_t kBufferSize = kChunkSize + kBlockSize;

    CDataCipher() = default;
    virtual ~CDataCipher();

    CDataCipher(const CDataCipher&) = delete;
    CDataCipher& operator=(const CDataCipher&) = delete;

    // Acquires a provider and derives the key from the password bytes (every
    // caller passes UTF-16 code units without the terminator). A key set up
    // before is released first. False, holding nothing, when either step
    // fails. The password is not kept.
    bool Init(const void* password, uint32_t length);

    // Enciphers the source from its position to its end into the target.
    // The total (may be null) receives the bytes written, on success only.
    // False without a key, on an absent stream, a failed CryptoAPI call or a
    // short write; what was written before a failure stays in the target.
    bool Encrypt(Stream* source, Stream* target, uint64_t* total);
    // Deciphers count bytes of the source (0: the source's size) into the
    // target, with the same failures as Encrypt, plus a read of 0 bytes before
    // the count is reached. A wrong password shows as a failed padding check.
    bool Decrypt(Stream* source, Stream* target, uint32_t count, uint64_t* total);

    // One CryptEncrypt in place on length bytes of a buffer of capacity bytes,
    // then the result written to the target. False when the call fails (for
    // one, when the padding does not fit in the capacity) or the target takes
    // fewer bytes; the key's chaining then starts over. Written (may be null)
    // receives the bytes written.
    bool EncryptChunk(bool final, uint8_t* buffer, uint32_t length, uint32_t capacity, Stream* target,
                      uint32_t* written);
    // One CryptDecrypt in place; a final chunk loses its padding. The result,
    // when not empty, is written to the target, as for EncryptChunk.
    bool DecryptChunk(bool final, uint8_t* buffer, uint32_t length, Stream* target, uint32_t* written);

    // Destroys the key, then releases the provider. Always true.
    bool Release();

private:
    // Resets the key's chaining after a call that failed half-way; false.
    bool Fail();
    bool WriteResult(const uint8_t* buffer, uint32_t length, Stream* target, uint32_t* written);

    HCRYPTPROV m_provider = 0;
    HCRYPTKEY m_key = 0;
};
