#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "browser/open/OpenRequest.h"
#include "browser/open/OpenSession.h"
#include "browser/open/FakeSourceManager.h"

#include <gtest/gtest.h>

namespace {

CStringArray Addresses(std::initializer_list<const wchar_t*> texts)
{
    CStringArray array;
    for (const wchar_t* text : texts)
        array.Add(CString(text));
    return array;
}

TEST(OpenRequestTest, ConstructorsFillTheAddressesAndClearEmptiesEverything)
{
    COpenRequest one(L"C:\\Photos", 1);
    ASSERT_EQ(one.addresses.GetSize(), 1);
    EXPECT_STREQ(one.addresses[0], L"C:\\Photos");
    EXPECT_EQ(one.dontRemember, 1);
    EXPECT_EQ(one.selectName, 0);

    COpenRequest none(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(none.addresses.GetSize(), 0);

    COpenRequest list(Addresses({L"a", L"b"}));
    list.selectName = 1;
    list.nameToSelect = L"b.jpg";
    COpenRequest copy = list;
    ASSERT_EQ(copy.addresses.GetSize(), 2);
    EXPECT_STREQ(copy.addresses[1], L"b");
    EXPECT_STREQ(copy.nameToSelect, L"b.jpg");
    EXPECT_EQ(copy.dontRemember, 0);

    list.dontRemember = 1;
    list.Clear();
    EXPECT_EQ(list.addresses.GetSize(), 0);
    EXPECT_EQ(list.selectName, 0);
    EXPECT_TRUE(list.nameToSelect.IsEmpty());
    EXPECT_EQ(list.dontRemember, 0);
    // The copy is a value of its own.
    EXPECT_EQ(copy.addresses.GetSize(), 2);
}

// Only a filter with criteria is kept and compiled; an empty one (even
// switched on) must not turn the browse into a filtered one.
TEST(OpenSessionTest, TheFilterIsKeptOnlyWhenItHasCriteria)
{
    CFilter empty;
    CFilter enabledButEmpty;
    enabledButEmpty.SetEnabled(true);
    CFilter byName;
    byName.SetNamePatterns(L"*cat*");
    CFilter bySize;
    bySize.SetMinSize(10);
    CFilter byDate;
    ASSERT_TRUE(byDate.SetDateFrom(L"2011/5/1 0:0:0"));

    struct Case
    {
        const char* what;
        const CFilter* filter;
        bool kept;
    } cases[] = {
        {"no filter", nullptr, false},
        {"an empty filter", &empty, false},
        {"an enabled empty filter", &enabledButEmpty, false},
        {"a name pattern", &byName, true},
        {"a size bound", &bySize, true},
        {"a date", &byDate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COpenSession session;
        ASSERT_TRUE(session.Open(COpenRequest(L"C:\\Photos"), c.filter));
        EXPECT_EQ(session.HasFilter(), c.kept);
        EXPECT_EQ(session.GetCompiledFilter().IsActive(), c.kept);
        EXPECT_EQ(session.GetFilter().HasCriteria(), c.kept);
    }
}

TEST(OpenSessionTest, AFilteredSessionReopenedWithoutFilterFiltersNothing)
{
    CFilter byName;
    byName.SetNamePatterns(L"*cat*");
    COpenSession session;
    ASSERT_TRUE(session.Open(COpenRequest(L"C:\\a"), &byName));
    ASSERT_TRUE(session.HasFilter());
    EXPECT_EQ(session.Close(), 1);
    EXPECT_FALSE(session.HasFilter());
    EXPECT_FALSE(session.GetCompiledFilter().IsActive());
    ASSERT_TRUE(session.Open(COpenRequest(L"C:\\b"), nullptr));
    EXPECT_FALSE(session.HasFilter());
    EXPECT_FALSE(session.GetCompiledFilter().IsActive());
    EXPECT_TRUE(session.GetCompiledFilter().GetNameFragments().GetSize() == 0);
}

TEST(OpenSessionTest, OpeningAnOpenSessionIsRefusedAndChangesNothing)
{
    COpenSession session;
    COpenRequest first(L"C:\\first");
    first.selectName = 1;
    first.nameToSelect = L"x.png";
    ASSERT_TRUE(session.Open(first, nullptr));
    CFilter byName;
    byName.SetNamePatterns(L"dog");
    EXPECT_FALSE(session.Open(COpenRequest(L"C:\\second"), &byName));
    EXPECT_TRUE(session.IsOpen());
    EXPECT_FALSE(session.HasFilter());
    ASSERT_EQ(session.GetSourceCount(), 1);
    EXPECT_STREQ(session.GetSource(0), L"C:\\first");
    EXPECT_STREQ(session.GetRequest().nameToSelect, L"x.png");
}

TEST(OpenSessionTest, CloseAnswersZeroWhenNotOpenAndClearsEverythingOtherwise)
{
    test::CFakeSourceManager manager;
    manager.provider.resolvedText = L"C:\\Resolved";
    COpenSession session(&manager);
    EXPECT_EQ(session.Close(), 0);

    COpenRequest request(Addresses({L"fake:one", L"fake:two"}), 1);
    request.selectName = 1;
    request.nameToSelect = L"n";
    CFilter byName;
    byName.SetNamePatterns(L"n");
    ASSERT_TRUE(session.Open(request, &byName));
    ASSERT_EQ(session.Close(), 1);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(session.GetSourceCount(), 0);
    EXPECT_FALSE(session.HasFilter());
    EXPECT_EQ(session.GetRequest().addresses.GetSize(), 0);
    EXPECT_EQ(session.GetRequest().dontRemember, 0);
    EXPECT_TRUE(session.GetRequest().nameToSelect.IsEmpty());
    CString location = L"untouched";
    EXPECT_FALSE(session.GetLocation(location));
    EXPECT_EQ(session.Close(), 0);
}

TEST(OpenSessionTest, TheLocationIsTheFirstSourceAsItsProviderResolvesIt)
{
    test::CFakeSourceManager manager;
    manager.provider.resolvedText = L"C:\\Target";
    COpenSession session(&manager);
    ASSERT_TRUE(session.Open(COpenRequest(Addresses({L"fake:link", L"fake:other"})), nullptr));
    ASSERT_EQ(manager.provider.askedUris.GetSize(), 1);
    EXPECT_STREQ(manager.provider.askedUris[0], L"fake:link");
    CString location;
    ASSERT_TRUE(session.GetLocation(location));
    EXPECT_STREQ(location, L"C:\\Target");
    CString first;
    ASSERT_TRUE(session.GetFirstSource(first));
    EXPECT_STREQ(first, L"fake:link");
}

// A location that does not resolve stays empty, and GetLocation falls back to
// the first source; ResolveLocation says why.
TEST(OpenSessionTest, UnresolvedLocationsFallBackToTheFirstSource)
{
    struct Case
    {
        const char* what;
        const wchar_t* address;
        int providerAnswer;
        int expected;
    } cases[] = {
        {"the provider cannot resolve", L"fake:plain", 0, 0},
        {"the provider fails", L"fake:broken", -1, 0},
        {"no provider serves the source", L"C:\\Folder", 1, kResultNoSourceProvider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CFakeSourceManager manager;
        manager.provider.resolveResult = c.providerAnswer;
        manager.provider.resolvedText = L"never";
        COpenSession session(&manager);
        ASSERT_TRUE(session.Open(COpenRequest(c.address), nullptr));
        CString location;
        ASSERT_TRUE(session.GetLocation(location));
        EXPECT_STREQ(location, c.address);
        EXPECT_EQ(session.ResolveLocation(), c.expected);
    }
}

TEST(OpenSessionTest, AFailedResolutionKeepsTheLocationItHad)
{
    test::CFakeSourceManager manager;
    manager.provider.resolvedText = L"C:\\First";
    COpenSession session(&manager);
    ASSERT_TRUE(session.Open(COpenRequest(L"fake:x"), nullptr));
    manager.provider.resolveResult = 0;
    EXPECT_EQ(session.ResolveLocation(), 0);
    CString location;
    ASSERT_TRUE(session.GetLocation(location));
    EXPECT_STREQ(location, L"C:\\First");
    session.SetLocation(L"C:\\Set");
    ASSERT_TRUE(session.GetLocation(location));
    EXPECT_STREQ(location, L"C:\\Set");
}

TEST(OpenSessionTest, ASessionWithoutSourcesHasNoLocation)
{
    test::CFakeSourceManager manager;
    COpenSession session(&manager);
    ASSERT_TRUE(session.Open(COpenRequest(), nullptr));
    EXPECT_EQ(session.ResolveLocation(), 0);
    EXPECT_EQ(manager.provider.askedUris.GetSize(), 0);
    CString text = L"untouched";
    EXPECT_FALSE(session.GetLocation(text));
    EXPECT_FALSE(session.GetFirstSource(text));
    EXPECT_EQ(session.GetSource(0), nullptr);

    // An empty first source is there but names nothing.
    session.Close();
    ASSERT_TRUE(session.Open(COpenRequest(L""), nullptr));
    EXPECT_EQ(session.GetSourceCount(), 1);
    EXPECT_FALSE(session.GetLocation(text));

    // Without a manager nothing can serve the source.
    COpenSession alone;
    ASSERT_TRUE(alone.Open(COpenRequest(L"fake:x"), nullptr));
    EXPECT_EQ(alone.ResolveLocation(), kResultNoSourceProvider);
}

TEST(OpenSessionTest, SourcesAreCopiesOfTheRequestsAddresses)
{
    COpenSession session;
    COpenRequest request(Addresses({L"a", L"b", L"c"}));
    ASSERT_TRUE(session.Open(request, nullptr));
    request.addresses.SetAt(0, CString(L"changed"));
    ASSERT_EQ(session.GetSourceCount(), 3);
    EXPECT_STREQ(session.GetSource(0), L"a");
    EXPECT_EQ(session.GetSource(-1), nullptr);
    EXPECT_EQ(session.GetSource(3), nullptr);

    CStringArray collected = Addresses({L"before"});
    session.AppendSources(collected);
    ASSERT_EQ(collected.GetSize(), 4);
    EXPECT_STREQ(collected[0], L"before");
    EXPECT_STREQ(collected[3], L"c");
}

} // namespace
