// Clearing the thumbnail disk cache and the services' temporary files: the
// cache's own folder loses every cache name, a folder the user named (which
// other programs may share) only the files the cache wrote, and the
// temporary folder itself keeps files of the same names.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/TempFileCleanup.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/support/FakeTempFileService.h"
#include "services/support/PrivateTempFolder.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool Exists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// A JPEG whose comment carries another program's label.
Bytes ForeignCommentedJpeg()
{
    Bytes jpeg = test::SolidJpeg(8, 8, 0x00FF00);
    const std::string comment = "Other viewer thumbnail key";
    Bytes segment = {0xFF, 0xFE, 0, static_cast<uint8_t>(comment.size() + 3)};
    segment.insert(segment.end(), comment.begin(), comment.end());
    segment.push_back(0);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// Files that other programs could leave under the cache's name pattern.
struct ForeignFile
{
    const wchar_t* name;
    Bytes bytes;
};

std::vector<ForeignFile> ForeignFiles()
{
    return {
        {L"thumbnail1.tmp", test::SolidJpeg(8, 8, 0xFF0000)},
        {L"thumbnail2.tmp", test::TranslucentPng(8, 8)},
        {L"thumbnail3.tmp", ForeignCommentedJpeg()},
        {L"thumbnail4.tmp", test::CTempFolder::Bytes("not a picture")},
        {L"thumbnail5.tmp", {}},
        {L"other.tmp", test::SolidJpeg(8, 8, 0x0000FF)},
    };
}

class CacheClearing : public ::testing::Test
{
protected:
    void SetUp() override { m_manager = test::StartCachedManager(m_settings, m_cache); }
    void TearDown() override { m_manager->UnloadServices(); }

    CKnownPtr<IImage> Decode(const Bytes& bytes, const wchar_t* extension)
    {
        CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        data->Seek(0, 0, nullptr);
        IImage* raw = nullptr;
        EXPECT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), extension, nullptr, 0, nullptr, &raw), 0);
        return CKnownPtr<IImage>(raw);
    }

    // Two files as the cache writes them, one JPEG and one PNG; their paths.
    std::vector<CString> WriteCacheFiles()
    {
        std::vector<CString> paths;
        const SIZE size{96, 96};
        CKnownPtr<IImage> opaque = Decode(test::SolidJpeg(40, 30, 0xFF0000), L"jpg");
        CKnownPtr<IImage> translucent = Decode(test::TranslucentPng(40, 30), L"png");
        const struct
        {
            const wchar_t* uri;
            IImage* image;
        } writes[] = {{L"C:/pictures/opaque.jpg", opaque.Get()},
                      {L"C:/pictures/translucent.png", translucent.Get()}};
        for (const auto& write : writes) {
            EXPECT_EQ(WriteThumbnailCacheFile(m_manager.get(), write.uri, 7, &size, write.image), 0);
            CString path;
            EXPECT_TRUE(MakeThumbnailCachePath(m_manager.get(), write.uri, 7, &size, path));
            EXPECT_TRUE(Exists(path)) << path.GetText();
            paths.push_back(path);
        }
        return paths;
    }

    static void PlantForeignFiles(const CString& folder)
    {
        for (const ForeignFile& file : ForeignFiles()) {
            CString path(folder);
            path += file.name;
            ASSERT_TRUE(test::CTempFolder::WriteBytes(path, file.bytes)) << path.GetText();
        }
    }

    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
};

