// The manager's conveniences over the real Basic service, with a plug-in
// whose providers compete for some extensions: loading with the retry as the
// real type, thumbnails through the disk cache, encoding with the settings,
// conversion, and the codes of requests that cannot be served.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "services/basic/FileSystemFolderImageComposer.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeSettings.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::CacheFiles;
using test::FileBytes;
using test::SetLastWrite;
using test::SolidJpeg;
using test::TranslucentPng;

CKnownPtr<CImageDataMemory> MemoryData(const Bytes& bytes)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

Bytes DataBytes(CImageDataMemory* data)
{
    return Bytes(data->GetBuffer(), data->GetBuffer() + data->GetSize());
}

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

uint64_t LastWrite(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
    return uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
}

CString Join(const CString& folder, const wchar_t* name)
{
    CString path(folder);
    path += name;
    return path;
}

CImage* Raster(IImage* image)
{
    return static_cast<CImageImpl*>(image)->GetImage();
}

class Conveniences : public ::testing::Test
{
protected:
    void SetUp() override { m_manager = test::StartCachedManager(m_settings, m_cache); }
    void TearDown() override { m_manager->UnloadServices(); }

    // Registered after Basic, so its providers win what they claim.
    void AddCompetingPlugin()
    {
        ASSERT_EQ(m_manager->RegisterPlugin(PIXAVON_TEST_COMPETING_PLUGIN), 0);
        m_manager->FileProviders();
    }

    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_files / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    int Thumbnail(const wchar_t* path, const wchar_t* extension, CKnownPtr<IImage>& image,
                  IImageUpdate* update = nullptr, SIZE size = {96, 96})
    {
        IImage* raw = nullptr;
        const int result =
            m_manager->LoadThumbnail(nullptr, nullptr, path, nullptr, extension, &size, update, &raw);
        image.Attach(raw);
        return result;
    }

    // A cache file of the item as the cache writes it, with its key.
    void PlantCacheFile(const wchar_t* path, const Bytes& picture, const wchar_t* extension)
    {
        CKnownPtr<CImageDataMemory> data = MemoryData(picture);
        IImage* raw = nullptr;
        ASSERT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), extension, nullptr, 0, nullptr, &raw), 0);
        CKnownPtr<IImage> image(raw);
        const SIZE size{96, 96};
        ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), path, LastWrite(path), &size, image.Get()), 0);
    }

    CString CachePathOf(const wchar_t* path, SIZE size = {96, 96})
    {
        CString cachePath;
        EXPECT_TRUE(MakeThumbnailCachePath(m_manager.get(), path, LastWrite(path), &size, cachePath));
        return cachePath;
    }

    test::CTempFolder m_files;
    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
};

TEST_F(Conveniences, AJpegNamedPngLoadsThroughTheRetryAndTheRecordLearnsItsFormat)
{
    const CString path = Write(L"photo.png", SolidJpeg(40, 20, 0x00FF00));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    IImage* raw = nullptr;
    ASSERT_EQ(m_manager->LoadImage(nullptr, nullptr, path, nullptr, L"png", update.Get(), &raw), 0);
    CKnownPtr<IImage> image(raw);
    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 40);
    EXPECT_EQ(size[1], 20);
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);
    EXPECT_STREQ(update->GetFormat(), L"jpg");
}

TEST_F(Conveniences, ARetryCrossesFromAPluginDecoderToTheBasicOne)
{
    AddCompetingPlugin();
    CKnownPtr<CImageDataMemory> data = MemoryData(SolidJpeg(16, 8, 0xFF0000));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    IImage* raw = nullptr;
    ASSERT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), L"tst", nullptr, 0, update.Get(), &raw), 0);
    CKnownPtr<IImage> image(raw);
    EXPECT_STREQ(update->GetFormat(), L"jpg");
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);
}

