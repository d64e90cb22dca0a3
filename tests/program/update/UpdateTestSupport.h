#pragma once

#include "base/core/Platform.h"

#include "base/text/Base64.h"

#include <wincrypt.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A key pair made for the test in a throw-away CryptoAPI context: the public
// half goes into the pinned-key setting, the private half signs lists as the
// service would.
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
    // The Base64 PUBLICKEYBLOB, as the setting holds it.
    std::wstring PublicKey() const { return std::wstring(m_publicKey.begin(), m_publicKey.end()); }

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
                      Element("version", version) + Element("primary", "http://127.0.0.1/" + id + ".zip") +
                      Element("sha256", sha256) + Element("filesize", "1536");
    if (!dependency.empty())
        xml += Element("dependency", dependency);
    return xml + "</component>";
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
