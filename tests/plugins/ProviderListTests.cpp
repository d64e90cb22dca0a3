// The provider list every plug-in service lends its providers through: one
// enumerator, rewound at each lending, and a lookup that always searches from
// the first provider.
#include "base/core/Platform.h"

#include "plugins/Kit/ProviderList.h"
#include "services/model/ServiceGuid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A provider of one kind that notes its release in the test's log.
class CListedProvider final : public IProvider
{
public:
    CListedProvider(const GUID& kind, const wchar_t* name, std::vector<const wchar_t*>& released)
        : m_kind(kind), m_name(name), m_released(released)
    {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider))
            return 0;
        if (object != nullptr)
            *object = static_cast<IProvider*>(this);
        return 1;
    }
    void Release() override
    {
        m_released.push_back(m_name);
        delete this;
    }
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return m_name; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = m_kind;
        return 1;
    }
    IService* GetService() override { return nullptr; }

private:
    GUID m_kind;
    const wchar_t* m_name;
    std::vector<const wchar_t*>& m_released;
};

class ProviderListTest : public ::testing::Test
{
protected:
    void Fill()
    {
        ASSERT_TRUE(list.Add(new CListedProvider(IID_ISourceProvider, L"first source", released)));
        ASSERT_TRUE(list.Add(new CListedProvider(IID_IDataProvider, L"data", released)));
        ASSERT_TRUE(list.Add(new CListedProvider(IID_ISourceProvider, L"second source", released)));
    }

    static const wchar_t* NameOf(IProvider* provider)
    {
        return provider != nullptr ? provider->GetName() : L"";
    }

    std::vector<const wchar_t*> released;
    kit::CProviderList list;
};

TEST_F(ProviderListTest, LookupSearchesFromTheFirstWhereverTheEnumeratorStands)
{
    Fill();
    IEnumProviders* enumerator = nullptr;
    ASSERT_EQ(list.Enum(&enumerator), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(enumerator->Next(&provider), 1);
    ASSERT_EQ(enumerator->Next(&provider), 1);
    EXPECT_STREQ(NameOf(provider), L"data");

    struct FindRow
    {
        const GUID* kind;
        int found;
        const wchar_t* name;
    };
    const FindRow rows[] = {{&IID_ISourceProvider, 1, L"first source"},
                            {&IID_IDataProvider, 1, L"data"},
                            {&IID_IEditorProvider, 0, L""}};
    for (const FindRow& row : rows) {
        IProvider* found = nullptr;
        EXPECT_EQ(list.Find(row.kind, &found), row.found);
        EXPECT_STREQ(NameOf(found), row.name);
    }
    // The lookups left the enumerator where it was.
    ASSERT_EQ(enumerator->Next(&provider), 1);
    EXPECT_STREQ(NameOf(provider), L"second source");
    EXPECT_EQ(enumerator->Next(&provider), 0);

    // Lending again rewinds the same enumerator.
    IEnumProviders* again = nullptr;
    ASSERT_EQ(list.Enum(&again), 1);
    EXPECT_EQ(again, enumerator);
    ASSERT_EQ(again->Next(&provider), 1);
    EXPECT_STREQ(NameOf(provider), L"first source");
}

TEST_F(ProviderListTest, EmptyListsAndMissingPointersLendNothing)
{
    IEnumProviders* enumerator = nullptr;
    EXPECT_EQ(list.Enum(&enumerator), 0);
    EXPECT_EQ(enumerator, nullptr);
    EXPECT_FALSE(list.Add(nullptr));
    Fill();
    EXPECT_EQ(list.Enum(nullptr), 0);
    IProvider* provider = nullptr;
    EXPECT_EQ(list.Find(nullptr, &provider), 0);
    EXPECT_EQ(list.Find(&IID_ISourceProvider, nullptr), 0);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST_F(ProviderListTest, TheListReleasesEachProviderOnceInOrder)
{
    Fill();
    IEnumProviders* enumerator = nullptr;
    ASSERT_EQ(list.Enum(&enumerator), 1);
    list.RemoveAll();
    ASSERT_EQ(released.size(), 3u);
    EXPECT_STREQ(released[0], L"first source");
    EXPECT_STREQ(released[2], L"second source");
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Enum(&enumerator), 0);
}

} // namespace
