#include "base/core/Platform.h"

#include "program/update/UpdateTrust.h"

#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "program/update/UpdateVerifier.h"
#include "base/text/Compare.h"

#include <cstring>
#include <utility>

const char CUpdateTrust::kListTag[] = "pixavon-update-list/2\n";
const char CUpdateTrust::kKeyChangeTag[] = "pixavon-key-change/1";
const wchar_t CUpdateTrust::kKeyChangesSetting[] = L"UpdateKeyChanges";
const wchar_t CUpdateTrust::kListSequenceSetting[] = L"UpdateListSequence";

const wchar_t CUpdateTrust::kRefusedSignature[] =
    L"The update list was refused: it is not signed by the update service's key.";
const wchar_t CUpdateTrust::kRefusedNoStamp[] =
    L"The update list was refused: it carries no sequence number or expiry date.";
const wchar_t CUpdateTrust::kRefusedExpired[] = L"The update list was refused: it has expired.";
const wchar_t CUpdateTrust::kRefusedReplayed[] =
    L"The update list was refused: it is older than the last update list accepted.";

const wchar_t kUpdateSigningKey[] =
    L"BgIAAAAkAABSU0ExAAgAAAEAAQDbL99e0wHprTD1vjeqgndhZC5CLu/XOMkIQJLOxYuI4YEeX+TrJB6B5JFyHZPWId"
    L"0WI9quW697PtlQu20QCxgezky2+jImVEZ4gFL0aHOHZ03vNeXyIhESu1calqh8tCc7FxMdbHgTaiBVqPDPgQ5qEqMq"
    L"GQiu1Ve4xvKU/zxR5pLwjncMAIJXtGX99xtWlmaQ0mg+t9rwx5eC4N6axy41LSOYkjy8coervPIRwbHVhPt8WaHDBS"
    L"Tkw9Ge/j9xhX3GWKFf9ECz4juShDzVZ01ytIlTIzPihqej2o0XWE0kdcZisnn9C33prYnY1EkXyVGULtr5KJhKU+AGtWiLgaDn";

namespace {

// A stored chain longer than this is not the service's.
constexpr size_t kMaxChain = 16;

std::string ToAscii(const CString& text)
{
    std::string ascii;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        if (text[i] > 126)
            return std::string();
        ascii.push_back(static_cast<char>(text[i]));
    }
    return ascii;
}

