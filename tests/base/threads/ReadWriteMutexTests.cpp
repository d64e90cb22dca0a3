#include "base/core/Platform.h"

#include "base/threads/ReadWriteMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Bounds the waits for things that must happen, so that a broken lock fails
// the test instead of hanging it. Nothing is asserted about how long they take.
constexpr DWORD kMustHappen = 10000;
// How long a thread is given to do something it must not be able to do.
constexpr DWORD kMustNotHappen = 50;

// A thread that runs one action at a time when asked; Done tells whether the
// last action has finished.
class CActor
{
public:
    CActor()
        : m_request(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          m_done(::CreateEventW(nullptr, TRUE, TRUE, nullptr)), m_thread([this] { Run(); })
    {}
    ~CActor()
    {
        Do(nullptr);
        m_thread.join();
        ::CloseHandle(m_request);
        ::CloseHandle(m_done);
    }
    CActor(const CActor&) = delete;
    CActor& operator=(const CActor&) = delete;

    void Do(std::function<void()> action)
    {
        ::WaitForSingleObject(m_done, INFINITE);
        ::ResetEvent(m_done);
        m_action = std::move(action);
        ::SetEvent(m_request);
    }
    bool Done(DWORD milliseconds) { return ::WaitForSingleObject(m_done, milliseconds) == WAIT_OBJECT_0; }

private:
    void Run()
    {
        for (;;) {
            ::WaitForSingleObject(m_request, INFINITE);
            if (!m_action)
                return;
            m_action();
            ::SetEvent(m_done);
        }
    }

    HANDLE m_request;
    HANDLE m_done;
    std::function<void()> m_action;
    std::thread m_thread;
};

TEST(ReadWriteMutex, ReadersNeverSeeAHalfWrittenUpdate)
{
    constexpr int kWriters = 2;
    constexpr int kWrites = 300;
    constexpr int kReaders = 3;
    constexpr int kReads = 400;
    CReadWriteMutex mutex;
    ASSERT_TRUE(mutex.IsValid());
    // Writers keep first == second; a reader inside while a writer is half
    // way through sees them differ.
    volatile int first = 0;
    volatile int second = 0;
    volatile int writes = 0;
    std::atomic<int> torn{0};
    std::atomic<int> failedLocks{0};
    HANDLE go = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&] {
            ::WaitForSingleObject(go, INFINITE);
            for (int i = 0; i < kWrites; ++i) {
                if (!mutex.WriteLock()) {
                    ++failedLocks;
                    continue;
                }
                const int next = writes + 1;
                first = next;
                ::SwitchToThread();
                second = next;
                writes = next;
                mutex.WriteUnlock();
            }
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            ::WaitForSingleObject(go, INFINITE);
            for (int i = 0; i < kReads; ++i) {
                if (!mutex.ReadLock()) {
                    ++failedLocks;
                    continue;
                }
                const int a = first;
                if (i % 8 == 0)
                    ::SwitchToThread();
                const int b = second;
                if (a != b)
                    ++torn;
                mutex.ReadUnlock();
            }
        });
    }
    ::SetEvent(go);
    for (std::thread& thread : threads)
        thread.join();
    ::CloseHandle(go);
    EXPECT_EQ(failedLocks.load(), 0);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(writes, kWriters * kWrites);
    EXPECT_EQ(first, second);
}

TEST(ReadWriteMutex, ReadersShareAndWritersWaitForAllOfThem)
{
    CReadWriteMutex mutex;
    CActor reader;
    CActor writer;
    CActor lateReader;

    // Two readers hold the lock at once.
    ASSERT_TRUE(mutex.ReadLock());
    bool ok = false;
    reader.Do([&] { ok = mutex.ReadLock(); });
    ASSERT_TRUE(reader.Done(kMustHappen));
    EXPECT_TRUE(ok);

    // A writer waits while either reader is inside. The first reader (this
    // thread) leaves first, so the writer semaphore the readers took here
    // is given back on the other reader's thread.
    writer.Do([&] { mutex.WriteLock(); });
    EXPECT_FALSE(writer.Done(kMustNotHappen));
    EXPECT_TRUE(mutex.ReadUnlock());
    EXPECT_FALSE(writer.Done(kMustNotHappen));
    reader.Do([&] { ok = mutex.ReadUnlock(); });
    ASSERT_TRUE(reader.Done(kMustHappen));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(writer.Done(kMustHappen));

    // A reader that arrives while the writer holds the lock waits for it.
    lateReader.Do([&] { mutex.ReadLock(); });
    EXPECT_FALSE(lateReader.Done(kMustNotHappen));
    writer.Do([&] { ok = mutex.WriteUnlock(); });
    ASSERT_TRUE(writer.Done(kMustHappen));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(lateReader.Done(kMustHappen));
    lateReader.Do([&] { ok = mutex.ReadUnlock(); });
    ASSERT_TRUE(lateReader.Done(kMustHappen));
    EXPECT_TRUE(ok);

    // Free again: a writer gets straight in.
    EXPECT_TRUE(mutex.WriteLock());
    EXPECT_TRUE(mutex.WriteUnlock());
}

