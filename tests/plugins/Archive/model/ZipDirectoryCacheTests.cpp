// The shared listings of ZIP directories: a listing is reused while the file
// keeps its size and time, listed again once either changes, never kept when
// damaged or too large, found out of date and replaced when a rewrite kept
// both, and agreed on by extractors on several threads at once.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/files/File.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Archive/model/ZipDirectoryCache.h"
#include "plugins/Archive/model/ZipExtractor.h"

#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace zip_directory_cache_tests {

using archive::CArchiveEnumHandler;
using archive::CZipArchiveStamp;
using archive::CZipDirectory;
using archive::CZipDirectoryCache;
using archive::CZipExtractor;
using test::Bytes;
using test::CStoredZipEntry;
using test::CTempFolder;

class CDirectoryCacheNames final : public CArchiveEnumHandler
{
public:
    std::vector<std::wstring> names;

    bool GetKnownPassword(const wchar_t*, CString&) override { return false; }
    bool AskPassword(const wchar_t*, CString&) override { return false; }
    bool IsCancelled() override { return false; }
    int OnEntry(const CString& name, bool, uint64_t, const FILETIME*, const FILETIME*) override
    {
        names.emplace_back(name.GetText());
        return archive::kArchiveEntryContinue;
    }
};

Bytes DirectoryCacheData(const char* text)
{
    return Bytes(text, text + std::char_traits<char>::length(text));
}

std::vector<std::wstring> DirectoryCacheListing(const CString& path)
{
    CZipExtractor extractor;
    CDirectoryCacheNames names;
    EXPECT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
    EXPECT_EQ(extractor.Enumerate(L"", true, &names), kResultOk);
    return names.names;
}

// The entry's bytes, or the failure code as text so that a mismatch says it.
std::string DirectoryCacheExtract(const CString& path, const wchar_t* entry)
{
    CZipExtractor extractor;
    if (const int opened = extractor.SetArchivePath(path, 0); opened != kResultOk)
        return "open " + std::to_string(opened);
    CMemoryStream output;
    if (const int result = extractor.Extract(entry, &output, nullptr); result != kResultOk)
        return "extract " + std::to_string(result);
    const auto* bytes = static_cast<const char*>(output.GetBuffer());
    return std::string(bytes, bytes + output.GetSize());
}

FILETIME DirectoryCacheTime(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

bool SetDirectoryCacheWriteTime(const CString& path, uint64_t ticks)
{
    CFile file;
    const FILETIME time = DirectoryCacheTime(ticks);
    return file.Open(path.GetText(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL) &&
           file.SetFileTime(nullptr, nullptr, &time);
}

// 2021-01-01 and a day later, as FILETIME ticks.
constexpr uint64_t kDirectoryCacheDayOne = 132539328000000000ull;
constexpr uint64_t kDirectoryCacheDayTwo = kDirectoryCacheDayOne + 864000000000ull;

class ZipDirectoryCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { CZipDirectoryCache::GetShared().Clear(); }
    void TearDown() override { CZipDirectoryCache::GetShared().Clear(); }

    CString Write(const wchar_t* name, const std::vector<CStoredZipEntry>& entries, uint64_t time)
    {
        const CString path = m_temp / name;
        EXPECT_TRUE(CTempFolder::WriteBytes(path.GetText(), test::MakeStoredZip(entries)));
        EXPECT_TRUE(SetDirectoryCacheWriteTime(path, time));
        return path;
    }

    static std::shared_ptr<const CZipDirectory> Kept(const CString& path)
    {
        CZipArchiveStamp stamp;
        if (!CZipArchiveStamp::Read(path, stamp))
            return nullptr;
        return CZipDirectoryCache::GetShared().Find(stamp);
    }

    CTempFolder m_temp;
};

TEST_F(ZipDirectoryCacheTest, AnExtractionKeepsTheWholeListingForTheNextExtractor)
{
    const CString path =
        Write(L"kept.zip", {{"a.jpg", DirectoryCacheData("one")}, {"b.jpg", DirectoryCacheData("two")}},
              kDirectoryCacheDayOne);
    EXPECT_EQ(DirectoryCacheExtract(path, L"b.jpg"), "two");
    const std::shared_ptr<const CZipDirectory> kept = Kept(path);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetEntries().size(), 2u);
    EXPECT_EQ(kept->GetEntries()[0].name, CString(L"a.jpg"));
    EXPECT_EQ(DirectoryCacheExtract(path, L"a.jpg"), "one");
    EXPECT_EQ(Kept(path), kept);
}

