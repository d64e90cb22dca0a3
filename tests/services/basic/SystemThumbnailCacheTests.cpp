#include "base/core/Platform.h"

#include "services/basic/SystemThumbnailCache.h"

#include "services/basic/ThumbsDbFixture.h"
#include "support/TempFolder.h"
#include "window/core/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::ThumbsCatalog;
using test::ThumbsEntry;

constexpr uint64_t kTaken = 0x01D9000012345678ull;

// Windows 2000 as the window runtime reads it from the version call.
BOOL WINAPI ReportWindows2000(OSVERSIONINFOW* info)
{
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 0;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}

int Windows2000Index()
{
    SystemInfoSource source = GetSystemInfoSource();
    source.getVersionEx = &ReportWindows2000;
    CSystemInfo info(source);
    return info.GetOsVersion();
}

class SystemThumbnailCacheTest : public ::testing::Test
{
protected:
    // A thumbs.db in the folder with the catalog and one picture stream per id.
    void WriteCache(const Bytes& catalog, const std::vector<uint32_t>& ids)
    {
        std::vector<std::pair<std::wstring, Bytes>> streams{{L"Catalog", catalog}};
        for (uint32_t id : ids) {
            wchar_t name[16];
            CSystemThumbnailCache::FormatStreamName(id, name);
            streams.emplace_back(name, test::ThumbsPicture(Bytes{0xFF, 0xD8, uint8_t(id)}));
        }
        ASSERT_TRUE(test::WriteThumbsDb(m_folder / L"thumbs.db", streams));
    }

    uint32_t Find(const wchar_t* name, uint64_t lastWrite, int os = kOsWindows7)
    {
        CSystemThumbnailCache cache(os);
        if (!cache.Open(m_folder / name))
            return 0;
        return cache.FindThumbnail(m_folder / name, lastWrite);
    }

    test::CTempFolder m_folder;
};

TEST_F(SystemThumbnailCacheTest, AFolderWithoutThumbsDbOpensNothing)
{
    CSystemThumbnailCache cache(kOsWindows7);
    EXPECT_FALSE(cache.Open(m_folder / L"photo.jpg"));
    EXPECT_EQ(cache.GetStorage(), nullptr);
    EXPECT_EQ(cache.FindThumbnail(m_folder / L"photo.jpg", 0), 0u);
    EXPECT_EQ(cache.OpenThumbnailStream(1), nullptr);
}

TEST_F(SystemThumbnailCacheTest, StreamNamesAreTheIdsDigitsReversed)
{
    const struct
    {
        uint32_t id;
        const wchar_t* name;
    } cases[] = {{120, L"021"}, {1, L"1"}, {100000, L"000001"}, {0, L""}, {4294967295u, L"5927694924"}};
    for (const auto& c : cases) {
        wchar_t name[16];
        CSystemThumbnailCache::FormatStreamName(c.id, name);
        EXPECT_STREQ(name, c.name) << c.id;
    }
}

TEST_F(SystemThumbnailCacheTest, TheMatchingEntryGivesItsIdAndItsStream)
{
    WriteCache(ThumbsCatalog(2, {{7, kTaken, L"other.jpg"}, {120, kTaken, L"photo.jpg"}}), {7, 120});
    CSystemThumbnailCache cache(kOsWindows7);
    ASSERT_TRUE(cache.Open(m_folder / L"photo.jpg"));
    EXPECT_EQ(cache.FindThumbnail(m_folder / L"photo.jpg", kTaken), 120u);
    CComPtr<IStream> stream(cache.OpenThumbnailStream(120));
    ASSERT_TRUE(stream);
    uint8_t bytes[16] = {};
    ULONG read = 0;
    ASSERT_TRUE(SUCCEEDED(stream->Read(bytes, sizeof bytes, &read)));
    ASSERT_EQ(read, 15u);
    EXPECT_EQ(bytes[14], 120);
    EXPECT_EQ(cache.Close(), 1);
    EXPECT_EQ(cache.GetStorage(), nullptr);
}

