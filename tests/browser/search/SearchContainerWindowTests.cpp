// The search results' hand-over: its two lists, the notifications through
// its own message window, the readers-writer lock it forwards to, and a lock
// whose semaphores could not be made.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "browser/search/ImageSearchContainer.h"
#include "browser/search/SearchTestSupport.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

HANDLE NoSemaphore()
{
    return nullptr;
}

// Counts the first semaphore as made and refuses the second, so that the
// container has half a lock.
HANDLE OnlyFirstSemaphore()
{
    static int calls = 0;
    return calls++ % 2 == 0 ? CreateSemaphoreW(nullptr, 1, 1, nullptr) : nullptr;
}

class CRecordingContainerObserver : public CImageSearchContainerObserver
{
public:
    std::vector<std::string> events;
    int answer = 0;

    int OnCleared() override
    {
        events.push_back("cleared");
        return answer;
    }
    int OnItemsAdded() override
    {
        events.push_back("added");
        return answer;
    }
};

class SearchContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_container.Initialize(), 0);
        m_container.SetObserver(&m_observer);
    }

    CImageItem* NewItem(const wchar_t* uri)
    {
        test::SourceSpec spec;
        spec.uri = uri;
        return new CImageItem(test::MakeSource(spec, &m_releases));
    }

    int m_releases = 0;
    CImageSearchContainer m_container;
    CRecordingContainerObserver m_observer;
};

TEST_F(SearchContainer, AdditionsNotifyOnTheWindowThreadOnlyWhenItIsPumped)
{
    ASSERT_TRUE(m_container.WriteLock());
    EXPECT_TRUE(m_container.AddFront(NewItem(L"front")));
    EXPECT_TRUE(m_container.AddBack(NewItem(L"back")));
    ASSERT_TRUE(m_container.WriteUnlock());
    EXPECT_TRUE(m_observer.events.empty());
    test::PumpQueue();
    EXPECT_EQ(m_observer.events, (std::vector<std::string>{"added", "added"}));
    EXPECT_EQ(m_container.GetFrontCount(), 1);
    EXPECT_EQ(m_container.GetBackCount(), 1);
    EXPECT_EQ(std::wstring(m_container.GetBackItem(0)->GetSource()->GetUri()), L"back");
    EXPECT_EQ(m_container.GetFrontItem(1), nullptr);
    EXPECT_EQ(m_container.GetBackItem(-1), nullptr);
}

TEST_F(SearchContainer, ANullItemIsRefusedAndPostsNothing)
{
    EXPECT_FALSE(m_container.AddFront(nullptr));
    EXPECT_FALSE(m_container.AddBack(nullptr));
    test::PumpQueue();
    EXPECT_TRUE(m_observer.events.empty());
}

TEST_F(SearchContainer, ClearDeletesEveryItemOfBothListsAndPostsOneClear)
{
    m_container.AddFront(NewItem(L"a"));
    m_container.AddBack(NewItem(L"b"));
    m_container.AddBack(NewItem(L"c"));
    test::PumpQueue();
    m_observer.events.clear();
    m_container.Clear();
    EXPECT_EQ(m_releases, 3);
    EXPECT_EQ(m_container.GetFrontCount() + m_container.GetBackCount(), 0);
    test::PumpQueue();
    EXPECT_EQ(m_observer.events, std::vector<std::string>{"cleared"});
}

TEST(SearchContainerOwnership, DetachedItemsAreNotDeletedWithTheContainer)
{
    int releases = 0;
    test::SourceSpec spec;
    spec.uri = L"kept";
    std::unique_ptr<CImageItem> kept(new CImageItem(test::MakeSource(spec, &releases)));
    {
        CImageSearchContainer container;
        ASSERT_EQ(container.Initialize(), 0);
        container.AddBack(kept.get());
        container.Detach();
        EXPECT_EQ(container.GetBackCount(), 0);
        spec.uri = L"left";
        container.AddFront(new CImageItem(test::MakeSource(spec, &releases)));
    }
    // Only the item still in the container went with it.
    EXPECT_EQ(releases, 1);
    kept.reset();
    EXPECT_EQ(releases, 2);
    test::PumpQueue();
}

TEST_F(SearchContainer, OnMessageAnswersTheObserversResultMinusOneWithoutAndMinusFourForOtherKinds)
{
    m_observer.answer = 7;
    EXPECT_EQ(m_container.OnMessage(CImageSearchContainer::ResultsAdded(), 0), 7);
    EXPECT_EQ(m_container.OnMessage(CImageSearchContainer::ResultsCleared(), 0), 7);
    EXPECT_EQ(m_container.OnMessage(0, 0), -4);
    EXPECT_NE(CImageSearchContainer::ResultsAdded(), CImageSearchContainer::ResultsCleared());
    CRecordingContainerObserver other;
    EXPECT_FALSE(m_container.RemoveObserver(&other));
    EXPECT_TRUE(m_container.RemoveObserver(&m_observer));
    EXPECT_EQ(m_container.OnMessage(CImageSearchContainer::ResultsAdded(), 0), -1);
}

TEST_F(SearchContainer, PostAnswersMinusOneOnceTheWindowIsGone)
{
    EXPECT_EQ(m_container.PostKind(CImageSearchContainer::ResultsAdded()), 0);
    test::PumpQueue();
    m_container.Uninitialize();
    EXPECT_EQ(m_container.PostKind(CImageSearchContainer::ResultsAdded()), -1);
    // An item added now stays for the next merge.
    EXPECT_TRUE(m_container.AddBack(NewItem(L"kept")));
    EXPECT_EQ(m_container.GetBackCount(), 1);
}

TEST_F(SearchContainer, TwoReadersShareTheLockAndAWriterWaitsForBoth)
{
    ASSERT_TRUE(m_container.ReadLock());
    ASSERT_TRUE(m_container.ReadLock());
    struct Writer
    {
        CImageSearchContainer* container;
        CKernelHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    } writer{&m_container};
    CKernelHandle thread(CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            Writer* w = static_cast<Writer*>(parameter);
            if (!w->container->WriteLock())
                return 1;
            SetEvent(w->entered);
            w->container->WriteUnlock();
            return 0;
        },
        &writer, 0, nullptr));
    ASSERT_TRUE(thread);
    // Whenever the writer runs, it cannot be inside while a reader is.
    EXPECT_EQ(WaitForSingleObject(writer.entered, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(m_container.ReadUnlock());
    EXPECT_EQ(WaitForSingleObject(writer.entered, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(m_container.ReadUnlock());
    EXPECT_EQ(WaitForSingleObject(writer.entered, test::kSearchWaitBound), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_EQ(WaitForSingleObject(thread, test::kSearchWaitBound), static_cast<DWORD>(WAIT_OBJECT_0));
    // An unlock that matches no lock is refused.
    EXPECT_FALSE(m_container.ReadUnlock());
    EXPECT_FALSE(m_container.WriteUnlock());
}

TEST(SearchContainerLock, AContainerWithoutItsSemaphoresRefusesToInitializeAndLocksNothing)
{
    for (CReadWriteMutex::SemaphoreCreator create : {&NoSemaphore, &OnlyFirstSemaphore}) {
        CImageSearchContainer container(create);
        EXPECT_FALSE(container.IsLockUsable());
        EXPECT_EQ(container.Initialize(), -1);
        EXPECT_FALSE(container.IsInitialized());
        EXPECT_FALSE(container.WriteLock());
        EXPECT_FALSE(container.ReadLock());
        EXPECT_FALSE(container.WriteUnlock());
        CSearchContainerWriteLock guard(container);
        EXPECT_FALSE(guard.Held());
    }
}

} // namespace
