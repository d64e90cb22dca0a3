#include "base/core/Platform.h"

#include "base/crypto/PasswordProvider.h"

#include "base/text/TextEncoding.h"

#include <cwchar>
#include <utility>

namespace {

// Overwrites the string's whole buffer before it can be freed or reused, so
// a password does not linger in freed heap memory. Only for strings this
// store owns: they always hold a heap buffer or none.
void WipeString(CString& text)
{
    if (text.GetCapacity() == 0)
        return;
    SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), (text.GetCapacity() + 1) * sizeof(wchar_t));
    text.Assign(L"", 0);
}

// Copies stop at the first NUL, so that is what a whole copy holds.
bool CopyWhole(const CString& source, CString& copy)
{
    copy.Assign(source.GetText());
    return copy.GetLength() == std::wcslen(source.GetText());
}

class CCounterLock
{
public:
    explicit CCounterLock(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~CCounterLock() { m_section.Unlock(); }
    CCounterLock(const CCounterLock&) = delete;
    CCounterLock& operator=(const CCounterLock&) = delete;

private:
    CCriticalSection& m_section;
};

constexpr wchar_t kLineSeparator = L'\n';
constexpr wchar_t kFieldSeparator = L'\t';

} // namespace

CPasswordProvider::CPasswordProvider() = default;

CPasswordProvider::CPasswordProvider(CReadWriteMutex::SemaphoreCreator createSemaphore)
    : m_promptLock(createSemaphore)
{}

CPasswordProvider::~CPasswordProvider()
{
    for (auto* node = m_passwords.GetFirstNode(); node != nullptr; node = m_passwords.GetNextNode(node))
        WipeString(node->value);
    WipeString(m_lastPassword);
}

int CPasswordProvider::GetWaitingRequests()
{
    CCounterLock lock(m_counterLock);
    return m_waitingRequests;
}

bool CPasswordProvider::SetPassword(const CString& key, const CString& password)
{
    if (password.IsEmpty())
        return false;
    return StorePassword(key, password);
}

bool CPasswordProvider::StorePassword(const CString& key, const CString& password)
{
    // The map's own replacement would free the old password unwiped.
    if (auto* node = m_passwords.FindNode(key)) {
        CString copy;
        if (!CopyWhole(password, copy))
            return false;
        WipeString(node->value);
        node->value = std::move(copy);
    } else if (!m_passwords.SetAt(key, password)) {
        return false;
    }

    // Appended before the old entry goes, so a failed append leaves the order
    // as it was.
    const int previous = m_order.Find(key.GetText(), true);
    if (!m_order.Add(key))
        return false;
    if (previous >= 0)
        m_order.RemoveAt(previous);

    if (&password != &m_lastPassword) {
        CString copy;
        if (!CopyWhole(password, copy))
            return false;
        WipeString(m_lastPassword);
        m_lastPassword = std::move(copy);
    }
    return true;
}

bool CPasswordProvider::Lookup(const CString& key, CString& password) const
{
    return m_passwords.Lookup(key, password);
}

bool CPasswordProvider::GetPassword(const CString& key, CString& password)
{
    if (!m_promptLock.ReadLock()) {
        password.Assign(L"");
        return false;
    }
    CString result;
    if (!Lookup(key, result) && ShareLastPassword())
        CopyWhole(m_lastPassword, result);
    m_promptLock.ReadUnlock();
    password = std::move(result);
    return !password.IsEmpty();
}

bool CPasswordProvider::RequestPassword(void* context, const CString& key, CString& password)
{
    if (m_declined.load()) {
        password.Assign(L"");
        return false;
    }

    {
        CCounterLock lock(m_counterLock);
        ++m_waitingRequests;
    }
    // Requesters queue here while a prompt is open. The counter lock is not
    // held while waiting, or the prompting thread could never finish.
    if (!m_promptLock.WriteLock()) {
        CCounterLock lock(m_counterLock);
        --m_waitingRequests;
        password.Assign(L"");
        return false;
    }

    bool served = false;
    {
        CCounterLock lock(m_counterLock);
        if (m_sharedAnswers > 0) {
            --m_sharedAnswers;
            --m_waitingRequests;
            served = true;
        }
    }
    if (served) {
        // The prompt this requester waited for has answered: its key's own
        // password, if the user gave one for it, is all it gets.
        CString result;
        if (!m_declined.load())
            Lookup(key, result);
        m_promptLock.WriteUnlock();
        password = std::move(result);
        return !password.IsEmpty();
    }

    const bool answered = AskUser(context, key, m_lastPassword);
    // An empty entry is no password: it is not remembered and not reported
    // as one.
    const bool given = answered && !m_lastPassword.IsEmpty();
    if (given) {
        password.Assign(m_lastPassword.GetText());
        SetPassword(key, password);
    } else {
        if (!answered)
            m_declined.store(true);
        password.Assign(L"");
    }

    {
        CCounterLock lock(m_counterLock);
        --m_waitingRequests;
        m_sharedAnswers = m_waitingRequests;
    }
    m_promptLock.WriteUnlock();
    return given;
}

