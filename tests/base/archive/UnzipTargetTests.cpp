// How extraction into a folder treats the names it writes: a new name is
// written in place and deleted when its entry fails; an existing file is
// replaced through a temporary name and only by a whole entry.
#include "base/core/Platform.h"

#include "base/archive/Unzip.h"

#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

// Named rather than anonymous: the test program compiles its sources in
// batches, and UnzipTests.cpp has helpers of its own.
namespace unzip_target_tests {

using test::CTempFolder;
using test::ListFolder;
using test::Pattern;
using Bytes = std::vector<uint8_t>;

struct Entry
{
    std::string name;
    Bytes data;
    int method = 0;
};

// Stored entries unless asked otherwise, so a test can find an entry's bytes
// in the archive and damage them.
void WriteZip(const CString& path, const std::vector<Entry>& entries)
{
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zip = zipOpen2_64(path.GetText(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2021;
        info.tmz_date.tm_mday = 1;
        ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        entry.method, entry.method == 0 ? 0 : 6, 0),
                  ZIP_OK);
        if (!entry.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Flips one byte in the middle of the stored data, which is checked only
// after every byte of it has been written out.
void DamageStoredData(const CString& path, const Bytes& data)
{
    Bytes zip = CTempFolder::ReadBytes(path);
    const auto found = std::search(zip.begin(), zip.end(), data.begin(), data.end());
    ASSERT_NE(found, zip.end());
    found[static_cast<std::ptrdiff_t>(data.size() / 2)] ^= 0x40;
    ASSERT_TRUE(CTempFolder::WriteBytes(path, zip));
}

CString Cat(const CString& a, const wchar_t* b)
{
    CString result(a);
    result += b;
    return result;
}

std::vector<Entry> ManySmallEntries(int count)
{
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back({"f" + std::to_string(i) + ".bin", Pattern(2048, static_cast<uint8_t>(i)),
                           i % 2 == 0 ? 0 : Z_DEFLATED});
    }
    entries.push_back({"sub/deeper/last.bin", Pattern(5000, 7), Z_DEFLATED});
    return entries;
}

std::vector<std::wstring> Names(const std::vector<Entry>& entries)
{
    std::vector<std::wstring> names;
    for (const Entry& entry : entries) {
        if (entry.name.find('/') == std::string::npos)
            names.emplace_back(entry.name.begin(), entry.name.end());
    }
    names.emplace_back(L"sub");
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UnzipTargets, NewFilesAreWrittenWholeAndNothingElseIsLeft)
{
    CTempFolder temp;
    const CString path = temp / L"many.zip";
    const std::vector<Entry> entries = ManySmallEntries(300);
    WriteZip(path, entries);
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\";
    ASSERT_EQ(unzip.ExtractAllTo(out, nullptr), kResultOk);
    for (const Entry& entry : entries) {
        std::wstring name(entry.name.begin(), entry.name.end());
        std::replace(name.begin(), name.end(), L'/', L'\\');
        EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, name.c_str())), entry.data) << entry.name;
    }
    // No temporary name is left beside them.
    EXPECT_EQ(ListFolder(out), Names(entries));
    EXPECT_EQ(ListFolder(Cat(out, L"sub\\deeper")), std::vector<std::wstring>{L"last.bin"});
}

TEST(UnzipTargets, AnEntryThatFailsHalfWayLeavesNoPartialNewFile)
{
    CTempFolder temp;
    const CString path = temp / L"damaged.zip";
    const Bytes damaged = Pattern(6000, 3);
    std::vector<Entry> entries = {{"a.bin", Pattern(2048, 1)},
                                  {"b.bin", Pattern(2048, 2), Z_DEFLATED},
                                  {"dir/bad.bin", damaged},
                                  {"c.bin", Pattern(2048, 4)}};
    WriteZip(path, entries);
    DamageStoredData(path, damaged);
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\";
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTransferFailed);
    // The entries before it are whole; the failed one left nothing, and the
    // extraction stopped there.
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"a.bin", L"b.bin", L"dir"}));
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"a.bin")), entries[0].data);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"b.bin")), entries[1].data);
    EXPECT_TRUE(ListFolder(Cat(out, L"dir")).empty());

    // The same entry on its own.
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    EXPECT_EQ(unzip.ExtractCurrentTo(out, nullptr), kResultTransferFailed);
    EXPECT_TRUE(ListFolder(Cat(out, L"dir")).empty());
}

