// The watcher on real folders under Wine: arguments, the events of creating,
// removing and renaming files, watching again, stopping through the cancelled
// read, one thread for every folder, and RemoveAll. Every wait is bounded.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "services/basic/DirectoryChangeHandler.h"
#include "services/basic/DirectoryChangeWatcher.h"
#include "support/EventLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

void Touch(const wchar_t* path)
{
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, {1, 2, 3}));
}

class LoggingHandler : public CDirectoryChangeHandler
{
public:
    explicit LoggingHandler(test::CEventLog& log, std::wstring tag = L"") : m_log(log), m_tag(std::move(tag))
    {}

    void OnFileAdded(const wchar_t* path) override { Log(L"added " + std::wstring(path)); }
    void OnFileRemoved(const wchar_t* path) override { Log(L"removed " + std::wstring(path)); }
    void OnFileRenamed(const wchar_t* oldPath, const wchar_t* newPath) override
    {
        Log(L"renamed " + std::wstring(oldPath) + L" > " + newPath);
    }
    void OnWatchStarted(DWORD error, const wchar_t*) override { Log(L"started " + std::to_wstring(error)); }
    void OnWatchStopped(const wchar_t*) override { Log(L"stopped"); }
    void OnReadError(DWORD error, const wchar_t*) override { Log(L"read error " + std::to_wstring(error)); }

    std::atomic<DWORD> lastThread{0};

private:
    void Log(const std::wstring& line)
    {
        lastThread = GetCurrentThreadId();
        m_log.Add(m_tag + line);
    }

    test::CEventLog& m_log;
    std::wstring m_tag;
};

class ThreadRecordingWatcher : public CDirectoryChangeWatcher
{
public:
    std::atomic<DWORD> startThread{0};
    std::atomic<int> ends{0};

protected:
    void OnThreadStart() override { startThread = GetCurrentThreadId(); }
    void OnThreadEnd() override { ++ends; }
};

// Holds the watcher's thread inside its first OnFileAdded until Open, as a
// monitor's readiness wait does for up to ten seconds.
class GatedHandler : public LoggingHandler
{
public:
    explicit GatedHandler(test::CEventLog& log) : LoggingHandler(log)
    {
        m_gate.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    void OnFileAdded(const wchar_t* path) override
    {
        if (!m_entered.exchange(true)) {
            LoggingHandler::OnFileAdded(L"(held)");
            WaitForSingleObject(m_gate.Get(), INFINITE);
        }
        LoggingHandler::OnFileAdded(path);
    }
    void Open() { SetEvent(m_gate.Get()); }

private:
    CKernelHandle m_gate;
    std::atomic<bool> m_entered{false};
};

class ShortStopWatcher : public CDirectoryChangeWatcher
{
public:
    explicit ShortStopWatcher(DWORD milliseconds) { SetStopWait(milliseconds); }
};

// Whether the process token has the privilege enabled; present tells
// whether the token holds it at all.
bool IsPrivilegeEnabled(const wchar_t* name, bool* present = nullptr)
{
    if (present != nullptr)
        *present = false;
    LUID luid;
    if (!LookupPrivilegeValueW(nullptr, name, &luid))
        return false;
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return false;
    CKernelHandle token;
    token.Attach(raw);
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenPrivileges, nullptr, 0, &size);
    std::vector<BYTE> bytes(size);
    if (size == 0 || !GetTokenInformation(token.Get(), TokenPrivileges, bytes.data(), size, &size))
        return false;
    const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(bytes.data());
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
        const LUID_AND_ATTRIBUTES& entry = privileges->Privileges[i];
        if (entry.Luid.LowPart == luid.LowPart && entry.Luid.HighPart == luid.HighPart) {
            if (present != nullptr)
                *present = true;
            return (entry.Attributes & SE_PRIVILEGE_ENABLED) != 0;
        }
    }
    return false;
}

