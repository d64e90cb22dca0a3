#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CUpdateComponent;

// What makes downloaded code trustworthy: the component list is signed
// (RSA, PKCS #1 v1.5 over SHA-256) by the update service's key, whose public
// half the program carries (UpdateTrust.h says which key is in force and
// what exactly is signed), and the signed list carries the SHA-256 of every
// component's file. Nothing downloaded is run or installed unless both check
// out. All checks go through CryptoAPI.
//
// The signature travels beside the list: the list's address with ".sig"
// appended names a body holding the Base64 text of the signature bytes as
// CryptSignHash writes them (least significant byte first).
//
// Threading: no state beyond the key; any thread.
class CUpdateVerifier
{
public:
    // publicKey: the Base64 text of a CryptoAPI PUBLICKEYBLOB (RSA). An empty
    // or malformed key verifies nothing.
    explicit CUpdateVerifier(const wchar_t* publicKey);

    bool HasKey() const { return !m_key.empty(); }
    // Whether signature (Base64 text) is the key's signature over bytes.
    bool VerifySignature(const void* bytes, size_t size, const char* signature, size_t signatureLength) const;

    static bool ComputeSha256(const void* bytes, size_t size, uint8_t (&digest)[32]);
    // The digest of a file's content; false when it cannot be read.
    static bool ComputeFileSha256(const wchar_t* path, uint8_t (&digest)[32]);
    // Whether the file's content has the component's digest.
    static bool VerifyComponentFile(const wchar_t* path, const CUpdateComponent& component);
    static CString FormatDigest(const uint8_t (&digest)[32]);

private:
    std::string m_key;
};
