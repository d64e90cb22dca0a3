#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Counts its destruction so tests can see that Release really deletes.
class CCountedStringImpl : public CStringImpl
{
public:
    explicit CCountedStringImpl(int* destroyed) : m_destroyed(destroyed) {}

protected:
    ~CCountedStringImpl() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(StringImplTest, QueryInterfaceAnswersForIKnownAndIStringOnly)
{
    // {00000000-0000-0000-C000-000000000046}, COM's IUnknown: not ours.
    const GUID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    GUID nearlyIString = IID_IString;
    nearlyIString.Data4[7] ^= 1;

    struct Case
    {
        const char* name;
        GUID iid;
        int expected;
    } cases[] = {
        {"IKnown", IID_IKnown, 1}, {"IString", IID_IString, 1},
        {"IUnknown", unknown, 0},  {"one bit off IString", nearlyIString, 0},
        {"null GUID", GUID{}, 0},
    };

    CStringImpl* impl = new CStringImpl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* sentinel = reinterpret_cast<void*>(0x1234);
        void* out = sentinel;
        EXPECT_EQ(impl->QueryInterface(c.iid, &out), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ(out, static_cast<IString*>(impl));
        } else {
            EXPECT_EQ(out, sentinel); // untouched on refusal
        }
        EXPECT_EQ(impl->QueryInterface(c.iid, nullptr), c.expected);
    }
    impl->Release();
}

TEST(StringImplTest, GetStringIsNeverNullAndSetStringCopies)
{
    CStringImpl* impl = new CStringImpl();
    ASSERT_NE(impl->GetString(), nullptr);
    EXPECT_STREQ(impl->GetString(), L"");

    wchar_t source[] = L"caption";
    EXPECT_EQ(impl->SetString(source), 0);
    source[0] = L'X';
    EXPECT_STREQ(impl->GetString(), L"caption");

    EXPECT_EQ(impl->SetString(nullptr), 0);
    EXPECT_STREQ(impl->GetString(), L"caption"); // null leaves it unchanged

    EXPECT_EQ(impl->SetString(L""), 0);
    EXPECT_STREQ(impl->GetString(), L"");
    impl->Release();
}

TEST(StringImplTest, ReleaseDeletesTheObject)
{
    int destroyed = 0;
    IString* text = new CCountedStringImpl(&destroyed);
    text->SetString(L"owned");
    text->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(StringImplTest, OperationsSitInTheirFixedSlots)
{
    // Plug-ins built separately call through the table by position, so read
    // the slots directly: 0 QueryInterface, 1 Release, 2 GetString,
    // 3 SetString. On x64 a member function takes this as its first argument.
    using QueryFn = int (*)(IString*, const GUID*, void**);
    using ReleaseFn = void (*)(IString*);
    using GetFn = const wchar_t* (*)(IString*);
    using SetFn = int (*)(IString*, const wchar_t*);

    int destroyed = 0;
    IString* text = new CCountedStringImpl(&destroyed);
    void** table = *reinterpret_cast<void***>(text);

    EXPECT_EQ(reinterpret_cast<SetFn>(table[3])(text, L"slot three"), 0);
    EXPECT_STREQ(reinterpret_cast<GetFn>(table[2])(text), L"slot three");
    void* out = nullptr;
    EXPECT_EQ(reinterpret_cast<QueryFn>(table[0])(text, &IID_IString, &out), 1);
    EXPECT_EQ(out, text);
    const GUID other{};
    EXPECT_EQ(reinterpret_cast<QueryFn>(table[0])(text, &other, &out), 0);
    reinterpret_cast<ReleaseFn>(table[1])(text);
    EXPECT_EQ(destroyed, 1);
}

// Records each Release without deleting, so double releases show.
class CReleaseCounter : public IKnown
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { ++releases; }
    int releases = 0;
};

TEST(KnownPtrTest, ReleasesExactlyOnceWhenDestroyedEngaged)
{
    CReleaseCounter object;
    {
        CKnownPtr holder(&object);
        EXPECT_TRUE(holder.IsEngaged());
        EXPECT_EQ(holder.Get(), &object);
        EXPECT_EQ(object.releases, 0);
    }
    EXPECT_EQ(object.releases, 1);

    CKnownPtr empty(nullptr);
    EXPECT_FALSE(empty.IsEngaged());
    EXPECT_FALSE(static_cast<bool>(empty));
}

TEST(KnownPtrTest, OwnershipMovesDetachesAndResets)
{
    CReleaseCounter a;
    CReleaseCounter b;
    {
        CKnownPtr first(&a);
        CKnownPtr second(std::move(first));
        EXPECT_FALSE(first.IsEngaged()); // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(second.Get(), &a);

        CKnownPtr third(&b);
        third = std::move(second); // b is released, a moves over
        EXPECT_EQ(b.releases, 1);
        EXPECT_EQ(third.Get(), &a);

        third.Attach(&a); // the object already held: kept, not released
        EXPECT_EQ(a.releases, 0);

        IKnown* detached = third.Detach();
        EXPECT_EQ(detached, &a);
        EXPECT_FALSE(third.IsEngaged());

        third.Attach(&b);
        third.Reset();
        EXPECT_EQ(b.releases, 2);
        EXPECT_FALSE(third.IsEngaged());
        third.Reset();
    }
    EXPECT_EQ(a.releases, 0); // detached, so never released by a holder
    EXPECT_EQ(b.releases, 2);
}

TEST(KnownPtrTest, HoldsAndReleasesARealInterface)
{
    int destroyed = 0;
    {
        CKnownPtr holder(new CCountedStringImpl(&destroyed));
        void* out = nullptr;
        ASSERT_EQ(holder->QueryInterface(IID_IString, &out), 1);
        static_cast<IString*>(out)->SetString(L"held");
        EXPECT_STREQ(static_cast<IString*>(out)->GetString(), L"held");
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
