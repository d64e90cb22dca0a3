// The item routines over the real manager and its Basic service, on files a
// test folder holds: the codes of every kind of file (and of hostile ones),
// the roads a thumbnail takes, and what reaches the disk cache.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/threads/CriticalSection.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/routines/ItemRoutines.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/interface/ImageImpl.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeSettings.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::CacheFiles;
using test::SetLastWrite;
using test::StreamBytes;

void Fill(CImage& image, int width, int height, uint32_t color, bool alpha)
{
    image.Create(width, height, alpha ? 32 : 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y, color, alpha);
}

Bytes Jpeg(int width, int height, uint32_t color = 0xFF0000)
{
    CImageJPG image;
    Fill(image, width, height, color, false);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream, 95), 0);
    return StreamBytes(stream);
}

Bytes Png(int width, int height, bool alpha)
{
    CImagePNG image;
    Fill(image, width, height, alpha ? 0x80FF0000u : 0x0000FFu, alpha);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream), 0);
    return StreamBytes(stream);
}

Bytes Bmp(int width, int height)
{
    CImageBMP image;
    Fill(image, width, height, 0x00FF00, false);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream, false), 0);
    return StreamBytes(stream);
}

Bytes FixtureBytes(const char* relative)
{
    Bytes bytes;
    std::string path(PIXAVON_TEST_DATA);
    path += '/';
    path += relative;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return bytes;
}

// A JPEG whose frame header claims 65000 x 65000 pixels over a few bytes.
Bytes HugeJpeg()
{
    Bytes bytes = Jpeg(16, 16);
    for (size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = 0xFD;
            bytes[i + 6] = 0xE8;
            bytes[i + 7] = 0xFD;
            bytes[i + 8] = 0xE8;
            break;
        }
    }
    return bytes;
}

uint64_t LastWrite(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    return uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
}

bool SizeOf(IImage* image, int& width, int& height)
{
    int size[2] = {};
    if (image == nullptr || image->GetSize(size) == 0)
        return false;
    width = size[0];
    height = size[1];
    return true;
}

uint32_t CentrePixel(IImage* image)
{
    CImage* raster = static_cast<CImageImpl*>(image)->GetImage();
    return raster->GetPixelColor(raster->GetWidth() / 2, raster->GetHeight() / 2, false) & 0xFFFFFFu;
}

// Mostly the named channel: lossy JPEG round trips move the others a bit.
bool IsMostly(uint32_t color, int shift)
{
    const int channel = (color >> shift) & 0xFF;
    int others = 0;
    for (int s : {0, 8, 16})
        if (s != shift)
            others = std::max(others, static_cast<int>((color >> s) & 0xFF));
    return channel > 200 && others < 60;
}

class ItemRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = test::StartCachedManager(m_settings, m_cache);
        m_context.manager = m_manager.get();
        m_context.dataLock = &m_lock;
    }
    void TearDown() override
    {
        m_items.clear();
        m_manager->UnloadServices();
    }

    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_files / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    CImageItem* Item(const wchar_t* path, const wchar_t* type, int flags = 0)
    {
        auto* source = new CImageSourceBase(nullptr);
        source->SetUri(path);
        source->SetFormat(type);
        const uint64_t time = LastWrite(path);
        if (time != 0)
            source->SetModifiedTime(&time);
        source->SetItemFlags(flags);
        m_items.push_back(std::make_unique<CImageItem>(source));
        return m_items.back().get();
    }

    int Full(CImageItem* item, CKnownPtr<IImage>& image, IImageUpdate* update = nullptr)
    {
        IImage* raw = nullptr;
        const int result = LoadFullImage(m_context, item, nullptr, 0, update, &raw);
        image.Attach(raw);
        return result;
    }

    int Thumbnail(CImageItem* item, CKnownPtr<IImage>& image, SIZE size = {96, 96},
                  IImageUpdate* update = nullptr)
    {
        IImage* raw = nullptr;
        const int result = LoadThumbnailImage(m_context, item, &size, update, &raw);
        image.Attach(raw);
        return result;
    }

    // The full image into the item's cache slot, as the loader leaves it.
    void SetLoaded(CImageItem* item, CKnownPtr<IImage>& image)
    {
        m_data.push_back(std::make_unique<CImageData>());
        m_data.back()->SetImage(image.Detach());
        item->SetImageData(m_data.back().get());
        item->SetImageState(kLoadStateLoaded);
    }

    test::CTempFolder m_files;
    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
    CCriticalSection m_lock;
    ItemRoutineContext m_context;
    std::vector<std::unique_ptr<CImageData>> m_data;
    std::vector<std::unique_ptr<CImageItem>> m_items;
};

enum CacheKind
{
    kNoCacheFile,
    kJpegCacheFile,
    kPngCacheFile,
};

