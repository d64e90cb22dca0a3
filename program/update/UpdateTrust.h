#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/text/String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CAppContext;
class CXMLElement;

// Which key signs the component lists now, and whether a signed list may be
// taken.
//
// The key. The program carries the public half of the update service's key
// (kUpdateSigningKey, a Base64 CryptoAPI PUBLICKEYBLOB; public, not a
// secret). No setting can name another key: a settings file is easy to edit,
// and whoever edits it must not be able to point updates at their own key.
// The service moves to a new key with a key-change statement signed by the
// key in force, which the index carries (ReadUpdateIndex):
//
//   <keychange>
//     <statement>pixavon-key-change/1;sequence=N;key=BASE64</statement>
//     <signature>BASE64</signature>
//   </keychange>
//
// The statement is one line of ASCII: the tag "pixavon-key-change/1", then
// ";sequence=" and a decimal number above that of the change before it
// (the first change above 0), then ";key=" and the new key's Base64
// PUBLICKEYBLOB. The signature is RSA PKCS #1 v1.5 over SHA-256 of the
// statement's bytes, Base64 of the bytes as CryptSignHash writes them. An
// accepted statement is kept in the setting "UpdateKeyChanges" (entries
// "statement signature", separated by "|"), and the chain is verified again
// from the built-in key at every use: an entry that does not verify ends the
// chain there, so an edited setting can only fall back to an older key, never
// bring in a new one.
//
// The list. A list is signed over "pixavon-update-list/2\n" followed by its
// decoded bytes (the Base64 signature beside it, at its address + ".sig").
// The tag keeps a list signature from passing as a statement's and the other
// way round, and builds that signed the bare bytes refuse such a list
// instead of taking it without the checks below. The list's root carries
// "sequence" (decimal) and "expires" (ISO 8601 UTC) inside the signed bytes;
// a list without them, expired, or older than the last one taken is refused,
// so an older list signed in its day cannot be served again to roll a
// component back. The last sequence taken is kept in "UpdateListSequence";
// the same list fetched again at the next check is taken.
//
// Threading: one object per check, on the thread of that check; the settings
// facade serialises what it reads and writes.
class CUpdateTrust
{
public:
    static const char kListTag[];
    static const char kKeyChangeTag[];
    static const wchar_t kKeyChangesSetting[];
    static const wchar_t kListSequenceSetting[];

    // The refusals' texts, for the user.
    static const wchar_t kRefusedSignature[];
    static const wchar_t kRefusedNoStamp[];
    static const wchar_t kRefusedExpired[];
    static const wchar_t kRefusedReplayed[];

    // builtInKey: the Base64 key the chain starts from. settings: where the
    // key changes and the last sequence live; null keeps nothing.
    CUpdateTrust(const wchar_t* builtInKey, CAppContext* settings);

    // The Base64 key in force: the built-in key, carried forward by every
    // stored statement that still verifies.
    CString GetCurrentKey() const;

    // Takes the statements signed by the key in force whose sequence is above
    // the chain's last, in order (each may hand over to the next), and stores
    // the chain. Answers how many were taken.
    int AcceptKeyChanges(const std::vector<CUpdateKeyChange>& changes);

    // Checks a fetched list (its decoded bytes and their parsed root): the
    // signature (Base64 text) over the tagged bytes by the key in force,
    // then its sequence and expiry against now. 0 with sequence and expires
    // filled and the sequence stored; -1 with refusal set to one of the
    // texts above.
    int CheckList(const std::string& text, const CXMLElement* root, const char* signature,
                  size_t signatureLength, uint64_t& sequence, SYSTEMTIME& expires, CString& refusal);

    // The statement text handing over to key after sequence changes; for the
    // tools that sign them and for tests.
    static std::string MakeKeyChangeStatement(uint64_t sequence, const char* key);
    // The bytes a list signature covers.
    static std::string GetSignedListBytes(const std::string& text);

private:
    struct CChainEntry
    {
        std::string statement;
        std::string signature;
    };

    // Walks the stored chain from the built-in key: the key in force, the
    // last sequence and the entries that verified.
    void ReadChain(CString& key, uint64_t& sequence, std::vector<CChainEntry>& entries) const;
    void StoreChain(const std::vector<CChainEntry>& entries);

    CString m_builtInKey;
    CAppContext* m_settings;
};

// The public half of the update service's signing key (Base64
// PUBLICKEYBLOB, RSA 2048).
extern const wchar_t kUpdateSigningKey[];
