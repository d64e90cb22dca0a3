#include "base/threads/ObserverTarget.h"
#include "base/threads/SingleObserverTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// An observer interface as the observable classes declare them.
class ITickObserver : public CObserver
{
public:
    virtual void OnTick() = 0;

protected:
    ~ITickObserver() = default;
};

// An observable object built on the target, notifying the way its real
// counterparts do.
class CTicker : public CObserverTarget
{
public:
    bool AddTickObserver(ITickObserver* observer, void* data = nullptr, int flags = 0)
    {
        return AddObserver(observer, data, flags);
    }
    bool RemoveTickObserver(ITickObserver* observer) { return RemoveObserver(observer); }
    // False when an observer destroyed the ticker.
    bool Tick()
    {
        return NotifyObservers<ITickObserver>([](ITickObserver* observer) { observer->OnTick(); });
    }
};

// Logs its number on each tick, then runs what the test asks of it.
class CLoggingObserver : public ITickObserver
{
public:
    CLoggingObserver(int id, std::vector<int>& log) : m_id(id), m_log(log) {}
    void OnTick() override
    {
        m_log.push_back(m_id);
        if (m_onTick)
            m_onTick();
    }

    int m_id;
    std::vector<int>& m_log;
    std::function<void()> m_onTick;
};

CObserver* AsObserver(ITickObserver* observer)
{
    return observer;
}

struct CObservers
{
    std::vector<int> log;
    CLoggingObserver one{1, log};
    CLoggingObserver two{2, log};
    CLoggingObserver three{3, log};
    CLoggingObserver four{4, log};
};

TEST(ObserverTarget, RegistrationsKeepTheirOrderDataAndFlags)
{
    CObservers o;
    CTicker ticker;
    int dataA = 0;
    int dataB = 0;
    EXPECT_FALSE(ticker.AddObserver(nullptr, &dataA, 1));
    EXPECT_TRUE(ticker.AddTickObserver(&o.one, &dataA, 10));
    EXPECT_TRUE(ticker.AddTickObserver(&o.two, nullptr, 20));
    EXPECT_TRUE(ticker.AddTickObserver(&o.three, nullptr, 30));
    EXPECT_EQ(ticker.GetObserverFlags(AsObserver(&o.one)), 10);
    EXPECT_EQ(ticker.GetObserverData(AsObserver(&o.one)), &dataA);

    // A second registration of the same observer replaces its values in
    // place.
    EXPECT_TRUE(ticker.AddTickObserver(&o.one, &dataB, 11));
    EXPECT_EQ(ticker.GetCount(), 3);
    EXPECT_EQ(ticker.IndexOf(AsObserver(&o.one)), 0);
    EXPECT_EQ(ticker.GetObserverFlags(AsObserver(&o.one)), 11);
    EXPECT_EQ(ticker.GetObserverData(AsObserver(&o.one)), &dataB);

    // Never registered: nothing to report or remove.
    EXPECT_EQ(ticker.GetObserverFlags(AsObserver(&o.four)), 0);
    EXPECT_EQ(ticker.GetObserverData(AsObserver(&o.four)), nullptr);
    EXPECT_EQ(ticker.IndexOf(AsObserver(&o.four)), -1);
    EXPECT_EQ(ticker.IndexOf(nullptr), -1);
    EXPECT_FALSE(ticker.RemoveTickObserver(&o.four));

    EXPECT_TRUE(ticker.Tick());
    EXPECT_EQ(o.log, (std::vector<int>{1, 2, 3}));

    // Removing the middle one closes the gap and keeps the order.
    EXPECT_TRUE(ticker.RemoveTickObserver(&o.two));
    EXPECT_FALSE(ticker.RemoveTickObserver(&o.two));
    EXPECT_EQ(ticker.GetCount(), 2);
    EXPECT_EQ(ticker.IndexOf(AsObserver(&o.three)), 1);
    EXPECT_EQ(ticker.GetObserverFlags(AsObserver(&o.two)), 0);
    o.log.clear();
    EXPECT_TRUE(ticker.Tick());
    EXPECT_EQ(o.log, (std::vector<int>{1, 3}));

    ticker.RemoveAt(5);
    ticker.RemoveAt(-1);
    EXPECT_EQ(ticker.GetCount(), 2);
    ticker.RemoveAt(0);
    EXPECT_EQ(ticker.GetObserverAt(0), AsObserver(&o.three));
    ticker.RemoveAll();
    EXPECT_EQ(ticker.GetCount(), 0);
    EXPECT_EQ(ticker.GetObserverAt(0), nullptr);
}

