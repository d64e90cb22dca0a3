#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameExport.h"

#include "appcore/settings/FileKeyManager.h"
#include "base/core/KnownPtr.h"

#include "support/FakeImageItems.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using test::SourceSpec;

std::vector<uint8_t> ReadExpected(const char* name)
{
    std::ifstream file(std::string(PIXAVON_TEST_DATA) + "/lists/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The browse the expected files were written for: a plain item, one whose
// file name is enciphered (its display name is the deciphered one) and has
// no known size, an empty file, an item without address, an item without
// source, and one beyond 32 bits of size.
class ListExport : public ::testing::Test
{
protected:
    ListExport()
    {
        Add({.uri = L"C:\\Pictures\\Beach.jpg", .name = L"Beach.jpg", .fileSize = 1536});
        Add({.uri = L"C:\\Pictures\\\u00C9t\u00E9 \u00E0 Gen\u00E8ve.png",
             .name = L"x7f3.png",
             .decryptedName = L"Secret holiday.png"});
        Add({.uri = L"C:\\Pictures\\Empty.gif", .name = L"Empty.gif", .fileSize = 0});
        Add({.uri = L"", .name = L"No address.bmp", .fileSize = 512});
        m_sources.push_back(nullptr);
        Add({.uri = L"C:\\Pictures\\Huge.tif", .name = L"Huge.tif", .fileSize = 3221225472LL});
    }

    void Add(const SourceSpec& spec)
    {
        m_owned.emplace_back(test::MakeSource(spec));
        m_sources.push_back(m_owned.back().Get());
    }

    int Export(const CString& path, bool withPaths)
    {
        return ExportItemList(path, m_sources.data(), m_sources.size(), withPaths);
    }

    CTempFolder m_folder;
    std::vector<CKnownPtr<IImageSource>> m_owned;
    std::vector<IImageSource*> m_sources;
};

TEST_F(ListExport, TheFileMatchesTheHandWrittenListByteForByte)
{
    struct Case
    {
        bool withPaths;
        const char* expected;
    };
    for (const Case& c : {Case{true, "ExportedPaths.lst"}, Case{false, "ExportedNames.lst"}}) {
        SCOPED_TRACE(c.expected);
        const std::vector<uint8_t> expected = ReadExpected(c.expected);
        ASSERT_FALSE(expected.empty());
        const CString path = m_folder / L"list.lst";
        ASSERT_EQ(Export(path, c.withPaths), 0);
        EXPECT_EQ(CTempFolder::ReadBytes(path), expected);
    }
}

TEST_F(ListExport, AnExistingLongerFileIsReplacedWhole)
{
    const CString path = m_folder / L"list.lst";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, std::vector<uint8_t>(64 * 1024, 'x')));
    ASSERT_EQ(Export(path, false), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(path), ReadExpected("ExportedNames.lst"));
}

TEST_F(ListExport, AnEmptyBrowseGivesOnlyTheByteOrderMark)
{
    const CString path = m_folder / L"empty.lst";
    ASSERT_EQ(ExportItemList(path, nullptr, 0, true), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(path), (std::vector<uint8_t>{0xFF, 0xFE}));
}

TEST_F(ListExport, AFileThatCannotBeCreatedIsAFailure)
{
    EXPECT_EQ(Export(m_folder / L"missing\\list.lst", true), -1);
    EXPECT_EQ(Export(CString(), true), -1);
    // A folder is no file to write.
    EXPECT_EQ(Export(m_folder.Path(), true), -1);
}

TEST_F(ListExport, ALongListIsWrittenInFullAcrossWriteBlocks)
{
    // Enough lines to pass several of the blocks the export gathers.
    std::vector<IImageSource*> many;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        many.push_back(m_sources[0]);
        expected += "C:\\Pictures\\Beach.jpg\t1.50 KB (1,536 bytes)\r\n";
    }
    const CString path = m_folder / L"long.lst";
    ASSERT_EQ(ExportItemList(path, many.data(), many.size(), true), 0);
    std::vector<uint8_t> wide{0xFF, 0xFE};
    for (char c : expected) {
        wide.push_back(static_cast<uint8_t>(c));
        wide.push_back(0);
    }
    EXPECT_EQ(CTempFolder::ReadBytes(path), wide);
}

// The saved passwords are enciphered with a key every copy of the program
// knows, so a settings file the user takes elsewhere must not carry them.
TEST(SettingsExport, LeavesTheSavedPasswordsOutAndKeepsEverythingElse)
{
    test::CSettingsStore store(L"ExportSettings");
    CAppContext& settings = store.Settings();
    ASSERT_EQ(settings.WriteString(nullptr, L"Password", L"ENCIPHERED-7f3a"), 1);
    ASSERT_EQ(settings.WriteInt(nullptr, L"Background", 0x1123456), 1);
    ASSERT_EQ(settings.WriteString(L"Open", L"Open0", L"C:\\Pictures"), 1);
    // Only the password handler's value goes: a value of that name in a
    // service's own section is that service's setting.
    ASSERT_EQ(settings.WriteString(L"Services\\Web", L"Password", L"kept"), 1);

    CTempFolder folder;
    const CString path = folder / L"Exported.xml";
    ASSERT_EQ(ExportSettingsFile(&settings, path), 0);

    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("ENCIPHERED-7f3a"), std::string::npos);

    CFileKeyManager exported(path);
    ASSERT_EQ(exported.LoadFile(), 1);
    CString value(L"<absent>");
    EXPECT_EQ(exported.ReadString(nullptr, L"Password", value), 0);
    EXPECT_EQ(value, CString(L"<absent>"));
    int background = 0;
    EXPECT_EQ(exported.ReadInt(nullptr, L"Background", &background), 1);
    EXPECT_EQ(background, 0x1123456);
    EXPECT_EQ(exported.ReadString(L"Open", L"Open0", value), 1);
    EXPECT_EQ(value, CString(L"C:\\Pictures"));
    EXPECT_EQ(exported.ReadString(L"Services\\Web", L"Password", value), 1);
    EXPECT_EQ(value, CString(L"kept"));

    // The running program keeps its passwords.
    EXPECT_EQ(settings.ReadString(nullptr, L"Password", value), 1);
    EXPECT_EQ(value, CString(L"ENCIPHERED-7f3a"));
}

TEST(SettingsExport, FailuresAreNegative)
{
    test::CSettingsStore store(L"ExportSettingsFailures");
    CTempFolder folder;
    EXPECT_EQ(ExportSettingsFile(nullptr, folder / L"a.xml"), -1);
    EXPECT_EQ(ExportSettingsFile(&store.Settings(), nullptr), -1);
    EXPECT_EQ(ExportSettingsFile(&store.Settings(), folder / L"missing\\a.xml"), -1);
}

} // namespace
