#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveExtractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace archive_extractor_tests {

using archive::CArchiveEnumHandler;
using archive::CArchiveExtractHandler;
using archive::CArchiveExtractor;

// An extractor that opens nothing: only the filter and the reserved slots
// are real.
class CFilterOnlyExtractor final : public CArchiveExtractor
{
public:
    int SetSourceData(IImageData*) override { return 0; }
    int SetArchivePath(const CString& path, uint32_t) override
    {
        m_archivePath = path;
        return 0;
    }
    int Extract(const CString&, Stream*, CArchiveExtractHandler*) override { return 0; }
    void Close() override {}
    int Enumerate(const CString&, bool, CArchiveEnumHandler*) override { return 0; }
};

struct SFilterStep
{
    const wchar_t* entry;
    bool accepted;
    // The name the entry is reported under; null when it is left unchanged.
    const wchar_t* reported;
};

// Runs the entries through one extractor in order, as an enumeration does.
void RunFilterSteps(const wchar_t* base, bool recursive, const std::vector<SFilterStep>& steps)
{
    CFilterOnlyExtractor extractor;
    for (const SFilterStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "base \"" << std::wstring(base) << "\", entry \""
                                        << std::wstring(step.entry) << "\"");
        CString name(step.entry);
        EXPECT_EQ(extractor.AcceptEntry(&name, base, recursive), step.accepted);
        if (step.accepted) {
            EXPECT_STREQ(name.GetText(), step.reported != nullptr ? step.reported : step.entry);
        }
    }
}

TEST(ArchiveExtractorTest, RecursiveFromTheTopEveryNamedEntryPassesWhole)
{
    RunFilterSteps(L"", true,
                   {
                       {L"x.jpg", true, nullptr},
                       {L"a/b/c/y.jpg", true, nullptr},
                       {L"a/b/", true, nullptr},
                       {L"a\\b\\z.png", true, nullptr},
                       {L"/", false, nullptr},
                       {L"", false, nullptr},
                   });
}

TEST(ArchiveExtractorTest, FlatBelowAFolderDeeperEntriesBecomeTheirSubFolderOnce)
{
    RunFilterSteps(L"a", false,
                   {
                       {L"a/x.jpg", true, nullptr},
                       {L"a/b/y.jpg", true, L"a/b/"},
                       {L"a/b/z.jpg", false, nullptr},
                       {L"a/b/", false, nullptr},
                       {L"a/c/d/e.jpg", true, L"a/c/"},
                       {L"a//c.jpg", false, nullptr},
                       {L"a", false, nullptr},
                       {L"a/", false, nullptr},
                       {L"A/x.jpg", false, nullptr},
                       {L"b/x.jpg", false, nullptr},
                       {L"ab/x.jpg", false, nullptr},
                       {L"abc.jpg", false, nullptr},
                   });
}

TEST(ArchiveExtractorTest, FlatFromTheTopListsTopFilesAndFolders)
{
    RunFilterSteps(L"", false,
                   {
                       {L"x.jpg", true, nullptr},
                       {L"p/q.jpg", true, L"p/"},
                       {L"P/r.jpg", true, L"P/"},
                       {L"p/", false, nullptr},
                       {L"/x.jpg", true, nullptr}, // one leading separator is skipped
                   });
}

TEST(ArchiveExtractorTest, SeparatorsOfEitherKindMatchEachOther)
{
    RunFilterSteps(L"a/", false,
                   {
                       {L"a\\x.jpg", true, nullptr},
                       {L"a/y.jpg", true, nullptr},
                       {L"a\\b\\y.jpg", true, L"a\\b\\"},
                       {L"a/", false, nullptr},
                   });
    RunFilterSteps(L"a\\b", true,
                   {
                       {L"a/b/c/d.jpg", true, nullptr},
                       {L"a/bc/d.jpg", false, nullptr},
                       {L"a/b", false, nullptr},
                   });
}

TEST(ArchiveExtractorTest, NullInputsAreRefusedAndTheReservedSlotsDoNothing)
{
    CFilterOnlyExtractor extractor;
    CString name(L"a/x.jpg");
    EXPECT_FALSE(extractor.AcceptEntry(nullptr, L"", true));
    EXPECT_FALSE(extractor.AcceptEntry(&name, nullptr, true));
    EXPECT_STREQ(name.GetText(), L"a/x.jpg");
    EXPECT_EQ(extractor.Reserved4(), 0);
    EXPECT_EQ(extractor.Reserved6(), 0);
    EXPECT_EQ(extractor.SetArchivePath(L"C:\\x.zip", 0), 0);
    EXPECT_STREQ(extractor.GetArchivePath().GetText(), L"C:\\x.zip");
}

TEST(ArchiveExtractorTest, EachExtractorRemembersItsOwnReportedFolders)
{
    CFilterOnlyExtractor first;
    CFilterOnlyExtractor second;
    CString name(L"a/b/y.jpg");
    ASSERT_TRUE(first.AcceptEntry(&name, L"a", false));
    name = L"a/b/z.jpg";
    EXPECT_FALSE(first.AcceptEntry(&name, L"a", false));
    EXPECT_TRUE(second.AcceptEntry(&name, L"a", false));
    EXPECT_STREQ(name.GetText(), L"a/b/");
}

} // namespace archive_extractor_tests
