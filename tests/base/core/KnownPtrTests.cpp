#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// {0C5A9E61-7F2B-4D93-A1C4-5E8B2D6F7A10}
const GUID kIidCounter = {0x0C5A9E61, 0x7F2B, 0x4D93, {0xA1, 0xC4, 0x5E, 0x8B, 0x2D, 0x6F, 0x7A, 0x10}};

// Deletes itself on Release as every IKnown object does, and reports it.
class ICounter : public IKnown
{
public:
    virtual int GetValue() = 0;
    virtual ~ICounter() = default;
};

class CCounter : public ICounter
{
public:
    CCounter(int value, int* deleted) : m_value(value), m_deleted(deleted) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!IsEqualGUID(iid, kIidCounter))
            return 0;
        if (object != nullptr)
            *object = static_cast<ICounter*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int GetValue() override { return m_value; }

private:
    ~CCounter() override { ++*m_deleted; }
    int m_value;
    int* m_deleted;
};

// A factory in the style of the decoders: the new object through an out
// parameter, or nothing.
bool MakeCounter(int value, int* deleted, ICounter** out)
{
    if (value < 0)
        return false;
    *out = new CCounter(value, deleted);
    return true;
}

TEST(TypedKnownPtrTest, OutParametersHandOwnershipToTheHolder)
{
    int deleted = 0;
    {
        CKnownPtr<ICounter> counter;
        ASSERT_TRUE(MakeCounter(7, &deleted, counter.Out()));
        EXPECT_EQ(counter->GetValue(), 7);
        // Out again releases the first object before the next one arrives.
        ASSERT_TRUE(MakeCounter(8, &deleted, counter.Out()));
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ((*counter).GetValue(), 8);
        EXPECT_FALSE(MakeCounter(-1, &deleted, counter.Out()));
        EXPECT_EQ(deleted, 2);
        EXPECT_FALSE(counter);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(TypedKnownPtrTest, ADerivedHolderMovesIntoABaseHolder)
{
    int deleted = 0;
    {
        CKnownPtr<ICounter> counter(new CCounter(3, &deleted));
        CKnownPtr<IKnown> known(std::move(counter));
        EXPECT_FALSE(counter); // NOLINT(bugprone-use-after-move)
        ASSERT_TRUE(known);
        EXPECT_EQ(known->QueryInterface(kIidCounter, nullptr), 1);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(TypedKnownPtrTest, DetachedObjectsOutliveTheHolder)
{
    int deleted = 0;
    ICounter* detached = nullptr;
    {
        CKnownPtr<ICounter> counter(new CCounter(5, &deleted));
        detached = counter.Detach();
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(detached->GetValue(), 5);
    CKnownPtr<ICounter> adopted(detached);
    adopted.Reset();
    EXPECT_EQ(deleted, 1);
}

} // namespace
