#include "base/core/Platform.h"

#include "base/crypto/SystemCrypto.h"

#include "base/core/HandleOwner.h"
#include "base/system/SystemLibraries.h"

#include <bcrypt.h>

#include <climits>
#include <cstring>

namespace crypto {

namespace {

// bcrypt's close calls take a flags argument, which the owner's single-call
// shape does not pass.
void CloseAlgorithm(BCRYPT_ALG_HANDLE handle)
{
    syslib::BCryptCloseAlgorithmProvider(handle, 0);
}

void DestroyHash(BCRYPT_HASH_HANDLE handle)
{
    syslib::BCryptDestroyHash(handle);
}

// Destroying a key also clears the key schedule the system holds for it.
void DestroyKey(BCRYPT_KEY_HANDLE handle)
{
    syslib::BCryptDestroyKey(handle);
}

using CAlgorithmHandle = CHandleOwner<NullHandleTraits<BCRYPT_ALG_HANDLE, &CloseAlgorithm>>;
using CHashHandle = CHandleOwner<NullHandleTraits<BCRYPT_HASH_HANDLE, &DestroyHash>>;
using CKeyHandle = CHandleOwner<NullHandleTraits<BCRYPT_KEY_HANDLE, &DestroyKey>>;

bool Succeeded(NTSTATUS status)
{
    return status >= 0;
}

// bcrypt counts in ULONG; everything larger is refused rather than cut.
bool FitsUlong(size_t size)
{
    return size <= ULONG_MAX;
}

// bcrypt takes non-const byte pointers for input it only reads. Some of its
// calls refuse a null pointer even with a zero size, so empty input points at
// a byte of its own.
PUCHAR InputBytes(const void* data, size_t size)
{
    static UCHAR empty = 0;
    return size == 0 || !data ? &empty : static_cast<PUCHAR>(const_cast<void*>(data));
}

bool OpenAlgorithm(const wchar_t* name, ULONG flags, CAlgorithmHandle& algorithm)
{
    return Succeeded(syslib::BCryptOpenAlgorithmProvider(algorithm.Out(), name, nullptr, flags));
}

// One hash over one message, with an HMAC key when the algorithm was opened
// for HMAC.
bool HashOnce(BCRYPT_ALG_HANDLE algorithm, const void* key, size_t keySize, const void* data, size_t size,
              uint8_t digest[kSha256Size])
{
    if (!FitsUlong(keySize))
        return false;
    CHashHandle hash;
    // The system allocates the hash object itself when given no buffer.
    if (!Succeeded(syslib::BCryptCreateHash(algorithm, hash.Out(), nullptr, 0,
                                            key ? InputBytes(key, keySize) : nullptr,
                                            static_cast<ULONG>(keySize), 0)))
        return false;
    // Large messages go in slices bcrypt can count.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t left = size;
    do {
        const ULONG slice = static_cast<ULONG>(left < ULONG_MAX ? left : ULONG_MAX);
        if (!Succeeded(syslib::BCryptHashData(hash, InputBytes(bytes, slice), slice, 0)))
            return false;
        if (bytes)
            bytes += slice;
        left -= slice;
    } while (left > 0);
    return Succeeded(syslib::BCryptFinishHash(hash, digest, static_cast<ULONG>(kSha256Size), 0));
}

// An AES-256 key in GCM mode. The key schedule lives inside the system's key
// object and goes with it.
bool MakeGcmKey(const uint8_t key[kAesGcmKeySize], CAlgorithmHandle& algorithm, CKeyHandle& handle)
{
    if (!OpenAlgorithm(BCRYPT_AES_ALGORITHM, 0, algorithm))
        return false;
    wchar_t mode[] = BCRYPT_CHAIN_MODE_GCM;
    if (!Succeeded(syslib::BCryptSetProperty(algorithm, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(mode),
                                             sizeof(mode), 0)))
        return false;
    return Succeeded(syslib::BCryptGenerateSymmetricKey(algorithm, handle.Out(), nullptr, 0,
                                                        InputBytes(key, kAesGcmKeySize),
                                                        static_cast<ULONG>(kAesGcmKeySize), 0));
}

void DescribeGcm(BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO& info, const uint8_t nonce[kAesGcmNonceSize],
                 const void* aad, size_t aadSize, uint8_t* tag)
{
    BCRYPT_INIT_AUTH_MODE_INFO(info);
    info.pbNonce = InputBytes(nonce, kAesGcmNonceSize);
    info.cbNonce = static_cast<ULONG>(kAesGcmNonceSize);
    if (aadSize > 0) {
        info.pbAuthData = InputBytes(aad, aadSize);
        info.cbAuthData = static_cast<ULONG>(aadSize);
    }
    info.pbTag = tag;
    info.cbTag = static_cast<ULONG>(kAesGcmTagSize);
}

} // namespace

bool FillRandom(void* buffer, size_t size)
{
    if (size == 0)
        return true;
    if (!buffer)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    while (size > 0) {
        const ULONG slice = static_cast<ULONG>(size < ULONG_MAX ? size : ULONG_MAX);
        if (!Succeeded(syslib::BCryptGenRandom(nullptr, bytes, slice, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        bytes += slice;
        size -= slice;
    }
    return true;
}

bool Sha256(const void* data, size_t size, uint8_t digest[kSha256Size])
{
    if (!digest || (!data && size > 0))
        return false;
    CAlgorithmHandle algorithm;
    return OpenAlgorithm(BCRYPT_SHA256_ALGORITHM, 0, algorithm) &&
           HashOnce(algorithm, nullptr, 0, data, size, digest);
}

bool HmacSha256(const void* key, size_t keySize, const void* data, size_t size, uint8_t mac[kSha256Size])
{
    if (!mac || (!key && keySize > 0) || (!data && size > 0))
        return false;
    CAlgorithmHandle algorithm;
    if (!OpenAlgorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG, algorithm))
        return false;
    // An HMAC hash needs a key pointer even for an empty key.
    return HashOnce(algorithm, InputBytes(key, keySize), keySize, data, size, mac);
}

bool DerivePbkdf2Sha256(const void* password, size_t passwordSize, const void* salt, size_t saltSize,
                        uint32_t iterations, void* key, size_t keySize)
{
    if (!key || keySize == 0 || iterations == 0 || (!password && passwordSize > 0) ||
        (!salt && saltSize > 0) || !FitsUlong(passwordSize) || !FitsUlong(saltSize) || !FitsUlong(keySize))
        return false;
    CAlgorithmHandle algorithm;
    if (!OpenAlgorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG, algorithm))
        return false;
    const bool ok = Succeeded(syslib::BCryptDeriveKeyPBKDF2(
        algorithm, InputBytes(password, passwordSize), static_cast<ULONG>(passwordSize),
        InputBytes(salt, saltSize), static_cast<ULONG>(saltSize), iterations, static_cast<PUCHAR>(key),
        static_cast<ULONG>(keySize), 0));
    // A half-written key is worth nothing and must not look like one.
    if (!ok)
        Wipe(key, keySize);
    return ok;
}

bool SealAesGcm(const uint8_t key[kAesGcmKeySize], const uint8_t nonce[kAesGcmNonceSize], const void* aad,
                size_t aadSize, const void* plain, size_t size, void* cipher, uint8_t tag[kAesGcmTagSize])
{
    if (!key || !nonce || !tag || (!aad && aadSize > 0) || ((!plain || !cipher) && size > 0) ||
        !FitsUlong(size) || !FitsUlong(aadSize))
        return false;
    CAlgorithmHandle algorithm;
    CKeyHandle handle;
    if (!MakeGcmKey(key, algorithm, handle))
        return false;
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
    DescribeGcm(info, nonce, aad, aadSize, tag);
    ULONG written = 0;
    const bool ok = Succeeded(syslib::BCryptEncrypt(handle, size ? InputBytes(plain, size) : nullptr,
                                                    static_cast<ULONG>(size), &info, nullptr, 0,
                                                    static_cast<PUCHAR>(size ? cipher : nullptr),
                                                    static_cast<ULONG>(size), &written, 0)) &&
                    written == size;
    if (!ok)
        Wipe(tag, kAesGcmTagSize);
    return ok;
}

bool OpenAesGcm(const uint8_t key[kAesGcmKeySize], const uint8_t nonce[kAesGcmNonceSize], const void* aad,
                size_t aadSize, const void* cipher, size_t size, const uint8_t tag[kAesGcmTagSize],
                void* plain)
{
    if (!key || !nonce || !tag || (!aad && aadSize > 0) || ((!plain || !cipher) && size > 0) ||
        !FitsUlong(size) || !FitsUlong(aadSize))
        return false;
    CAlgorithmHandle algorithm;
    CKeyHandle handle;
    bool ok = MakeGcmKey(key, algorithm, handle);
    if (ok) {
        // bcrypt reads the expected tag through the same field it writes the
        // computed one to when sealing; it is not changed here.
        uint8_t expected[kAesGcmTagSize];
        memcpy(expected, tag, sizeof(expected));
        BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
        DescribeGcm(info, nonce, aad, aadSize, expected);
        ULONG written = 0;
        ok = Succeeded(syslib::BCryptDecrypt(
                 handle, size ? InputBytes(cipher, size) : nullptr, static_cast<ULONG>(size), &info, nullptr,
                 0, static_cast<PUCHAR>(size ? plain : nullptr), static_cast<ULONG>(size), &written, 0)) &&
             written == size;
    }
    // The system may have deciphered before it compared the tags; text that
    // failed its check is never handed out.
    if (!ok && plain && size > 0)
        Wipe(plain, size);
    return ok;
}

void Wipe(void* buffer, size_t size)
{
    if (buffer && size > 0)
        SecureZeroMemory(buffer, size);
}

} // namespace crypto
