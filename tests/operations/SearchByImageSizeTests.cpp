// The size search's three rules and the list it writes.
#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "appcore/settings/FileReplacer.h"
#include "base/core/Result.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/ImplementerSearchByImageSize.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

CImageSizeSearchOption Rule(int rule, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    CImageSizeSearchOption option;
    option.rule = rule;
    option.minWidth = minWidth;
    option.minHeight = minHeight;
    option.maxWidth = maxWidth;
    option.maxHeight = maxHeight;
    return option;
}

struct RuleCase
{
    const char* name;
    CImageSizeSearchOption rule;
    int width;
    int height;
    bool matches;
};

constexpr int kArea = CImageSizeSearchOption::kRuleArea;
constexpr int kBoth = CImageSizeSearchOption::kRuleWidthAndHeight;
constexpr int kEither = CImageSizeSearchOption::kRuleWidthOrHeight;

TEST(SearchByImageSizeRules, EachRuleComparesAsItSays)
{
    const RuleCase cases[] = {
        {"area, no limits", Rule(kArea, 0, 0, 0, 0), 1, 1, true},
        {"area above the minimum product", Rule(kArea, 800, 600, 0, 0), 1000, 500, true},
        {"area below the minimum product", Rule(kArea, 800, 600, 0, 0), 700, 600, false},
        {"area above the maximum product", Rule(kArea, 0, 0, 100, 100), 200, 60, false},
        {"area at the maximum product", Rule(kArea, 0, 0, 100, 100), 200, 50, true},
        {"both, no limits", Rule(kBoth, 0, 0, 0, 0), 3, 3, true},
        {"both, min width only, tall", Rule(kBoth, 1024, 0, 0, 0), 1024, 1, true},
        {"both, min width only, narrow", Rule(kBoth, 1024, 0, 0, 0), 1023, 5000, false},
        {"both, height too large", Rule(kBoth, 0, 0, 0, 100), 50, 101, false},
        {"either, no limits", Rule(kEither, 0, 0, 0, 0), 100, 100, false},
        {"either, width fits", Rule(kEither, 100, 0, 0, 0), 100, 1, true},
        {"either, height fits", Rule(kEither, 100, 100, 0, 0), 1, 100, true},
        {"either, neither fits", Rule(kEither, 100, 100, 0, 0), 99, 99, false},
        {"unknown rule", Rule(7, 0, 0, 0, 0), 10, 10, false},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(CImplementerSearchByImageSize::Matches(c.rule, c.width, c.height), c.matches) << c.name;
    }
}

TEST(SearchByImageSizeRules, AreasOfLargePicturesAndLimitsDoNotWrap)
{
    // 70000 x 70000 is 4.9e9, past 32 bits: wrapped it would be 605032704
    // and fall below a 60000 x 60000 minimum.
    const RuleCase cases[] = {
        {"large picture over a large minimum", Rule(kArea, 60000, 60000, 0, 0), 70000, 70000, true},
        {"large picture under a large maximum", Rule(kArea, 0, 0, 80000, 80000), 70000, 70000, true},
        {"picture under a maximum past 32 bits", Rule(kArea, 0, 0, 65536, 65537), 300, 300, true},
        {"large picture over a small maximum", Rule(kArea, 0, 0, 10, 10), 65536, 65536, false},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(CImplementerSearchByImageSize::Matches(c.rule, c.width, c.height), c.matches) << c.name;
    }
}

// A replacer whose write stops half-way, as on a full disk.
class CHalfWriteReplacer : public CFileReplacer
{
protected:
    bool Write(CFile& file, const uint8_t* bytes, DWORD count) override
    {
        CFileReplacer::Write(file, bytes, count / 2);
        return false;
    }
};

class SearchByImageSizeList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Write(L"small.png", L"png", 4, 3);
        Write(L"large.jpg", L"jpg", 40, 30);
        Write(L"mid.gif", L"gif", 20, 10);
        list = output / L"found.lst";
    }
    void Write(const wchar_t* name, const wchar_t* format, int width, int height)
    {
        CImage image(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
        ASSERT_EQ(EncodeImageFile(image, folder / name, format, 90, true), kResultOk);
    }
    int Run(const CImageSizeSearchOption& rule, CImplementerSearchByImageSize& search)
    {
        CSearchByImageSizeOption option;
        option.size = rule;
        option.outputFile = list;
        search.SetOption(option);
        std::vector<CItemReference> items;
        int index = 0;
        for (const wchar_t* name : {L"small.png", L"large.jpg", L"gone.png", L"mid.gif"}) {
            CItemReference item;
            item.index = index++;
            item.uri = folder / name;
            item.name = name;
            items.push_back(std::move(item));
        }
        search.SetItems(std::move(items));
        return search.RunDirect();
    }

    CTempFolder folder;
    CTempFolder output;
    CString list;
};

TEST_F(SearchByImageSizeList, TheMatchesAreListedByAddressInTheOrderFound)
{
    CImplementerSearchByImageSize search;
    EXPECT_EQ(Run(Rule(kBoth, 10, 0, 0, 0), search), kResultOk);
    EXPECT_EQ(search.GetMatches(), (std::vector<int>{1, 3}));
    EXPECT_EQ(search.GetFailedCount(), 1);
    std::vector<CString> lines;
    bool utf16 = false;
    ASSERT_TRUE(ReadListFile(list, lines, utf16));
    EXPECT_TRUE(utf16);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0].GetText(), (folder / L"large.jpg").GetText());
    EXPECT_STREQ(lines[1].GetText(), (folder / L"mid.gif").GetText());
}

TEST_F(SearchByImageSizeList, NoMatchOrAFailedWriteLeavesTheExistingListAsItWas)
{
    const std::vector<uint8_t> before = CTempFolder::Bytes("C:\\earlier.jpg\r\n");
    ASSERT_TRUE(CTempFolder::WriteBytes(list, before));
    {
        CImplementerSearchByImageSize search;
        EXPECT_EQ(Run(Rule(kEither, 0, 0, 0, 0), search), kResultOk);
        EXPECT_EQ(search.GetMatchCount(), 0);
        EXPECT_EQ(CTempFolder::ReadBytes(list), before);
    }
    {
        CHalfWriteReplacer replacer;
        CImplementerSearchByImageSize search;
        search.SetListReplacer(&replacer);
        EXPECT_EQ(Run(Rule(kArea, 0, 0, 0, 0), search), kResultFail);
        EXPECT_EQ(search.GetMatchCount(), 3);
        EXPECT_EQ(CTempFolder::ReadBytes(list), before);
    }
    {
        // Matches with nowhere to write them: the run fails.
        CImplementerSearchByImageSize search;
        list = output / L"no such folder\\found.lst";
        EXPECT_EQ(Run(Rule(kArea, 0, 0, 0, 0), search), kResultFail);
    }
}

} // namespace
