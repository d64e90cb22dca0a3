#include "base/core/Platform.h"

#include "base/crypto/DataCipher.h"

#include "base/core/Buffer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The provider type, hash and key algorithms fix the enciphered format of
// packages and remembered passwords.
constexpr DWORD kProviderType = PROV_RSA_FULL;
constexpr ALG_ID kHashAlgorithm = CALG_MD5;
constexpr ALG_ID kKeyAlgorithm = CALG_DES;

} // namespace

CDataCipher::~CDataCipher()
{
    Release();
}

bool CDataCipher::Init(const void* password, uint32_t length)
{
    Release();
    if (password == nullptr && length != 0)
        return false;

    if (!CryptAcquireContextW(&m_provider, nullptr, nullptr, kProviderType, CRYPT_VERIFYCONTEXT) &&
        !CryptAcquireContextW(&m_provider, nullptr, nullptr, kProviderType,
                              CRYPT_VERIFYCONTEXT | CRYPT_NEWKEYSET)) {
        m_provider = 0;
        return false;
    }

    HCRYPTHASH hash = 0;
    bool derived = false;
    if (CryptCreateHash(m_provider, kHashAlgorithm, 0, 0, &hash)) {
        // A key derived after a failed CryptHashData would come from the digest
        // of nothing: a key anyone can compute, so that is a failure too.
        derived = CryptHashData(hash, static_cast<const BYTE*>(password), length, 0) &&
                  CryptDeriveKey(m_provider, kKeyAlgorithm, hash, CRYPT_EXPORTABLE, &m_key);
        CryptDestroyHash(hash);
    }
    if (!derived) {
        m_key = 0;
        Release();
        return false;
    }
    return true;
}

bool CDataCipher::Release()
{
    if (m_key != 0) {
        CryptDestroyKey(m_key);
        m_key = 0;
    }
    if (m_provider != 0) {
        CryptReleaseContext(m_provider, 0);
        m_provider = 0;
    }
    return true;
}

bool CDataCipher::Fail()
{
    // Chunks that were not final leave their chaining value in the key, and
    // the next call would start from it instead of the zero IV, writing data
    // no other cipher could read. A final empty chunk resets the chaining; a
    // key that cannot be reset is dropped, so later calls fail rather than
    // write such data.
    if (m_key != 0) {
        uint8_t scratch[kBlockSize];
        DWORD size = 0;
        if (!CryptEncrypt(m_key, 0, TRUE, 0, scratch, &size, sizeof(scratch))) {
            CryptDestroyKey(m_key);
            m_key = 0;
        }
    }
    return false;
}

bool CDataCipher::WriteResult(const uint8_t* buffer, uint32_t length, Stream* target, uint32_t* written)
{
    if (length != 0 && target->Write(buffer, length) != length)
        return false;
    if (written != nullptr)
        *written = length;
    return true;
}

bool CDataCipher::EncryptChunk(bool final, uint8_t* buffer, uint32_t length, uint32_t capacity,
                               Stream* target, uint32_t* written)
{
    if (m_key == 0 || buffer == nullptr || target == nullptr || length > capacity)
        return false;
    DWORD size = length;
    // CryptEncrypt refuses (ERROR_MORE_DATA) rather than pad past the capacity.
    if (!CryptEncrypt(m_key, 0, final ? TRUE : FALSE, 0, buffer, &size, capacity) ||
        !WriteResult(buffer, size, target, written))
        return Fail();
    return true;
}

bool CDataCipher::DecryptChunk(bool final, uint8_t* buffer, uint32_t length, Stream* target,
                               uint32_t* written)
{
    if (m_key == 0 || buffer == nullptr || target == nullptr)
        return false;
    DWORD size = length;
    if (!CryptDecrypt(m_key, 0, final ? TRUE : FALSE, 0, buffer, &size) ||
        !WriteResult(buffer, size, target, written))
        return Fail();
    return true;
}

bool CDataCipher::Encrypt(Stream* source, Stream* target, uint64_t* total)
{
    if (m_key == 0 || source == nullptr || target == nullptr)
        return false;
    // The work buffer holds plain text, so it is wiped before it goes back to
    // the heap.
    CBuffer buffer(CBuffer::kWipeOnFree);
    if (!buffer.Allocate(kBufferSize))
        return false;

    uint64_t sum = 0;
    bool final = false;
    while (!final) {
        const uint32_t read = ReadUpTo(source, buffer.Get(), kChunkSize);
        // A chunk that is not full is the end; a source whose length is a
        // multiple of the chunk size ends with an empty final chunk, which
        // carries the padding block.
        final = read < kChunkSize;
        uint32_t written = 0;
        if (!EncryptChunk(final, buffer.Get(), read, kBufferSize, target, &written))
            return false;
        sum += written;
    }
    if (total != nullptr)
        *total = sum;
    return true;
}

bool CDataCipher::Decrypt(Stream* source, Stream* target, uint32_t count, uint64_t* total)
{
    if (m_key == 0 || source == nullptr || target == nullptr)
        return false;
    uint32_t remaining = count != 0 ? count : source->GetSize();
    // The work buffer holds plain text, so it is wiped before it goes back to
    // the heap.
    CBuffer buffer(CBuffer::kWipeOnFree);
    if (!buffer.Allocate(kBufferSize))
        return false;

    uint64_t sum = 0;
    for (;;) {
        const uint32_t wanted = std::min(remaining, kChunkSize);
        const uint32_t read = ReadUpTo(source, buffer.Get(), wanted);
        // A source that ends before the count is truncated. Deciphering the
        // short rest as final would pass whenever the last block that did
        // arrive happens to end like padding, and report the cut-off data as
        // success.
        if (read == 0 || read != wanted)
            return Fail();
        const bool final = remaining <= kChunkSize;
        uint32_t written = 0;
        if (!DecryptChunk(final, buffer.Get(), read, target, &written))
            return false;
        sum += written;
        if (final)
            break;
        remaining -= read;
    }
    if (total != nullptr)
        *total = sum;
    return true;
}