TEST_F(ZipDirectoryCacheTest, AnotherExtractorTakesTheKeptListingInsteadOfReadingTheDirectory)
{
    const CString path =
        Write(L"reused.zip", {{"a.jpg", DirectoryCacheData("one")}, {"b.jpg", DirectoryCacheData("two")}},
              kDirectoryCacheDayOne);
    // A listing of the first entry alone, kept under the file's stamp: only
    // an extractor that reads the kept listing sees one entry.
    ASSERT_EQ(DirectoryCacheListing(path).size(), 2u);
    std::shared_ptr<const CZipDirectory> whole = Kept(path);
    ASSERT_NE(whole, nullptr);
    CZipArchiveStamp stamp;
    ASSERT_TRUE(CZipArchiveStamp::Read(path, stamp));
    ASSERT_TRUE(CZipDirectoryCache::GetShared().Store(
        stamp,
        std::make_shared<const CZipDirectory>(std::vector<CUnzipEntry>{whole->GetEntries()[0]}, kResultOk)));

    EXPECT_EQ(DirectoryCacheListing(path), std::vector<std::wstring>{L"a.jpg"});
    EXPECT_EQ(DirectoryCacheExtract(path, L"a.jpg"), "one");
}

struct SDirectoryCacheRewrite
{
    const char* label;
    std::vector<CStoredZipEntry> before;
    std::vector<CStoredZipEntry> after;
    uint64_t afterTime;
};

void PrintTo(const SDirectoryCacheRewrite& rewrite, std::ostream* out)
{
    *out << rewrite.label;
}

class ZipDirectoryCacheRewriteTest : public ZipDirectoryCacheTest,
                                     public ::testing::WithParamInterface<SDirectoryCacheRewrite>
{};

