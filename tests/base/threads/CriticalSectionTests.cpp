#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "base/threads/ScopedLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Bounds the waits for things that must happen, so that a broken lock fails
// the test instead of hanging it. Nothing is asserted about how long they take.
constexpr DWORD kMustHappen = 10000;
// How long a thread is given to do something it must not be able to do.
constexpr DWORD kMustNotHappen = 50;

class CEvent
{
public:
    CEvent() : m_handle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { ::CloseHandle(m_handle); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set() { ::SetEvent(m_handle); }
    bool Wait(DWORD milliseconds) { return ::WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

// A second thread that takes the section, says so, and holds it until told
// to let go.
class CContender
{
public:
    explicit CContender(CCriticalSection& section)
        : m_thread([this, &section] {
              section.Lock();
              m_acquired.Set();
              m_release.Wait(INFINITE);
              m_unlocked = section.Unlock();
          })
    {}
    ~CContender()
    {
        m_release.Set();
        m_thread.join();
    }

    bool Acquired(DWORD milliseconds) { return m_acquired.Wait(milliseconds); }
    // Lets go of the section and waits for the thread to end; whether its
    // Unlock succeeded.
    bool Finish()
    {
        m_release.Set();
        m_thread.join();
        m_thread = std::thread([] {});
        return m_unlocked;
    }

private:
    CEvent m_acquired;
    CEvent m_release;
    bool m_unlocked = false;
    std::thread m_thread;
};

TEST(CriticalSection, CounterStaysExactUnderContention)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    CCriticalSection section;
    volatile int counter = 0;
    CEvent go;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            go.Wait(INFINITE);
            for (int i = 0; i < kRounds; ++i) {
                CScopedLock guard(section);
                // A read, a yield now and then and a write: any lost exclusion
                // loses increments.
                const int value = counter;
                if ((i + t) % 512 == 0)
                    ::SwitchToThread();
                // Every other round takes the section a second time, as a
                // helper called under the lock would.
                if (i % 2 == 0) {
                    CScopedLock nested(section);
                    counter = value + 1;
                } else {
                    counter = value + 1;
                }
            }
        });
    }
    go.Set();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
    EXPECT_FALSE(section.IsLocked());
}

TEST(CriticalSection, NestedLocksHoldUntilTheLastUnlock)
{
    CCriticalSection section;
    EXPECT_FALSE(section.IsLocked());
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.IsLocked());

    CContender other(section);
    EXPECT_TRUE(section.Unlock());
    // One level is still held: the section is not free, and says so.
    EXPECT_TRUE(section.IsLocked());
    EXPECT_FALSE(other.Acquired(kMustNotHappen));

    EXPECT_TRUE(section.Unlock());
    ASSERT_TRUE(other.Acquired(kMustHappen));
    EXPECT_TRUE(section.IsLocked()); // now held by the other thread
    EXPECT_TRUE(other.Finish());
    EXPECT_FALSE(section.IsLocked());
}

TEST(CriticalSection, UnlockWithoutHoldingIsRefused)
{
    CCriticalSection section;
    // Never locked, then released once too often.
    EXPECT_FALSE(section.Unlock());
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.Unlock());
    EXPECT_FALSE(section.Unlock());
    EXPECT_FALSE(section.IsLocked());

    // An Unlock from a thread that does not hold the section must not free
    // it for a third thread while the holder is still inside.
    EXPECT_TRUE(section.Lock());
    bool strayUnlock = true;
    std::thread([&] { strayUnlock = section.Unlock(); }).join();
    EXPECT_FALSE(strayUnlock);
    EXPECT_TRUE(section.IsLocked());

    CContender other(section);
    EXPECT_FALSE(other.Acquired(kMustNotHappen));
    EXPECT_TRUE(section.Unlock());
    ASSERT_TRUE(other.Acquired(kMustHappen));
    EXPECT_TRUE(other.Finish());
    EXPECT_FALSE(section.IsLocked());
}

TEST(ScopedLock, GuardReleasesExactlyWhatItTook)
{
    CCriticalSection section;
    {
        CScopedLock guard(section, false);
        EXPECT_FALSE(guard.IsHeld());
        EXPECT_FALSE(section.IsLocked());
        EXPECT_TRUE(guard.Lock());
        // A second Lock on the same guard takes nothing more, so the one
        // release at the end of the scope frees the section.
        EXPECT_TRUE(guard.Lock());
        EXPECT_TRUE(section.IsLocked());
    }
    EXPECT_FALSE(section.IsLocked());
    {
        CContender other(section);
        ASSERT_TRUE(other.Acquired(kMustHappen));
        EXPECT_TRUE(other.Finish());
    }

    // Under an outer lock: the guard's explicit Unlock and its destructor
    // together give back one level, leaving the outer one held.
    EXPECT_TRUE(section.Lock());
    {
        CScopedLock guard(&section);
        EXPECT_TRUE(guard.IsHeld());
        EXPECT_TRUE(guard.Unlock());
        EXPECT_FALSE(guard.IsHeld());
        EXPECT_TRUE(guard.Unlock());
    }
    EXPECT_TRUE(section.IsLocked());
    EXPECT_TRUE(section.Unlock());
    EXPECT_FALSE(section.IsLocked());

    CScopedLock none(nullptr);
    EXPECT_FALSE(none.IsHeld());
    EXPECT_FALSE(none.Lock());
    EXPECT_TRUE(none.Unlock());
}

} // namespace