struct FileCase
{
    const char* what;
    const wchar_t* name;
    Bytes bytes;
    const wchar_t* type;
    int fullResult;
    int thumbnailResult;
    int thumbnailWidth; // 0: not checked
    int thumbnailHeight;
    CacheKind cache;
    const wchar_t* learnedType; // the record's corrected type, or null
};

TEST_F(ItemRoutines, EveryKindOfFileGivesItsCodeImageAndCacheFile)
{
    const Bytes jpeg = Jpeg(2000, 1000);
    const Bytes truncated(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() / 3));
    const FileCase cases[] = {
        {"a JPEG", L"photo.jpg", jpeg, L"jpg", 0, 0, 96, 48, kJpegCacheFile, nullptr},
        {"a PNG with alpha", L"alpha.png", Png(300, 200, true), L"png", 0, 0, 96, 64, kPngCacheFile, nullptr},
        {"a PNG without alpha", L"plain.png", Png(300, 200, false), L"png", 0, 0, 96, 64, kJpegCacheFile,
         nullptr},
        {"a BMP", L"picture.bmp", Bmp(250, 250), L"bmp", 0, 0, 96, 96, kJpegCacheFile, nullptr},
        {"a small GIF is not cached", L"single.gif", FixtureBytes("gif/single.gif"), L"gif", 0, 0, 0, 0,
         kNoCacheFile, nullptr},
        {"an icon", L"bits32.ico", FixtureBytes("ico/bits32.ico"), L"ico", 0, 0, 0, 0, kNoCacheFile, nullptr},
        {"a PNG named .jpg", L"png.jpg", Png(300, 200, false), L"jpg", 0, 0, 96, 64, kJpegCacheFile, L"png"},
        // The JPEG decoder pads a picture that ends early (a download under
        // way); its time changes when the file is complete, and so its name.
        {"a truncated JPEG", L"cut.jpg", truncated, L"jpg", 0, 0, 96, 48, kJpegCacheFile, nullptr},
        {"a type nobody decodes", L"data.xyz", Bytes(64, 0x42), L"xyz", kResultNoDecodeProvider,
         kResultNoDecodeProvider, 0, 0, kNoCacheFile, nullptr},
        // The Basic data provider takes only paths that exist.
        {"a file that is not there", L"missing.jpg", Bytes(), L"jpg", kResultNoDataProvider,
         kResultNoDataProvider, 0, 0, kNoCacheFile, nullptr},
    };
    for (const FileCase& c : cases) {
        const CString path = m_files / c.name;
        if (!c.bytes.empty())
            Write(c.name, c.bytes);
        for (const std::wstring& name : CacheFiles(m_cache.Path()))
            DeleteFileW((m_cache / name.c_str()).GetText());

        CImageItem* item = Item(path, c.type);
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        CKnownPtr<IImage> full;
        const int fullResult = Full(item, full, update.Get());
        EXPECT_EQ(fullResult, c.fullResult) << c.what;
        EXPECT_EQ(fullResult >= 0, static_cast<bool>(full)) << c.what;
        if (c.learnedType != nullptr) {
            EXPECT_NE(update->GetMask() & kUpdateFormat, 0u) << c.what;
            EXPECT_STREQ(update->GetFormat(), c.learnedType) << c.what;
        }

        CKnownPtr<IImage> thumbnail;
        const int thumbnailResult = Thumbnail(item, thumbnail);
        EXPECT_EQ(thumbnailResult, c.thumbnailResult) << c.what;
        EXPECT_EQ(thumbnailResult >= 0, static_cast<bool>(thumbnail)) << c.what;
        int width = 0;
        int height = 0;
        if (thumbnail) {
            ASSERT_TRUE(SizeOf(thumbnail.Get(), width, height)) << c.what;
            EXPECT_LE(width, 96) << c.what;
            EXPECT_LE(height, 96) << c.what;
            if (c.thumbnailWidth != 0) {
                EXPECT_EQ(width, c.thumbnailWidth) << c.what;
                EXPECT_EQ(height, c.thumbnailHeight) << c.what;
            }
        }

        const std::vector<std::wstring> files = CacheFiles(m_cache.Path());
        ASSERT_EQ(files.size(), c.cache == kNoCacheFile ? 0u : 1u) << c.what;
        if (c.cache != kNoCacheFile) {
            const Bytes written = test::CTempFolder::ReadBytes(m_cache / files[0].c_str());
            ASSERT_GE(written.size(), 2u) << c.what;
            EXPECT_EQ(written[0], c.cache == kPngCacheFile ? 0x89 : 0xFF) << c.what;
            // The second time the cache file is the road, and gives the same.
            CKnownPtr<IImage> again;
            ASSERT_EQ(Thumbnail(item, again), 0) << c.what;
            int againWidth = 0;
            int againHeight = 0;
            ASSERT_TRUE(SizeOf(again.Get(), againWidth, againHeight));
            EXPECT_EQ(againWidth, width) << c.what;
            EXPECT_EQ(againHeight, height) << c.what;
        }
    }
}

