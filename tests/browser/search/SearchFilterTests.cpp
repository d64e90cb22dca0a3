// The session filter as the search thread tests each found source: name
// fragments in the URI or the decrypted name, types, size bounds beyond
// 2 GiB, and dates.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/filters/CompiledFilter.h"
#include "browser/filters/Filter.h"
#include "browser/search/ImageSearcher.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

bool Passes(const CFilter& filter, const test::SourceSpec& spec)
{
    CCompiledFilter compiled;
    CompileFilter(filter, compiled);
    CKnownPtr<test::CCountingSource> source(test::MakeSource(spec));
    return CImageSearcher::MatchesFilter(compiled, source.Get());
}

TEST(SearchFilter, NameFragmentsMatchTheUriOrAReadableDecryptedName)
{
    CFilter filter;
    filter.SetNamePatterns(L"*Cat*;dog");
    struct Case
    {
        const wchar_t* uri;
        const wchar_t* decrypted;
        bool passes;
    };
    const Case cases[] = {
        {L"c:\\pets\\blackCAT.jpg", L"", true},
        {L"c:\\dogs\\x.jpg", L"", true},
        {L"c:\\x\\0001.pxe", L"my cat.jpg", true},
        // A locked name is a placeholder, not the name.
        {L"c:\\x\\0002.pxe",
         L"\x2F30"
         L"cat",
         false},
        {L"c:\\x\\bird.jpg", L"", false},
        {L"c:\\x\\bird.jpg", L"parrot", false},
    };
    for (const Case& c : cases) {
        test::SourceSpec spec;
        spec.uri = c.uri;
        spec.decryptedName = c.decrypted;
        EXPECT_EQ(Passes(filter, spec), c.passes) << c.uri << " " << c.decrypted;
    }
}

TEST(SearchFilter, TypesCompareTheExtensionIgnoringCase)
{
    CFilter filter;
    filter.SetTypes(L"jpg;png");
    test::SourceSpec spec;
    spec.uri = L"a";
    spec.extension = L"PNG";
    EXPECT_TRUE(Passes(filter, spec));
    spec.extension = L"gif";
    EXPECT_FALSE(Passes(filter, spec));
    spec.extension = L"";
    EXPECT_FALSE(Passes(filter, spec));
}

TEST(SearchFilter, SizeBoundsAreComparedInSixtyFourBits)
{
    const int64_t gib = int64_t(1) << 30;
    struct Case
    {
        int64_t minKb;
        int64_t maxKb;
        int64_t bytes;
        bool passes;
    };
    const Case cases[] = {
        // 0 to 0 accepts every size, even an unknown one.
        {0, 0, 0, true},
        {0, 0, -1, true},
        {0, 0, 5 * gib, true},
        {10, 0, 10239, false},
        {10, 0, 10240, true},
        {0, 10, 10240, true},
        {0, 10, 10241, false},
        {1, 0, -1, false},
        // Bounds of 2 GiB and more: times 1024 in 32 bits they wrap to 0 or
        // below, and every size would pass (or fail).
        {2 * 1024 * 1024, 0, 2 * gib - 1, false},
        {2 * 1024 * 1024, 0, 2 * gib, true},
        {4 * 1024 * 1024, 0, 3 * gib, false},
        {0, 2 * 1024 * 1024, 2 * gib + 1, false},
        {0, 4 * 1024 * 1024, 3 * gib, true},
        {0, 4 * 1024 * 1024, 4 * gib + 1, false},
        {3 * 1024 * 1024, 5 * 1024 * 1024, 4 * gib, true},
    };
    for (const Case& c : cases) {
        CFilter filter;
        filter.SetMinSize(c.minKb);
        filter.SetMaxSize(c.maxKb);
        test::SourceSpec spec;
        spec.uri = L"a";
        spec.fileSize = c.bytes;
        EXPECT_EQ(Passes(filter, spec), c.passes) << c.minKb << " " << c.maxKb << " " << c.bytes;
    }
}

TEST(SearchFilter, DatesNeedAModificationTimeWithinTheBoundsThatAreSet)
{
    CFilter filter;
    ASSERT_TRUE(filter.SetDateFrom(L"2020/2/29 13:14:15"));
    CCompiledFilter compiled;
    CompileFilter(filter, compiled);
    const FILETIME from = compiled.GetDateFrom();
    const uint64_t at = (uint64_t(from.dwHighDateTime) << 32) | from.dwLowDateTime;
    ASSERT_NE(at, 0u);
    struct Case
    {
        uint64_t modified;
        bool timeless;
        bool passes;
    };
    const Case cases[] = {
        {at, false, true}, {at - 1, false, false}, {at + 1000, false, true}, {at, true, false}};
    for (const Case& c : cases) {
        test::SourceSpec spec;
        spec.uri = L"a";
        spec.modified = c.modified;
        spec.timeless = c.timeless;
        CKnownPtr<test::CCountingSource> source(test::MakeSource(spec));
        EXPECT_EQ(CImageSearcher::MatchesFilter(compiled, source.Get()), c.passes) << c.modified;
    }

    CFilter until;
    ASSERT_TRUE(until.SetDateTo(L"2020/2/29 13:14:15"));
    CompileFilter(until, compiled);
    const FILETIME to = compiled.GetDateTo();
    const uint64_t end = (uint64_t(to.dwHighDateTime) << 32) | to.dwLowDateTime;
    test::SourceSpec spec;
    spec.uri = L"a";
    spec.modified = end + 1;
    CKnownPtr<test::CCountingSource> late(test::MakeSource(spec));
    EXPECT_FALSE(CImageSearcher::MatchesFilter(compiled, late.Get()));
    spec.modified = end;
    CKnownPtr<test::CCountingSource> onTime(test::MakeSource(spec));
    EXPECT_TRUE(CImageSearcher::MatchesFilter(compiled, onTime.Get()));
}

} // namespace