TEST_P(ZipDirectoryCacheRewriteTest, ARewrittenArchiveIsReadAsItNowStands)
{
    const CString path = Write(L"rewritten.zip", GetParam().before, kDirectoryCacheDayOne);
    ASSERT_EQ(DirectoryCacheListing(path).size(), GetParam().before.size());
    ASSERT_NE(Kept(path), nullptr);

    Write(L"rewritten.zip", GetParam().after, GetParam().afterTime);
    // Entries first: a rewrite that kept the size and the time shows only in
    // the records, which every extraction checks.
    std::vector<std::wstring> names;
    for (const CStoredZipEntry& entry : GetParam().after) {
        names.emplace_back(entry.name.begin(), entry.name.end());
        EXPECT_EQ(DirectoryCacheExtract(path, names.back().c_str()),
                  std::string(entry.data.begin(), entry.data.end()));
    }
    EXPECT_EQ(DirectoryCacheListing(path), names);
    EXPECT_EQ(CZipDirectoryCache::GetShared().GetArchiveCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, ZipDirectoryCacheRewriteTest,
                         ::testing::Values(SDirectoryCacheRewrite{"SameSizeLaterTime",
                                                                  {{"old.jpg", DirectoryCacheData("before")}},
                                                                  {{"new.jpg", DirectoryCacheData("after!")}},
                                                                  kDirectoryCacheDayTwo},
                                           SDirectoryCacheRewrite{"LargerSameTime",
                                                                  {{"old.jpg", DirectoryCacheData("before")}},
                                                                  {{"old.jpg", DirectoryCacheData("before")},
                                                                   {"more.jpg", DirectoryCacheData("x")}},
                                                                  kDirectoryCacheDayOne},
                                           SDirectoryCacheRewrite{"SameSizeAndTimeOtherNames",
                                                                  {{"old.jpg", DirectoryCacheData("before")}},
                                                                  {{"new.jpg", DirectoryCacheData("after!")}},
                                                                  kDirectoryCacheDayOne},
                                           SDirectoryCacheRewrite{"SameSizeAndTimeSameNamesOtherSizes",
                                                                  {{"old.jpg", DirectoryCacheData("before")},
                                                                   {"b.jpg", DirectoryCacheData("xy")}},
                                                                  {{"old.jpg", DirectoryCacheData("afte")},
                                                                   {"b.jpg", DirectoryCacheData("wxyz")}},
                                                                  kDirectoryCacheDayOne}),
                         [](const ::testing::TestParamInfo<SDirectoryCacheRewrite>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(ZipDirectoryCacheTest, ADamagedDirectoryIsNeverKept)
{
    const std::vector<CStoredZipEntry> entries = {{"a.jpg", DirectoryCacheData("one")},
                                                  {"b.jpg", DirectoryCacheData("two")}};
    Bytes bytes = test::MakeStoredZip(entries);
    // The second directory record loses its signature.
    const size_t directory = (30 + 5 + 3) * 2;
    const size_t second = directory + 46 + 5;
    ASSERT_EQ(bytes[second], 0x50);
    bytes[second] = 'X';
    const CString path = m_temp / L"damaged.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(path.GetText(), bytes));

    for (int round = 0; round < 2; ++round) {
        CZipExtractor extractor;
        ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
        CMemoryStream output;
        // The entry before the damage is still read.
        EXPECT_EQ(extractor.Extract(L"a.jpg", &output, nullptr), kResultOk);
        EXPECT_EQ(extractor.Extract(L"b.jpg", &output, nullptr), kResultNotFound);
        CDirectoryCacheNames names;
        EXPECT_EQ(extractor.Enumerate(L"", true, &names), kResultUnavailable);
        EXPECT_EQ(names.names, std::vector<std::wstring>{L"a.jpg"});
        EXPECT_EQ(Kept(path), nullptr);
    }
    EXPECT_EQ(CZipDirectoryCache::GetShared().GetArchiveCount(), 0u);
}

TEST_F(ZipDirectoryCacheTest, AnArchiveReadFromADataSourceIsNotKept)
{
    const Bytes bytes = test::MakeStoredZip({{"a.jpg", DirectoryCacheData("one")}});
    const CString path = m_temp / L"source.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(path.GetText(), bytes));
    auto* data = new CImageDataMemory;
    data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    CZipExtractor extractor;
    ASSERT_EQ(extractor.SetSourceData(data), kResultOk);
    // The path only names the source, even where a file of that name stands.
    ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(L"a.jpg", &output, nullptr), kResultOk);
    EXPECT_EQ(CZipDirectoryCache::GetShared().GetArchiveCount(), 0u);
}

TEST_F(ZipDirectoryCacheTest, AStampIsTheFilesSizeAndTimeAndNoneForAFolderOrAMissingFile)
{
    const CString path = Write(L"stamped.zip", {{"a.jpg", DirectoryCacheData("one")}}, kDirectoryCacheDayOne);
    CZipArchiveStamp stamp;
    ASSERT_TRUE(CZipArchiveStamp::Read(path, stamp));
    EXPECT_EQ(stamp.path, path);
    EXPECT_EQ(stamp.size, test::MakeStoredZip({{"a.jpg", DirectoryCacheData("one")}}).size());
    EXPECT_EQ(stamp.lastWriteTime, kDirectoryCacheDayOne);
    EXPECT_FALSE(CZipArchiveStamp::Read(m_temp / L"missing.zip", stamp));
    EXPECT_FALSE(CZipArchiveStamp::Read(m_temp.Path(), stamp));
    EXPECT_FALSE(CZipArchiveStamp::Read(CString(L""), stamp));
}

TEST_F(ZipDirectoryCacheTest, ExtractorsOnSeveralThreadsAgreeAndShareOneListing)
{
    constexpr int kEntries = 40;
    constexpr int kThreads = 6;
    std::vector<CStoredZipEntry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(
            {"photo" + std::to_string(i) + ".jpg", DirectoryCacheData(std::to_string(i * 7).c_str())});
    const CString path = Write(L"shared.zip", entries, kDirectoryCacheDayOne);

    std::vector<std::vector<std::string>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEntries; ++i) {
                const int index = (i + t * 7) % kEntries;
                const std::wstring name = L"photo" + std::to_wstring(index) + L".jpg";
                results[t].push_back(DirectoryCacheExtract(path, name.c_str()));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(results[t].size(), size_t(kEntries));
        for (int i = 0; i < kEntries; ++i)
            EXPECT_EQ(results[t][i], std::to_string(((i + t * 7) % kEntries) * 7)) << "thread " << t;
    }
    EXPECT_EQ(CZipDirectoryCache::GetShared().GetArchiveCount(), 1u);
    EXPECT_EQ(CZipDirectoryCache::GetShared().GetEntryCount(), size_t(kEntries));
}

// ------------------------------------------------------------ the cache alone

CZipArchiveStamp DirectoryCacheStamp(const wchar_t* path, uint64_t size = 1, uint64_t time = 1)
{
    CZipArchiveStamp stamp;
    stamp.path = path;
    stamp.size = size;
    stamp.lastWriteTime = time;
    return stamp;
}

std::shared_ptr<const CZipDirectory> DirectoryCacheListingOf(size_t count, int result = kResultOk)
{
    std::vector<CUnzipEntry> entries(count);
    for (size_t i = 0; i < count; ++i)
        entries[i].name = CString((L"e" + std::to_wstring(i)).c_str());
    return std::make_shared<const CZipDirectory>(std::move(entries), result);
}

TEST(ZipDirectoryCacheAlone, KeepsTheMostRecentArchivesWithinItsCount)
{
    CZipDirectoryCache cache(2, 100);
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"a"), DirectoryCacheListingOf(1)));
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"b"), DirectoryCacheListingOf(1)));
    // Finding a makes it the most recent, so b goes first.
    ASSERT_NE(cache.Find(DirectoryCacheStamp(L"a")), nullptr);
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"c"), DirectoryCacheListingOf(1)));
    EXPECT_NE(cache.Find(DirectoryCacheStamp(L"a")), nullptr);
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"b")), nullptr);
    EXPECT_NE(cache.Find(DirectoryCacheStamp(L"c")), nullptr);
    EXPECT_EQ(cache.GetArchiveCount(), 2u);
}

