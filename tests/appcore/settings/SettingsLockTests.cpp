// The facade's lock: nothing locks while start-up runs on one thread; from the
// end of start-up every access locks, and an open key keeps every other
// thread out until it is closed. Blocking is shown by a handshake: the facade
// counts threads waiting for its lock, so the test sees the other thread
// waiting before it lets go, and never guesses at timings.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/text/StringImpl.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Long enough for any thread that is not blocked to get through; reaching it
// is a failure, not a measurement.
constexpr DWORD kGenerousWaitMs = 30000;

// Waits until the facade counts a thread waiting for its lock.
bool WaitForWaiter(CAppContext& context)
{
    const DWORD start = GetTickCount();
    while (context.GetLockWaiterCount() == 0) {
        if (GetTickCount() - start > kGenerousWaitMs)
            return false;
        SwitchToThread();
    }
    return true;
}

class SettingsLock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_context.CreateStore(kSettingModeLocal), 1);
        m_context.WriteInt(nullptr, L"Phase", 1);
    }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"lock"};
    CAppContext m_context{m_folder / L"Pixavon.xml", m_root.Path()};
};

TEST_F(SettingsLock, DuringStartUpReadsDoNotWaitForAnOpenKey)
{
    IPersistentKey* key = nullptr;
    ASSERT_EQ(m_context.OpenKey(nullptr, kKeyAccessReadWrite, 0, &key), 1);
    std::atomic<int> read{0};
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread reader([&] {
        int value = 0;
        m_context.ReadInt(nullptr, L"Phase", &value);
        read = value;
        SetEvent(done);
    });
    // The reader gets through while this thread still holds the key.
    EXPECT_EQ(WaitForSingleObject(done, kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(read.load(), 1);
    m_context.CloseKey(key);
    reader.join();
    CloseHandle(done);
}

struct LockedCase
{
    const char* what;
    std::function<int(CAppContext&)> access;
};

TEST_F(SettingsLock, AfterStartUpEveryAccessWaitsForAnOpenKeyToClose)
{
    const LockedCase cases[] = {
        {"ReadInt",
         [](CAppContext& c) {
             int value = 0;
             c.ReadInt(nullptr, L"Phase", &value);
             return value;
         }},
        {"ReadString",
         [](CAppContext& c) {
             CString text;
             c.ReadString(nullptr, L"Text", text);
             return text == L"written" ? 2 : 1;
         }},
        {"WriteInt", [](CAppContext& c) { return c.WriteInt(nullptr, L"Other", 1) + 1; }},
        {"WriteString", [](CAppContext& c) { return c.WriteString(nullptr, L"Other2", L"x") + 1; }},
        {"DeleteValue", [](CAppContext& c) { return c.DeleteValue(nullptr, L"Text") + 1; }},
        {"a service read",
         [](CAppContext& c) {
             int value = 0;
             c.GetKeyService()->ReadInt(nullptr, L"Phase", &value);
             return value;
         }},
        {"a service string read",
         [](CAppContext& c) {
             CStringImpl* text = new CStringImpl();
             c.GetKeyService()->ReadString(nullptr, L"Text", text);
             const int result = wcscmp(text->GetString(), L"written") == 0 ? 2 : 1;
             text->Release();
             return result;
         }},
        {"a service key",
         [](CAppContext& c) {
             IPersistentKey* key = nullptr;
             int value = 0;
             if (c.GetKeyService()->OpenKey(nullptr, L"", kKeyAccessRead, 0, &key)) {
                 key->ReadInt(L"Phase", &value);
                 c.GetKeyService()->CloseKey(key);
             }
             return value;
         }},
        {"an on-demand getter", [](CAppContext& c) { return c.GetCheckUpdate() == 0 ? 2 : 1; }},
        {"Save", [](CAppContext& c) { return c.Save() + 1; }},
        {"ExportSettingsToFile",
         [](CAppContext& c) {
             CString path(c.GetSettingsFilePath());
             path += L".export";
             return c.ExportSettingsToFile(path) + 1;
         }},
        {"the staging pair",
         [](CAppContext& c) {
             // Nothing is staged: the call only has to get through.
             c.ImportValueFromRegistry(CString(L"Missing"), 1);
             return 2;
         }},
        {"SetSettingMode", [](CAppContext& c) { return c.SetSettingMode(kSettingModePortable) + 1; }},
    };
    m_context.EndStartupMode();
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_context.WriteInt(nullptr, L"Phase", 1);
        m_context.WriteString(nullptr, L"Text", L"before");
        m_context.WriteInt(nullptr, L"CheckUpdate", 1);
        m_context.SetSettingMode(kSettingModeLocal);

        IPersistentKey* key = nullptr;
        ASSERT_EQ(m_context.OpenKey(nullptr, kKeyAccessReadWrite, 0, &key), 1);
        std::atomic<int> result{0};
        std::thread other([&] { result = c.access(m_context); });
        ASSERT_TRUE(WaitForWaiter(m_context));
        // The other thread is counted before it enters the lock, so it cannot
        // have finished yet: it is waiting for this key.
        EXPECT_EQ(result.load(), 0);
        key->WriteInt(L"Phase", 2);
        key->WriteString(L"Text", L"written");
        key->WriteInt(L"CheckUpdate", 0);
        EXPECT_EQ(m_context.CloseKey(key), 1);
        other.join();
        // Whatever it did, it did after the key was closed.
        EXPECT_EQ(result.load(), 2);
        EXPECT_EQ(m_context.GetLockWaiterCount(), 0);
    }
}

TEST_F(SettingsLock, TheThreadHoldingAKeyMayUseTheFacadeMeanwhile)
{
    m_context.EndStartupMode();
    IPersistentKey* key = nullptr;
    ASSERT_EQ(m_context.OpenKey(L"Section", kKeyAccessReadWrite, 1, &key), 1);
    EXPECT_EQ(m_context.WriteInt(L"Section", L"X", 3), 1);
    IPersistentKey* second = nullptr;
    ASSERT_EQ(m_context.OpenKey(nullptr, kKeyAccessRead, 0, &second), 1);
    int value = 0;
    EXPECT_EQ(key->ReadInt(L"X", &value), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(m_context.CloseKey(second), 1);
    EXPECT_EQ(m_context.CloseKey(key), 1);

    // Once both are closed another thread gets straight in.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
        int read = 0;
        m_context.ReadInt(L"Section", L"X", &read);
        SetEvent(done);
    });
    EXPECT_EQ(WaitForSingleObject(done, kGenerousWaitMs), WAIT_OBJECT_0);
    other.join();
    CloseHandle(done);
}