bool CPasswordProvider::ExportPasswords(int count, const CString& cipherKey, CString& text)
{
    text.Assign(L"");
    const int size = m_order.GetSize();
    if (count <= 0 || size == 0)
        return true;
    const int first = count >= size ? 0 : size - count;

    CString result;
    for (int i = first; i < size; ++i) {
        const CString& key = m_order[i];
        const auto* node = m_passwords.FindNode(key);
        if (node == nullptr || node->value.IsEmpty())
            continue;
        CString encodedKey;
        CString encodedPassword;
        if (!EncodeBase64Text(key, encodedKey) || !EncryptText(node->value, cipherKey, encodedPassword))
            continue;
        const size_t expected = result.GetLength() + (result.IsEmpty() ? 0 : 1) + encodedKey.GetLength() + 1 +
                                encodedPassword.GetLength();
        if (!result.IsEmpty())
            result.AppendChar(kLineSeparator);
        result.Append(encodedKey.GetText(), encodedKey.GetLength());
        result.AppendChar(kFieldSeparator);
        result.Append(encodedPassword.GetText(), encodedPassword.GetLength());
        // A text cut short by a failed append would be saved as if whole.
        if (result.GetLength() != expected)
            return false;
    }
    text = std::move(result);
    return true;
}

bool CPasswordProvider::ImportPasswords(const CString& text, const CString& cipherKey, int* result)
{
    // Everything is deciphered before anything is remembered, so that a wrong
    // cipher key text changes nothing.
    CStringArray keys;
    CStringArray passwords;
    int deciphered = 0;
    int failed = 0;
    bool outOfMemory = false;

    const wchar_t* data = text.GetText();
    const size_t length = text.GetLength();
    size_t lineStart = 0;
    while (lineStart <= length && !outOfMemory) {
        size_t lineEnd = lineStart;
        while (lineEnd < length && data[lineEnd] != kLineSeparator)
            ++lineEnd;

        size_t tab = lineEnd;
        int tabs = 0;
        for (size_t i = lineStart; i < lineEnd; ++i) {
            if (data[i] == kFieldSeparator) {
                if (tabs++ == 0)
                    tab = i;
            }
        }
        if (tabs == 1) {
            const CString encodedKey(data, lineStart, tab);
            const CString encodedPassword(data, tab + 1, lineEnd);
            CString key;
            CString password;
            if (encodedKey.GetLength() != tab - lineStart ||
                encodedPassword.GetLength() != lineEnd - tab - 1) {
                outOfMemory = true;
            } else if (!DecodeBase64Text(encodedKey, key)) {
                // Any text decodes to some key; only memory can stop it.
                outOfMemory = true;
            } else if (!DecryptText(encodedPassword, cipherKey, password)) {
                ++failed;
            } else {
                ++deciphered;
                if (!password.IsEmpty() && !(keys.Add(key) && passwords.Add(password)))
                    outOfMemory = true;
            }
            WipeString(password);
        }
        lineStart = lineEnd + 1;
    }

    int code = kResultOk;
    if (failed > deciphered) {
        code = kResultPassword;
    } else if (!outOfMemory) {
        for (int i = 0; i < passwords.GetSize() && i < keys.GetSize(); ++i) {
            if (!SetPassword(keys[i], passwords[i]))
                outOfMemory = true;
        }
    }
    if (outOfMemory && code == kResultOk)
        code = kResultOutOfMemory;
    for (int i = 0; i < passwords.GetSize(); ++i)
        WipeString(passwords[i]);

    if (result != nullptr)
        *result = code;
    return code == kResultOk;
}