TEST_F(Conveniences, AnExtensionNoDecoderServesLeavesTheDataAlone)
{
    CKnownPtr<CImageDataMemory> data = MemoryData(SolidJpeg(8, 8, 0));
    data->Seek(5, 0, nullptr);
    IImage* raw = nullptr;
    EXPECT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), L"xyz", nullptr, 0, nullptr, &raw),
              kResultNoDecodeProvider);
    EXPECT_EQ(data->GetPosition(), 5u);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(Conveniences, MissingArgumentsAnswerMinusOne)
{
    CKnownPtr<CImageDataMemory> data = MemoryData(Bytes{1});
    IImage* image = nullptr;
    IImageData* read = nullptr;
    const SIZE size{96, 96};
    EXPECT_EQ(m_manager->LoadImage(nullptr, nullptr, nullptr, nullptr, L"jpg", nullptr, &image), -1);
    EXPECT_EQ(m_manager->LoadImage(nullptr, nullptr, L"a.jpg", nullptr, nullptr, nullptr, &image), -1);
    EXPECT_EQ(m_manager->LoadImage(nullptr, nullptr, L"a.jpg", nullptr, L"jpg", nullptr, nullptr), -1);
    EXPECT_EQ(m_manager->LoadThumbnail(nullptr, nullptr, nullptr, nullptr, L"jpg", &size, nullptr, &image),
              -1);
    EXPECT_EQ(m_manager->LoadThumbnail(nullptr, nullptr, L"a.jpg", nullptr, nullptr, &size, nullptr, &image),
              -1);
    EXPECT_EQ(m_manager->LoadThumbnail(nullptr, nullptr, L"a.jpg", nullptr, L"jpg", &size, nullptr, nullptr),
              -1);
    EXPECT_EQ(m_manager->ReadData(nullptr, nullptr, nullptr, nullptr, &read), -1);
    EXPECT_EQ(m_manager->ReadData(nullptr, L"a.jpg", nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(m_manager->EncodeImage(nullptr, nullptr, L"bmp", 0, 90, 0, data.Get()), -1);
    EXPECT_EQ(m_manager->EncodeImage(nullptr, data.Get(), nullptr, 0, 90, 0, data.Get()), -1);
    EXPECT_EQ(m_manager->EncodeImage(nullptr, data.Get(), L"bmp", 0, 90, 0, nullptr), -1);
    EXPECT_EQ(m_manager->EncodeImageDefault(nullptr, nullptr, L"bmp", data.Get()), -1);
    EXPECT_EQ(m_manager->EncodeImageDefault(nullptr, data.Get(), nullptr, data.Get()), -1);
    EXPECT_EQ(m_manager->EncodeImageDefault(nullptr, data.Get(), L"bmp", nullptr), -1);
    EXPECT_EQ(m_manager->DecodeImageData(nullptr, nullptr, L"jpg", nullptr, 0, nullptr, &image), -1);
    EXPECT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), nullptr, nullptr, 0, nullptr, &image), -1);
    EXPECT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), L"jpg", nullptr, 0, nullptr, nullptr), -1);
    EXPECT_EQ(m_manager->ConvertImageData(nullptr, nullptr, nullptr, L"jpg", L"bmp", data.Get()), -1);
    EXPECT_EQ(m_manager->ConvertImageData(nullptr, nullptr, data.Get(), nullptr, L"bmp", data.Get()), -1);
    EXPECT_EQ(m_manager->ConvertImageData(nullptr, nullptr, data.Get(), L"jpg", nullptr, data.Get()), -1);
    EXPECT_EQ(m_manager->ConvertImageData(nullptr, nullptr, data.Get(), L"jpg", L"bmp", nullptr), -1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(m_manager->CreateProgressTaskService(), nullptr);
}

TEST_F(Conveniences, ReadDataHandsOutTheFilesBytes)
{
    const Bytes bytes = SolidJpeg(8, 8, 0x123456);
    const CString path = Write(L"a.jpg", bytes);
    IImageData* raw = nullptr;
    ASSERT_EQ(m_manager->ReadData(nullptr, path, nullptr, nullptr, &raw), 0);
    CKnownPtr<IImageData> data(raw);
    Bytes read(bytes.size() + 16);
    read.resize(data->Read(read.data(), static_cast<uint32_t>(read.size())));
    EXPECT_EQ(read, bytes);
}

struct CacheCase
{
    const char* what;
    int width;
    int height;
    bool cached;
};