// The folder without its trailing backslash.
std::wstring Bare(const CString& folder)
{
    std::wstring path(folder.GetText());
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

TEST(DirectoryChangeWatcher, RejectsBadArgumentsWithTheirCodes)
{
    test::CTempFolder folder;
    test::CEventLog log;
    LoggingHandler handler(log);
    Touch(folder / L"file.jpg");
    const CString missing = folder / L"missing";
    const CString file = folder / L"file.jpg";
    struct
    {
        const char* what;
        const wchar_t* path;
        DWORD filter;
        CDirectoryChangeHandler* handler;
        DWORD code;
    } cases[] = {
        {"empty path", L"", kNames, &handler, ERROR_INVALID_PARAMETER},
        {"null path", nullptr, kNames, &handler, ERROR_INVALID_PARAMETER},
        {"no filter", folder.Path(), 0, &handler, ERROR_INVALID_PARAMETER},
        {"no handler", folder.Path(), kNames, nullptr, ERROR_INVALID_PARAMETER},
        {"missing folder", missing, kNames, &handler, ERROR_BAD_PATHNAME},
        {"a file", file, kNames, &handler, ERROR_BAD_PATHNAME},
    };
    CDirectoryChangeWatcher watcher;
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(watcher.AddWatch(c.path, c.filter, c.handler, 0), c.code) << c.what;
        EXPECT_EQ(GetLastError(), c.code) << c.what;
    }
    EXPECT_EQ(watcher.GetWatchCount(), 0);
    EXPECT_EQ(watcher.RemoveAll(), 0);
}

TEST(DirectoryChangeWatcher, ReportsAddedRemovedAndRenamedFilesWithFullPaths)
{
    test::CTempFolder folder;
    const std::wstring bare = Bare(folder.Path());
    for (const std::wstring& watched : {bare, bare + L"\\"}) {
        test::CEventLog log;
        LoggingHandler handler(log);
        CDirectoryChangeWatcher watcher;
        ASSERT_EQ(watcher.AddWatch(watched.c_str(), kNames, &handler, 0), 0u);
        EXPECT_TRUE(log.Contains(L"started 0"));
        EXPECT_EQ(watcher.IsWatching(watched.c_str()), 1);
        EXPECT_EQ(watcher.GetWatchCount(), 1);

        const std::wstring a = bare + L"\\a.jpg";
        const std::wstring b = bare + L"\\b.jpg";
        Touch(a.c_str());
        EXPECT_TRUE(log.WaitFor(L"added " + a)) << watched;
        ASSERT_TRUE(MoveFileW(a.c_str(), b.c_str()));
        EXPECT_TRUE(log.WaitFor(L"renamed " + a + L" > " + b)) << watched;
        ASSERT_TRUE(DeleteFileW(b.c_str()));
        EXPECT_TRUE(log.WaitFor(L"removed " + b)) << watched;
        EXPECT_NE(handler.lastThread.load(), GetCurrentThreadId());
    }
}

// Wine 8 reports nothing below a watched folder, subtree or not, so the
// names of subfolder files are covered by the dispatcher's tests only.

TEST(DirectoryChangeWatcher, WatchingAFolderAgainReplacesTheFirstWatch)
{
    test::CTempFolder folder;
    test::CEventLog log;
    LoggingHandler first(log, L"first ");
    LoggingHandler second(log, L"second ");
    CDirectoryChangeWatcher watcher;
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &first, 0), 0u);
    // The same folder in other letters is the same watch.
    std::wstring upper(folder.Path().GetText());
    CharUpperW(upper.data());
    ASSERT_EQ(watcher.AddWatch(upper.c_str(), kNames, &second, 0), 0u);
    EXPECT_TRUE(log.Contains(L"first stopped"));
    EXPECT_EQ(watcher.GetWatchCount(), 1);
    Touch(folder / L"x.jpg");
    EXPECT_TRUE(log.WaitFor(L"second added " + upper + L"x.jpg"));
    EXPECT_FALSE(log.Contains(L"first added " + std::wstring((folder / L"x.jpg").GetText())));
}

