#pragma once

#include "base/core/Platform.h"

#include "base/text/Base64.h"
#include "base/text/String.h"

#include <wincrypt.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A key pair made for the test in a throw-away CryptoAPI context: the public
// half stands in for the program's built-in key (the updater's test-only
// constructor), the private half signs lists and key changes as the service
// would.
class CTestSigningKey
{
public:
    CTestSigningKey()
    {
        if (!CryptAcquireContextW(&m_provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
            return;
        if (!CryptGenKey(m_provider, AT_SIGNATURE, (2048u << 16) | CRYPT_EXPORTABLE, &m_key))
            return;
        DWORD size = 0;
        if (!CryptExportKey(m_key, 0, PUBLICKEYBLOB, 0, nullptr, &size))
            return;
        std::vector<BYTE> blob(size);
        if (!CryptExportKey(m_key, 0, PUBLICKEYBLOB, 0, blob.data(), &size))
            return;
        blob.resize(size);
        m_publicKey = Base64(blob.data(), blob.size());
    }
    ~CTestSigningKey()
    {
        if (m_key != 0)
            CryptDestroyKey(m_key);
        if (m_provider != 0)
            CryptReleaseContext(m_provider, 0);
    }
    CTestSigningKey(const CTestSigningKey&) = delete;
    CTestSigningKey& operator=(const CTestSigningKey&) = delete;

    bool IsReady() const { return !m_publicKey.empty(); }
    // The Base64 PUBLICKEYBLOB, as the program carries its built-in key.
    std::wstring PublicKey() const { return std::wstring(m_publicKey.begin(), m_publicKey.end()); }
    const std::string& PublicKeyText() const { return m_publicKey; }

    // The signature over a component list as the service publishes it: over
    // the list format's tag and the list's bytes.
    std::string SignList(const std::string& list) const { return Sign("pixavon-update-list/2\n" + list); }

    // A key-change element handing over to next after sequence changes,
    // signed by this key.
    std::string KeyChangeXml(unsigned long long sequence, const CTestSigningKey& next) const
    {
        const std::string statement =
            "pixavon-key-change/1;sequence=" + std::to_string(sequence) + ";key=" + next.PublicKeyText();
        return "<keychange><statement>" + statement + "</statement><signature>" + Sign(statement) +
               "</signature></keychange>";
    }

    // The Base64 signature over bytes, as the service publishes it.
    std::string Sign(const std::string& bytes) const
    {
        HCRYPTHASH hash = 0;
        std::string result;
        if (!CryptCreateHash(m_provider, CALG_SHA_256, 0, 0, &hash))
            return result;
        DWORD size = 0;
        if (CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                          0) &&
            CryptSignHashW(hash, AT_SIGNATURE, nullptr, 0, nullptr, &size)) {
            std::vector<BYTE> signature(size);
            if (CryptSignHashW(hash, AT_SIGNATURE, nullptr, 0, signature.data(), &size))
                result = Base64(signature.data(), size);
        }
        CryptDestroyHash(hash);
        return result;
    }

    static std::string Base64(const void* bytes, size_t size)
    {
        std::string text(CBase64::GetEncodedSize(size), '\0');
        text.resize(CBase64::Encode(bytes, size, text.data()));
        return text;
    }

private:
    HCRYPTPROV m_provider = 0;
    HCRYPTKEY m_key = 0;
    std::string m_publicKey;
};

// The SHA-256 of bytes in lower-case hexadecimal, computed here without the
// code under test.
inline std::string Sha256Hex(const std::string& bytes)
{
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    std::string hex;
    if (CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) &&
        CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash) &&
        CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                      0)) {
        BYTE digest[32];
        DWORD size = sizeof(digest);
        if (CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
            static const char kHex[] = "0123456789abcdef";
            for (BYTE byte : digest) {
                hex += kHex[byte >> 4];
                hex += kHex[byte & 15];
            }
        }
    }
    if (hash != 0)
        CryptDestroyHash(hash);
    if (provider != 0)
        CryptReleaseContext(provider, 0);
    return hex;
}

// Wraps children in a root element.
inline std::string Document(const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>" + children + "</root>";
}

inline std::string Element(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

// A component list entry with every element the reader wants.
inline std::string ComponentXml(const std::string& id, const std::string& version, const std::string& sha256,
                                const std::string& dependency = std::string())
{
    std::string xml = "<component>" + Element("id", id) + Element("name", "Name of " + id) +
                      Element("version", version) + Element("primary", "https://127.0.0.1/" + id + ".zip") +
                      Element("sha256", sha256) + Element("filesize", "1536");
    if (!dependency.empty())
        xml += Element("dependency", dependency);
    return xml + "</component>";
}

// A component list of the current format: its sequence and expiry, then the
// components.
inline std::string ListXml(const std::string& components, const std::string& sequence = "7",
                           const std::string& expires = "2999-01-01T00:00:00Z")
{
    return Document(Element("sequence", sequence) + Element("expires", expires) + components);
}

// Where a test sends a request for an https address: the same place over
// plain http, since the local servers hold no certificate.
inline CString PlainWire(const wchar_t* address)
{
    CString wire(address);
    if (_wcsnicmp(address, L"https://", 8) == 0) {
        wire = L"http://";
        wire += address + 8;
    }
    return wire;
}

// The required elements of an index, plus extra.
inline std::string IndexXml(const std::string& extra = std::string(), const std::string& updated = "stamp-1",
                            const std::string& frequency = "15")
{
    return Document(Element("updated", updated) + Element("version", "2.0.0.0") +
                    Element("frequency", frequency) + Element("datetime", "2026-01-02T03:04:05Z") +
                    Element("executablename", "Pixavon.exe") + extra);
}

} // namespace test