TEST_F(Conveniences, OnlyThumbnailsOfImagesAbove200PixelsAreCachedAsJpeg)
{
    const CacheCase cases[] = {
        {"150 by 150", 150, 150, false},
        {"200 by 200", 200, 200, false},
        {"201 by 10", 201, 10, true},
    };
    for (const CacheCase& c : cases) {
        test::CTempFolder cache;
        m_settings.strings[L"CachePath"] = cache.Path().GetText();
        const CString path = Write(L"a.jpg", SolidJpeg(c.width, c.height, 0xFF0000));
        CKnownPtr<IImage> image;
        ASSERT_EQ(Thumbnail(path, L"jpg", image), 0) << c.what;
        int size[2] = {};
        ASSERT_EQ(image->GetSize(size), 1);
        EXPECT_LE(size[0], 96) << c.what;
        EXPECT_LE(size[1], 96) << c.what;
        const std::vector<std::wstring> files = CacheFiles(cache.Path());
        ASSERT_EQ(files.size(), c.cached ? 1u : 0u) << c.what;
        if (c.cached) {
            EXPECT_EQ(Join(cache.Path(), files[0].c_str()), CachePathOf(path)) << c.what;
            const Bytes written = FileBytes(Join(cache.Path(), files[0].c_str()));
            ASSERT_GE(written.size(), 2u);
            EXPECT_EQ(written[0], 0xFF) << c.what;
            EXPECT_EQ(written[1], 0xD8) << c.what;
        }
    }
}

TEST_F(Conveniences, TransparentThumbnailsAreCachedAsPng)
{
    const CString path = Write(L"a.png", TranslucentPng(300, 300));
    CKnownPtr<IImage> image;
    ASSERT_EQ(Thumbnail(path, L"png", image), 0);
    const Bytes written = FileBytes(CachePathOf(path));
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[0], 0x89);
    EXPECT_EQ(written[1], 'P');
}

TEST_F(Conveniences, ACachedThumbnailIsReadInsteadOfTheItemAndLeavesTheItemsRecordAlone)
{
    const CString path = Write(L"a.jpg", SolidJpeg(400, 300, 0xFF0000));
    // A PNG where the cache file of the item lies: read through the retry.
    PlantCacheFile(path, TranslucentPng(30, 20), L"png");
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    CKnownPtr<IImage> image;
    ASSERT_EQ(Thumbnail(path, L"jpg", image, update.Get()), 0);
    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 30);
    EXPECT_EQ(size[1], 20);
    // The cache file's format is not the item's.
    EXPECT_EQ(update->GetMask() & kUpdateFormat, 0u);
}

TEST_F(Conveniences, WithCachingOffNothingIsWrittenButExistingFilesAreRead)
{
    m_settings.ints[L"CacheThumbnail"] = 0;
    const CString large = Write(L"large.jpg", SolidJpeg(2000, 1000, 0xFF0000));
    CKnownPtr<IImage> image;
    ASSERT_EQ(Thumbnail(large, L"jpg", image), 0);
    EXPECT_TRUE(CacheFiles(m_cache.Path()).empty());

    const CString cached = Write(L"cached.jpg", SolidJpeg(400, 300, 0xFF0000));
    PlantCacheFile(cached, SolidJpeg(12, 9, 0x0000FF), L"jpg");
    ASSERT_EQ(Thumbnail(cached, L"jpg", image), 0);
    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 12);
}

TEST_F(Conveniences, AFileChangedSinceItsThumbnailWasCachedGetsANewOne)
{
    // Large enough that even the JPEG decoder's eighth is above 200.
    const CString path = Write(L"a.jpg", SolidJpeg(2000, 1000, 0xFF0000));
    const uint64_t first = LastWrite(path);
    CKnownPtr<IImage> image;
    ASSERT_EQ(Thumbnail(path, L"jpg", image), 0);
    EXPECT_EQ(Raster(image.Get())->GetPixelColor(5, 5, false) & 0xF0F0F0, 0xF00000u);
    ASSERT_EQ(CacheFiles(m_cache.Path()).size(), 1u);

    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, SolidJpeg(2000, 1000, 0x0000FF)));
    SetLastWrite(path, first + 20 * 10000000ull);
    ASSERT_EQ(Thumbnail(path, L"jpg", image), 0);
    EXPECT_EQ(Raster(image.Get())->GetPixelColor(5, 5, false) & 0xF0F0F0, 0x0000F0u);
    EXPECT_EQ(CacheFiles(m_cache.Path()).size(), 2u);
}

