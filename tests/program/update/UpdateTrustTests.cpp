// Which key signs the component lists and which lists are taken: the tagged
// signature, the sequence and expiry inside the signed bytes, the last
// sequence kept, and key changes signed by the key in force.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "program/update/UpdateDocument.h"
#include "program/update/UpdateTrust.h"
#include "program/update/UpdateVerifier.h"
#include "base/xml/XMLDocument.h"

#include "program/update/UpdateTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::ComponentXml;
using test::CTestSigningKey;
using test::Element;
using test::ListXml;

CString TrustWide(const std::string& text)
{
    return CString(std::wstring(text.begin(), text.end()).c_str());
}

std::string TrustNarrow(const CString& text)
{
    std::string narrow;
    for (size_t i = 0; i < text.GetLength(); ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
}

// A key change as the index carries it.
CUpdateKeyChange TrustKeyChange(const CTestSigningKey& signer, unsigned long long sequence,
                                const CTestSigningKey& next)
{
    CUpdateKeyChange change;
    change.statement =
        "pixavon-key-change/1;sequence=" + std::to_string(sequence) + ";key=" + next.PublicKeyText();
    change.signature = signer.Sign(change.statement);
    return change;
}

class UpdateTrustTest : public ::testing::Test
{
protected:
    UpdateTrustTest()
    {
        EXPECT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        EXPECT_TRUE(m_builtIn.IsReady() && m_next.IsReady() && m_other.IsReady());
    }

    CUpdateTrust Trust() { return CUpdateTrust(m_builtIn.PublicKey().c_str(), &m_settings); }

    // Checks list with signature as the updater does: 0 or -1, the refusal
    // in refusal.
    int Check(const std::string& list, const std::string& signature, CString& refusal,
              uint64_t* sequence = nullptr)
    {
        CXMLDocument document;
        const std::string body = EncodeUpdateDocument(list);
        std::string text;
        if (ParseUpdateDocument(reinterpret_cast<const uint8_t*>(body.data()), body.size(), document,
                                &text) != 0)
            return -99;
        uint64_t read = 0;
        SYSTEMTIME expires = {};
        const int result = Trust().CheckList(text, GetUpdateRoot(document), signature.data(),
                                             signature.size(), read, expires, refusal);
        if (sequence != nullptr)
            *sequence = read;
        return result;
    }

    CString Stored(const wchar_t* name)
    {
        CString value;
        m_settings.ReadString(nullptr, name, value);
        return value;
    }

    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml"};
    CTestSigningKey m_builtIn;
    CTestSigningKey m_next;
    CTestSigningKey m_other;
};

const std::string kTrustComponents = ComponentXml("A.dll", "2.0", std::string(64, 'c'));

TEST_F(UpdateTrustTest, AFreshListSignedByTheKeyInForceIsTakenAndItsSequenceKept)
{
    const std::string list = ListXml(kTrustComponents, "12");
    CString refusal = L"stale";
    uint64_t sequence = 0;
    EXPECT_EQ(Check(list, m_builtIn.SignList(list), refusal, &sequence), 0);
    EXPECT_TRUE(refusal.IsEmpty());
    EXPECT_EQ(sequence, 12u);
    EXPECT_EQ(Stored(CUpdateTrust::kListSequenceSetting), CString(L"12"));
    // The same list again at the next check is taken; the kept number stays.
    EXPECT_EQ(Check(list, m_builtIn.SignList(list), refusal), 0);
    EXPECT_EQ(Stored(CUpdateTrust::kListSequenceSetting), CString(L"12"));
}

TEST_F(UpdateTrustTest, ReplayedExpiredAndUnstampedListsAreRefusedWithTheirReason)
{
    m_settings.WriteString(nullptr, CUpdateTrust::kListSequenceSetting, L"8");
    const std::string components = kTrustComponents;
    const auto signedBy = [](const CTestSigningKey& key) {
        return [&key](const std::string& list) { return key.SignList(list); };
    };
    const struct
    {
        const char* what;
        std::string list;
        std::function<std::string(const std::string&)> sign;
        const wchar_t* refusal;
    } cases[] = {
        {"an older list replayed", ListXml(components, "7"), signedBy(m_builtIn),
         CUpdateTrust::kRefusedReplayed},
        {"the first list ever replayed", ListXml(components, "0"), signedBy(m_builtIn),
         CUpdateTrust::kRefusedReplayed},
        {"expired", ListXml(components, "9", "2001-01-01T00:00:00Z"), signedBy(m_builtIn),
         CUpdateTrust::kRefusedExpired},
        {"no sequence", test::Document(Element("expires", "2999-01-01T00:00:00Z") + components),
         signedBy(m_builtIn), CUpdateTrust::kRefusedNoStamp},
        {"no expiry", test::Document(Element("sequence", "9") + components), signedBy(m_builtIn),
         CUpdateTrust::kRefusedNoStamp},
        {"neither (the old format, newly signed)", test::Document(components), signedBy(m_builtIn),
         CUpdateTrust::kRefusedNoStamp},
        {"unreadable expiry", ListXml(components, "9", "tomorrow"), signedBy(m_builtIn),
         CUpdateTrust::kRefusedNoStamp},
        // What the build before signed: the bare bytes, without the tag.
        {"signed the old way", ListXml(components, "9"),
         [this](const std::string& list) { return m_builtIn.Sign(list); }, CUpdateTrust::kRefusedSignature},
        {"signed by another key", ListXml(components, "9"), signedBy(m_other),
         CUpdateTrust::kRefusedSignature},
        {"not signed", ListXml(components, "9"), [](const std::string&) { return std::string(); },
         CUpdateTrust::kRefusedSignature},
        // A statement's signature over the same bytes is no list signature.
        {"signed as a statement", ListXml(components, "9"),
         [this](const std::string& list) { return m_builtIn.Sign("pixavon-key-change/1" + list); },
         CUpdateTrust::kRefusedSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CString refusal;
        EXPECT_EQ(Check(c.list, c.sign(c.list), refusal), -1);
        EXPECT_EQ(refusal, CString(c.refusal));
        EXPECT_EQ(Stored(CUpdateTrust::kListSequenceSetting), CString(L"8"));
    }
}

TEST_F(UpdateTrustTest, NoSettingNamesTheKey)
{
    // The setting that used to hold the key, pointed at another one.
    m_settings.WriteString(nullptr, L"UpdatePublicKey", m_other.PublicKey().c_str());
    const std::string list = ListXml(kTrustComponents);
    CString refusal;
    EXPECT_EQ(Check(list, m_other.SignList(list), refusal), -1);
    EXPECT_EQ(Trust().GetCurrentKey(), CString(m_builtIn.PublicKey().c_str()));
}

TEST_F(UpdateTrustTest, AGoodRotationMakesTheNewKeyTheOneInForce)
{
    CUpdateTrust trust = Trust();
    EXPECT_EQ(trust.AcceptKeyChanges({TrustKeyChange(m_builtIn, 1, m_next)}), 1);
    EXPECT_EQ(trust.GetCurrentKey(), CString(m_next.PublicKey().c_str()));
    // Kept, and verified again from the built-in key by a later check.
    EXPECT_FALSE(Stored(CUpdateTrust::kKeyChangesSetting).IsEmpty());
    EXPECT_EQ(Trust().GetCurrentKey(), CString(m_next.PublicKey().c_str()));
    const std::string list = ListXml(kTrustComponents);
    CString refusal;
    EXPECT_EQ(Check(list, m_next.SignList(list), refusal), 0);
    // The key handed over from no longer signs lists.
    EXPECT_EQ(Check(list, m_builtIn.SignList(list), refusal), -1);
    EXPECT_EQ(refusal, CString(CUpdateTrust::kRefusedSignature));
    // The same statement at the next check changes nothing.
    EXPECT_EQ(Trust().AcceptKeyChanges({TrustKeyChange(m_builtIn, 1, m_next)}), 0);
    EXPECT_EQ(Trust().GetCurrentKey(), CString(m_next.PublicKey().c_str()));
}

TEST_F(UpdateTrustTest, KeyChangesNotSignedByTheKeyInForceAreNotTaken)
{
    CUpdateKeyChange tampered = TrustKeyChange(m_builtIn, 1, m_next);
    tampered.statement = "pixavon-key-change/1;sequence=1;key=" + m_other.PublicKeyText();
    CUpdateKeyChange badKey = TrustKeyChange(m_builtIn, 1, m_next);
    badKey.statement = "pixavon-key-change/1;sequence=1;key=AAAA";
    badKey.signature = m_builtIn.Sign(badKey.statement);
    CUpdateKeyChange otherTag = TrustKeyChange(m_builtIn, 1, m_next);
    otherTag.statement = "pixavon-key-change/2;sequence=1;key=" + m_next.PublicKeyText();
    otherTag.signature = m_builtIn.Sign(otherTag.statement);
    const struct
    {
        const char* what;
        CUpdateKeyChange change;
    } cases[] = {
        {"signed by the wrong key", TrustKeyChange(m_other, 1, m_next)},
        {"signed by the key it names", TrustKeyChange(m_next, 1, m_next)},
        {"key swapped after signing", tampered},
        {"sequence zero", TrustKeyChange(m_builtIn, 0, m_next)},
        {"a key that is none", badKey},
        {"another statement format", otherTag},
        {"no signature", {TrustKeyChange(m_builtIn, 1, m_next).statement, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Trust().AcceptKeyChanges({c.change}), 0);
        EXPECT_EQ(Trust().GetCurrentKey(), CString(m_builtIn.PublicKey().c_str()));
        EXPECT_TRUE(Stored(CUpdateTrust::kKeyChangesSetting).IsEmpty());
        // A list signed by the key it names is no list.
        const std::string list = ListXml(kTrustComponents);
        CString refusal;
        EXPECT_EQ(Check(list, m_next.SignList(list), refusal), -1);
    }
}

TEST_F(UpdateTrustTest, ChangesChainInOrderAndAnEditedChainFallsBack)
{
    CTestSigningKey third;
    ASSERT_TRUE(third.IsReady());
    // Both hand-overs in one index; the first one again, out of order, is
    // passed over.
    EXPECT_EQ(
        Trust().AcceptKeyChanges({TrustKeyChange(m_builtIn, 1, m_next), TrustKeyChange(m_next, 2, third),
                                  TrustKeyChange(m_builtIn, 1, m_next)}),
        2);
    EXPECT_EQ(Trust().GetCurrentKey(), CString(third.PublicKey().c_str()));
    // A step back to an earlier sequence is refused even when signed.
    EXPECT_EQ(Trust().AcceptKeyChanges({TrustKeyChange(third, 2, m_other)}), 0);

    const std::string chain = TrustNarrow(Stored(CUpdateTrust::kKeyChangesSetting));
    const size_t split = chain.find('|');
    ASSERT_NE(split, std::string::npos);
    const struct
    {
        const char* what;
        std::string stored;
        const CTestSigningKey* inForce;
    } edits[] = {
        {"second entry cut", chain.substr(0, split), &m_next},
        {"first entry dropped", chain.substr(split + 1), &m_builtIn},
        {"a key written over",
         chain.substr(0, chain.find(";key=") + 5) + m_other.PublicKeyText() + chain.substr(chain.find(' ')),
         &m_builtIn},
        {"a forged entry added",
         chain + "|" + TrustKeyChange(m_other, 3, m_other).statement + " " +
             TrustKeyChange(m_other, 3, m_other).signature,
         &third},
        {"rubbish", "rubbish", &m_builtIn},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        m_settings.WriteString(nullptr, CUpdateTrust::kKeyChangesSetting, TrustWide(e.stored));
        EXPECT_EQ(Trust().GetCurrentKey(), CString(e.inForce->PublicKey().c_str()));
    }
}

TEST(UpdateTrustBuiltIn, TheProgramCarriesAKeyAndStartsFromIt)
{
    EXPECT_TRUE(CUpdateVerifier(kUpdateSigningKey).HasKey());
    const CUpdateTrust trust(kUpdateSigningKey, nullptr);
    EXPECT_EQ(trust.GetCurrentKey(), CString(kUpdateSigningKey));
    EXPECT_EQ(CUpdateTrust::MakeKeyChangeStatement(3, "QUJD"), "pixavon-key-change/1;sequence=3;key=QUJD");
    EXPECT_EQ(CUpdateTrust::GetSignedListBytes("<root/>"), "pixavon-update-list/2\n<root/>");
}

TEST(UpdateTrustBuiltIn, AListSignedWithTheServicesPrivateHalfVerifies)
{
    // Signed outside the program by scripts/sign-update.py with the private
    // half of the built-in key: the pair matches and the tool signs what the
    // program checks.
    const std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><sequence>3</sequence>"
                             "<expires>2999-01-01T00:00:00Z</expires><component><id>A.dll</id><name>A</name>"
                             "<version>1.0</version><primary>https://127.0.0.1/A.zip</primary><sha256>" +
                             std::string(64, 'c') + "</sha256></component></root>";
    const std::string signature =
        "u6DyuyYWnHc9RMew4DNw3czV9bzLNymBz0+0xnrD/hZ3295saTvFMcT8bO9/EE+AB1Kc3uEIWm++VEj6NIc0tAWR5ogE/hS3"
        "NjiUSN8yNOwM1GlL4y1fPAZwH5aV7EWY8btL3WHzfvThK+ngmmt0+p3yhVKQdaBWYb4PlnfQcDLBjPUjiS7k33J6J8hzGiPP"
        "BlsRMF8NqX3qsjZr7gzbnsnynt/gxn9sh/j82oI6MDRvG2PzVc9d2mE3H3IxZLj8ge3KmrWibgTe1zGqSMriUKeImYatJY9E"
        "uQ54QGQx+Z6bnyM6ZqNsWsN1XuQJp28+HFBcOO+dmjBpw7/88i7/Lw==";
    CXMLDocument document;
    const std::string body = EncodeUpdateDocument(list);
    std::string text;
    ASSERT_EQ(
        ParseUpdateDocument(reinterpret_cast<const uint8_t*>(body.data()), body.size(), document, &text), 0);
    ASSERT_EQ(text, list);
    CUpdateTrust trust(kUpdateSigningKey, nullptr);
    uint64_t sequence = 0;
    SYSTEMTIME expires = {};
    CString refusal;
    EXPECT_EQ(trust.CheckList(text, GetUpdateRoot(document), signature.data(), signature.size(), sequence,
                              expires, refusal),
              0);
    EXPECT_EQ(sequence, 3u);
    std::string changed = text;
    changed[changed.find("1.0")] = '9';
    EXPECT_EQ(trust.CheckList(changed, GetUpdateRoot(document), signature.data(), signature.size(), sequence,
                              expires, refusal),
              -1);
}

} // namespace