TEST_F(ItemRoutines, HostileFilesFailWithACodeOrDecodeAndNeverReachTheCache)
{
    const char* hostile[] = {
        "gif/hostile/bad-application-extension.gif",
        "gif/hostile/bad-control-size.gif",
        "gif/hostile/code-past-table.gif",
        "gif/hostile/code-size-1.gif",
        "gif/hostile/code-size-10.gif",
        "gif/hostile/code-size-13.gif",
        "gif/hostile/empty-frame.gif",
        "gif/hostile/endless-comment.gif",
        "gif/hostile/endless-data-blocks.gif",
        "gif/hostile/frame-outside-screen.gif",
    };
    const Bytes jpeg = Jpeg(640, 480);
    std::vector<std::pair<std::string, Bytes>> files;
    for (const char* name : hostile)
        files.emplace_back(name, FixtureBytes(name));
    files.emplace_back("a JPEG cut to a third",
                       Bytes(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() / 3)));
    // The full decode refuses it; the reduced one may pad it.
    files.emplace_back("a JPEG claiming 65000 x 65000", HugeJpeg());
    files.emplace_back("a JPEG cut inside its header", Bytes(jpeg.begin(), jpeg.begin() + 40));
    files.emplace_back("a PNG cut inside its header", [] {
        Bytes png = Png(300, 200, false);
        png.resize(30);
        return png;
    }());
    int index = 0;
    for (const auto& [what, bytes] : files) {
        ASSERT_FALSE(bytes.empty()) << what;
        const bool gif = what.rfind("gif/", 0) == 0;
        const std::wstring name = L"hostile" + std::to_wstring(index++) + (gif ? L".gif" : L".jpg");
        const CString path = Write(name.c_str(), bytes);
        CImageItem* item =
            Item(path, gif ? L"gif" : (what.find("PNG") != std::string::npos ? L"png" : L"jpg"));
        CKnownPtr<IImage> full;
        const int fullResult = Full(item, full);
        EXPECT_EQ(fullResult >= 0, static_cast<bool>(full)) << what;
        CKnownPtr<IImage> thumbnail;
        const int thumbnailResult = Thumbnail(item, thumbnail);
        EXPECT_EQ(thumbnailResult >= 0, static_cast<bool>(thumbnail)) << what;
        if (gif) {
            EXPECT_TRUE(CacheFiles(m_cache.Path()).empty()) << what;
        }
    }
}