TEST_F(Conveniences, EncodingGoesToTheProviderThatClaimsTheExtension)
{
    AddCompetingPlugin();
    CKnownPtr<CImageDataMemory> jpeg = MemoryData(SolidJpeg(16, 8, 0xFF0000));
    CKnownPtr<CImageDataMemory> container(new CImageDataMemory);
    {
        IImage* raw = nullptr;
        ASSERT_EQ(m_manager->DecodeImageData(nullptr, jpeg.Get(), L"jpg", nullptr, 0, nullptr, &raw), 0);
        CKnownPtr<IImage> image(raw);
        ASSERT_EQ(image->Save(container.Get()), 0);
    }
    CKnownPtr<CImageDataMemory> png(new CImageDataMemory);
    container->Seek(0, 0, nullptr);
    ASSERT_EQ(m_manager->EncodeImage(nullptr, container.Get(), L"png", 0xFF010203u, 0x20055, 0, png.Get()),
              0);
    EXPECT_EQ(Text(DataBytes(png.Get())), "competing png FF010203 131157 0");

    CKnownPtr<CImageDataMemory> bmp(new CImageDataMemory);
    container->Seek(0, 0, nullptr);
    ASSERT_EQ(m_manager->EncodeImage(nullptr, container.Get(), L"bmp", 0xFFFFFFFFu, 90, 0, bmp.Get()), 0);
    EXPECT_EQ(DataBytes(bmp.Get())[0], 'B');
    EXPECT_EQ(DataBytes(bmp.Get())[1], 'M');

    CKnownPtr<CImageDataMemory> none(new CImageDataMemory);
    container->Seek(0, 0, nullptr);
    EXPECT_EQ(m_manager->EncodeImage(nullptr, container.Get(), L"xyz", 0, 90, 0, none.Get()),
              kResultNoEncodeProvider);
}

struct SettingsCase
{
    const char* what;
    int color;   // -1: not stored
    int quality; // -1: not stored
    int exif;    // -1: not stored
    const char* request;
};

TEST_F(Conveniences, EncodeDefaultFillsTheRequestFromTheEncodingSettings)
{
    AddCompetingPlugin();
    const SettingsCase cases[] = {
        {"the defaults", -1, -1, -1, "competing png FFFFFFFF 90 0"},
        {"a colour reference turns into opaque RGB", 0x00332211, -1, -1, "competing png FF112233 90 0"},
        {"the quality alone", -1, 75, -1, "competing png FFFFFFFF 75 0"},
        {"EXIF off leaves the block out", -1, -1, 0, "competing png FFFFFFFF 90 1"},
        {"EXIF on keeps it", -1, -1, 1, "competing png FFFFFFFF 90 0"},
    };
    for (const SettingsCase& c : cases) {
        m_settings.ints.clear();
        if (c.color >= 0)
            m_settings.ints[L"EncodingTransColor"] = c.color;
        if (c.quality >= 0)
            m_settings.ints[L"EncodingQuality"] = c.quality;
        if (c.exif >= 0)
            m_settings.ints[L"EncodingExif"] = c.exif;
        CKnownPtr<CImageDataMemory> source = MemoryData(Bytes{1, 2, 3});
        CKnownPtr<CImageDataMemory> output(new CImageDataMemory);
        ASSERT_EQ(m_manager->EncodeImageDefault(nullptr, source.Get(), L"png", output.Get()), 0) << c.what;
        EXPECT_EQ(Text(DataBytes(output.Get())), c.request) << c.what;
    }
}

