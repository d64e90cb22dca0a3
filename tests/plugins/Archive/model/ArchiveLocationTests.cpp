#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveLocation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace archive_location_tests {

using archive::EArchiveFormat;
using archive::GetArchiveFormat;
using archive::IsArchiveLocationCandidate;
using archive::ParseArchiveLocation;

TEST(ArchiveLocationTest, TheQuickTestLooksAtTheSchemeWordAndTheLastThreeLetters)
{
    struct SCase
    {
        const wchar_t* text;
        bool candidate;
    };
    const SCase cases[] = {
        {nullptr, false},         {L"", false},
        {L"ab", false},           {L"zip", true},
        {L"archive", true},       {L"ArChIvE:///C:\\x.txt", true},
        {L"archiv", false},       {L"C:\\x.zip", true},
        {L"C:\\x.CbZ", true},     {L"C:\\x.RAR", true},
        {L"C:\\x.cbr", true},     {L"C:\\xzip", true}, // no dot needed here; the extension test comes later
        {L"C:\\data.txt", false}, {L"C:\\x.zip\\", false},
        {L"C:\\x.7z", false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << (entry.text != nullptr ? std::wstring(entry.text) : L"(null)"));
        EXPECT_EQ(IsArchiveLocationCandidate(entry.text), entry.candidate);
    }
}

TEST(ArchiveLocationTest, TheReaderFollowsTheExtensionInAnyCase)
{
    struct SCase
    {
        const wchar_t* path;
        EArchiveFormat format;
    };
    const SCase cases[] = {
        {L"C:\\x.zip", EArchiveFormat::Zip},
        {L"C:\\x.CBZ", EArchiveFormat::Zip},
        {L"C:\\x.rar", EArchiveFormat::Rar},
        {L"C:\\x.Cbr", EArchiveFormat::Rar},
        {L"x.tar.zip", EArchiveFormat::Zip},
        {L"C:\\xzip", EArchiveFormat::None},
        {L"C:\\x.zipx", EArchiveFormat::None},
        {L"C:\\x.zi", EArchiveFormat::None},
        {L"C:\\a.zip\\b", EArchiveFormat::None},
        {L"C:\\a.zip/b", EArchiveFormat::None},
        {L"", EArchiveFormat::None},
        {nullptr, EArchiveFormat::None},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << (entry.path != nullptr ? std::wstring(entry.path) : L"(null)"));
        EXPECT_EQ(GetArchiveFormat(entry.path), entry.format);
    }
}

// A folder with a few files named like archives and not, and one folder
// named like an archive.
class ArchiveLocationFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"x.zip", L"x.cbr", L"data.txt", L"xzip"})
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / name, {'P', 'K'}));
        ASSERT_TRUE(::CreateDirectoryW(m_folder / L"dir.zip", nullptr));
    }

    std::wstring In(const wchar_t* name) const { return std::wstring((m_folder / name).GetText()); }

    test::CTempFolder m_folder;
};

TEST_F(ArchiveLocationFilesTest, LocationsAreSplitIntoArchiveAndInnerPath)
{
    struct SCase
    {
        std::wstring text;
        int result;
        std::wstring archivePath;
        std::wstring innerPath;
    };
    const std::vector<SCase> cases = {
        {L"archive:///" + In(L"x.zip") + L"?a/b", 1, In(L"x.zip"), L"a/b"},
        {L"archive:///" + In(L"x.zip") + L"?a\\b/", 1, In(L"x.zip"), L"a\\b/"},
        {L"archive:///" + In(L"x.zip"), 1, In(L"x.zip"), L""},
        {L"archive:///" + In(L"x.zip") + L"?", 1, In(L"x.zip"), L""},
        {L"archive:///" + In(L"x.zip") + L"/?a", 1, In(L"x.zip"), L"a"},
        // Scheme and extension compare in any case; the path goes out as written.
        {L"ARCHIVE:///" + In(L"x.ZIP") + L"?a", 1, In(L"x.ZIP"), L"a"},
        {L"Archive:///" + In(L"x.cbr"), 1, In(L"x.cbr"), L""},
        {L"archive://host/" + In(L"x.zip") + L"?a", 0, L"", L""},
        {L"archive:///" + In(L"missing.zip") + L"?a", 0, L"", L""},
        {L"archive:///" + In(L"data.txt"), 0, L"", L""},
        {L"archive:///" + In(L"dir.zip") + L"?a", 0, L"", L""},
        // A plain path: the whole text, never an inner path.
        {In(L"x.cbr"), 1, In(L"x.cbr"), L""},
        {In(L"x.zip"), 1, In(L"x.zip"), L""},
        {In(L"missing.cbr"), 0, L"", L""},
        {In(L"data.txt"), 0, L"", L""},
        {In(L"xzip"), 0, L"", L""},
        {In(L"dir.zip"), 0, L"", L""},
        {L"other://host/" + In(L"x.zip"), 0, L"", L""},
        {L"", 0, L"", L""},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.text);
        CString archivePath(L"untouched");
        CString innerPath(L"untouched");
        ASSERT_EQ(ParseArchiveLocation(entry.text.c_str(), &archivePath, &innerPath, false), entry.result);
        if (entry.result == 1) {
            EXPECT_EQ(std::wstring(archivePath.GetText()), entry.archivePath);
            EXPECT_EQ(std::wstring(innerPath.GetText()), entry.innerPath);
        } else {
            EXPECT_STREQ(archivePath.GetText(), L"untouched");
            EXPECT_STREQ(innerPath.GetText(), L"untouched");
        }
        // Either out may be left out.
        EXPECT_EQ(ParseArchiveLocation(entry.text.c_str(), nullptr, nullptr, false), entry.result);
        EXPECT_EQ(ParseArchiveLocation(entry.text.c_str(), &archivePath, nullptr, false), entry.result);
    }
}

TEST_F(ArchiveLocationFilesTest, TheTestOnlyFlagTrustsArchiveUrisAlone)
{
    struct SCase
    {
        std::wstring text;
        int result;
    };
    const std::vector<SCase> cases = {
        {L"archive:///missing.zip", 1},
        {L"archive://host/missing.zip", 1},
        {L"archive:///" + In(L"data.txt"), 1},
        {In(L"missing.zip"), 0},
        {In(L"x.zip"), 1},
        {In(L"data.txt"), 0},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.text);
        CString archivePath(L"untouched");
        CString innerPath(L"untouched");
        EXPECT_EQ(ParseArchiveLocation(entry.text.c_str(), &archivePath, &innerPath, true), entry.result);
        if (entry.text.rfind(L"archive:", 0) == 0) {
            EXPECT_STREQ(archivePath.GetText(), L"untouched");
            EXPECT_STREQ(innerPath.GetText(), L"untouched");
        }
    }
}

} // namespace archive_location_tests
