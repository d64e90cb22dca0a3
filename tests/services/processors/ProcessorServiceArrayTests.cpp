#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceArray.h"
#include "services/processors/ProcessorTestDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::CAddingProcessor;
using test::CAddingService;
using test::CProcessorLog;

class ProcessorServiceArrayTest : public ::testing::Test
{
protected:
    // A new service of the test processor with the amount as its option.
    CAddingService* Make(int amount)
    {
        auto* service = new CAddingService(&m_processor, &m_log, amount);
        return service;
    }
    // The amounts of the chain's services in order.
    static std::vector<int> Amounts(const CProcessorServiceArray& chain)
    {
        std::vector<int> amounts;
        for (int index = 0; index < chain.GetCount(); ++index)
            amounts.push_back(static_cast<CAddingService*>(chain.GetAt(index))->GetAmount());
        return amounts;
    }
    CProcessorServiceArray Chain(std::initializer_list<int> amounts)
    {
        CProcessorServiceArray chain;
        for (int amount : amounts)
            EXPECT_TRUE(chain.Add(Make(amount)));
        return chain;
    }

    CProcessorLog m_log;
    CAddingProcessor m_processor{nullptr, &m_log};
};

TEST_F(ProcessorServiceArrayTest, AddAppendsAndTakesOwnershipAndNullIsRefused)
{
    CProcessorServiceArray chain = Chain({1, 2, 3});
    EXPECT_EQ(Amounts(chain), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(chain.Add(nullptr));
    EXPECT_EQ(chain.GetCount(), 3);
    EXPECT_EQ(chain.GetAt(-1), nullptr);
    EXPECT_EQ(chain.GetAt(3), nullptr);
}

TEST_F(ProcessorServiceArrayTest, AddCloneKeepsTheArgumentWithTheCaller)
{
    CProcessorServiceArray chain;
    CAddingService* mine = Make(7);
    ASSERT_TRUE(chain.AddClone(mine));
    ASSERT_EQ(chain.GetCount(), 1);
    EXPECT_NE(chain.GetAt(0), mine);
    mine->SetAmount(9);
    EXPECT_EQ(Amounts(chain), std::vector<int>{7}) << "the clone is independent of its source";
    EXPECT_FALSE(chain.AddClone(nullptr));
    m_log.failClone = true;
    EXPECT_FALSE(chain.AddClone(mine));
    EXPECT_EQ(chain.GetCount(), 1);
    mine->Release();
    EXPECT_EQ(m_log.released, 1) << "only the caller's own";
}

struct CInsertCase
{
    int index;
    bool inserted;
    std::vector<int> amounts;
};

const CInsertCase kInsertCases[] = {
    {0, true, {9, 1, 2, 3}}, {1, true, {1, 9, 2, 3}}, {3, true, {1, 2, 3, 9}},
    {4, false, {1, 2, 3}},   {-1, false, {1, 2, 3}},  {1000, false, {1, 2, 3}},
};

TEST_F(ProcessorServiceArrayTest, InsertAtPutsTheServiceBeforeTheIndexOrRefusesItWithoutTakingIt)
{
    for (const CInsertCase& c : kInsertCases) {
        SCOPED_TRACE(c.index);
        const int releasedBefore = m_log.released;
        {
            CProcessorServiceArray chain = Chain({1, 2, 3});
            CAddingService* service = Make(9);
            EXPECT_EQ(chain.InsertAt(c.index, service), c.inserted);
            EXPECT_EQ(Amounts(chain), c.amounts);
            if (!c.inserted) {
                EXPECT_EQ(m_log.released, releasedBefore) << "a refused service stays the caller's";
                service->Release();
            }
        }
        EXPECT_EQ(m_log.released, releasedBefore + 4);
    }
    CProcessorServiceArray chain;
    EXPECT_FALSE(chain.InsertAt(0, nullptr));
    EXPECT_EQ(chain.GetCount(), 0);
}

TEST_F(ProcessorServiceArrayTest, RemoveAtReleasesAndDetachAtHandsTheServiceOver)
{
    CProcessorServiceArray chain = Chain({1, 2, 3, 4, 5});
    for (int index : {-1, 5}) {
        EXPECT_FALSE(chain.RemoveAt(index));
        EXPECT_EQ(chain.DetachAt(index), nullptr);
    }
    EXPECT_EQ(chain.GetCount(), 5);
    EXPECT_EQ(m_log.released, 0);

    ASSERT_TRUE(chain.RemoveAt(0));
    EXPECT_EQ(m_log.released, 1);
    EXPECT_EQ(Amounts(chain), (std::vector<int>{2, 3, 4, 5}));

    IProcessorService* detached = chain.DetachAt(3);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(static_cast<CAddingService*>(detached)->GetAmount(), 5);
    EXPECT_EQ(m_log.released, 1) << "a detached service is not released";
    EXPECT_EQ(Amounts(chain), (std::vector<int>{2, 3, 4}));
    detached->Release();
    EXPECT_EQ(m_log.released, 2);
}

TEST_F(ProcessorServiceArrayTest, DetachingAndInsertingMovesAStep)
{
    struct Case
    {
        int from;
        int to;
        std::vector<int> amounts;
    };
    const Case cases[] = {
        {2, 1, {1, 3, 2, 4, 5}}, // one place up swaps entries 1 and 2
        {1, 2, {1, 3, 2, 4, 5}}, // one place down
        {4, 0, {5, 1, 2, 3, 4}},
        {0, 4, {2, 3, 4, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        CProcessorServiceArray chain = Chain({1, 2, 3, 4, 5});
        IProcessorService* step = chain.DetachAt(c.from);
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(chain.InsertAt(c.to, step));
        EXPECT_EQ(Amounts(chain), c.amounts);
    }
}

TEST_F(ProcessorServiceArrayTest, RemoveAllReleasesEveryServiceAndAnswersTheCount)
{
    CProcessorServiceArray chain = Chain({1, 2, 3});
    EXPECT_EQ(chain.RemoveAll(), 3);
    EXPECT_EQ(chain.GetCount(), 0);
    EXPECT_EQ(m_log.released, 3);
    EXPECT_EQ(chain.RemoveAll(), 0);
}

TEST_F(ProcessorServiceArrayTest, DestroyingTheChainReleasesEveryService)
{
    {
        CProcessorServiceArray chain = Chain({1, 2, 3, 4});
        CProcessorServiceArray moved(std::move(chain));
        EXPECT_EQ(moved.GetCount(), 4);
    }
    EXPECT_EQ(m_log.released, 4);
}

TEST_F(ProcessorServiceArrayTest, ACopyHoldsIndependentClonesAndACopyFromItselfChangesNothing)
{
    CProcessorServiceArray source = Chain({4, 5, 6});
    CProcessorServiceArray copy(source);
    ASSERT_EQ(Amounts(copy), (std::vector<int>{4, 5, 6}));
    for (int index = 0; index < 3; ++index)
        EXPECT_NE(copy.GetAt(index), source.GetAt(index));
    static_cast<CAddingService*>(source.GetAt(1))->SetAmount(50);
    EXPECT_EQ(Amounts(copy), (std::vector<int>{4, 5, 6})) << "later changes stay with the source";

    IProcessorService* first = copy.GetAt(0);
    CProcessorServiceArray& self = copy;
    copy = self;
    EXPECT_EQ(copy.GetAt(0), first);
    EXPECT_EQ(copy.GetCount(), 3);

    CProcessorServiceArray assigned = Chain({9});
    assigned = source;
    EXPECT_EQ(Amounts(assigned), (std::vector<int>{4, 50, 6}));
}

TEST_F(ProcessorServiceArrayTest, AServiceWhoseCloneFailsIsLeftOutOfTheCopy)
{
    CProcessorServiceArray source = Chain({1, 2});
    m_log.failClone = true;
    CProcessorServiceArray copy(source);
    EXPECT_EQ(copy.GetCount(), 0) << "a caller that must run the whole chain compares the counts";
    CProcessorServiceArray kept = Chain({7});
    m_log.failClone = true;
    kept = source;
    EXPECT_EQ(kept.GetCount(), 0) << "never a mix of the old and the new";
}

} // namespace