TEST_F(Conveniences, ConvertingDecodesAndEncodesForTheTargetExtension)
{
    CKnownPtr<CImageDataMemory> jpeg = MemoryData(SolidJpeg(40, 20, 0x00FF00));
    CKnownPtr<CImageDataMemory> bmp(new CImageDataMemory);
    ASSERT_EQ(m_manager->ConvertImageData(nullptr, nullptr, jpeg.Get(), L"jpg", L"bmp", bmp.Get()), 0);
    bmp->Seek(0, 0, nullptr);
    IImage* raw = nullptr;
    ASSERT_EQ(m_manager->DecodeImageData(nullptr, bmp.Get(), L"bmp", nullptr, 0, nullptr, &raw), 0);
    CKnownPtr<IImage> image(raw);
    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 40);
    EXPECT_EQ(size[1], 20);

    jpeg->Seek(0, 0, nullptr);
    CKnownPtr<CImageDataMemory> none(new CImageDataMemory);
    EXPECT_EQ(m_manager->ConvertImageData(nullptr, nullptr, jpeg.Get(), L"jpg", L"xyz", none.Get()),
              kResultNoEncodeProvider);
    CKnownPtr<CImageDataMemory> garbage = MemoryData(Bytes{1, 2, 3, 4});
    EXPECT_LT(m_manager->ConvertImageData(nullptr, nullptr, garbage.Get(), L"jpg", L"bmp", none.Get()), 0);
}

TEST_F(Conveniences, StoringWritesTheDataAsANewFileAndFollowsTheConflictMode)
{
    const Bytes bytes = SolidJpeg(16, 8, 0xFF0000);
    CKnownPtr<CImageDataMemory> data = MemoryData(bytes);
    ASSERT_EQ(m_manager->StoreImageData(nullptr, m_files.Path().GetText(), data.Get(), L"stored.jpg", L"jpg",
                                        nullptr, nullptr, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(m_files / L"stored.jpg"), bytes);

    // Mode 0 keeps the file that is there; mode 2 takes a free name beside it.
    data->Seek(0, 0, nullptr);
    EXPECT_EQ(m_manager->StoreImageData(nullptr, m_files.Path().GetText(), data.Get(), L"stored.jpg", L"jpg",
                                        nullptr, nullptr, 0, nullptr, nullptr),
              kResultSkipped);
    data->Seek(0, 0, nullptr);
    EXPECT_EQ(m_manager->StoreImageData(nullptr, m_files.Path().GetText(), data.Get(), L"stored.jpg", L"jpg",
                                        nullptr, nullptr, 2, nullptr, nullptr),
              0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(m_files / L"stored - (1).jpg"), bytes);
}

// The folder pictures of the Basic service, composed with the real manager
// reading, decoding and shrinking the samples instead of a stand-in.
TEST_F(Conveniences, FolderPicturesAreComposedThroughTheRealManager)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Write(L"a.jpg", SolidJpeg(64, 32, 0xFF0000));
    Write(L"b.jpg", SolidJpeg(32, 64, 0x00FF00));
    Write(L"notes.txt", Bytes(100, 'x'));
    ASSERT_TRUE(CreateDirectoryW(m_files / L"sub", nullptr));
    {
        CFileSystemFolderImageComposer composer(m_files.Path(), m_manager.get(), nullptr,
                                                CFolderImageComposer::kLevelMost, false);
        IImageData* raw = nullptr;
        CString format;
        ASSERT_EQ(composer.Compose(&raw, format), 0);
        CKnownPtr<IImageData> data(raw);
        ASSERT_STREQ(format, L"bmp");
        CImageBMP picture;
        ASSERT_EQ(picture.Decode(data.Get(), 0), 0);
        EXPECT_EQ(picture.GetWidth(), 600);
        EXPECT_EQ(composer.GetFileCount(), 3);
        EXPECT_EQ(composer.GetFolderCount(), 1);
        EXPECT_EQ(composer.GetSampleCount(), 2);
        // The first sample's box shows the red picture the manager decoded.
        const uint32_t sample = picture.GetPixelColor(494, picture.GetHeight() - 1 - 66, false);
        EXPECT_GT(sample >> 16 & 0xFF, 200u);
        EXPECT_LT(sample >> 8 & 0xFF, 80u);
    }
    {
        // The first-image level hands out that image's bytes, read by the manager.
        CFileSystemFolderImageComposer composer(m_files.Path(), m_manager.get(), nullptr,
                                                CFolderImageComposer::kLevelFirstImage, false);
        IImageData* raw = nullptr;
        CString format;
        ASSERT_EQ(composer.Compose(&raw, format), 0);
        CKnownPtr<IImageData> data(raw);
        EXPECT_STREQ(format, L"jpg");
        EXPECT_EQ(data->GetSize(), SolidJpeg(64, 32, 0xFF0000).size());
    }
    CoUninitialize();
}

} // namespace
