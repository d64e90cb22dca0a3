#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/threads/CriticalSection.h"
#include "base/threads/ReadWriteMutex.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "base/collections/StringHashMap.h"

#include <atomic>
#include <cstdint>

// Remembers the passwords the user gave for encrypted images, encrypted names
// and packages, keyed by a text (an encrypted file's identifier, a file name
// or a package path), and arbitrates prompting: when several threads need a
// password at once, one of them asks the user and the others take that
// answer without a prompt of their own. The remembered passwords can be
// written into one enciphered text and read back, for keeping them in the
// settings.
//
// An abstract base: the host derives from it, supplies the prompt (AskUser)
// and the sharing setting (ShareLastPassword), and decides when the text is
// saved and loaded.
//
// Locking: GetPassword is a reader of the prompt lock; RequestPassword holds
// its writer side for the whole prompt, so at most one prompt is open and
// lookups wait until it closes. SetPassword, Lookup, ExportPasswords and
// ImportPasswords take no lock: the host calls them from one thread while no
// request runs (during start-up, or under its own lock), or from AskUser.
//
// Passwords are kept in the clear only as long as they are remembered: a
// replaced or forgotten password and everything left at destruction is wiped
// before its memory is freed.
class CPasswordProvider
{
public:
    CPasswordProvider();
    virtual ~CPasswordProvider();

    CPasswordProvider(const CPasswordProvider&) = delete;
    CPasswordProvider& operator=(const CPasswordProvider&) = delete;

    // Shows the prompt. password is the last password entered: the prompt may
    // show it and writes the entered password into it. context comes from
    // RequestPassword unchanged (the host passes its owner window). False
    // when the user declines. It runs with the prompt lock held for writing,
    // so it must not call GetPassword or RequestPassword, which would wait for
    // that lock forever.
    virtual bool AskUser(void* context, const CString& key, CString& password) = 0;
    // Whether a key without a remembered password gets the last password.
    virtual bool ShareLastPassword() { return false; }

    // Remembers the password under the key, which becomes the most recent
    // one, and makes it the last password. False for an empty password or
    // when memory runs out (what was remembered before then stays).
    bool SetPassword(const CString& key, const CString& password);
    // The remembered password of the key; false when there is none.
    bool Lookup(const CString& key, CString& password) const;
    // Under the prompt lock's reader side: the remembered password, else the
    // last password when ShareLastPassword says so, else empty. True when the
    // result is not empty; false (empty) when the lock cannot be taken.
    bool GetPassword(const CString& key, CString& password);
    // Prompts unless the answer of another thread's prompt, open while this
    // one waited, can serve: that thread's answer gives this key's remembered
    // password, if any. Fails at once, without a prompt, after a declined
    // prompt until ResumeAsking. True when a password results; the password
    // is emptied otherwise.
    bool RequestPassword(void* context, const CString& key, CString& password);
    void ResumeAsking() { m_declined.store(false); }

    // One line per remembered password among the count most recent keys,
    // oldest first: the key's Base64 (EncodeBase64Text), a tab and the
    // password enciphered with EncryptText under cipherKey. Lines are
    // separated by one line feed. Entries that cannot be encoded are left
    // out. False (text empty) only when memory runs out while the text is
    // built.
    bool ExportPasswords(int count, const CString& cipherKey, CString& text);
    // Reads the lines ExportPasswords writes and remembers each non-empty
    // password, in the order of the lines; lines that are not two fields or
    // cannot be decoded or deciphered are skipped, and passwords remembered
    // before stay. When fewer lines can be deciphered than cannot, the cipher
    // key text is taken to be wrong: nothing is remembered, result (may be
    // null) gets kResultPassword and the answer is false. Otherwise, when
    // memory runs out, result gets kResultOutOfMemory and the answer is
    // false; else result gets kResultOk and the answer is true.
    bool ImportPasswords(const CString& text, const CString& cipherKey, int* result = nullptr);

protected:
    // Lets tests make the prompt lock unusable.
    explicit CPasswordProvider(CReadWriteMutex::SemaphoreCreator createSemaphore);

    // Requesters that have entered RequestPassword and not yet left it;
    // lets tests tell when requesters are queued behind an open prompt.
    int GetWaitingRequests();

private:
    bool StorePassword(const CString& key, const CString& password);

    CCriticalSection m_counterLock;
    CReadWriteMutex m_promptLock;
    // Guarded by the counter lock.
    int32_t m_waitingRequests = 0;
    int32_t m_sharedAnswers = 0;
    // Read by requesters before they queue, so it needs no lock.
    std::atomic<bool> m_declined{false};
    CStringHashMap<CString> m_passwords;
    // Keys in the order they were last set, most recent last.
    CStringArray m_order;
    CString m_lastPassword;
};