TEST_F(SystemThumbnailCacheTest, LookupsAnswerByNameTimeAndBounds)
{
    const struct
    {
        const char* what;
        std::vector<ThumbsEntry> entries;
        int32_t count;
        const wchar_t* file;
        uint64_t lastWrite;
        uint32_t expected;
    } cases[] = {
        {"a file in capitals matches a name in small letters",
         {{5, kTaken, L"photo.jpg"}},
         1,
         L"PHOTO.JPG",
         kTaken,
         5},
        {"a thumbnail taken when the file was written counts",
         {{5, kTaken, L"a.jpg"}},
         1,
         L"a.jpg",
         kTaken,
         5},
        {"a file changed after its thumbnail is stale", {{5, kTaken, L"a.jpg"}}, 1, L"a.jpg", kTaken + 1, 0},
        {"the high half decides before the low half",
         {{5, 0x0000000200000000ull, L"a.jpg"}},
         1,
         L"a.jpg",
         0x00000001FFFFFFFFull,
         5},
        {"no entry of that name", {{5, kTaken, L"a.jpg"}}, 1, L"b.jpg", 0, 0},
        {"an id above 100000 counts as none", {{100001, kTaken, L"a.jpg"}}, 1, L"a.jpg", 0, 0},
        {"id 100000 is still taken", {{100000, kTaken, L"a.jpg"}}, 1, L"a.jpg", 0, 100000},
        {"a count of 0 reads nothing", {{5, kTaken, L"a.jpg"}}, 0, L"a.jpg", 0, 0},
        {"a negative count reads nothing", {{5, kTaken, L"a.jpg"}}, -1, L"a.jpg", 0, 0},
        {"a count beyond the entries ends at the short read",
         {{5, kTaken, L"a.jpg"}},
         0x7FFFFFFF,
         L"b.jpg",
         0,
         0},
        {"a count smaller than the entries hides the later ones",
         {{5, kTaken, L"a.jpg"}, {6, kTaken, L"b.jpg"}},
         1,
         L"b.jpg",
         0,
         0},
        {"an unterminated name at the end is a short read",
         {{5, kTaken, L"a.jpg", false}},
         1,
         L"a.jpg",
         0,
         0},
        {"a name longer than a path is not followed",
         {{5, kTaken, std::wstring(300, L'x'), false}},
         1,
         L"x.jpg",
         0,
         0},
    };
    for (const auto& c : cases) {
        WriteCache(ThumbsCatalog(c.count, c.entries), {});
        EXPECT_EQ(Find(c.file, c.lastWrite), c.expected) << c.what;
    }
}

TEST_F(SystemThumbnailCacheTest, OnlyTheFirst500EntriesAreLookedAt)
{
    std::vector<ThumbsEntry> entries;
    for (int i = 0; i < 501; ++i)
        entries.push_back({static_cast<uint32_t>(i + 1), kTaken, L"f" + std::to_wstring(i) + L".jpg"});
    WriteCache(ThumbsCatalog(501, entries), {});
    EXPECT_EQ(Find(L"f499.jpg", 0), 500u);
    EXPECT_EQ(Find(L"f500.jpg", 0), 0u);
}

TEST_F(SystemThumbnailCacheTest, Windows2000KeepsFullPathsInTheCatalog)
{
    const int windows2000 = Windows2000Index();
    ASSERT_EQ(windows2000, kOsWindows2000);
    const CString full = m_folder / L"photo.jpg";
    WriteCache(ThumbsCatalog(2, {{3, kTaken, L"photo.jpg"}, {4, kTaken, full.GetText()}}), {});
    EXPECT_EQ(Find(L"photo.jpg", 0, windows2000), 4u);
    EXPECT_EQ(Find(L"photo.jpg", 0, kOsWindowsXP), 3u);
}

TEST_F(SystemThumbnailCacheTest, MissingStreamsAnswerNothing)
{
    // No catalog at all, and an entry whose picture stream is missing.
    WriteCache(Bytes{}, {});
    ASSERT_TRUE(test::WriteThumbsDb(m_folder / L"thumbs.db", {{L"Other", Bytes{1}}}));
    EXPECT_EQ(Find(L"a.jpg", 0), 0u);

    WriteCache(ThumbsCatalog(1, {{9, kTaken, L"a.jpg"}}), {});
    CSystemThumbnailCache cache(kOsWindows7);
    ASSERT_TRUE(cache.Open(m_folder / L"a.jpg"));
    EXPECT_EQ(cache.FindThumbnail(m_folder / L"a.jpg", 0), 9u);
    EXPECT_EQ(cache.OpenThumbnailStream(9), nullptr);
}

TEST_F(SystemThumbnailCacheTest, ShortCatalogHeadersAnswerNothing)
{
    for (size_t size : {size_t(0), size_t(4), size_t(15), size_t(16), size_t(20), size_t(31)}) {
        Bytes catalog = ThumbsCatalog(1, {{5, kTaken, L"a.jpg"}});
        catalog.resize(size);
        WriteCache(catalog, {});
        EXPECT_EQ(Find(L"a.jpg", 0), 0u) << size;
    }
}

TEST_F(SystemThumbnailCacheTest, AFileThatIsNoCompoundFileDoesNotOpen)
{
    ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / L"thumbs.db", Bytes(600, 0x41)));
    CSystemThumbnailCache cache(kOsWindows7);
    EXPECT_FALSE(cache.Open(m_folder / L"a.jpg"));
}

} // namespace