TEST(ReadWriteMutex, UnlocksThatMatchNoLockAreRefused)
{
    CReadWriteMutex mutex;
    EXPECT_FALSE(mutex.ReadUnlock());
    EXPECT_FALSE(mutex.WriteUnlock());

    // Released twice: the second release must not let a second writer in.
    ASSERT_TRUE(mutex.WriteLock());
    EXPECT_TRUE(mutex.WriteUnlock());
    EXPECT_FALSE(mutex.WriteUnlock());
    ASSERT_TRUE(mutex.WriteLock());
    CActor other;
    other.Do([&] { mutex.WriteLock(); });
    EXPECT_FALSE(other.Done(kMustNotHappen));
    EXPECT_TRUE(mutex.WriteUnlock());
    ASSERT_TRUE(other.Done(kMustHappen));

    // A stray reader release while a writer is inside must not let the next
    // reader skip the writer.
    other.Do([&] { mutex.WriteUnlock(); });
    ASSERT_TRUE(other.Done(kMustHappen));
    ASSERT_TRUE(mutex.WriteLock());
    EXPECT_FALSE(mutex.ReadUnlock());
    other.Do([&] { mutex.ReadLock(); });
    EXPECT_FALSE(other.Done(kMustNotHappen));
    EXPECT_TRUE(mutex.WriteUnlock());
    ASSERT_TRUE(other.Done(kMustHappen));

    // Nor may a writer release made while the readers hold the lock free it
    // for a writer.
    EXPECT_FALSE(mutex.WriteUnlock());
    CActor writer;
    writer.Do([&] { mutex.WriteLock(); });
    EXPECT_FALSE(writer.Done(kMustNotHappen));
    bool ok = false;
    other.Do([&] { ok = mutex.ReadUnlock(); });
    ASSERT_TRUE(other.Done(kMustHappen));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(writer.Done(kMustHappen));
    writer.Do([&] { ok = mutex.WriteUnlock(); });
    ASSERT_TRUE(writer.Done(kMustHappen));
    EXPECT_TRUE(ok);
}

// Semaphore creation that fails on chosen calls, remembering what it made.
int g_creations = 0;
int g_failingCreation = 0; // 1-based; -1 fails every creation
HANDLE g_made[2] = {};

HANDLE CreateOrFail()
{
    const int call = ++g_creations;
    if (g_failingCreation == -1 || g_failingCreation == call)
        return nullptr;
    HANDLE semaphore = ::CreateSemaphoreW(nullptr, 1, 1, nullptr);
    if (call <= 2)
        g_made[call - 1] = semaphore;
    return semaphore;
}

TEST(ReadWriteMutex, FailedSemaphoreCreationLeavesAMutexThatSaysSo)
{
    for (int failing : {1, 2, -1}) {
        SCOPED_TRACE(failing);
        g_creations = 0;
        g_failingCreation = failing;
        g_made[0] = g_made[1] = nullptr;
        {
            CReadWriteMutex mutex(&CreateOrFail);
            EXPECT_FALSE(mutex.IsValid());
            // No operation may pretend to have taken the lock.
            EXPECT_FALSE(mutex.ReadLock());
            EXPECT_FALSE(mutex.WriteLock());
            EXPECT_FALSE(mutex.ReadUnlock());
            EXPECT_FALSE(mutex.WriteUnlock());
            // The semaphore that was made is not kept (nor leaked).
            for (HANDLE made : g_made) {
                DWORD flags = 0;
                if (made != nullptr) {
                    EXPECT_FALSE(::GetHandleInformation(made, &flags));
                }
            }
        }
    }

    g_creations = 0;
    g_failingCreation = 0;
    CReadWriteMutex working(&CreateOrFail);
    EXPECT_TRUE(working.IsValid());
    EXPECT_TRUE(working.ReadLock());
    EXPECT_TRUE(working.ReadUnlock());
    EXPECT_TRUE(CReadWriteMutex().IsValid());
}

} // namespace
