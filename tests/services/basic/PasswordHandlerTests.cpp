// The password handler: one dialog at a time with the answer shared by the
// threads that waited, cancellation until ResetCancel, the shared last
// password and the saved export. The handler works on a registry store of
// its own, whatever store other tests left the program's facade on.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/text/StringImpl.h"
#include "services/basic/PasswordHandler.h"
#include "services/basic/PasswordPrompter.h"
#include "services/model/ServiceInterfaces.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

class CText final : public CStringImpl
{
public:
    ~CText() override = default;
};

// Answers the dialog from a script; can hold the dialog open until the test
// lets it go, so other askers queue behind it.
class CScriptedPrompter : public CPasswordPrompter
{
public:
    std::wstring answer = L"pw";
    bool confirm = true;
    int save = 0;
    int prompts = 0;
    std::wstring lastKey;
    bool hold = false;

    bool Prompt(HWND, CPasswordPrompt& prompt) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++prompts;
        lastKey = prompt.key.GetText();
        m_open = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !hold; });
        m_open = false;
        prompt.password.Assign(answer.c_str());
        prompt.save = save;
        return confirm;
    }
    void WaitOpen()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hold = false;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class CTestHandler final : public CPasswordHandler
{
public:
    using CPasswordHandler::GetWaitingRequests;
};

class PasswordHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_store.Settings().SetSharePassword(1);
        m_handler.SetSettings(&m_store.Settings());
        m_handler.SetPrompter(&m_prompter);
    }

    test::CSettingsStore m_store{L"PasswordHandler"};
    CScriptedPrompter m_prompter;
    CTestHandler m_handler;
};

TEST_F(PasswordHandler, AskersQueuedBehindAnOpenDialogAreAnsweredFromItWithoutASecondDialog)
{
    m_prompter.hold = true;
    int firstAnswer = 0;
    std::thread first([&] {
        CText text;
        firstAnswer = m_handler.AskPassword(nullptr, L"C:\\a.jpg", &text);
    });
    m_prompter.WaitOpen();
    int sameKey = -1;
    int otherKey = -1;
    std::thread second([&] {
        CText text;
        sameKey = m_handler.AskPassword(nullptr, L"C:\\a.jpg", &text);
    });
    std::thread third([&] {
        CText text;
        otherKey = m_handler.AskPassword(nullptr, L"C:\\b.jpg", &text);
    });
    // Both are inside, queued behind the open dialog.
    while (m_handler.GetWaitingRequests() < 3)
        std::this_thread::yield();
    m_prompter.Release();
    first.join();
    second.join();
    third.join();
    EXPECT_EQ(firstAnswer, 1);
    EXPECT_EQ(m_prompter.prompts, 1);
    EXPECT_EQ(sameKey, 1);
    // Answered from the table: the other key had no password of its own.
    EXPECT_EQ(otherKey, 0);

    // A later request shows the dialog again.
    CText text;
    EXPECT_EQ(m_handler.AskPassword(nullptr, L"C:\\b.jpg", &text), 1);
    EXPECT_EQ(m_prompter.prompts, 2);
    EXPECT_STREQ(text.GetString(), L"pw");
}

TEST_F(PasswordHandler, ACancelledDialogRefusesEveryAskUntilResetCancel)
{
    m_prompter.confirm = false;
    CText text;
    EXPECT_EQ(m_handler.AskPassword(nullptr, L"k", &text), 0);
    EXPECT_EQ(m_handler.AskPassword(nullptr, L"k", &text), 0);
    EXPECT_EQ(m_prompter.prompts, 1);
    EXPECT_EQ(m_handler.ResetCancel(), 1);
    m_prompter.confirm = true;
    EXPECT_EQ(m_handler.AskPassword(nullptr, L"k", &text), 1);
    EXPECT_EQ(m_prompter.prompts, 2);
}

TEST_F(PasswordHandler, LookupFallsBackToTheLastPasswordOnlyWhileSharingIsOn)
{
    CText text;
    ASSERT_EQ(m_handler.AskPassword(nullptr, L"first", &text), 1);
    CText shared;
    EXPECT_EQ(m_handler.LookupPassword(L"new", &shared), 1);
    EXPECT_STREQ(shared.GetString(), L"pw");
    m_store.Settings().SetSharePassword(0);
    CText none;
    EXPECT_EQ(m_handler.LookupPassword(L"new", &none), 0);
    EXPECT_EQ(m_handler.LookupPassword(L"first", &none), 1);
}

TEST_F(PasswordHandler, TheSavedExportKeepsTheTwentyMostRecentKeysAndOnlyWhileSavingIsOn)
{
    for (int i = 0; i < 25; ++i) {
        m_handler.SetPassword(CString(i), CString(L"p"));
    }
    int show = -1;
    int save = -1;
    CString text;
    m_handler.SetOptions(0, 1, text);
    int lines = text.IsEmpty() ? 0 : 1;
    for (size_t i = 0; i < text.GetLength(); ++i)
        lines += text[i] == L'\n' ? 1 : 0;
    EXPECT_EQ(lines, CPasswordHandler::kSavedPasswordCount);
    m_handler.GetOptions(show, save, text);
    EXPECT_EQ(save, 1);
    m_handler.SetOptions(0, 0, text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(PasswordHandler, TheExportNeverHoldsThePasswordInClearAndANewHandlerReadsItBack)
{
    m_handler.SetPassword(CString(L"C:\\x.jpg"), CString(L"hunter2"));
    CString text;
    m_handler.SetOptions(0, 1, text);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_EQ(std::wstring(text.GetText()).find(L"hunter2"), std::wstring::npos);
    m_handler.SaveOptions(0, 0, 0, 1, text);

    CTestHandler reader;
    reader.SetSettings(&m_store.Settings());
    ASSERT_EQ(reader.Load(), 1);
    CString password;
    EXPECT_TRUE(reader.Lookup(CString(L"C:\\x.jpg"), password));
    EXPECT_STREQ(password, L"hunter2");
    // The old form's built-in key opens nothing of it.
    CTestHandler old;
    EXPECT_FALSE(old.ImportPasswords(text, CString(CPasswordHandler::kDefaultCipherKey)));
}

TEST_F(PasswordHandler, AnswersOnlyItsOwnIdentityAndIsNeverFreedByRelease)
{
    void* object = nullptr;
    EXPECT_EQ(m_handler.QueryInterface(IID_IPasswordProvider, &object), 1);
    EXPECT_EQ(object, static_cast<IPasswordProvider*>(&m_handler));
    EXPECT_EQ(m_handler.QueryInterface(IID_IServiceManager, nullptr), 0);
    static_cast<IPasswordProvider*>(&m_handler)->Release();
    CText text;
    EXPECT_EQ(m_handler.AskPassword(nullptr, L"still alive", &text), 1);
}

} // namespace
