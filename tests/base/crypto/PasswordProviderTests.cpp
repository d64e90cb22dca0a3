#include "base/core/Platform.h"

#include "base/crypto/PasswordProvider.h"

#include "base/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Bounds the waits for things that must happen, so that a broken store fails
// the test instead of hanging it. Nothing is asserted about how long they
// take.
constexpr DWORD kMustHappen = 10000;

class CEvent
{
public:
    CEvent() : m_handle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { ::CloseHandle(m_handle); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set() { ::SetEvent(m_handle); }
    bool Wait(DWORD timeout = kMustHappen)
    {
        return ::WaitForSingleObject(m_handle, timeout) == WAIT_OBJECT_0;
    }
    bool IsSet() { return Wait(0); }

private:
    HANDLE m_handle;
};

// The prompt double: answers with a set password or declines, counts its
// prompts and records what it was shown. With a gate it signals that it is
// open and stays open until released.
class CTestProvider : public CPasswordProvider
{
public:
    CTestProvider() = default;
    explicit CTestProvider(CReadWriteMutex::SemaphoreCreator create) : CPasswordProvider(create) {}

    bool AskUser(void* context, const CString& key, CString& password) override
    {
        ++prompts;
        lastContext = context;
        lastKey = key;
        shown = password;
        if (gated) {
            promptOpen.Set();
            release.Wait();
        }
        if (decline)
            return false;
        password = answer;
        return true;
    }

    bool ShareLastPassword() override { return share; }

    using CPasswordProvider::GetWaitingRequests;

    std::atomic<int> prompts{0};
    void* lastContext = nullptr;
    CString lastKey;
    CString shown;
    CString answer{L"answer"};
    bool decline = false;
    bool share = false;
    bool gated = false;
    CEvent promptOpen;
    CEvent release;
};

struct RequestResult
{
    bool ok = false;
    CString password{L"unset"};
};

// Runs an action on its own thread, joined when the object goes.
class CThread
{
public:
    explicit CThread(std::function<void()> action)
        : m_thread([this, action] {
              action();
              done.Set();
          })
    {}
    ~CThread() { Join(); }
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    CEvent done;

private:
    std::thread m_thread;
};

// RequestPassword on its own thread. The result exists before the thread
// starts.
class CRequester
{
public:
    CRequester(CPasswordProvider& provider, const wchar_t* key)
        : thread([this, &provider, key] {
              result.ok = provider.RequestPassword(nullptr, CString(key), result.password);
          })
    {}

    void Join() { thread.Join(); }

    RequestResult result;
    CThread thread;
};

// Waits until count requesters have entered RequestPassword; they then either
// hold the prompt lock or queue for it.
bool WaitForRequests(CTestProvider& provider, int count)
{
    const DWORD start = ::GetTickCount();
    while (provider.GetWaitingRequests() < count) {
        if (::GetTickCount() - start > kMustHappen)
            return false;
        ::SwitchToThread();
    }
    return provider.GetWaitingRequests() == count;
}

// Opens the gate however a test ends, so that no thread stays blocked in the
// prompt.
struct CReleaseOnExit
{
    CTestProvider& provider;
    ~CReleaseOnExit() { provider.release.Set(); }
};

std::vector<std::wstring> SplitAt(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return pieces;
        start = end + 1;
    }
}

std::wstring Looked(const CPasswordProvider& provider, const wchar_t* key)
{
    CString password;
    return provider.Lookup(CString(key), password) ? password.GetText() : L"<none>";
}

HANDLE FailingSemaphore()
{
    return nullptr;
}

TEST(PasswordProviderTest, RemembersAndReplacesPasswords)
{
    CTestProvider provider;
    EXPECT_EQ(Looked(provider, L"file"), L"<none>");
    EXPECT_TRUE(provider.SetPassword(CString(L"file"), CString(L"one")));
    EXPECT_TRUE(provider.SetPassword(CString(L"other"), CString(L"two")));
    EXPECT_TRUE(provider.SetPassword(CString(L"file"), CString(L"three")));
    EXPECT_EQ(Looked(provider, L"file"), L"three");
    EXPECT_EQ(Looked(provider, L"other"), L"two");
    // Keys compare exactly.
    EXPECT_EQ(Looked(provider, L"FILE"), L"<none>");

    // An empty password is refused and changes nothing, the last password
    // included.
    EXPECT_FALSE(provider.SetPassword(CString(L"file"), CString(L"")));
    EXPECT_FALSE(provider.SetPassword(CString(L"new"), CString(L"")));
    EXPECT_EQ(Looked(provider, L"file"), L"three");
    EXPECT_EQ(Looked(provider, L"new"), L"<none>");
    provider.share = true;
    CString password;
    EXPECT_TRUE(provider.GetPassword(CString(L"new"), password));
    EXPECT_STREQ(password.GetText(), L"three");
}

