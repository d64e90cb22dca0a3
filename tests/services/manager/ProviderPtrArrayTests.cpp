// Finding explorers in a provider list by key: the explorer key exactly,
// the service key (when given) without regard to case, since explorers of
// different services may share a key.
#include "base/core/Platform.h"

#include "services/manager/FakeServices.h"
#include "services/manager/ProviderPtrArray.h"

#include <gtest/gtest.h>

namespace {

using test::CFakeExplorer;

TEST(ProviderPtrArray, FindsExplorersByKeyAndByServiceAndKey)
{
    CKnownPtr<test::CFakeService> one(new test::CFakeService(L"One"));
    CKnownPtr<test::CFakeService> two(new test::CFakeService(L"Two"));
    test::CFakeExplorerProvider* oneProvider = one->Add(new test::CFakeExplorerProvider(one.Get()));
    test::CFakeExplorerProvider* twoProvider = two->Add(new test::CFakeExplorerProvider(two.Get()));
    CFakeExplorer* tree = oneProvider->Add(new CFakeExplorer(oneProvider, L"Tree", test::kFakeOnSite, 0));
    CFakeExplorer* shared = twoProvider->Add(new CFakeExplorer(twoProvider, L"Tree", test::kFakeOnSite, 0));
    CFakeExplorer* orphan = oneProvider->Add(new CFakeExplorer(nullptr, L"Orphan", test::kFakeOnSite, 0));
    CProviderPtrArray list;
    ASSERT_TRUE(list.Add(tree->AsExplorer()));
    ASSERT_TRUE(list.Add(shared->AsExplorer()));
    ASSERT_TRUE(list.Add(orphan->AsExplorer()));
    EXPECT_FALSE(list.Add(nullptr));

    struct Case
    {
        const wchar_t* key;
        const wchar_t* service;
        int expected;
    };
    const Case cases[] = {
        {L"Tree", nullptr, 0},   {L"Tree", L"", 0},      {L"Tree", L"One", 0},    {L"Tree", L"two", 1},
        {L"Tree", L"TWO", 1},    {L"tree", nullptr, -1}, {L"Tree", L"Three", -1}, {L"Orphan", nullptr, 2},
        {L"Orphan", L"One", -1}, {L"", nullptr, -1},     {nullptr, L"One", -1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << (item.key != nullptr ? "key" : "null") << " " << item.expected);
        EXPECT_EQ(list.FindByKey(item.key, item.service), item.expected);
    }

    EXPECT_EQ(list.IndexOf(shared->AsExplorer()), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.IndexOf(one.Get()), -1);
    list.RemoveAll();
    EXPECT_EQ(list.FindByKey(L"Tree"), -1);
}

} // namespace