TEST(ZipDirectoryCacheAlone, KeepsNoMoreEntriesThanItsBudget)
{
    CZipDirectoryCache cache(8, 10);
    EXPECT_FALSE(cache.Store(DirectoryCacheStamp(L"huge"), DirectoryCacheListingOf(11)));
    EXPECT_EQ(cache.GetArchiveCount(), 0u);
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"a"), DirectoryCacheListingOf(6)));
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"b"), DirectoryCacheListingOf(4)));
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"c"), DirectoryCacheListingOf(3)));
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"a")), nullptr);
    EXPECT_EQ(cache.GetEntryCount(), 7u);
}

TEST(ZipDirectoryCacheAlone, RefusesPartialAndNullListings)
{
    CZipDirectoryCache cache;
    EXPECT_FALSE(cache.Store(DirectoryCacheStamp(L"a"), DirectoryCacheListingOf(2, kResultUnavailable)));
    EXPECT_FALSE(cache.Store(DirectoryCacheStamp(L"a"), nullptr));
    EXPECT_FALSE(cache.Store(DirectoryCacheStamp(L""), DirectoryCacheListingOf(2)));
    EXPECT_EQ(cache.GetArchiveCount(), 0u);
}

TEST(ZipDirectoryCacheAlone, FindsOnlyTheExactStampAndKeepsOneListingAPath)
{
    CZipDirectoryCache cache;
    const std::shared_ptr<const CZipDirectory> first = DirectoryCacheListingOf(1);
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"a", 10, 20), first));
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"a", 10, 20)), first);
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"a", 11, 20)), nullptr);
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"a", 10, 21)), nullptr);
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"b", 10, 20)), nullptr);
    ASSERT_TRUE(cache.Store(DirectoryCacheStamp(L"a", 11, 20), DirectoryCacheListingOf(2)));
    EXPECT_EQ(cache.GetArchiveCount(), 1u);
    EXPECT_EQ(cache.Find(DirectoryCacheStamp(L"a", 10, 20)), nullptr);
    // A listing taken out stays whole for its holder after it leaves.
    cache.Forget(L"a");
    EXPECT_EQ(cache.GetArchiveCount(), 0u);
    EXPECT_EQ(first->GetEntries().size(), 1u);
}

struct SDirectoryCacheLookup
{
    const wchar_t* asked;
    int expected; // index into the listing, -1 for none
};

TEST(ZipDirectoryCacheAlone, LookupPrefersTheExactNameThenIgnoresCase)
{
    std::vector<CUnzipEntry> entries(4);
    entries[0].name = L"Photo.JPG";
    entries[1].name = L"photo.jpg";
    entries[2].name = L"dir/x.jpg";
    entries[3].name = L"dir/x.jpg";
    const CZipDirectory directory(std::move(entries), kResultOk);
    const SDirectoryCacheLookup cases[] = {
        {L"photo.jpg", 1}, {L"Photo.JPG", 0}, {L"PHOTO.jpg", 0}, {L"dir/x.jpg", 2},
        {L"DIR/X.JPG", 2}, {L"photo", -1},    {L"", -1},
    };
    for (const SDirectoryCacheLookup& lookup : cases) {
        const CUnzipEntry* found = directory.Find(lookup.asked);
        if (lookup.expected < 0)
            EXPECT_EQ(found, nullptr) << lookup.asked;
        else
            EXPECT_EQ(found, &directory.GetEntries()[lookup.expected]) << lookup.asked;
    }
}

} // namespace zip_directory_cache_tests