TEST(PasswordProviderTest, GetPasswordSharesTheLastPasswordOnlyWhenAsked)
{
    struct Case
    {
        bool share;
        const wchar_t* key;
        bool found;
        const wchar_t* password;
    };
    const Case cases[] = {
        {false, L"a", true, L"pa"},
        {true, L"a", true, L"pa"},
        {false, L"unknown", false, L""},
        {true, L"unknown", true, L"pb"},
    };
    for (const Case& c : cases) {
        CTestProvider provider;
        provider.share = c.share;
        provider.SetPassword(CString(L"a"), CString(L"pa"));
        provider.SetPassword(CString(L"b"), CString(L"pb"));
        CString password(L"stale");
        EXPECT_EQ(provider.GetPassword(CString(c.key), password), c.found) << c.key << c.share;
        EXPECT_STREQ(password.GetText(), c.password);
    }
    // With nothing entered yet there is nothing to share.
    CTestProvider empty;
    empty.share = true;
    CString password(L"stale");
    EXPECT_FALSE(empty.GetPassword(CString(L"x"), password));
    EXPECT_STREQ(password.GetText(), L"");
}

TEST(PasswordProviderTest, RequestPromptsAndRemembersTheAnswer)
{
    CTestProvider provider;
    provider.SetPassword(CString(L"earlier"), CString(L"previous"));
    int context = 0;
    CString password;
    EXPECT_TRUE(provider.RequestPassword(&context, CString(L"file"), password));
    EXPECT_STREQ(password.GetText(), L"answer");
    EXPECT_EQ(provider.prompts, 1);
    EXPECT_EQ(provider.lastContext, &context);
    EXPECT_STREQ(provider.lastKey.GetText(), L"file");
    // The prompt is offered the last password entered.
    EXPECT_STREQ(provider.shown.GetText(), L"previous");
    EXPECT_EQ(Looked(provider, L"file"), L"answer");

    // Every request prompts, even for a key with a remembered password.
    provider.answer = L"again";
    EXPECT_TRUE(provider.RequestPassword(nullptr, CString(L"file"), password));
    EXPECT_EQ(provider.prompts, 2);
    EXPECT_STREQ(provider.shown.GetText(), L"answer");
    EXPECT_EQ(Looked(provider, L"file"), L"again");
    EXPECT_EQ(provider.GetWaitingRequests(), 0);
}

TEST(PasswordProviderTest, DeclinedPromptStopsAskingUntilResumed)
{
    CTestProvider provider;
    provider.decline = true;
    CString password(L"stale");
    EXPECT_FALSE(provider.RequestPassword(nullptr, CString(L"a"), password));
    EXPECT_STREQ(password.GetText(), L"");
    EXPECT_EQ(provider.prompts, 1);

    provider.decline = false;
    password.Assign(L"stale");
    EXPECT_FALSE(provider.RequestPassword(nullptr, CString(L"b"), password));
    EXPECT_STREQ(password.GetText(), L"");
    EXPECT_EQ(provider.prompts, 1);
    EXPECT_EQ(provider.GetWaitingRequests(), 0);

    provider.ResumeAsking();
    EXPECT_TRUE(provider.RequestPassword(nullptr, CString(L"b"), password));
    EXPECT_STREQ(password.GetText(), L"answer");
    EXPECT_EQ(provider.prompts, 2);
}

TEST(PasswordProviderTest, AnEmptyAnswerIsNoPassword)
{
    CTestProvider provider;
    provider.answer = L"";
    CString password(L"stale");
    EXPECT_FALSE(provider.RequestPassword(nullptr, CString(L"a"), password));
    EXPECT_STREQ(password.GetText(), L"");
    EXPECT_EQ(Looked(provider, L"a"), L"<none>");
    // Not a decline: the next request asks again.
    provider.answer = L"given";
    EXPECT_TRUE(provider.RequestPassword(nullptr, CString(L"a"), password));
    EXPECT_EQ(provider.prompts, 2);
}

