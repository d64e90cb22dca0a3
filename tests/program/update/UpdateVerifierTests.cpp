#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "program/update/UpdateVerifier.h"

#include "program/update/UpdateTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpdateVerifier, TheKeysOwnSignatureOverTheSameBytesVerifies)
{
    test::CTestSigningKey key;
    ASSERT_TRUE(key.IsReady());
    const std::string list = "<root><component/></root>";
    const std::string signature = key.Sign(list);
    ASSERT_FALSE(signature.empty());
    const CUpdateVerifier verifier(key.PublicKey().c_str());
    ASSERT_TRUE(verifier.HasKey());
    EXPECT_TRUE(verifier.VerifySignature(list.data(), list.size(), signature.data(), signature.size()));

    std::string changed = list;
    changed[7] ^= 1;
    test::CTestSigningKey other;
    ASSERT_TRUE(other.IsReady());
    const std::string foreign = other.Sign(list);
    std::string damaged = signature;
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    const struct
    {
        const char* what;
        std::string bytes;
        std::string signature;
    } refused[] = {
        {"a changed byte", changed, signature},
        {"another key's signature", list, foreign},
        {"a damaged signature", list, damaged},
        {"a cut signature", list, signature.substr(0, signature.size() / 2)},
        {"padding only", list, "===="},
        {"no signature", list, ""},
        {"no bytes", "", signature},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(
            verifier.VerifySignature(c.bytes.data(), c.bytes.size(), c.signature.data(), c.signature.size()));
    }
}

TEST(UpdateVerifier, AMissingOrDamagedKeyVerifiesNothing)
{
    test::CTestSigningKey key;
    ASSERT_TRUE(key.IsReady());
    const std::string list = "<root/>";
    const std::string signature = key.Sign(list);
    std::wstring truncated = key.PublicKey();
    truncated.resize(truncated.size() / 2);
    for (const wchar_t* text : {L"", L"====", L"not base64 at all \x263A", truncated.c_str()}) {
        const CUpdateVerifier verifier(text);
        EXPECT_FALSE(verifier.VerifySignature(list.data(), list.size(), signature.data(), signature.size()));
    }
    const CUpdateVerifier none(nullptr);
    EXPECT_FALSE(none.HasKey());
}

TEST(UpdateVerifier, DigestsOfBytesAndFiles)
{
    uint8_t digest[32] = {};
    ASSERT_TRUE(CUpdateVerifier::ComputeSha256("abc", 3, digest));
    EXPECT_EQ(CUpdateVerifier::FormatDigest(digest),
              CString(L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    test::CTempFolder folder;
    const CString path = folder / L"component.dll";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, {'a', 'b', 'c'}));
    uint8_t fileDigest[32] = {};
    ASSERT_TRUE(CUpdateVerifier::ComputeFileSha256(path, fileDigest));
    EXPECT_EQ(memcmp(digest, fileDigest, 32), 0);
    EXPECT_FALSE(CUpdateVerifier::ComputeFileSha256(folder / L"missing.dll", fileDigest));

    CUpdateComponent component;
    // A component without a digest never verifies.
    EXPECT_FALSE(CUpdateVerifier::VerifyComponentFile(path, component));
    memcpy(component.sha256, digest, 32);
    EXPECT_TRUE(CUpdateVerifier::VerifyComponentFile(path, component));
    component.sha256[31] ^= 1;
    EXPECT_FALSE(CUpdateVerifier::VerifyComponentFile(path, component));
}

TEST(UpdatePlainNames, OnlyPlainFileNamesAndWebLinksPass)
{
    for (const wchar_t* name : {L"Pixavon.exe", L"Viewer.dll", L"a b.dll", L"console.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPlainFileName(name));
    }
    for (const wchar_t* name :
         {L"", L".", L"..", L"..\\x.dll", L"a/b", L"C:x", L"x:stream", L"CON", L"con.txt", L"LPT9.dll",
          L"COM1", L"nul", L"x.", L"x ", L"a\tb", L"a|b", L"a?b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsPlainFileName(name));
    }
    EXPECT_FALSE(IsPlainFileName(nullptr));
    EXPECT_TRUE(IsWebLink(L"http://127.0.0.1/x"));
    EXPECT_TRUE(IsWebLink(L"HTTPS://example.invalid/x?y=1"));
    for (const wchar_t* link : {L"", L"http:", L"http://", L"file:///C:/x", L"mailto:a@b", L"\\\\host\\share",
                                L"C:\\x.exe", L"ms-settings:", L"http://a b", L"http://a\"b"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(IsWebLink(link));
    }
}

} // namespace
