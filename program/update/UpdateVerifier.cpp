#include "base/core/Platform.h"

#include "program/update/UpdateVerifier.h"

#include "program/update/UpdateIndex.h"
#include "base/core/HandleOwner.h"
#include "base/text/Base64.h"

#include <wincrypt.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct CryptProviderTraits
{
    using Handle = HCRYPTPROV;
    static Handle Empty() noexcept { return 0; }
    static bool IsValid(Handle handle) noexcept { return handle != 0; }
    static void Close(Handle handle) noexcept { ::CryptReleaseContext(handle, 0); }
};
template <typename H, BOOL(WINAPI* Closer)(H)> struct CryptTraits
{
    using Handle = H;
    static Handle Empty() noexcept { return 0; }
    static bool IsValid(Handle handle) noexcept { return handle != 0; }
    static void Close(Handle handle) noexcept { Closer(handle); }
};
using CCryptProvider = CHandleOwner<CryptProviderTraits>;
using CCryptKey = CHandleOwner<CryptTraits<HCRYPTKEY, &::CryptDestroyKey>>;
using CCryptHash = CHandleOwner<CryptTraits<HCRYPTHASH, &::CryptDestroyHash>>;

// Keys and signatures are small: anything longer is not one.
constexpr size_t kMaxBlobText = 8192;
// Read in pieces so that a large component never needs its size in memory.
constexpr DWORD kFilePiece = 64 * 1024;

bool DecodeBase64(const char* text, size_t length, std::string& bytes)
{
    bytes.clear();
    if (text == nullptr || length == 0 || length > kMaxBlobText)
        return false;
    bytes.resize(length);
    bytes.resize(CBase64::Decode(text, length, bytes.data()));
    return !bytes.empty();
}

bool AcquireProvider(CCryptProvider& provider)
{
    return ::CryptAcquireContextW(provider.Out(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) !=
           FALSE;
}

bool FinishSha256(HCRYPTHASH hash, uint8_t (&digest)[32])
{
    DWORD size = sizeof(digest);
    return ::CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) != FALSE && size == sizeof(digest);
}

} // namespace

CUpdateVerifier::CUpdateVerifier(const wchar_t* publicKey)
{
    if (publicKey == nullptr)
        return;
    // Base64 is ASCII: any other character means the setting is damaged.
    std::string narrow;
    for (const wchar_t* at = publicKey; *at != L'\0'; ++at) {
        if (*at > 127 || narrow.size() > kMaxBlobText)
            return;
        narrow.push_back(static_cast<char>(*at));
    }
    std::string blob;
    if (DecodeBase64(narrow.data(), narrow.size(), blob) && blob.size() >= sizeof(PUBLICKEYSTRUC) &&
        reinterpret_cast<const PUBLICKEYSTRUC*>(blob.data())->bType == PUBLICKEYBLOB)
        m_key = std::move(blob);
}

bool CUpdateVerifier::VerifySignature(const void* bytes, size_t size, const char* signature,
                                      size_t signatureLength) const
{
    if (m_key.empty() || bytes == nullptr || size == 0 || size > UINT32_MAX)
        return false;
    std::string signatureBytes;
    if (!DecodeBase64(signature, signatureLength, signatureBytes))
        return false;
    CCryptProvider provider;
    CCryptKey key;
    CCryptHash hash;
    if (!AcquireProvider(provider) || !::CryptImportKey(provider, reinterpret_cast<const BYTE*>(m_key.data()),
                                                        static_cast<DWORD>(m_key.size()), 0, 0, key.Out()))
        return false;
    ALG_ID algorithm = 0;
    DWORD algorithmSize = sizeof(algorithm);
    // Only an RSA signature key: an exchange or symmetric blob is no pin.
    if (!::CryptGetKeyParam(key, KP_ALGID, reinterpret_cast<BYTE*>(&algorithm), &algorithmSize, 0) ||
        (algorithm != CALG_RSA_SIGN && algorithm != CALG_RSA_KEYX))
        return false;
    if (!::CryptCreateHash(provider, CALG_SHA_256, 0, 0, hash.Out()) ||
        !::CryptHashData(hash, static_cast<const BYTE*>(bytes), static_cast<DWORD>(size), 0))
        return false;
    return ::CryptVerifySignatureW(hash, reinterpret_cast<const BYTE*>(signatureBytes.data()),
                                   static_cast<DWORD>(signatureBytes.size()), key, nullptr, 0) != FALSE;
}

bool CUpdateVerifier::ComputeSha256(const void* bytes, size_t size, uint8_t (&digest)[32])
{
    if (size > UINT32_MAX || (bytes == nullptr && size != 0))
        return false;
    CCryptProvider provider;
    CCryptHash hash;
    return AcquireProvider(provider) && ::CryptCreateHash(provider, CALG_SHA_256, 0, 0, hash.Out()) &&
           ::CryptHashData(hash, static_cast<const BYTE*>(bytes), static_cast<DWORD>(size), 0) &&
           FinishSha256(hash, digest);
}

bool CUpdateVerifier::ComputeFileSha256(const wchar_t* path, uint8_t (&digest)[32])
{
    if (path == nullptr)
        return false;
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    CCryptProvider provider;
    CCryptHash hash;
    if (!file || !AcquireProvider(provider) || !::CryptCreateHash(provider, CALG_SHA_256, 0, 0, hash.Out()))
        return false;
    std::vector<BYTE> buffer(kFilePiece);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer.data(), kFilePiece, &read, nullptr))
            return false;
        if (read == 0)
            break;
        if (!::CryptHashData(hash, buffer.data(), read, 0))
            return false;
    }
    return FinishSha256(hash, digest);
}

bool CUpdateVerifier::VerifyComponentFile(const wchar_t* path, const CUpdateComponent& component)
{
    static const uint8_t kUnset[32] = {};
    uint8_t digest[32] = {};
    return memcmp(component.sha256, kUnset, sizeof(kUnset)) != 0 && ComputeFileSha256(path, digest) &&
           memcmp(digest, component.sha256, sizeof(digest)) == 0;
}

CString CUpdateVerifier::FormatDigest(const uint8_t (&digest)[32])
{
    static const wchar_t kHex[] = L"0123456789abcdef";
    CString text;
    for (uint8_t byte : digest) {
        text.AppendChar(kHex[byte >> 4]);
        text.AppendChar(kHex[byte & 15]);
    }
    return text;
}