TEST(PasswordProviderTest, ConcurrentRequestsShareOnePrompt)
{
    CTestProvider provider;
    provider.gated = true;
    provider.SetPassword(CString(L"keyB"), CString(L"pwB"));
    {
        CRequester first(provider, L"keyA");
        // Declared after the threads, so that the gate opens before they are
        // joined whatever happens.
        CReleaseOnExit releaseFirst{provider};
        ASSERT_TRUE(provider.promptOpen.Wait());

        CRequester other(provider, L"keyB");
        CRequester same(provider, L"keyA");
        CRequester unknown(provider, L"keyC");
        // A lookup while the prompt is open waits for it to close.
        RequestResult lookup;
        CThread reader([&] { lookup.ok = provider.GetPassword(CString(L"keyA"), lookup.password); });
        CReleaseOnExit releaseAll{provider};
        ASSERT_TRUE(WaitForRequests(provider, 4));
        EXPECT_FALSE(reader.done.IsSet());

        provider.release.Set();
        for (CRequester* requester : {&first, &other, &same, &unknown})
            requester->Join();
        reader.Join();

        EXPECT_EQ(provider.prompts, 1);
        EXPECT_TRUE(first.result.ok);
        EXPECT_STREQ(first.result.password.GetText(), L"answer");
        EXPECT_TRUE(same.result.ok);
        EXPECT_STREQ(same.result.password.GetText(), L"answer");
        EXPECT_TRUE(other.result.ok);
        EXPECT_STREQ(other.result.password.GetText(), L"pwB");
        EXPECT_FALSE(unknown.result.ok);
        EXPECT_STREQ(unknown.result.password.GetText(), L"");
        EXPECT_TRUE(lookup.ok);
        EXPECT_STREQ(lookup.password.GetText(), L"answer");
    }
    EXPECT_EQ(provider.GetWaitingRequests(), 0);

    // Once everyone has been served, the next request prompts again.
    provider.gated = false;
    CString password;
    EXPECT_TRUE(provider.RequestPassword(nullptr, CString(L"keyC"), password));
    EXPECT_EQ(provider.prompts, 2);
}

TEST(PasswordProviderTest, WaitersOfADeclinedPromptGetNothing)
{
    CTestProvider provider;
    provider.gated = true;
    provider.decline = true;
    provider.SetPassword(CString(L"keyB"), CString(L"pwB"));
    {
        CRequester first(provider, L"keyA");
        CReleaseOnExit releaseFirst{provider};
        ASSERT_TRUE(provider.promptOpen.Wait());
        CRequester other(provider, L"keyB");
        CReleaseOnExit releaseOther{provider};
        ASSERT_TRUE(WaitForRequests(provider, 2));
        provider.release.Set();
        first.Join();
        other.Join();
        EXPECT_FALSE(first.result.ok);
        EXPECT_FALSE(other.result.ok);
        EXPECT_STREQ(other.result.password.GetText(), L"");
    }
    EXPECT_EQ(provider.prompts, 1);
    EXPECT_EQ(provider.GetWaitingRequests(), 0);

    provider.gated = false;
    provider.decline = false;
    CString password;
    EXPECT_FALSE(provider.RequestPassword(nullptr, CString(L"keyB"), password));
    EXPECT_EQ(provider.prompts, 1);
    provider.ResumeAsking();
    EXPECT_TRUE(provider.RequestPassword(nullptr, CString(L"keyB"), password));
    EXPECT_EQ(provider.prompts, 2);
}

TEST(PasswordProviderTest, UnusablePromptLockFailsCleanly)
{
    CTestProvider provider(&FailingSemaphore);
    EXPECT_TRUE(provider.SetPassword(CString(L"a"), CString(L"pa")));
    CString password(L"stale");
    EXPECT_FALSE(provider.RequestPassword(nullptr, CString(L"a"), password));
    EXPECT_STREQ(password.GetText(), L"");
    EXPECT_EQ(provider.prompts, 0);
    EXPECT_EQ(provider.GetWaitingRequests(), 0);
    password.Assign(L"stale");
    EXPECT_FALSE(provider.GetPassword(CString(L"a"), password));
    EXPECT_STREQ(password.GetText(), L"");
}