TEST_F(CacheClearing, AFolderTheUserNamedLosesOnlyTheFilesTheCacheWrote)
{
    PlantForeignFiles(m_cache.Path());
    const CString subfolder = m_cache / L"thumbnail6.tmp";
    ASSERT_TRUE(CreateDirectoryW(subfolder, nullptr));
    const std::vector<CString> cacheFiles = WriteCacheFiles();
    // A read-only cache file goes too.
    SetFileAttributesW(cacheFiles[0], FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(ClearThumbnailCache(m_cache.Path()), 0);

    for (const CString& path : cacheFiles)
        EXPECT_FALSE(Exists(path)) << path.GetText();
    for (const ForeignFile& file : ForeignFiles())
        EXPECT_TRUE(Exists(m_cache / file.name)) << file.name;
    EXPECT_TRUE(Exists(subfolder));
}

TEST_F(CacheClearing, TheProgramsOwnFolderLosesEveryCacheNameAndTheTemporaryFolderKeepsItsOwn)
{
    test::CTempFolder temp;
    test::CPrivateTempFolder privateTemp(temp.Path());
    CString own;
    ASSERT_TRUE(GetDefaultThumbnailCacheFolder(own));
    ASSERT_EQ(std::wstring(own.GetText()), std::wstring(temp.Path().GetText()) + L"PixavonThumbnails\\");
    ASSERT_TRUE(CreateDirectoryW(own, nullptr));
    // The same names in the temporary folder and in the cache's own folder.
    PlantForeignFiles(temp.Path());
    PlantForeignFiles(own);

    struct Case
    {
        const char* what;
        CString cachePath;
    };
    const Case cases[] = {
        {"no cache path", CString(L"")},
        {"a cache path that does not exist", temp / L"missing\\"},
    };
    for (const Case& c : cases) {
        PlantForeignFiles(own);
        EXPECT_EQ(ClearThumbnailCache(c.cachePath), 0) << c.what;
        for (const ForeignFile& file : ForeignFiles()) {
            CString inOwn(own);
            inOwn += file.name;
            const bool cacheName = std::wstring(file.name).rfind(L"thumbnail", 0) == 0;
            EXPECT_EQ(Exists(inOwn), !cacheName) << c.what << " " << inOwn.GetText();
            EXPECT_TRUE(Exists(temp / file.name)) << c.what << " " << file.name;
        }
    }
    EXPECT_EQ(ClearThumbnailCache(nullptr), 0);
}

TEST(ThumbnailCacheFolderClearing, CountsWhatItDeletedAndLeavesAMissingFolderAlone)
{
    test::CTempFolder folder;
    EXPECT_TRUE(test::CTempFolder::WriteBytes(folder / L"thumbnail1.tmp", test::CTempFolder::Bytes("x")));
    EXPECT_TRUE(test::CTempFolder::WriteBytes(folder / L"thumbnail2.tmp", test::CTempFolder::Bytes("y")));
    EXPECT_EQ(ClearThumbnailCacheFolder(folder / L"missing\\", true), 0);
    EXPECT_EQ(ClearThumbnailCacheFolder(CString(L""), true), 0);
    // Without its trailing separator the folder is still the folder.
    CString bare(folder.Path());
    bare = CString(std::wstring(bare.GetText(), bare.GetLength() - 1).c_str());
    EXPECT_EQ(ClearThumbnailCacheFolder(bare, false), 0);
    EXPECT_EQ(ClearThumbnailCacheFolder(bare, true), 2);
    EXPECT_TRUE(test::CacheFiles(folder.Path()).empty());
}

using test::CFakeTempFileService;

class CServiceList : public test::CFakeServiceManager
{
public:
    int GetServiceCount() override { return static_cast<int>(services.size()); }
    IService* GetService(int index) override { return services[static_cast<size_t>(index)]; }
    std::vector<IService*> services;
};

TEST(ServiceTempFiles, EveryServiceThatSaysItHasTemporaryFilesIsToldToDeleteThem)
{
    CFakeTempFileService holding(true, 1);
    CFakeTempFileService holdingTwo(true, 2);
    CFakeTempFileService empty(true, 0);
    CFakeTempFileService without(false, 1);
    CServiceList manager;
    manager.services = {&holding, nullptr, &empty, &without, &holdingTwo};
    EXPECT_EQ(ClearServiceTempFiles(&manager), 1);
    EXPECT_EQ(holding.clears, 1);
    EXPECT_EQ(holdingTwo.clears, 1);
    EXPECT_EQ(empty.clears, 0);
    EXPECT_EQ(without.clears, 0);

    EXPECT_EQ(ClearServiceTempFiles(nullptr), 0);
    CServiceList none;
    EXPECT_EQ(ClearServiceTempFiles(&none), 1);
}

} // namespace
