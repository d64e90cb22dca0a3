#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>
#include <vector>

// Overwrites the whole buffer of a string that held a password, then empties
// it in place (the buffer stays with the string), so the text does not
// linger in memory the heap hands out again.
void WipePasswordText(CString& text);

// One remembered password and the key (the file it opens). Wiped when it
// goes.
struct CSavedPassword
{
    CSavedPassword() = default;
    CSavedPassword(CSavedPassword&& other) noexcept = default;
    CSavedPassword& operator=(CSavedPassword&& other) noexcept = default;
    ~CSavedPassword();

    CString key;
    CString password;
};

// The protected forms of the saved passwords ("Password" in the settings).
// The saved text holds one line per entry, lines joined by a line feed; a
// tag at the start of the line tells the forms apart (a tag starts with "!",
// which Base64 never holds):
// - "!U1" tab Base64: the key and the password, protected for the signed-in
//   user by the system (CryptProtectData with the program's own entropy).
//   Used while the settings live in the registry, which stays on this
//   machine.
// - "!H1" tab iterations tab Base64 salt tab Base64 check: the master
//   password's header. "!M1" tab Base64: the key and the password sealed
//   with AES-256-GCM (random 12-byte nonce first, tag last) under a key
//   derived from the master password (PBKDF2-SHA-256 over the salt).
//   Used while the settings are a file, which travels to other machines.
//   The check is a keyed hash of the derived key, so a wrong master password
//   is told apart from a damaged entry.
// - no tag: the old form, the Base64 key, a tab and the password under the
//   built-in DES key. Only read, never written.
// Both new forms protect the key with the password: a file's path says
// where the encrypted pictures lie and what they are called.
//
// The vault keeps the master state: the header, the derived key once the
// master password was given, and the master lines as they were read, which
// are written back unchanged while the vault stays locked.
//
// Both the system's protection and the sealing are randomised, so the same
// entries would give another text on every save, and the settings page could
// never tell that nothing changed. The vault therefore keeps, for the run,
// the line it last read or wrote for each entry (found by the digest of the
// entry's bytes, kept only in memory) and gives it again for the same entry.
//
// Not thread-safe: its owner serialises the calls.
class CPasswordVault
{
public:
    enum class LineForm
    {
        kEmpty,
        kOld,
        kUser,
        kHeader,
        kMaster,
        kUnknown,
    };

    // Written with every new header; a stored count below it is accepted
    // (it only makes guessing cheaper for whoever could already edit the
    // file), one above the ceiling is taken as damage, so a planted file
    // cannot hang the program in the derivation.
    static constexpr uint32_t kIterations = 200000;
    static constexpr uint32_t kMaxIterations = 20000000;
    static constexpr size_t kSaltSize = 16;

    CPasswordVault() = default;
    ~CPasswordVault();
    CPasswordVault(const CPasswordVault&) = delete;
    CPasswordVault& operator=(const CPasswordVault&) = delete;

    static LineForm FormOf(const wchar_t* line, size_t length);
    // Calls visit(line, length) for each line of text.
    template <typename Visit> static void ForEachLine(const CString& text, Visit visit)
    {
        const wchar_t* data = text.GetText();
        const size_t length = text.GetLength();
        size_t start = 0;
        while (start <= length) {
            size_t end = start;
            while (end < length && data[end] != L'\n')
                ++end;
            visit(data + start, end - start);
            start = end + 1;
        }
    }

    // The "!U1" line of an entry; false when the system refuses or memory
    // runs out.
    bool ProtectForUser(const CSavedPassword& entry, CString& line);
    // The entry of a "!U1" line; false for another form, a line another user
    // or machine protected, or damage.
    bool UnprotectForUser(const wchar_t* line, size_t length, CSavedPassword& entry);

    // Keeps the header and the master lines of the saved text; anything else
    // is left to the caller. Drops the master state held before. True when a
    // usable header was found (the vault is then locked).
    bool LoadMaster(const CString& text);
    // A header is known: locked until Open, or open.
    bool HasMaster() const { return m_hasHeader; }
    bool IsOpen() const { return m_open; }
    // Derives the key from the master password and compares the check:
    // kResultPassword for a wrong password (the vault stays locked, nothing
    // changes); kResultOk with the entries that opened (damaged ones, whose
    // tag does not match, are counted in damaged and left out); another
    // failure when the system refuses.
    int Open(const CString& masterPassword, std::vector<CSavedPassword>& entries, int* damaged = nullptr);
    // A new master password: a new salt, the key derived with kIterations
    // rounds; the vault is open and holds no lines. False when the system
    // refuses (nothing changes then).
    bool Create(const CString& masterPassword);
    // Forgets the header, the key and the lines.
    void Forget();

    // The header line; false while the vault has no open key.
    bool WriteHeader(CString& line) const;
    // The "!M1" line of an entry under the open key, with a fresh random
    // nonce for an entry this vault has not sealed or opened before.
    bool Seal(const CSavedPassword& entry, CString& line);
    // The header and the master lines as they were read, for writing back
    // unchanged while the vault is locked.
    const CString& GetLockedText() const { return m_lockedText; }
    uint32_t GetIterations() const { return m_iterations; }

private:
    struct CKnownLine
    {
        LineForm form;
        uint8_t digest[32];
        CString line;
    };
    // At most this many lines are kept; the oldest go first.
    static constexpr size_t kKnownLineLimit = 64;

    bool FindKnown(LineForm form, const uint8_t* digest, CString& line) const;
    void RememberLine(LineForm form, const uint8_t* digest, const CString& line);
    void ForgetLines(LineForm form);
    // Forgets the header, the key, the lines as read and the master lines
    // known; the user-protected lines known stay.
    void ForgetMaster();
    bool Derive(const CString& masterPassword, const uint8_t* salt, uint32_t iterations, uint8_t* entryKey,
                uint8_t* check) const;

    bool m_hasHeader = false;
    bool m_open = false;
    uint32_t m_iterations = 0;
    uint8_t m_salt[kSaltSize] = {};
    uint8_t m_check[32] = {};
    uint8_t m_key[32] = {};
    CString m_lockedText;
    std::vector<CKnownLine> m_knownLines;
};