TEST(PasswordProviderTest, ExportWritesOneLinePerPasswordOldestFirst)
{
    CTestProvider provider;
    provider.SetPassword(CString(L"first"), CString(L"p1"));
    provider.SetPassword(CString(L"second \u00E4"), CString(L"p2 \u20AC"));
    provider.SetPassword(CString(L"third"), CString(L"p3"));

    CString text(L"old");
    ASSERT_TRUE(provider.ExportPasswords(20, CString(L"cipher"), text));
    const std::vector<std::wstring> lines = SplitAt(text.GetText(), L'\n');
    ASSERT_EQ(lines.size(), 3u);
    const wchar_t* keys[] = {L"first", L"second \u00E4", L"third"};
    const wchar_t* passwords[] = {L"p1", L"p2 \u20AC", L"p3"};
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::wstring> fields = SplitAt(lines[i], L'\t');
        ASSERT_EQ(fields.size(), 2u);
        CString key;
        ASSERT_TRUE(EncodeBase64Text(CString(keys[i]), key));
        EXPECT_EQ(fields[0], key.GetText());
        CString password;
        ASSERT_TRUE(DecryptText(CString(fields[1].c_str()), CString(L"cipher"), password));
        EXPECT_STREQ(password.GetText(), passwords[i]);
        // The password never appears in the clear.
        EXPECT_EQ(std::wstring(text.GetText()).find(passwords[i]), std::wstring::npos);
    }
}

TEST(PasswordProviderTest, ExportTakesTheMostRecentKeys)
{
    CTestProvider provider;
    provider.SetPassword(CString(L"a"), CString(L"pa"));
    provider.SetPassword(CString(L"b"), CString(L"pb"));
    provider.SetPassword(CString(L"c"), CString(L"pc"));
    // Setting a key again makes it the most recent.
    provider.SetPassword(CString(L"a"), CString(L"pa2"));

    struct Case
    {
        int count;
        std::vector<std::wstring> keys;
    };
    const Case cases[] = {
        {INT_MIN, {}},
        {-1, {}},
        {0, {}},
        {1, {L"a"}},
        {2, {L"c", L"a"}},
        {3, {L"b", L"c", L"a"}},
        {4, {L"b", L"c", L"a"}},
        {INT_MAX, {L"b", L"c", L"a"}},
    };
    for (const Case& c : cases) {
        CString text(L"old");
        ASSERT_TRUE(provider.ExportPasswords(c.count, CString(L"k"), text));
        std::vector<std::wstring> keys;
        if (!text.IsEmpty()) {
            for (const std::wstring& line : SplitAt(text.GetText(), L'\n')) {
                CString key;
                ASSERT_TRUE(DecodeBase64Text(CString(SplitAt(line, L'\t')[0].c_str()), key));
                keys.push_back(key.GetText());
            }
        }
        EXPECT_EQ(keys, c.keys) << c.count;
    }
}

TEST(PasswordProviderTest, ImportRestoresAnExport)
{
    CTestProvider source;
    source.SetPassword(CString(L"first"), CString(L"p1"));
    source.SetPassword(CString(L"second"), CString(L"p2"));
    source.SetPassword(CString(L"third"), CString(L"p3"));
    CString text;
    ASSERT_TRUE(source.ExportPasswords(20, CString(L"cipher"), text));

    CTestProvider target;
    target.SetPassword(CString(L"kept"), CString(L"pk"));
    int result = 1;
    EXPECT_TRUE(target.ImportPasswords(text, CString(L"cipher"), &result));
    EXPECT_EQ(result, kResultOk);
    EXPECT_EQ(Looked(target, L"first"), L"p1");
    EXPECT_EQ(Looked(target, L"second"), L"p2");
    EXPECT_EQ(Looked(target, L"third"), L"p3");
    EXPECT_EQ(Looked(target, L"kept"), L"pk");
    // The last line's password becomes the last password.
    target.share = true;
    CString password;
    EXPECT_TRUE(target.GetPassword(CString(L"unknown"), password));
    EXPECT_STREQ(password.GetText(), L"p3");
    // ... and the order of the lines is the order of the keys.
    CString again;
    ASSERT_TRUE(target.ExportPasswords(3, CString(L"cipher"), again));
    EXPECT_STREQ(again.GetText(), text.GetText());
}