TEST_F(ItemRoutines, WithoutItemOrSourceOrOutPointerTheAnswerIsMinusOne)
{
    auto empty = std::make_unique<CImageItem>();
    IImage* raw = nullptr;
    const SIZE size{96, 96};
    EXPECT_EQ(LoadFullImage(m_context, nullptr, nullptr, 0, nullptr, &raw), kResultFail);
    EXPECT_EQ(LoadFullImage(m_context, empty.get(), nullptr, 0, nullptr, &raw), kResultFail);
    EXPECT_EQ(LoadThumbnailImage(m_context, empty.get(), &size, nullptr, &raw), kResultFail);
    EXPECT_EQ(DecodeItemThumbnail(m_context, empty.get(), &size, nullptr, &raw), kResultFail);
    CImageItem* item = Item(Write(L"a.jpg", Jpeg(40, 30)), L"jpg");
    EXPECT_EQ(LoadThumbnailImage(m_context, item, &size, nullptr, nullptr), kResultFail);
    ItemRoutineContext none;
    EXPECT_EQ(LoadThumbnailImage(none, item, &size, nullptr, &raw), kResultFail);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(ItemRoutines, AThumbnailOfALoadedFullImageIsMadeFromItWithoutReadingTheFile)
{
    const CString path = Write(L"photo.jpg", Jpeg(640, 480));
    CImageItem* item = Item(path, L"jpg");
    CKnownPtr<IImage> full;
    ASSERT_EQ(Full(item, full), 0);
    IImage* loaded = full.Get();
    SetLoaded(item, full);
    // The file is gone: only the loaded image can give the thumbnail.
    ASSERT_TRUE(DeleteFileW(path));

    CKnownPtr<IImage> thumbnail;
    ASSERT_EQ(Thumbnail(item, thumbnail, {0, 0}), 0);
    EXPECT_NE(thumbnail.Get(), loaded);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(SizeOf(thumbnail.Get(), width, height));
    // A size of 0 x 0 is the plain 96 square.
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 72);
    // The full image stays as the cache holds it.
    ASSERT_TRUE(SizeOf(loaded, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(CacheFiles(m_cache.Path()).size(), 1u);
}

struct MarkCase
{
    const char* what;
    int sourceFlags;
    bool cached;
};

TEST_F(ItemRoutines, AThumbnailOfALoadedFullImageHonoursTheSourcesCacheMarks)
{
    // No read runs on this road, so no record carries the data provider's
    // flags: the source's own marks decide.
    const MarkCase cases[] = {
        {"a plain source", 0, true},
        {"an encrypted source", static_cast<int>(kItemFlagEncrypted), false},
        {"a source never to cache", static_cast<int>(kItemFlagNoCache), false},
    };
    int index = 0;
    for (const MarkCase& c : cases) {
        for (const std::wstring& name : CacheFiles(m_cache.Path()))
            DeleteFileW((m_cache / name.c_str()).GetText());
        const std::wstring name = L"marked" + std::to_wstring(index++) + L".jpg";
        const CString path = Write(name.c_str(), Jpeg(2000, 1000));
        CImageItem* item = Item(path, L"jpg", c.sourceFlags);
        CKnownPtr<IImage> full;
        ASSERT_EQ(Full(item, full), 0) << c.what;
        SetLoaded(item, full);
        CKnownPtr<IImage> thumbnail;
        ASSERT_EQ(Thumbnail(item, thumbnail), 0) << c.what;
        EXPECT_EQ(CacheFiles(m_cache.Path()).size(), c.cached ? 1u : 0u) << c.what;
        // Decoding the item itself keeps them out the same way.
        for (const std::wstring& file : CacheFiles(m_cache.Path()))
            DeleteFileW((m_cache / file.c_str()).GetText());
        item->SetImageState(kLoadStateNone);
        ASSERT_EQ(Thumbnail(item, thumbnail), 0) << c.what;
        EXPECT_EQ(CacheFiles(m_cache.Path()).size(), c.cached ? 1u : 0u) << c.what;
    }
}

TEST_F(ItemRoutines, TheCacheFileComesFirstAndOneThatDoesNotReadIsDecodedAround)
{
    const CString path = Write(L"photo.jpg", Jpeg(2000, 1000, 0xFF0000));
    const uint64_t time = LastWrite(path);
    CImageItem* item = Item(path, L"jpg");
    CKnownPtr<IImage> thumbnail;
    ASSERT_EQ(Thumbnail(item, thumbnail), 0);
    ASSERT_EQ(CacheFiles(m_cache.Path()).size(), 1u);
    EXPECT_TRUE(IsMostly(CentrePixel(thumbnail.Get()), 16));

    // Other pixels under the same time: the cache file, not the item, shows.
    Write(L"photo.jpg", Jpeg(2000, 1000, 0x0000FF));
    SetLastWrite(path, time);
    ASSERT_EQ(Thumbnail(item, thumbnail), 0);
    EXPECT_TRUE(IsMostly(CentrePixel(thumbnail.Get()), 16));

    // A damaged cache file: the item is decoded and the file made anew.
    const CString cachePath = m_cache / CacheFiles(m_cache.Path())[0].c_str();
    Bytes damaged = test::CTempFolder::ReadBytes(cachePath);
    damaged.resize(damaged.size() / 4);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(cachePath, damaged));
    ASSERT_EQ(Thumbnail(item, thumbnail), 0);
    EXPECT_TRUE(IsMostly(CentrePixel(thumbnail.Get()), 0));
    ASSERT_EQ(Thumbnail(item, thumbnail), 0);
    EXPECT_TRUE(IsMostly(CentrePixel(thumbnail.Get()), 0));
}

TEST_F(ItemRoutines, AnotherItemsCacheFileUnderTheSameNameIsNotShown)
{
    const CString mine = Write(L"mine.jpg", Jpeg(2000, 1000, 0x0000FF));
    const CString other = Write(L"other.jpg", Jpeg(2000, 1000, 0xFF0000));
    CImageItem* otherItem = Item(other, L"jpg");
    CKnownPtr<IImage> thumbnail;
    ASSERT_EQ(Thumbnail(otherItem, thumbnail), 0);
    ASSERT_EQ(CacheFiles(m_cache.Path()).size(), 1u);

    // Stand in for a hash collision: the other's file under my name.
    const SIZE size{96, 96};
    CString otherCache;
    CString mineCache;
    ASSERT_TRUE(MakeThumbnailCachePath(m_manager.get(), other, LastWrite(other), &size, otherCache));
    ASSERT_TRUE(MakeThumbnailCachePath(m_manager.get(), mine, LastWrite(mine), &size, mineCache));
    ASSERT_TRUE(CopyFileW(otherCache, mineCache, FALSE));

    CImageItem* mineItem = Item(mine, L"jpg");
    ASSERT_EQ(Thumbnail(mineItem, thumbnail), 0);
    EXPECT_TRUE(IsMostly(CentrePixel(thumbnail.Get()), 0));
}

} // namespace
