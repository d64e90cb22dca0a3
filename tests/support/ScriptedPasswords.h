#pragma once

// The host's password store as a test scripts it. The dialogs it would show
// are answered from a script; what they give is remembered for the key and
// as the last password, and the store keeps the host's rules: a declined
// dialog makes every later question answer 0 at once until ResetCancel, one
// question is open at a time, and a thread that waited while another thread's
// question was open shows none of its own but takes its key's own password.
#include "base/core/Platform.h"

#include "base/text/StringImpl.h"
#include "services/model/PasswordInterfaces.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace test {

class CScriptedPasswords : public IPasswordProvider
{
public:
    // The setting "EnableEncrypted".
    int enabled = 1;
    // The setting "SharePassword": a key without a password of its own is
    // given the last one entered.
    int sharePassword = 1;
    // The dialogs shown, and the questions that came as far as waiting for
    // their turn.
    std::atomic<int> asks{0};
    std::atomic<int> queued{0};
    // Called while a dialog is open (inside the one-question lock), with its
    // key; a test starts a second question from here to see it wait.
    std::function<void(const std::wstring& key)> whileAsking;

    // A password remembered for key as if entered before; with an empty key,
    // the last password entered.
    void Know(const std::wstring& key, const std::wstring& password)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (key.empty())
            m_last = password;
        else
            m_known[key] = password;
    }
    // The next dialog's answer: a text is entered and confirmed (an empty
    // one is no password), none declines. With the script used up every
    // dialog declines.
    void Script(std::optional<std::wstring> answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(std::move(answer));
    }
    bool IsDeclined()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_declined;
    }
    // The keys of the dialogs shown, in order, and their owners.
    std::vector<std::wstring> AskedKeys()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_askedKeys;
    }
    std::vector<HWND> Owners()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_owners;
    }

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsEncryptionEnabled() override { return enabled; }
    int LookupPassword(const wchar_t* key, IString* password) override
    {
        if (key == nullptr || password == nullptr)
            return 0;
        std::wstring found;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            found = Remembered(key, sharePassword != 0);
        }
        return Hand(found, password);
    }
    int AskPassword(HWND owner, const wchar_t* key, IString* password) override
    {
        if (key == nullptr || password == nullptr)
            return 0;
        int answeredBefore = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_declined)
                return 0;
            answeredBefore = m_answered;
        }
        ++queued;
        std::lock_guard<std::mutex> question(m_question);
        std::optional<std::wstring> answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_declined)
                return 0;
            // Another thread's dialog was open while this one waited.
            if (m_answered != answeredBefore)
                return Hand(Remembered(key, false), password);
            m_askedKeys.push_back(key);
            m_owners.push_back(owner);
            if (!m_answers.empty()) {
                answer = std::move(m_answers.front());
                m_answers.pop_front();
            }
        }
        ++asks;
        if (whileAsking)
            whileAsking(key);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_answered;
        if (!answer) {
            m_declined = true;
            return 0;
        }
        if (answer->empty())
            return 0;
        m_known[key] = *answer;
        m_last = *answer;
        return Hand(*answer, password);
    }
    int ResetCancel() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_declined = false;
        return 1;
    }

private:
    // Under m_mutex.
    std::wstring Remembered(const std::wstring& key, bool shared) const
    {
        const auto found = m_known.find(key);
        if (found != m_known.end())
            return found->second;
        return shared ? m_last : std::wstring();
    }
    static int Hand(const std::wstring& found, IString* password)
    {
        if (found.empty())
            return 0;
        return password->SetString(found.c_str()) == 0 ? 1 : 0;
    }

    std::mutex m_mutex;
    // Held while a dialog is open.
    std::mutex m_question;
    std::map<std::wstring, std::wstring> m_known;
    std::wstring m_last;
    std::deque<std::optional<std::wstring>> m_answers;
    std::vector<std::wstring> m_askedKeys;
    std::vector<HWND> m_owners;
    int m_answered = 0;
    bool m_declined = false;
};

} // namespace test