// Wine completes a pending directory read when it is cancelled, not when its
// handle is closed: the stop is acknowledged (and the handler told) before
// RemoveWatch returns, not left to the time-out.
TEST(DirectoryChangeWatcher, RemoveWatchIsAcknowledgedThroughTheCancelledRead)
{
    test::CTempFolder folder;
    test::CEventLog log;
    LoggingHandler handler(log);
    // Handlers outlive the watcher, which calls them until it is destroyed.
    test::CEventLog again;
    LoggingHandler next(again);
    CDirectoryChangeWatcher watcher;
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &handler, 0), 0u);
    EXPECT_EQ(watcher.RemoveWatch(folder.Path()), 1);
    // Told before the acknowledgement; a stop left to the time-out would not
    // have been.
    EXPECT_TRUE(log.Contains(L"stopped"));
    EXPECT_EQ(watcher.GetOrphanCount(), 0);
    EXPECT_EQ(watcher.IsWatching(folder.Path()), 0);
    EXPECT_EQ(watcher.GetWatchCount(), 0);
    EXPECT_EQ(watcher.RemoveWatch(folder.Path()), 0);

    // The slot is reused and the thread still serves new watches.
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &next, 0), 0u);
    Touch(folder / L"after.jpg");
    EXPECT_TRUE(again.WaitFor(L"added " + std::wstring((folder / L"after.jpg").GetText())));
}

// Listing a folder for changes needs change notification only; backup and
// restore rights would let the process read and write past every file's
// security.
TEST(DirectoryChangeWatcher, EnablesChangeNotificationAndNoBackupOrRestoreRights)
{
    const bool backupBefore = IsPrivilegeEnabled(L"SeBackupPrivilege");
    const bool restoreBefore = IsPrivilegeEnabled(L"SeRestorePrivilege");
    test::CTempFolder folder;
    test::CEventLog log;
    LoggingHandler handler(log);
    CDirectoryChangeWatcher watcher;
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &handler, 0), 0u);
    bool present = false;
    EXPECT_TRUE(IsPrivilegeEnabled(L"SeChangeNotifyPrivilege", &present) || !present);
    EXPECT_EQ(IsPrivilegeEnabled(L"SeBackupPrivilege"), backupBefore);
    EXPECT_EQ(IsPrivilegeEnabled(L"SeRestorePrivilege"), restoreBefore);
}

// A stop the thread cannot acknowledge in time (it is inside a handler)
// leaves the record to the thread, which finishes the stop on it later
// instead of touching freed memory.
TEST(DirectoryChangeWatcher, AStopThatTimesOutLeavesTheRecordToTheThread)
{
    // Takes the inode number an earlier test's deleted folder may have left
    // to Wine's stale watch (see OneThreadServesEveryFolderUntilRemoveAll).
    test::CTempFolder spare;
    test::CTempFolder folder;
    test::CEventLog log;
    GatedHandler handler(log);
    ShortStopWatcher watcher(50);
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &handler, 0), 0u);
    Touch(folder / L"a.jpg");
    ASSERT_TRUE(log.WaitFor(L"added (held)"));

    EXPECT_EQ(watcher.RemoveWatch(folder.Path()), 1);
    EXPECT_EQ(watcher.GetWatchCount(), 0);
    EXPECT_EQ(watcher.IsWatching(folder.Path()), 0);
    EXPECT_EQ(watcher.GetOrphanCount(), 1);
    EXPECT_FALSE(log.Contains(L"stopped"));

    handler.Open();
    // The thread dispatches the rest of its buffer, then takes the stop.
    EXPECT_TRUE(log.WaitFor(L"stopped"));
    EXPECT_TRUE(log.Contains(L"added " + std::wstring((folder / L"a.jpg").GetText())));
    EXPECT_TRUE(
        log.WaitUntil([&](const std::vector<std::wstring>&) { return watcher.GetOrphanCount() == 0; }));
    EXPECT_EQ(watcher.RemoveAll(), 1);
}

// RemoveAll with a stop still unfinished: the thread finishes it before it
// ends, so nothing is freed while its read may still be pending.
TEST(DirectoryChangeWatcher, RemoveAllFinishesAStopThatTimedOutBeforeTheThreadEnds)
{
    // Takes the inode number an earlier test's deleted folder may have left
    // to Wine's stale watch (see OneThreadServesEveryFolderUntilRemoveAll).
    test::CTempFolder spare;
    test::CTempFolder folder;
    test::CEventLog log;
    GatedHandler handler(log);
    ShortStopWatcher watcher(50);
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &handler, 0), 0u);
    Touch(folder / L"a.jpg");
    ASSERT_TRUE(log.WaitFor(L"added (held)"));
    EXPECT_EQ(watcher.RemoveWatch(folder.Path()), 1);
    EXPECT_EQ(watcher.GetOrphanCount(), 1);

    // RemoveAll waits for the thread, which is held until the gate opens;
    // the gate may open before or after RemoveAll starts waiting.
    std::thread opener([&] { handler.Open(); });
    EXPECT_EQ(watcher.RemoveAll(), 1);
    opener.join();
    EXPECT_TRUE(log.Contains(L"stopped"));
    EXPECT_EQ(watcher.GetOrphanCount(), 0);
}

