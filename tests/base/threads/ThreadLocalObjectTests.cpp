#include "base/core/Platform.h"

#include "base/threads/NoTrackObject.h"
#include "base/threads/ProcessLocalObject.h"
#include "base/threads/ThreadLocal.h"
#include "base/threads/ThreadLocalObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> g_made{0};
std::atomic<int> g_deleted{0};

class CCountedState : public CNoTrackObject
{
public:
    CCountedState() : m_thread(::GetCurrentThreadId()) { ++g_made; }
    ~CCountedState() override { ++g_deleted; }

    DWORD m_thread;
    int m_value = 0;
};

class ThreadLocalObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_made = 0;
        g_deleted = 0;
    }
};

using ProcessLocalObject = ThreadLocalObject;

// Runs body on a thread of its own, at a point the caller chooses, and keeps
// the thread alive until the object goes away.
class CLiveThread
{
public:
    CLiveThread()
        : m_request(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          m_done(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), m_thread([this] {
              for (;;) {
                  ::WaitForSingleObject(m_request, INFINITE);
                  if (m_body == nullptr)
                      return;
                  m_body(m_context);
                  ::SetEvent(m_done);
              }
          })
    {}
    ~CLiveThread()
    {
        m_body = nullptr;
        ::SetEvent(m_request);
        m_thread.join();
        ::CloseHandle(m_request);
        ::CloseHandle(m_done);
    }
    CLiveThread(const CLiveThread&) = delete;
    CLiveThread& operator=(const CLiveThread&) = delete;

    template <class Function> void Run(Function& function)
    {
        m_context = &function;
        m_body = [](void* context) { (*static_cast<Function*>(context))(); };
        ::SetEvent(m_request);
        ::WaitForSingleObject(m_done, INFINITE);
    }

private:
    HANDLE m_request;
    HANDLE m_done;
    void (*m_body)(void*) = nullptr;
    void* m_context = nullptr;
    std::thread m_thread;
};

TEST_F(ThreadLocalObject, EachThreadGetsItsOwnObjectAndTheHolderDeletesThemAll)
{
    CCountedState* mine = nullptr;
    CCountedState* ended = nullptr;
    {
        CThreadLocal<CCountedState> local;
        EXPECT_EQ(local.GetDataNoCreate(), nullptr);
        mine = local.GetData();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->m_thread, ::GetCurrentThreadId());
        mine->m_value = 7;
        EXPECT_EQ(local.GetData(), mine);
        EXPECT_EQ(local.GetDataNoCreate(), mine);

        // A thread that ends before the holder: its object stays listed.
        std::thread([&] {
            EXPECT_EQ(local.GetDataNoCreate(), nullptr);
            ended = local.GetData();
            EXPECT_EQ(local.GetData(), ended);
        }).join();
        ASSERT_NE(ended, nullptr);
        EXPECT_NE(ended, mine);
        EXPECT_EQ(local.GetData()->m_value, 7);
        EXPECT_EQ(g_made.load(), 2);
        EXPECT_EQ(g_deleted.load(), 0);
    }
    EXPECT_EQ(g_deleted.load(), 2);
}

TEST_F(ThreadLocalObject, RemoveAllLeavesNoThreadWithADeletedObject)
{
    CThreadLocal<CCountedState> local;
    CLiveThread other;
    CCountedState* theirs = nullptr;
    auto take = [&] { theirs = local.GetData(); };
    other.Run(take);
    CCountedState* mine = local.GetData();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);

    local.RemoveAll();
    EXPECT_EQ(g_deleted.load(), 2);
    // Neither this thread nor the other one, still alive, may be handed the
    // object deleted above; each gets a fresh one on its next call.
    EXPECT_EQ(local.GetDataNoCreate(), nullptr);
    CCountedState* theirsNow = theirs;
    auto peek = [&] { theirsNow = local.GetDataNoCreate(); };
    other.Run(peek);
    EXPECT_EQ(theirsNow, nullptr);

    mine = local.GetData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->m_value, 0);
    other.Run(take);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(g_made.load(), 4);
    other.Run(peek);
    EXPECT_EQ(theirsNow, theirs);
}

class CHugeState : public CNoTrackObject
{
public:
    // Larger than any address space, so the allocation fails at once.
    unsigned char m_bytes[size_t{1} << 50];
};

TEST_F(ThreadLocalObject, ObjectsThatCannotBeMadeAreNotKept)
{
    // Out of local memory: the new expression yields null instead of
    // throwing, and the holder has nothing to hand out or delete.
    CThreadLocal<CHugeState> huge;
    EXPECT_EQ(huge.GetData(), nullptr);
    EXPECT_EQ(huge.GetDataNoCreate(), nullptr);

    CThreadLocalObject local;
    EXPECT_EQ(local.GetData([]() -> CNoTrackObject* { return nullptr; }), nullptr);
    EXPECT_EQ(local.GetDataNoCreate(), nullptr);
    // A later call with a working factory still makes the thread's object.
    CNoTrackObject* object = local.GetData([]() -> CNoTrackObject* { return new CCountedState; });
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(local.GetDataNoCreate(), object);
}

TEST(NoTrackObject, MemoryIsZeroFilledLocalMemory)
{
    constexpr size_t kSize = 300;
    void* memory = CNoTrackObject::operator new(kSize);
    ASSERT_NE(memory, nullptr);
    EXPECT_GE(::LocalSize(memory), kSize);
    const auto* bytes = static_cast<const unsigned char*>(memory);
    size_t nonZero = 0;
    for (size_t i = 0; i < kSize; ++i)
        nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    CNoTrackObject::operator delete(memory);
    CNoTrackObject::operator delete(nullptr);
}

TEST_F(ProcessLocalObject, IsMadeOnceAndDeletedWithItsHolder)
{
    static int s_factoryCalls = 0;
    s_factoryCalls = 0;
    auto factory = []() -> CNoTrackObject* {
        ++s_factoryCalls;
        return new CCountedState;
    };
    {
        CProcessLocalObject holder;
        // A factory that fails leaves nothing behind; the next call tries again.
        EXPECT_EQ(holder.GetData([]() -> CNoTrackObject* { return nullptr; }), nullptr);
        CNoTrackObject* object = holder.GetData(factory);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(holder.GetData(factory), object);
        EXPECT_EQ(s_factoryCalls, 1);
    }
    EXPECT_EQ(g_made.load(), 1);
    EXPECT_EQ(g_deleted.load(), 1);
}

} // namespace