TEST(UnzipTargets, TheSizeLimitHalfWayThroughAnEntryLeavesNoPartialNewFile)
{
    CTempFolder temp;
    const CString path = temp / L"big.zip";
    WriteZip(path, {{"small.bin", Pattern(1000)}, {"big.bin", Pattern(70000, 5), Z_DEFLATED}});
    CUnzip unzip;
    unzip.SetExpandedSizeLimit(30000);
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\";
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTooLarge);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"small.bin"});
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"small.bin")), Pattern(1000));
}

// A hard link shares the file's data: a file rewritten in place would change
// under both names, a file replaced by a rename only under the one replaced.
TEST(UnzipTargets, AnExistingFileIsReplacedThroughATemporaryName)
{
    CTempFolder temp;
    const CString path = temp / L"replace.zip";
    WriteZip(path, {{"target.bin", Pattern(3000, 6)}, {"new.bin", Pattern(100, 8), Z_DEFLATED}});
    const CString out = temp / L"out\\";
    ASSERT_TRUE(::CreateDirectoryW(out, nullptr));
    const CString target = Cat(out, L"target.bin");
    const CString alias = Cat(out, L"alias.bin");
    const Bytes old = Pattern(1234, 9);
    ASSERT_TRUE(CTempFolder::WriteBytes(target, old));
    ASSERT_TRUE(::CreateHardLinkW(alias, target, nullptr));

    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    ASSERT_EQ(unzip.ExtractAllTo(out, nullptr), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(target), Pattern(3000, 6));
    EXPECT_EQ(CTempFolder::ReadBytes(alias), old);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"new.bin")), Pattern(100, 8));
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"alias.bin", L"new.bin", L"target.bin"}));

    // The single-entry extraction takes the same way.
    ASSERT_TRUE(::DeleteFileW(alias));
    ASSERT_TRUE(CTempFolder::WriteBytes(target, old));
    ASSERT_TRUE(::CreateHardLinkW(alias, target, nullptr));
    ASSERT_EQ(unzip.ExtractCurrentTo(out, nullptr), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(target), Pattern(3000, 6));
    EXPECT_EQ(CTempFolder::ReadBytes(alias), old);
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"alias.bin", L"new.bin", L"target.bin"}));
}

TEST(UnzipTargets, AnEntryThatFailsHalfWayLeavesTheExistingFileIntact)
{
    CTempFolder temp;
    const CString path = temp / L"damaged.zip";
    const Bytes damaged = Pattern(6000, 3);
    WriteZip(path, {{"fresh.bin", Pattern(2048, 1)}, {"target.bin", damaged}});
    DamageStoredData(path, damaged);
    const CString out = temp / L"out\\";
    ASSERT_TRUE(::CreateDirectoryW(out, nullptr));
    const CString target = Cat(out, L"target.bin");
    const Bytes old = Pattern(1234, 9);
    ASSERT_TRUE(CTempFolder::WriteBytes(target, old));

    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTransferFailed);
    EXPECT_EQ(CTempFolder::ReadBytes(target), old);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"fresh.bin")), Pattern(2048, 1));
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"fresh.bin", L"target.bin"}));
}

// A name the archive holds twice (an archive appended to, or names that
// differ only in case) was new for the first entry and exists for the
// second, which replaces it.
TEST(UnzipTargets, ALaterEntryOfTheSameNameReplacesTheEarlierOne)
{
    CTempFolder temp;
    const CString path = temp / L"twice.zip";
    WriteZip(path, {{"same.bin", Pattern(500, 1)},
                    {"Case.bin", Pattern(600, 2)},
                    {"same.bin", Pattern(700, 3), Z_DEFLATED},
                    {"case.bin", Pattern(800, 4)}});
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\";
    ASSERT_EQ(unzip.ExtractAllTo(out, nullptr), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"same.bin")), Pattern(700, 3));
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"case.bin")), Pattern(800, 4));
    EXPECT_EQ(ListFolder(out).size(), 2u);
}

} // namespace unzip_target_tests
