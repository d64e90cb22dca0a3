// The message service: the hop from worker threads to the owner thread, the
// subscriptions and their misuse, requesters that went away, and the
// thread-bound observer targets.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/MessageService.h"
#include "window/core/ThreadMultiObserverTarget.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct CDelivery
{
    int id;
    LPARAM data;
    DWORD thread;
};

class CRecordingSubscriber : public CSubscriberable
{
public:
    std::vector<CDelivery> m_deliveries;
    int OnMessage(int id, LPARAM data) override
    {
        m_deliveries.push_back({id, data, GetCurrentThreadId()});
        return 0;
    }
};

class MessageServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        ASSERT_TRUE(m_service.Create());
    }
    void TearDown() override { DrainThreadQueue(); }

    CMessageService m_service;
    CRecordingSubscriber m_subscriber;
};

TEST_F(MessageServiceTest, AWorkersEventsRunOnTheOwnerThreadInPostingOrder)
{
    constexpr int kKind = 17, kNegativeKind = -123456;
    ASSERT_TRUE(m_service.Subscribe(&m_subscriber, kKind));
    ASSERT_TRUE(m_service.Subscribe(&m_subscriber, kNegativeKind));
    CTestWindow other;
    ASSERT_TRUE(other.CreateHidden());
    PostMessageW(other, WM_USER + 70, 0, 0);

    std::vector<std::unique_ptr<std::string>> payloads;
    for (int i = 0; i < 5; ++i)
        payloads.push_back(std::make_unique<std::string>("payload " + std::to_string(i)));
    bool allPosted = true;
    DWORD workerThread = 0;
    std::thread worker([&] {
        workerThread = GetCurrentThreadId();
        for (int i = 0; i < 5; ++i)
            allPosted &=
                m_service.Post(i % 2 ? kNegativeKind : kKind, reinterpret_cast<LPARAM>(payloads[i].get()));
    });
    worker.join();
    ASSERT_TRUE(allPosted);
    // Posted, not run: nothing happens until the owner pumps.
    EXPECT_TRUE(m_subscriber.m_deliveries.empty());

    ASSERT_TRUE(m_service.PumpPendingEvents());
    ASSERT_EQ(m_subscriber.m_deliveries.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_subscriber.m_deliveries[i].id, i % 2 ? kNegativeKind : kKind);
        EXPECT_EQ(m_subscriber.m_deliveries[i].data, reinterpret_cast<LPARAM>(payloads[i].get()));
        EXPECT_EQ(m_subscriber.m_deliveries[i].thread, GetCurrentThreadId());
        EXPECT_NE(m_subscriber.m_deliveries[i].thread, workerThread);
    }
    // Another window's message stays queued.
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, other, WM_USER + 70, WM_USER + 70, PM_NOREMOVE));
    EXPECT_EQ(m_service.GetDroppedEventCount(), 0);
}

TEST_F(MessageServiceTest, EventsAreDeliveredByAnyRunningLoop)
{
    constexpr int kKind = 3;
    ASSERT_TRUE(m_service.Subscribe(&m_subscriber, kKind));
    std::vector<std::string> log;
    CScriptedDispatcher loop(&log);
    CTestWindow ender;
    ASSERT_TRUE(ender.CreateHidden());
    ender.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_USER + 71)
            loop.EndLoop();
        return false;
    };
    loop.m_steps = {[&] {
        std::thread([&] { m_service.Post(kKind, 9); }).join();
        PostMessageW(ender, WM_USER + 71, 0, 0);
    }};
    loop.Run();
    ASSERT_EQ(m_subscriber.m_deliveries.size(), 1u);
    EXPECT_EQ(m_subscriber.m_deliveries[0].data, 9);
}