TEST(PasswordProviderTest, WrongCipherKeyTextImportsNothing)
{
    CTestProvider source;
    for (int i = 0; i < 20; ++i) {
        CString key, password;
        key.Format(L"key%d", i);
        password.Format(L"password %d", i);
        source.SetPassword(key, password);
    }
    CString text;
    ASSERT_TRUE(source.ExportPasswords(20, CString(L"right"), text));

    for (const wchar_t* wrong : {L"wrong", L"Right", L"", L"right "}) {
        CTestProvider target;
        target.share = true;
        target.SetPassword(CString(L"kept"), CString(L"pk"));
        int result = 0;
        EXPECT_FALSE(target.ImportPasswords(text, CString(wrong), &result)) << wrong;
        EXPECT_EQ(result, kResultPassword);
        CString exported;
        ASSERT_TRUE(target.ExportPasswords(INT_MAX, CString(L"x"), exported));
        EXPECT_EQ(SplitAt(exported.GetText(), L'\n').size(), 1u);
        CString password;
        EXPECT_TRUE(target.GetPassword(CString(L"key3"), password));
        EXPECT_STREQ(password.GetText(), L"pk");
    }
}

TEST(PasswordProviderTest, ImportSkipsMalformedLines)
{
    CString good1, good2;
    ASSERT_TRUE(EncryptText(CString(L"p1"), CString(L"c"), good1));
    ASSERT_TRUE(EncryptText(CString(L"p2"), CString(L"c"), good2));
    CString empty;
    ASSERT_TRUE(EncryptText(CString(L""), CString(L"c"), empty));
    const std::wstring line1 = std::wstring(L"YQ==\t") + good1.GetText(); // "a"
    const std::wstring line2 = std::wstring(L"Yg==\t") + good2.GetText(); // "b"
    std::wstring huge(200000, L'Q');

    struct Case
    {
        std::wstring text;
        bool ok;
        std::wstring a;
        std::wstring b;
    };
    const Case cases[] = {
        {L"", true, L"<none>", L"<none>"},
        {L"\n\n\n", true, L"<none>", L"<none>"},
        {L"no tab here", true, L"<none>", L"<none>"},
        {line1 + L"\tthird field", true, L"<none>", L"<none>"},
        {line1 + L"\n" + line2, true, L"p1", L"p2"},
        {line1 + L"\n\n" + line2 + L"\n", true, L"p1", L"p2"},
        {line1 + L"\r\n" + line2, true, L"p1", L"p2"},
        // A damaged line among good ones is skipped.
        {line1 + L"\nYw==\tAAAAAAAAAAA=\n" + line2, true, L"p1", L"p2"},
        {line1 + L"\nYw==\t" + huge + L"\n" + line2, true, L"p1", L"p2"},
        // An empty password is deciphered but not remembered.
        {std::wstring(L"YQ==\t") + empty.GetText() + L"\n" + line2, true, L"<none>", L"p2"},
        // Mostly undecipherable: taken for a wrong cipher key text.
        {line1 + L"\nYw==\tAAAA\nZA==\tBBBB", false, L"<none>", L"<none>"},
        {L"Yw==\t" + huge, false, L"<none>", L"<none>"},
    };
    for (const Case& c : cases) {
        CTestProvider provider;
        int result = 99;
        EXPECT_EQ(provider.ImportPasswords(CString(c.text.c_str()), CString(L"c"), &result), c.ok)
            << c.text.substr(0, 60);
        EXPECT_EQ(result, c.ok ? kResultOk : kResultPassword);
        EXPECT_EQ(Looked(provider, L"a"), c.a) << c.text.substr(0, 60);
        EXPECT_EQ(Looked(provider, L"b"), c.b) << c.text.substr(0, 60);
    }
}

TEST(PasswordProviderTest, TruncatedImportNeverRemembersAWrongPassword)
{
    CTestProvider source;
    source.SetPassword(CString(L"alpha"), CString(L"first password"));
    source.SetPassword(CString(L"beta"), CString(L"second one"));
    source.SetPassword(CString(L"gamma"), CString(L"third password here"));
    CString text;
    ASSERT_TRUE(source.ExportPasswords(3, CString(L"cipher"), text));
    const std::wstring full = text.GetText();

    for (size_t length = 0; length <= full.size(); ++length) {
        CTestProvider target;
        target.ImportPasswords(CString(full.substr(0, length).c_str()), CString(L"cipher"));
        for (const wchar_t* key : {L"alpha", L"beta", L"gamma"}) {
            const std::wstring found = Looked(target, key);
            if (found != L"<none>") {
                EXPECT_EQ(found, Looked(source, key)) << key << " after " << length << " characters";
            }
        }
        if (length == full.size()) {
            EXPECT_EQ(Looked(target, L"gamma"), L"third password here");
        }
    }
}

} // namespace