// More changes than a read's buffer holds, made while the thread is held in
// a handler: Wine completes the pending read empty (ERROR_NOTIFY_ENUM_DIR).
// The thread reports it, takes the watch out of the list and deletes it; the
// owner finds nothing left to remove and can watch the folder again.
TEST(DirectoryChangeWatcher, AnOverflowedReadReportsTheErrorAndEndsTheWatch)
{
    test::CTempFolder spare;
    test::CTempFolder folder;
    test::CEventLog log;
    GatedHandler handler(log);
    LoggingHandler again(log, L"again ");
    CDirectoryChangeWatcher watcher;
    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &handler, 0), 0u);
    Touch(folder / L"a.jpg");
    ASSERT_TRUE(log.WaitFor(L"added (held)"));
    // About 420 bytes a record: 40 of them overflow the 8192 bytes.
    const std::wstring stem(200, L'n');
    for (int i = 0; i < 40; ++i)
        Touch(folder / (stem + std::to_wstring(i) + L".jpg").c_str());
    handler.Open();
    EXPECT_TRUE(log.WaitFor(L"read error " + std::to_wstring(ERROR_NOTIFY_ENUM_DIR)));
    EXPECT_TRUE(
        log.WaitUntil([&](const std::vector<std::wstring>&) { return watcher.GetWatchCount() == 0; }));
    EXPECT_EQ(watcher.IsWatching(folder.Path()), 0);
    EXPECT_EQ(watcher.RemoveWatch(folder.Path()), 0);
    EXPECT_FALSE(log.Contains(L"stopped"));

    ASSERT_EQ(watcher.AddWatch(folder.Path(), kNames, &again, 0), 0u);
    Touch(folder / L"b.jpg");
    EXPECT_TRUE(log.WaitFor(L"again added " + std::wstring((folder / L"b.jpg").GetText())));
    EXPECT_EQ(watcher.RemoveAll(), 1);
    EXPECT_TRUE(log.Contains(L"again stopped"));
}

TEST(DirectoryChangeWatcher, OneThreadServesEveryFolderUntilRemoveAll)
{
    // Wine keeps its notification record of a watched folder that has been
    // deleted (the earlier tests' folders), and a new folder given the same
    // inode number gets no events: unwatched folders take the numbers just
    // freed.
    test::CTempFolder spares[2];
    test::CTempFolder one;
    test::CTempFolder two;
    test::CEventLog log;
    LoggingHandler first(log, L"1 ");
    LoggingHandler second(log, L"2 ");
    ThreadRecordingWatcher watcher;
    EXPECT_EQ(watcher.RemoveAll(), 0);
    ASSERT_EQ(watcher.AddWatch(one.Path(), kNames, &first, 0), 0u);
    ASSERT_EQ(watcher.AddWatch(two.Path(), kNames, &second, 0), 0u);
    EXPECT_EQ(watcher.GetWatchCount(), 2);
    Touch(one / L"a.jpg");
    Touch(two / L"b.jpg");
    EXPECT_TRUE(log.WaitFor(L"1 added " + std::wstring((one / L"a.jpg").GetText())));
    EXPECT_TRUE(log.WaitFor(L"2 added " + std::wstring((two / L"b.jpg").GetText())));
    EXPECT_EQ(first.lastThread.load(), watcher.startThread.load());
    EXPECT_EQ(second.lastThread.load(), watcher.startThread.load());
    EXPECT_NE(watcher.startThread.load(), GetCurrentThreadId());

    EXPECT_EQ(watcher.RemoveAll(), 1);
    EXPECT_EQ(watcher.ends.load(), 1);
    EXPECT_EQ(watcher.GetWatchCount(), 0);
    EXPECT_TRUE(log.Contains(L"1 stopped"));
    EXPECT_TRUE(log.Contains(L"2 stopped"));
    EXPECT_EQ(watcher.RemoveAll(), 0);
}

} // namespace
