#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/filters/Filter.h"
#include "browser/filters/FilterStorage.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// The facade over the real registry store below a key of the test's own.
class FilterStorageTest : public ::testing::Test
{
protected:
    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"filter"};

    std::unique_ptr<CAppContext> Open()
    {
        auto context = std::make_unique<CAppContext>(m_folder / L"absent.xml", m_root.Path());
        EXPECT_EQ(context->OpenStore(), 1);
        return context;
    }
};

TEST_F(FilterStorageTest, TheFilterSectionRoundTripsThroughTheRegistry)
{
    CFilter saved;
    saved.SetNamePatterns(L"*cat*;dog");
    saved.SetTypes(L"JPEG (*.jpg,*.jpeg);png");
    saved.SetMinSize(100);
    saved.SetMaxSize(3072000);
    saved.SetSizeUnit(kFilterUnitMegabytes);
    saved.SetDateFrom(L"2011/5/1 0:0:0");
    saved.SetDateTo(L"2012/5/1 23:59:59");
    ASSERT_EQ(Open()->SaveSearchFilter(saved), 1);
    EXPECT_TRUE(m_root.Exists(L"Filter"));

    auto context = Open();
    CString text;
    ASSERT_EQ(context->ReadString(L"Filter", L"SizeTo", text), 1);
    EXPECT_EQ(text, CString(L"3072000"));
    CFilter loaded;
    ASSERT_EQ(context->LoadSearchFilter(loaded), 1);
    EXPECT_EQ(loaded.GetNamePatterns(), saved.GetNamePatterns());
    EXPECT_EQ(loaded.GetTypes(), saved.GetTypes());
    EXPECT_EQ(loaded.GetMinSize(), 100);
    EXPECT_EQ(loaded.GetMaxSize(), 3072000);
    EXPECT_EQ(loaded.GetSizeUnit(), kFilterUnitMegabytes);
    EXPECT_EQ(loaded.GetDateFromText(), saved.GetDateFromText());
    EXPECT_EQ(loaded.GetDateTo().wHour, 23);
}

TEST_F(FilterStorageTest, LoadingRepairsAndClampsWhatWasStored)
{
    {
        auto context = Open();
        context->WriteString(L"Filter", L"SizeFrom", L"500");
        context->WriteString(L"Filter", L"SizeTo", L"100");
        context->WriteString(L"Filter", L"DateFrom", L"2012/5/1 0:0:0");
        context->WriteString(L"Filter", L"DateTo", L"2011/5/1 0:0:0");
    }
    CFilter loaded;
    ASSERT_EQ(Open()->LoadSearchFilter(loaded), 1);
    EXPECT_EQ(loaded.GetMinSize(), 0);
    EXPECT_EQ(loaded.GetMaxSize(), 0);
    EXPECT_TRUE(loaded.GetDateFromText().IsEmpty());
    EXPECT_TRUE(loaded.GetDateToText().IsEmpty());
    EXPECT_TRUE(loaded.GetNamePatterns().IsEmpty());

    {
        auto context = Open();
        context->WriteString(L"Filter", L"SizeFrom", L"99999999999");
        context->WriteString(L"Filter", L"SizeTo", L"junk");
        context->WriteString(L"Filter", L"DateFrom", L"tomorrow");
        context->WriteString(L"Filter", L"DateTo", L"");
    }
    CFilter odd;
    ASSERT_EQ(Open()->LoadSearchFilter(odd), 1);
    EXPECT_EQ(odd.GetMinSize(), INT_MAX);
    EXPECT_EQ(odd.GetMaxSize(), 0);
    EXPECT_FALSE(odd.HasDateFrom());
}

TEST_F(FilterStorageTest, AMissingSectionLeavesTheFilterAlone)
{
    CFilter filter;
    filter.SetNamePatterns(L"keep");
    EXPECT_EQ(Open()->LoadSearchFilter(filter), 0);
    EXPECT_EQ(filter.GetNamePatterns(), CString(L"keep"));
    EXPECT_EQ(ReadFilter(nullptr, filter), 0);
    EXPECT_EQ(WriteFilter(nullptr, filter), 0);
}

TEST_F(FilterStorageTest, AClearedFilterIsSavedWithEmptyTexts)
{
    CFilter filter;
    filter.SetDateFrom(L"2011/5/1 0:0:0");
    filter.SetNamePatterns(L"x");
    filter.Clear();
    auto context = Open();
    ASSERT_EQ(context->SaveSearchFilter(filter), 1);
    CString text(L"not empty");
    ASSERT_EQ(context->ReadString(L"Filter", L"DateFrom", text), 1);
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(context->ReadString(L"Filter", L"SizeFrom", text), 1);
    EXPECT_EQ(text, CString(L"0"));
    int unit = -1;
    ASSERT_EQ(context->ReadInt(L"Filter", L"SizeType", &unit), 1);
    EXPECT_EQ(unit, 0);
}

TEST(FilterStorage, WithoutAStoreNothingIsReadOrWritten)
{
    CAppContext context(L"C:\\nowhere\\none.xml", L"Software\\PixavonTests\\never-opened");
    CFilter filter;
    EXPECT_EQ(context.LoadSearchFilter(filter), 0);
    EXPECT_EQ(context.SaveSearchFilter(filter), 0);
}

} // namespace
