#include "base/core/Platform.h"

#include "browser/filters/CompiledFilter.h"
#include "browser/filters/Filter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Items(const CStringArray& array)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.emplace_back(array[i].GetText());
    return items;
}

TEST(Filter, ValidateJudgesSizesAndDates)
{
    struct Case
    {
        const char* what;
        int min, max;
        const wchar_t* from;
        const wchar_t* to;
        bool valid;
        // After a repair.
        int repairedMin, repairedMax;
        bool fromKept, toKept;
    };
    const Case cases[] = {
        {"an inverted size range", 500, 100, L"", L"", false, 0, 0, true, true},
        {"equal bounds", 100, 100, L"", L"", true, 100, 100, true, true},
        {"a maximum alone", 0, 100, L"", L"", true, 0, 100, true, true},
        {"a minimum alone", 100, 0, L"", L"", true, 100, 0, true, true},
        {"only a from date checks the sizes only", 500, 100, L"2012/5/1 0:0:0", L"", false, 0, 0, true, true},
        {"from after to", 0, 0, L"2012/5/1 0:0:0", L"2011/5/1 0:0:0", false, 0, 0, false, false},
        {"from before to", 0, 0, L"2011/5/1 0:0:0", L"2012/5/1 23:59:59", true, 0, 0, true, true},
        {"a from date that names no day", 0, 0, L"2012/13/40 0:0:0", L"2013/1/1 0:0:0", false, 0, 0, false,
         true},
        {"a to date that names no time", 0, 0, L"2012/1/1 0:0:0", L"2013/1/1 25:0:0", false, 0, 0, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFilter filter;
        filter.SetMinSize(c.min);
        filter.SetMaxSize(c.max);
        ASSERT_TRUE(filter.SetDateFrom(c.from));
        ASSERT_TRUE(filter.SetDateTo(c.to));
        CFilter unrepaired(filter);
        EXPECT_EQ(unrepaired.Validate(false), c.valid);
        EXPECT_EQ(unrepaired.GetMinSize(), c.min);
        EXPECT_EQ(unrepaired.GetMaxSize(), c.max);
        EXPECT_EQ(unrepaired.GetDateFromText(), CString(c.from));

        EXPECT_EQ(filter.Validate(true), c.valid);
        EXPECT_EQ(filter.GetMinSize(), c.repairedMin);
        EXPECT_EQ(filter.GetMaxSize(), c.repairedMax);
        EXPECT_EQ(filter.GetDateFromText().IsEmpty(), !c.fromKept || *c.from == L'\0');
        EXPECT_EQ(filter.GetDateToText().IsEmpty(), !c.toKept || *c.to == L'\0');
        EXPECT_EQ(filter.HasDateFrom(), c.fromKept && *c.from != L'\0');
        // A repaired filter is valid.
        EXPECT_TRUE(filter.Validate(false));
    }
}

TEST(Filter, DateTextsThatDoNotParseChangeNothing)
{
    CFilter filter;
    ASSERT_TRUE(filter.SetDateFrom(L"2020/2/29 13:14:15"));
    EXPECT_EQ(filter.GetDateFrom().wYear, 2020);
    EXPECT_EQ(filter.GetDateFrom().wSecond, 15);
    for (const wchar_t* bad : {L"yesterday", L"2012/5/1", L"2012/5/1 0:0", L"//", L"-1/5/1 0:0:0"}) {
        SCOPED_TRACE(std::wstring(bad).size());
        EXPECT_FALSE(filter.SetDateFrom(bad));
        EXPECT_EQ(filter.GetDateFromText(), CString(L"2020/2/29 13:14:15"));
        EXPECT_EQ(filter.GetDateFrom().wMonth, 2);
    }
    // Null and empty clear.
    ASSERT_TRUE(filter.SetDateFrom(nullptr));
    EXPECT_FALSE(filter.HasDateFrom());
    EXPECT_TRUE(filter.GetDateFromText().IsEmpty());
}

TEST(Filter, CriteriaAndClear)
{
    CFilter empty;
    EXPECT_FALSE(empty.HasCriteria());
    std::vector<CFilter> single(6);
    single[0].SetMinSize(1);
    single[1].SetMaxSize(1);
    single[2].SetNamePatterns(L"x");
    single[3].SetTypes(L"jpg");
    single[4].SetDateFrom(L"2001/1/1 0:0:0");
    single[5].SetDateTo(L"2001/1/1 0:0:0");
    for (CFilter& filter : single) {
        EXPECT_TRUE(filter.HasCriteria());
        filter.SetEnabled(true);
        filter.SetSizeUnit(kFilterUnitMegabytes);
        filter.Clear();
        EXPECT_FALSE(filter.HasCriteria());
        EXPECT_FALSE(filter.IsEnabled());
        EXPECT_EQ(filter.GetSizeUnit(), kFilterUnitKilobytes);
        EXPECT_TRUE(filter.GetDateToText().IsEmpty());
    }
    CFilter negative;
    negative.SetMinSize(-5);
    negative.SetNamePatterns(nullptr);
    negative.SetTypes(nullptr);
    EXPECT_FALSE(negative.HasCriteria());
}

TEST(Filter, CopiesCarryEveryFieldAndParseTheDatesAgain)
{
    CFilter filter;
    filter.SetEnabled(true);
    filter.SetNamePatterns(L"*cat*");
    filter.SetTypes(L"png");
    filter.SetMinSize(10);
    filter.SetMaxSize(20);
    filter.SetSizeUnit(kFilterUnitMegabytes);
    filter.SetDateFrom(L"2001/2/3 4:5:6");
    filter.SetDateTo(L"2002/2/3 4:5:6");
    CFilter assigned;
    assigned.SetDateFrom(L"1999/1/1 0:0:0");
    assigned = filter;
    for (const CFilter* copy : {&assigned}) {
        EXPECT_TRUE(copy->IsEnabled());
        EXPECT_EQ(copy->GetNamePatterns(), CString(L"*cat*"));
        EXPECT_EQ(copy->GetTypes(), CString(L"png"));
        EXPECT_EQ(copy->GetMinSize(), 10);
        EXPECT_EQ(copy->GetMaxSize(), 20);
        EXPECT_EQ(copy->GetSizeUnit(), kFilterUnitMegabytes);
        EXPECT_EQ(copy->GetDateFrom().wYear, 2001);
        EXPECT_EQ(copy->GetDateTo().wYear, 2002);
    }
    const CFilter constructed(filter);
    EXPECT_EQ(constructed.GetDateTo().wSecond, 6);
}

TEST(Filter, MegabytesAndSizesBeyondTwoGibibytesStayExact)
{
    CFilter filter;
    filter.SetSizeUnit(kFilterUnitMegabytes);
    // 3000 MB is 3072000 KB; in bytes that is far above 2^31.
    filter.SetMinSizeInUnit(3000);
    EXPECT_EQ(filter.GetMinSize(), 3072000);
    EXPECT_EQ(filter.GetMinSizeInUnit(), 3000);
    // A value whose kilobytes leave the field is clamped, not wrapped.
    filter.SetMaxSizeInUnit(5000000);
    EXPECT_EQ(filter.GetMaxSize(), INT_MAX);
    filter.SetMaxSizeInUnit(INT64_MAX);
    EXPECT_EQ(filter.GetMaxSize(), INT_MAX);
    filter.SetMinSizeInUnit(INT64_MIN);
    EXPECT_EQ(filter.GetMinSize(), INT_MIN);
    EXPECT_FALSE(filter.HasMinSize());
    filter.SetSizeUnit(kFilterUnitKilobytes);
    filter.SetMinSizeInUnit(int64_t(1) << 40);
    EXPECT_EQ(filter.GetMinSize(), INT_MAX);

    CFilter bounds;
    bounds.SetMinSize(3 * 1024 * 1024); // 3 GiB
    bounds.SetMaxSize(5 * 1024 * 1024); // 5 GiB
    CCompiledFilter compiled;
    ASSERT_TRUE(CompileFilter(bounds, compiled));
    const int64_t gib = int64_t(1) << 30;
    struct Case
    {
        int64_t bytes;
        bool passes;
    };
    const Case cases[] = {{3 * gib - 1, false}, {3 * gib, true}, {5 * gib, true},
                          {5 * gib + 1, false}, {-1, false},     {0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(compiled.MatchesSize(c.bytes), c.passes) << c.bytes;
    CCompiledFilter open;
    CompileFilter(CFilter(), open);
    EXPECT_TRUE(open.MatchesSize(-1));
    EXPECT_TRUE(open.MatchesSize(INT64_MAX));
}

TEST(CompiledFilter, NamePatternsAndTypeListsCompileToLists)
{
    struct Case
    {
        const wchar_t* names;
        const wchar_t* types;
        std::vector<std::wstring> fragments;
        std::vector<std::wstring> extensions;
    };
    const Case cases[] = {
        {L"*cat*;dog", L"", {L"cat", L"dog"}, {}},
        {L"*", L"", {}, {}},
        {L"a;;b", L"", {L"a", L"", L"b"}, {}},
        {L"a;**;b;", L"", {L"a", L"b"}, {}},
        {L"", L"JPEG (*.jpg, *.jpeg);png;*.bmp", {}, {L"jpg", L"jpeg", L"png", L"bmp"}},
        {L"", L"Images (", {}, {}},
        {L"", L"()", {}, {}},
        {L"", L")(jpg", {}, {}},
        {L"", L"a)b", {}, {L"a)b"}},
        {L"", L" *.GIF ", {}, {L"GIF"}},
        {L"", L"x (a,,b) tail (c)", {}, {L"a", L"", L"b"}},
        {L"", L";;", {}, {L"", L""}},
    };
    for (const Case& c : cases) {
        CFilter filter;
        filter.SetNamePatterns(c.names);
        filter.SetTypes(c.types);
        CCompiledFilter compiled;
        ASSERT_TRUE(CompileFilter(filter, compiled));
        SCOPED_TRACE(std::wstring(c.names).size() * 100 + std::wstring(c.types).size());
        EXPECT_EQ(Items(compiled.GetNameFragments()), c.fragments);
        EXPECT_EQ(Items(compiled.GetExtensions()), c.extensions);
        EXPECT_EQ(compiled.IsActive(), !c.fragments.empty() || !c.extensions.empty());
    }
}

TEST(CompiledFilter, TypesMatchIgnoringCaseAndOtherCriteriaMakeItActive)
{
    CFilter filter;
    filter.SetTypes(L" *.GIF ;Pictures (*.Png)");
    CCompiledFilter compiled;
    CompileFilter(filter, compiled);
    EXPECT_TRUE(compiled.MatchesType(L"gif"));
    EXPECT_TRUE(compiled.MatchesType(L"PNG"));
    EXPECT_FALSE(compiled.MatchesType(L"jpg"));
    EXPECT_FALSE(compiled.MatchesType(nullptr));

    CFilter sizes;
    sizes.SetMaxSize(1);
    CompileFilter(sizes, compiled);
    EXPECT_TRUE(compiled.IsActive());
    // Compiling again starts from nothing.
    EXPECT_EQ(compiled.GetExtensions().GetSize(), 0);

    CFilter dates;
    dates.SetDateTo(L"2010/1/1 0:0:0");
    CompileFilter(dates, compiled);
    EXPECT_TRUE(compiled.IsActive());
    EXPECT_EQ(compiled.GetDateFrom().dwHighDateTime, 0u);
    EXPECT_NE(compiled.GetDateTo().dwHighDateTime, 0u);

    // A date that converts to no file time leaves 0, and then nothing
    // restricts.
    CFilter unusable;
    unusable.SetDateFrom(L"2010/14/1 0:0:0");
    CompileFilter(unusable, compiled);
    EXPECT_FALSE(compiled.IsActive());
}

} // namespace