CString FromAscii(const std::string& text)
{
    CString wide;
    wide.Reserve(text.size());
    for (char ch : text)
        wide.AppendChar(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
    return wide;
}

// Digits only, at most 20 of them, no overflow.
bool ParseSequence(const std::string& text, uint64_t& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t result = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(ch - '0');
        if (result > (UINT64_MAX - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

// "pixavon-key-change/1;sequence=N;key=BASE64", exactly.
bool ParseStatement(const std::string& statement, uint64_t& sequence, std::string& key)
{
    const std::string head = std::string(CUpdateTrust::kKeyChangeTag) + ";sequence=";
    if (statement.compare(0, head.size(), head) != 0)
        return false;
    const size_t keyAt = statement.find(";key=", head.size());
    if (keyAt == std::string::npos ||
        !ParseSequence(statement.substr(head.size(), keyAt - head.size()), sequence))
        return false;
    key = statement.substr(keyAt + 5);
    for (char ch : key) {
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' ||
              ch == '/' || ch == '='))
            return false;
    }
    return !key.empty();
}

// The key a statement hands over to, when the key in force signed it and it
// comes after lastSequence.
bool VerifyStatement(const CString& currentKey, uint64_t lastSequence, const std::string& statement,
                     const std::string& signature, CString& nextKey, uint64_t& sequence)
{
    std::string key;
    if (!ParseStatement(statement, sequence, key) || sequence <= lastSequence)
        return false;
    const CUpdateVerifier verifier(currentKey);
    if (!verifier.VerifySignature(statement.data(), statement.size(), signature.data(), signature.size()))
        return false;
    // A key that cannot verify anything would end all updates.
    const CString next = FromAscii(key);
    if (!CUpdateVerifier(next).HasKey())
        return false;
    nextKey = next;
    return true;
}

} // namespace

CUpdateTrust::CUpdateTrust(const wchar_t* builtInKey, CAppContext* settings)
    : m_builtInKey(builtInKey != nullptr ? builtInKey : L""), m_settings(settings)
{}

void CUpdateTrust::ReadChain(CString& key, uint64_t& sequence, std::vector<CChainEntry>& entries) const
{
    key = m_builtInKey;
    sequence = 0;
    entries.clear();
    CString stored;
    if (m_settings == nullptr || m_settings->ReadString(nullptr, kKeyChangesSetting, stored) == 0)
        return;
    const std::string text = ToAscii(stored);
    size_t at = 0;
    while (at < text.size() && entries.size() < kMaxChain) {
        size_t end = text.find('|', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(at, end - at);
        at = end + 1;
        const size_t blank = entry.find(' ');
        if (blank == std::string::npos)
            return;
        CChainEntry read{entry.substr(0, blank), entry.substr(blank + 1)};
        CString next;
        uint64_t nextSequence = 0;
        if (!VerifyStatement(key, sequence, read.statement, read.signature, next, nextSequence))
            return;
        key = next;
        sequence = nextSequence;
        entries.push_back(std::move(read));
    }
}

void CUpdateTrust::StoreChain(const std::vector<CChainEntry>& entries)
{
    if (m_settings == nullptr)
        return;
    std::string text;
    for (const CChainEntry& entry : entries) {
        if (!text.empty())
            text += '|';
        text += entry.statement + ' ' + entry.signature;
    }
    m_settings->WriteString(nullptr, kKeyChangesSetting, FromAscii(text));
}

CString CUpdateTrust::GetCurrentKey() const
{
    CString key;
    uint64_t sequence = 0;
    std::vector<CChainEntry> entries;
    ReadChain(key, sequence, entries);
    return key;
}

int CUpdateTrust::AcceptKeyChanges(const std::vector<CUpdateKeyChange>& changes)
{
    CString key;
    uint64_t sequence = 0;
    std::vector<CChainEntry> entries;
    ReadChain(key, sequence, entries);
    int taken = 0;
    for (const CUpdateKeyChange& change : changes) {
        if (entries.size() >= kMaxChain)
            break;
        CString next;
        uint64_t nextSequence = 0;
        // One already taken (its sequence is not above the chain's) or one
        // signed by another key is passed over.
        if (!VerifyStatement(key, sequence, change.statement, change.signature, next, nextSequence))
            continue;
        key = next;
        sequence = nextSequence;
        entries.push_back({change.statement, change.signature});
        ++taken;
    }
    if (taken > 0)
        StoreChain(entries);
    return taken;
}

std::string CUpdateTrust::GetSignedListBytes(const std::string& text)
{
    return std::string(kListTag) + text;
}

std::string CUpdateTrust::MakeKeyChangeStatement(uint64_t sequence, const char* key)
{
    return std::string(kKeyChangeTag) + ";sequence=" + std::to_string(sequence) +
           ";key=" + (key != nullptr ? key : "");
}

int CUpdateTrust::CheckList(const std::string& text, const CXMLElement* root, const char* signature,
                            size_t signatureLength, uint64_t& sequence, SYSTEMTIME& expires, CString& refusal)
{
    refusal = CString();
    const CUpdateVerifier verifier(GetCurrentKey());
    const std::string bytes = GetSignedListBytes(text);
    if (signature == nullptr || text.empty() ||
        !verifier.VerifySignature(bytes.data(), bytes.size(), signature, signatureLength)) {
        refusal = kRefusedSignature;
        return kResultFail;
    }
    uint64_t listSequence = 0;
    SYSTEMTIME listExpires = {};
    if (!ReadComponentListStamp(root, listSequence, listExpires)) {
        refusal = kRefusedNoStamp;
        return kResultFail;
    }
    SYSTEMTIME now = {};
    ::GetSystemTime(&now);
    if (CompareSystemTimes(listExpires, now, 0) <= 0) {
        refusal = kRefusedExpired;
        return kResultFail;
    }
    uint64_t last = 0;
    CString stored;
    if (m_settings != nullptr && m_settings->ReadString(nullptr, kListSequenceSetting, stored) != 0)
        ParseSequence(ToAscii(stored), last);
    if (listSequence < last) {
        refusal = kRefusedReplayed;
        return kResultFail;
    }
    if (m_settings != nullptr && listSequence > last) {
        CString value;
        value.Format(L"%llu", static_cast<unsigned long long>(listSequence));
        m_settings->WriteString(nullptr, kListSequenceSetting, value);
    }
    sequence = listSequence;
    expires = listExpires;
    return kResultOk;
}