TEST_F(SettingsLock, ClosingANullKeyLeavesTheLockAlone)
{
    m_context.EndStartupMode();
    IPersistentKey* key = nullptr;
    ASSERT_EQ(m_context.OpenKey(nullptr, kKeyAccessReadWrite, 0, &key), 1);
    EXPECT_EQ(m_context.CloseKey(nullptr), 0);
    EXPECT_EQ(m_context.GetKeyService()->CloseKey(nullptr), 0);
    // Still held: another thread has to wait.
    std::atomic<bool> finished{false};
    std::thread other([&] {
        int value = 0;
        m_context.ReadInt(nullptr, L"Phase", &value);
        finished = true;
    });
    ASSERT_TRUE(WaitForWaiter(m_context));
    EXPECT_FALSE(finished.load());
    m_context.CloseKey(key);
    other.join();
    EXPECT_TRUE(finished.load());
}

TEST_F(SettingsLock, AKeyThatFailsToOpenLeavesTheLockFree)
{
    m_context.EndStartupMode();
    IPersistentKey* key = nullptr;
    EXPECT_EQ(m_context.OpenKey(L"Missing", kKeyAccessRead, 0, &key), 0);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
        m_context.WriteInt(nullptr, L"X", 1);
        SetEvent(done);
    });
    EXPECT_EQ(WaitForSingleObject(done, kGenerousWaitMs), WAIT_OBJECT_0);
    other.join();
    CloseHandle(done);
}

} // namespace