TEST_F(MessageServiceTest, SubscriptionMisuseIsRefusedAndChangesNothing)
{
    CRecordingSubscriber second;
    ASSERT_TRUE(m_service.Subscribe(&m_subscriber, 1));
    struct Case
    {
        const char* name;
        CSubscriberable* handler;
        int id;
    };
    const Case cases[] = {
        {"null handler", nullptr, 1},
        {"id without entry", &m_subscriber, 2},
        {"another handler's entry", &second, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_FALSE(m_service.Unsubscribe(test.handler, test.id));
    }
    EXPECT_FALSE(m_service.Subscribe(nullptr, 5));
    // The entry for 1 is still the first subscriber's.
    m_service.Post(1, 0);
    m_service.PumpPendingEvents();
    EXPECT_EQ(m_subscriber.m_deliveries.size(), 1u);

    // A second handler replaces the first; the first can no longer unsubscribe.
    ASSERT_TRUE(m_service.Subscribe(&second, 1));
    EXPECT_FALSE(m_service.Unsubscribe(&m_subscriber, 1));
    EXPECT_FALSE(m_service.Unsubscribe(&m_subscriber, 1));
    m_service.Post(1, 0);
    m_service.PumpPendingEvents();
    EXPECT_EQ(m_subscriber.m_deliveries.size(), 1u);
    EXPECT_EQ(second.m_deliveries.size(), 1u);
    EXPECT_TRUE(m_service.Unsubscribe(&second, 1));
}

TEST_F(MessageServiceTest, AnEventForAGoneSubscriberIsCountedAndNeverDelivered)
{
    CPoisonedBox<CRecordingSubscriber> box;
    CRecordingSubscriber* subscriber = box.Make();
    ASSERT_TRUE(m_service.Subscribe(subscriber, 4));
    auto payload = std::make_unique<int>(5);
    std::thread([&] { ASSERT_TRUE(m_service.Post(4, reinterpret_cast<LPARAM>(payload.get()))); }).join();
    // The subscriber goes away before the owner thread pumps.
    ASSERT_TRUE(m_service.Unsubscribe(subscriber, 4));
    box.Destroy();
    ASSERT_TRUE(m_service.PumpPendingEvents());
    EXPECT_EQ(m_service.GetDroppedEventCount(), 1);
}

TEST_F(MessageServiceTest, PostingToADestroyedServiceFailsAndThePosterKeepsThePayload)
{
    CPoisonedBox<CMessageService> box;
    CMessageService* service = box.Make();
    ASSERT_TRUE(service->Create());
    HWND window = service->GetWindow();
    ASSERT_TRUE(service->Destroy());
    EXPECT_FALSE(IsWindow(window));
    auto payload = std::make_unique<int>(6);
    bool posted = true;
    std::thread([&] { posted = service->Post(1, reinterpret_cast<LPARAM>(payload.get())); }).join();
    EXPECT_FALSE(posted);
    EXPECT_NE(payload, nullptr);
    EXPECT_FALSE(service->PumpPendingEvents());

    CMessageService never;
    EXPECT_FALSE(never.Post(1, 0));
    EXPECT_FALSE(never.PumpPendingEvents());
}

// Targets that notify their observers of one kind on the owner thread.
class CValueObserver : public CObserver
{
public:
    std::vector<std::pair<LPARAM, DWORD>> m_values;
    void OnValue(LPARAM value) { m_values.emplace_back(value, GetCurrentThreadId()); }
};

constexpr int kValueKind = 77;

class CSingleTarget : public CThreadSingleObserverTarget
{
public:
    explicit CSingleTarget(CMessageService* service) { m_messageService = service; }
    int OnMessage(int id, LPARAM data) override
    {
        if (auto* observer = static_cast<CValueObserver*>(GetObserver()))
            observer->OnValue(data);
        return 0;
    }
};

class CMultiTarget : public CThreadMultiObserverTarget
{
public:
    explicit CMultiTarget(CMessageService* service) { m_messageService = service; }
    int OnMessage(int id, LPARAM data) override
    {
        NotifyObservers<CValueObserver>([data](CValueObserver* observer) { observer->OnValue(data); });
        return 0;
    }
};

TEST_F(MessageServiceTest, ThreadObserverTargetsNotifyOnTheOwnerThread)
{
    CSingleTarget single(&m_service);
    CMultiTarget multi(&m_service);
    CValueObserver a, b;
    single.AddObserver(&a, nullptr, 0);
    multi.AddObserver(&a, nullptr, 0);
    multi.AddObserver(&b, nullptr, 0);
    ASSERT_TRUE(single.Subscribe(&single, kValueKind));
    ASSERT_TRUE(multi.Subscribe(&multi, kValueKind + 1));
    std::thread([&] {
        single.Post(kValueKind, 1);
        multi.Post(kValueKind + 1, 2);
    }).join();
    EXPECT_TRUE(a.m_values.empty());
    m_service.PumpPendingEvents();
    ASSERT_EQ(a.m_values.size(), 2u);
    EXPECT_EQ(a.m_values[0].first, 1);
    EXPECT_EQ(a.m_values[1].first, 2);
    EXPECT_EQ(a.m_values[0].second, GetCurrentThreadId());
    ASSERT_EQ(b.m_values.size(), 1u);
    EXPECT_TRUE(single.Unsubscribe(&single, kValueKind));
    EXPECT_TRUE(multi.Unsubscribe(&multi, kValueKind + 1));

    // Without a service every operation answers false.
    CSingleTarget lone(nullptr);
    EXPECT_FALSE(lone.Post(kValueKind, 1));
    EXPECT_FALSE(lone.Subscribe(&lone, kValueKind));
    EXPECT_FALSE(lone.Unsubscribe(&lone, kValueKind));
}

} // namespace