TEST(ObserverTarget, RemovalsDuringANotificationTakeEffectAtOnce)
{
    struct Case
    {
        const char* name;
        // What observer 2 does when it is notified.
        std::function<void(CTicker&, CObservers&)> action;
        std::vector<int> firstTick;
        std::vector<int> secondTick;
        bool fourRegistered = true;
    };
    const Case cases[] = {
        {"removes itself",
         [](CTicker& t, CObservers& o) { t.RemoveTickObserver(&o.two); },
         {1, 2, 3, 4},
         {1, 3, 4}},
        {"removes itself and a later one",
         [](CTicker& t, CObservers& o) {
             t.RemoveTickObserver(&o.two);
             t.RemoveTickObserver(&o.three);
         },
         {1, 2, 4},
         {1, 4}},
        {"removes an earlier one",
         [](CTicker& t, CObservers& o) { t.RemoveTickObserver(&o.one); },
         {1, 2, 3, 4},
         {2, 3, 4}},
        {"removes everyone", [](CTicker& t, CObservers&) { t.RemoveAll(); }, {1, 2}, {}},
        {"removes a later one and adds it back",
         [](CTicker& t, CObservers& o) {
             t.RemoveTickObserver(&o.three);
             t.AddTickObserver(&o.three);
         },
         {1, 2, 4},
         {1, 2, 4, 3}},
        {"adds a new one",
         [](CTicker& t, CObservers& o) { t.AddTickObserver(&o.four); },
         {1, 2, 3},
         {1, 2, 3, 4},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObservers o;
        CTicker ticker;
        ticker.AddTickObserver(&o.one);
        ticker.AddTickObserver(&o.two);
        ticker.AddTickObserver(&o.three);
        if (c.fourRegistered)
            ticker.AddTickObserver(&o.four);
        bool acted = false;
        o.two.m_onTick = [&] {
            if (!acted)
                c.action(ticker, o);
            acted = true;
        };
        EXPECT_TRUE(ticker.Tick());
        EXPECT_EQ(o.log, c.firstTick);
        // Once the walk is over the emptied entries are gone.
        EXPECT_EQ(ticker.GetCount(), static_cast<int>(c.secondTick.size()));
        o.log.clear();
        EXPECT_TRUE(ticker.Tick());
        EXPECT_EQ(o.log, c.secondTick);
    }
}

TEST(ObserverTarget, NestedNotificationsAgreeOnRemovals)
{
    CObservers o;
    CTicker ticker;
    ticker.AddTickObserver(&o.one);
    ticker.AddTickObserver(&o.two);
    ticker.AddTickObserver(&o.three);
    // Observer 1 ticks again from inside the first tick; observer 2, reached
    // in the inner walk, removes observer 3, which neither walk may call
    // afterwards.
    int depth = 0;
    o.one.m_onTick = [&] {
        if (depth++ == 0) {
            EXPECT_TRUE(ticker.Tick());
        }
    };
    o.two.m_onTick = [&] { ticker.RemoveTickObserver(&o.three); };
    EXPECT_TRUE(ticker.Tick());
    EXPECT_EQ(o.log, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(ticker.GetCount(), 2);
}

TEST(ObserverTarget, AnObserverMayDestroyTheTargetItIsNotifiedBy)
{
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        CObservers o;
        auto* ticker = new CTicker;
        ticker->AddTickObserver(&o.one);
        ticker->AddTickObserver(&o.two);
        ticker->AddTickObserver(&o.three);
        bool innerResult = true;
        int depth = 0;
        o.one.m_onTick = [&] {
            if (nested && depth++ == 0)
                innerResult = ticker->Tick();
        };
        o.two.m_onTick = [&] {
            delete ticker;
            ticker = nullptr;
        };
        // The walks stop at once and say the target is gone; observer 3 is
        // never reached through the freed target.
        EXPECT_FALSE(ticker->Tick());
        EXPECT_EQ(ticker, nullptr);
        EXPECT_EQ(o.log, nested ? (std::vector<int>{1, 1, 2}) : (std::vector<int>{1, 2}));
        EXPECT_EQ(innerResult, !nested);
    }
}

TEST(SingleObserverTarget, OneObserverAtATime)
{
    CObservers o;
    CSingleObserverTarget target;
    int data = 0;
    EXPECT_EQ(target.GetObserver(), nullptr);
    EXPECT_EQ(target.GetObserverData(nullptr), nullptr);
    EXPECT_EQ(target.GetObserverFlags(nullptr), 0);
    EXPECT_FALSE(target.RemoveObserver(AsObserver(&o.one)));

    EXPECT_TRUE(target.AddObserver(AsObserver(&o.one), &data, 5));
    EXPECT_EQ(target.GetObserver(), AsObserver(&o.one));
    // The queries do not look at their argument.
    EXPECT_EQ(target.GetObserverData(AsObserver(&o.two)), &data);
    EXPECT_EQ(target.GetObserverFlags(nullptr), 5);

    // A second observer replaces the first, which can then not be removed.
    EXPECT_TRUE(target.AddObserver(AsObserver(&o.two), nullptr, 6));
    EXPECT_EQ(target.GetObserver(), AsObserver(&o.two));
    EXPECT_FALSE(target.RemoveObserver(AsObserver(&o.one)));
    EXPECT_EQ(target.GetObserver(), AsObserver(&o.two));
    EXPECT_EQ(target.GetObserverFlags(nullptr), 6);

    // Once removed, its values are not reported even though they are kept.
    EXPECT_TRUE(target.AddObserver(AsObserver(&o.two), &data, 7));
    EXPECT_TRUE(target.RemoveObserver(AsObserver(&o.two)));
    EXPECT_EQ(target.GetObserver(), nullptr);
    EXPECT_EQ(target.GetObserverData(nullptr), nullptr);
    EXPECT_EQ(target.GetObserverFlags(nullptr), 0);
    EXPECT_FALSE(target.RemoveObserver(AsObserver(&o.two)));

    // A null observer empties the registration.
    EXPECT_TRUE(target.AddObserver(AsObserver(&o.three), &data, 8));
    EXPECT_TRUE(target.AddObserver(nullptr, &data, 9));
    EXPECT_EQ(target.GetObserver(), nullptr);
    EXPECT_EQ(target.GetObserverData(nullptr), nullptr);
}

TEST(ObserverReg, CopiesCarryAllThreeValues)
{
    CObservers o;
    int data = 0;
    CObserverReg empty;
    EXPECT_EQ(empty.GetObserver(), nullptr);
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetFlags(), 0);

    CObserverReg reg;
    reg.SetObserver(AsObserver(&o.one));
    reg.SetData(&data);
    reg.SetFlags(-3);
    CObserverReg copy(reg);
    CObserverReg assigned;
    assigned = reg;
    assigned = assigned;
    for (const CObserverReg* r : {&copy, &assigned}) {
        EXPECT_EQ(r->GetObserver(), AsObserver(&o.one));
        EXPECT_EQ(r->GetData(), &data);
        EXPECT_EQ(r->GetFlags(), -3);
    }
}

} // namespace
