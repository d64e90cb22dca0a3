// The thumbnail cache files as the real manager's encoders write them: what
// they hold, how a reader tells its own file from another item's under the
// same hashed name, damaged files, writers that meet on one name, and the
// folder the cache uses without a "CachePath".
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"
#include "services/support/PrivateTempFolder.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::FileBytes;
using test::SolidJpeg;
using test::TranslucentPng;

bool Contains(const Bytes& haystack, const std::string& text)
{
    // As bytes: char is signed here, and UTF-8 bytes above 0x7F would never
    // compare equal to the file's.
    const Bytes needle(text.begin(), text.end());
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

class CacheFiles : public ::testing::Test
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

    int Read(const wchar_t* uri, uint64_t time, const SIZE& size, CKnownPtr<IImage>& image)
    {
        IImage* raw = nullptr;
        const int result = ReadThumbnailCacheFile(m_manager.get(), nullptr, nullptr, uri, time, &size, &raw);
        image.Attach(raw);
        return result;
    }

    CString PathOf(const wchar_t* uri, uint64_t time, const SIZE& size)
    {
        CString path;
        EXPECT_TRUE(MakeThumbnailCachePath(m_manager.get(), uri, time, &size, path));
        return path;
    }

    test::CTempFolder m_files;
    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
};

struct ContentCase
{
    const char* what;
    bool transparent;
    SIZE size;
    const char* signature;
    const char* storedSize;
};

TEST_F(CacheFiles, HoldTheFinishedThumbnailWithItsFullKeyAndReadBack)
{
    const ContentCase cases[] = {
        {"opaque: JPEG with a comment", false, {96, 96}, "\xFF\xD8", "96x96"},
        {"transparent: PNG with a text chunk", true, {160, 120}, "\x89PNG", "160x120"},
        {"no size is the plain square", false, {0, 0}, "\xFF\xD8", "96x96"},
    };
    // A URI beyond ASCII: the key is stored as UTF-8.
    const wchar_t* uri = L"C:/Fotos/\x00FC\x00E9/a.jpg";
    const uint64_t time = (uint64_t(0x01D9ABCD) << 32) | 0x12345678u;
    for (const ContentCase& c : cases) {
        CKnownPtr<IImage> thumbnail =
            Decode(c.transparent ? TranslucentPng(48, 30) : SolidJpeg(48, 30, 0x00FF00),
                   c.transparent ? L"png" : L"jpg");
        ASSERT_TRUE(thumbnail) << c.what;
        ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, time, &c.size, thumbnail.Get()), 0) << c.what;

        const Bytes file = FileBytes(PathOf(uri, time, c.size));
        ASSERT_GT(file.size(), 8u) << c.what;
        EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<ptrdiff_t>(strlen(c.signature))),
                  c.signature)
            << c.what;
        const std::string key = std::string("Pixavon thumbnail key") +
                                (c.transparent ? std::string(5, '\0') : std::string(1, '\0')) +
                                "C:/Fotos/\xC3\xBC\xC3\xA9/a.jpg\n" + std::to_string(time) + "\n" +
                                c.storedSize;
        EXPECT_TRUE(Contains(file, key)) << c.what;

        CKnownPtr<IImage> read;
        ASSERT_EQ(Read(uri, time, c.size, read), 0) << c.what;
        int measured[2] = {};
        ASSERT_EQ(read->GetSize(measured), 1);
        EXPECT_EQ(measured[0], 48) << c.what;
        EXPECT_EQ(measured[1], 30) << c.what;
        EXPECT_EQ(read->HasTransparency() != 0, c.transparent) << c.what;
    }
}

TEST_F(CacheFiles, AnotherItemsFileUnderTheSameNameIsAMiss)
{
    // "/" is left out of the hash: both keys give one name.
    const SIZE size{96, 96};
    const wchar_t* mine = L"C:/x/ab.jpg";
    const wchar_t* other = L"C:/xab.jpg";
    ASSERT_EQ(std::wstring(PathOf(mine, 5, size).GetText()), std::wstring(PathOf(other, 5, size).GetText()));

    CKnownPtr<IImage> thumbnail = Decode(SolidJpeg(40, 30, 0xFF0000), L"jpg");
    ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), other, 5, &size, thumbnail.Get()), 0);
    CKnownPtr<IImage> read;
    EXPECT_EQ(Read(mine, 5, size, read), kResultNotFound);
    EXPECT_FALSE(read);
    EXPECT_EQ(Read(other, 5, size, read), 0);

    // A file without any key (written by an earlier version, or by hand)
    // tells nothing about whose it is.
    ASSERT_TRUE(test::CTempFolder::WriteBytes(PathOf(mine, 5, size), SolidJpeg(40, 30, 0xFF0000)));
    EXPECT_EQ(Read(mine, 5, size, read), kResultNotFound);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(PathOf(mine, 5, size), TranslucentPng(40, 30)));
    EXPECT_EQ(Read(mine, 5, size, read), kResultNotFound);
}

struct DamageCase
{
    const char* what;
    size_t keep; // bytes kept of the whole file; 0: none
    bool junkAfter;
};

TEST_F(CacheFiles, ADamagedFileFailsToReadWithACode)
{
    const SIZE size{96, 96};
    const wchar_t* uri = L"C:/pictures/damaged.jpg";
    CKnownPtr<IImage> thumbnail = Decode(SolidJpeg(64, 48, 0x0000FF), L"jpg");
    ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, 1, &size, thumbnail.Get()), 0);
    const CString path = PathOf(uri, 1, size);
    const Bytes whole = FileBytes(path);
    const std::string key = "C:/pictures/damaged.jpg\n1\n96x96";
    const auto found = std::search(whole.begin(), whole.end(), key.begin(), key.end());
    ASSERT_NE(found, whole.end());
    const size_t keyEnd = static_cast<size_t>(found - whole.begin()) + key.size();
    ASSERT_GT(whole.size(), keyEnd + 16);
    const DamageCase cases[] = {
        {"empty", 0, false},
        {"cut inside the key", keyEnd - 4, false},
        {"cut right after the key", keyEnd, false},
        {"junk after the key", keyEnd, true},
        {"cut inside the picture", whole.size() / 2 + 1, false},
    };
    for (const DamageCase& c : cases) {
        Bytes damaged(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(c.keep));
        if (c.junkAfter)
            damaged.insert(damaged.end(), 4096, 0x5A);
        ASSERT_TRUE(test::CTempFolder::WriteBytes(path, damaged)) << c.what;
        CKnownPtr<IImage> read;
        const int result = Read(uri, 1, size, read);
        // libjpeg pads a picture that ends early with grey and warns only:
        // that half of a thumbnail decodes, the rest must fail cleanly.
        if (c.keep > whole.size() / 2)
            EXPECT_TRUE(result == 0 || result < 0) << c.what;
        else
            EXPECT_LT(result, 0) << c.what;
        if (result < 0) {
            EXPECT_FALSE(read) << c.what;
        }
    }
}

TEST_F(CacheFiles, ASecondWriterOfTheNameFailsAndLeavesTheFileWhole)
{
    const SIZE size{96, 96};
    const wchar_t* uri = L"C:/pictures/shared.jpg";
    CKnownPtr<IImage> first = Decode(SolidJpeg(40, 30, 0xFF0000), L"jpg");
    ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, 9, &size, first.Get()), 0);
    const CString path = PathOf(uri, 9, size);
    const Bytes before = FileBytes(path);

    // Another writer has the name open, without sharing, as every writer does.
    CKernelHandle busy(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(busy.Get(), INVALID_HANDLE_VALUE);
    CKnownPtr<IImage> second = Decode(SolidJpeg(20, 10, 0x00FF00), L"jpg");
    EXPECT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, 9, &size, second.Get()), kResultFail);
    busy.Close();
    // The failed writer deleted nothing of the other's.
    EXPECT_EQ(FileBytes(path), before);

    // Two writers at once, many times: each write succeeds or fails whole,
    // and what stands under the name always reads back as this item's.
    CKernelHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_NE(go.Get(), nullptr);
    int results[2][20] = {};
    auto writer = [&](int which, IImage* image) {
        WaitForSingleObject(go, 10000);
        for (int& result : results[which])
            result = WriteThumbnailCacheFile(m_manager.get(), uri, 9, &size, image);
    };
    std::thread a(writer, 0, first.Get());
    std::thread b(writer, 1, second.Get());
    SetEvent(go);
    a.join();
    b.join();
    int succeeded = 0;
    for (const auto& row : results) {
        for (int result : row) {
            EXPECT_TRUE(result == 0 || result == kResultFail) << result;
            succeeded += result == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(succeeded, 0);
    CKnownPtr<IImage> read;
    ASSERT_EQ(Read(uri, 9, size, read), 0);
    int measured[2] = {};
    ASSERT_EQ(read->GetSize(measured), 1);
    EXPECT_TRUE((measured[0] == 40 && measured[1] == 30) || (measured[0] == 20 && measured[1] == 10));
}

TEST_F(CacheFiles, AKeyTooLongForItsCommentIsNotWritten)
{
    const SIZE size{96, 96};
    const std::wstring uri = L"C:/" + std::wstring(70000, L'a');
    CKnownPtr<IImage> thumbnail = Decode(SolidJpeg(40, 30, 0xFF0000), L"jpg");
    EXPECT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri.c_str(), 1, &size, thumbnail.Get()), kResultFail);
    EXPECT_FALSE(ThumbnailCacheFileExists(m_manager.get(), uri.c_str(), 1, &size));
}

TEST_F(CacheFiles, WithoutACachePathTheyGoToTheProgramsOwnFolderWhichTheFirstWriteMakes)
{
    m_settings.strings.erase(L"CachePath");
    CString folder;
    ASSERT_TRUE(GetThumbnailCacheFolder(m_manager.get(), folder));
    CString own;
    ASSERT_TRUE(GetDefaultThumbnailCacheFolder(own));
    EXPECT_EQ(std::wstring(folder.GetText()), std::wstring(own.GetText()));
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    EXPECT_EQ(std::wstring(folder.GetText()), std::wstring(temp) + L"PixavonThumbnails\\");

    // Start from no folder: the first write must make it.
    const std::wstring title = L"own-folder-" + std::to_wstring(GetCurrentProcessId());
    const SIZE size{96, 96};
    CString path;
    ASSERT_TRUE(MakeThumbnailCachePath(m_manager.get(), title.c_str(), 3, &size, path));
    DeleteFileW(path);
    RemoveDirectoryW(folder);
    CKnownPtr<IImage> thumbnail = Decode(SolidJpeg(40, 30, 0xFF0000), L"jpg");
    ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), title.c_str(), 3, &size, thumbnail.Get()), 0);
    EXPECT_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(std::wstring(path.GetText()).rfind(folder.GetText(), 0), 0u);
    EXPECT_TRUE(DeleteFileW(path));
}

// A picture with detail in every row and column, so that an encoder's
// choices show in its bytes.
template <class Codec> std::unique_ptr<Codec> Gradient(int width, int height, int bits)
{
    std::unique_ptr<Codec> image(new Codec);
    image->Create(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t alpha = bits == 32 ? uint32_t(40 + (x * 200) / width) << 24 : 0;
            image->SetPixelColor(x, y,
                                 alpha | uint32_t(x * 255 / width) << 16 | uint32_t(y * 255 / height) << 8 |
                                     uint32_t((x ^ y) & 0xFF),
                                 bits == 32);
        }
    return image;
}

template <class Codec> CKnownPtr<IImage> Wrapped(std::unique_ptr<Codec> pixels)
{
    CImageImpl* image = new CImageImpl;
    image->SetImage(pixels.release());
    return CKnownPtr<IImage>(image);
}

uint32_t PngCrc(const uint8_t* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian32(Bytes& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendPngChunk(Bytes& file, const char* type, const Bytes& body)
{
    PutBigEndian32(file, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    file.insert(file.end(), typed.begin(), typed.end());
    PutBigEndian32(file, PngCrc(typed.data(), typed.size()));
}

// The key as the cache stores it: URI, time and thumbnail square.
std::string StoredKey(const char* uri, uint64_t time, const SIZE& size)
{
    return std::string(uri) + "\n" + std::to_string(time) + "\n" + std::to_string(size.cx) + "x" +
           std::to_string(size.cy);
}

// The key placed as the cache's writer has always placed it: a JPEG comment
// after the application segments, a PNG international text chunk right after
// the header chunk.
Bytes WithKey(Bytes file, const std::string& key)
{
    const std::string label = "Pixavon thumbnail key";
    if (file.size() > 8 && file[0] == 0x89) {
        Bytes body(label.begin(), label.end());
        body.insert(body.end(), 5, 0);
        body.insert(body.end(), key.begin(), key.end());
        Bytes chunk;
        AppendPngChunk(chunk, "iTXt", body);
        const size_t pos =
            8 + 12 +
            ((size_t(file[8]) << 24) | (size_t(file[9]) << 16) | (size_t(file[10]) << 8) | size_t(file[11]));
        file.insert(file.begin() + static_cast<ptrdiff_t>(pos), chunk.begin(), chunk.end());
        return file;
    }
    size_t pos = 2;
    while (pos + 4 <= file.size() && file[pos] == 0xFF && file[pos + 1] >= 0xE0 && file[pos + 1] <= 0xEF)
        pos += 2 + ((size_t(file[pos + 2]) << 8) | file[pos + 3]);
    const size_t length = label.size() + 1 + key.size() + 2;
    Bytes segment{0xFF, 0xFE, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), label.begin(), label.end());
    segment.push_back(0);
    segment.insert(segment.end(), key.begin(), key.end());
    file.insert(file.begin() + static_cast<ptrdiff_t>(pos), segment.begin(), segment.end());
    return file;
}

struct EarlierFileCase
{
    const char* what;
    bool transparent;
    int quality; // the "EncodingQuality" setting; 0: not set
};

// Files the cache wrote when it encoded through the manager's encode
// provider (the image saved as a frame container, then EncodeImageDefault)
// must still read, and what it writes now, straight from the codecs, is the
// same file byte for byte.
TEST_F(CacheFiles, AreTheFilesTheEncodeProviderWritesAndThoseStillRead)
{
    const EarlierFileCase cases[] = {
        {"opaque, default quality", false, 0},
        {"opaque, quality 60 from the settings", false, 60},
        {"transparent", true, 0},
    };
    const SIZE size{160, 120};
    for (const EarlierFileCase& c : cases) {
        if (c.quality != 0)
            m_settings.ints[L"EncodingQuality"] = c.quality;
        else
            m_settings.ints.erase(L"EncodingQuality");
        CKnownPtr<IImage> thumbnail = c.transparent ? Wrapped(Gradient<CImagePNG>(160, 107, 32))
                                                    : Wrapped(Gradient<CImageJPG>(160, 107, 24));
        ASSERT_EQ(thumbnail->HasTransparency() != 0, c.transparent) << c.what;

        CKnownPtr<CImageDataMemory> frame(new CImageDataMemory);
        CKnownPtr<CImageDataMemory> encoded(new CImageDataMemory);
        ASSERT_GE(thumbnail->Save(frame.Get()), 0) << c.what;
        ASSERT_TRUE(frame->Seek(0, 0, nullptr));
        ASSERT_EQ(m_manager->EncodeImageDefault(nullptr, frame.Get(), c.transparent ? L"png" : L"jpg",
                                                encoded.Get()),
                  0)
            << c.what;
        const Bytes provider(encoded->GetBuffer(), encoded->GetBuffer() + encoded->GetSize());
        const wchar_t* uri = L"C:/Photos/earlier.jpg";
        const Bytes earlier = WithKey(provider, StoredKey("C:/Photos/earlier.jpg", 77, size));

        ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, 77, &size, thumbnail.Get()), 0) << c.what;
        const CString path = PathOf(uri, 77, size);
        EXPECT_EQ(FileBytes(path), earlier) << c.what;

        ASSERT_TRUE(test::CTempFolder::WriteBytes(path, earlier)) << c.what;
        CKnownPtr<IImage> read;
        ASSERT_EQ(Read(uri, 77, size, read), 0) << c.what;
        int measured[2] = {};
        ASSERT_EQ(read->GetSize(measured), 1);
        EXPECT_EQ(measured[0], 160) << c.what;
        EXPECT_EQ(measured[1], 107) << c.what;
        EXPECT_EQ(read->HasTransparency() != 0, c.transparent) << c.what;
    }
    m_settings.ints.erase(L"EncodingQuality");
}

TEST_F(CacheFiles, ReadBackWithTheirPixels)
{
    const SIZE size{160, 120};
    struct PixelCase
    {
        const char* what;
        bool transparent;
        int tolerance; // per channel: JPEG is lossy, PNG exact
    };
    const PixelCase cases[] = {{"JPEG", false, 40}, {"PNG with alpha", true, 0}};
    for (const PixelCase& c : cases) {
        std::unique_ptr<CImage> reference;
        CKnownPtr<IImage> thumbnail;
        if (c.transparent) {
            auto pixels = Gradient<CImagePNG>(96, 64, 32);
            reference.reset(new CImagePNG);
            reference->Copy(*pixels, true, false);
            thumbnail = Wrapped(std::move(pixels));
        } else {
            auto pixels = Gradient<CImageJPG>(96, 64, 24);
            reference.reset(new CImageJPG);
            reference->Copy(*pixels, true, false);
            thumbnail = Wrapped(std::move(pixels));
        }
        const wchar_t* uri = L"C:/Photos/pixels.png";
        ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), uri, 3, &size, thumbnail.Get()), 0) << c.what;
        CKnownPtr<IImage> read;
        ASSERT_EQ(Read(uri, 3, size, read), 0) << c.what;
        const CImage* pixels = static_cast<CImageImpl*>(read.Get())->GetImage();
        ASSERT_NE(pixels, nullptr) << c.what;
        ASSERT_EQ(pixels->GetWidth(), 96) << c.what;
        int worst = 0;
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 96; x += 5) {
                const uint32_t want = reference->GetPixelColor(x, y, c.transparent);
                const uint32_t got = pixels->GetPixelColor(x, y, c.transparent);
                for (int shift = 0; shift < (c.transparent ? 32 : 24); shift += 8)
                    worst =
                        std::max(worst, std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)));
            }
        EXPECT_LE(worst, c.tolerance) << c.what;
    }
}

struct HostileCase
{
    const char* what;
    Bytes bytes;
    int expected; // 0: any failure
};

// Whatever lies under the name, a read answers a code and no image.
TEST_F(CacheFiles, HostileFilesUnderTheNameFailCleanly)
{
    const SIZE size{96, 96};
    const wchar_t* uri = L"C:/pictures/hostile.jpg";
    const std::string key = StoredKey("C:/pictures/hostile.jpg", 4, size);
    const Bytes pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    // A PNG with our key that claims a picture far past any thumbnail.
    Bytes huge = pngSignature;
    Bytes header;
    PutBigEndian32(header, 100000);
    PutBigEndian32(header, 100000);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(huge, "IHDR", header);
    huge = WithKey(huge, key);
    AppendPngChunk(huge, "IEND", Bytes());

    // A JPEG with our key whose frame header claims 60000 by 60000.
    const Bytes solid = SolidJpeg(16, 16, 0x808080);
    Bytes wideJpeg = WithKey(solid, key);
    for (size_t i = 2; i + 8 < wideJpeg.size(); ++i) {
        if (wideJpeg[i] == 0xFF && wideJpeg[i + 1] == 0xC0) {
            wideJpeg[i + 5] = 0xEA;
            wideJpeg[i + 6] = 0x60;
            wideJpeg[i + 7] = 0xEA;
            wideJpeg[i + 8] = 0x60;
            break;
        }
    }

    Bytes keyedGarbage = WithKey(Bytes{0xFF, 0xD8}, key);
    keyedGarbage.insert(keyedGarbage.end(), 3000, 0xA5);
    Bytes keyedPngWithoutPicture = pngSignature;
    AppendPngChunk(keyedPngWithoutPicture, "IHDR", Bytes{0, 0, 0, 16, 0, 0, 0, 16, 8, 2, 0, 0, 0});
    keyedPngWithoutPicture = WithKey(keyedPngWithoutPicture, key);

    Bytes oversized(17 * 1024 * 1024, 0);
    oversized[0] = 0xFF;
    oversized[1] = 0xD8;

    Bytes chunkPastEnd = pngSignature;
    chunkPastEnd.insert(chunkPastEnd.end(), {0x7F, 0xFF, 0xFF, 0xFF, 'I', 'H', 'D', 'R', 0, 0, 0, 1});
    const Bytes text(5000, 'x');
    const HostileCase cases[] = {
        {"text", text, kResultNotFound},
        {"a PNG signature alone", pngSignature, kResultNotFound},
        {"a JPEG start alone", Bytes{0xFF, 0xD8}, kResultNotFound},
        {"a segment length past the end", Bytes{0xFF, 0xD8, 0xFF, 0xFE, 0xFF, 0xFF, 'P'}, kResultNotFound},
        {"a chunk length past the end", chunkPastEnd, kResultNotFound},
        {"keyed PNG claiming 100000 square", huge, kResultTooLarge},
        {"keyed JPEG claiming 60000 square", wideJpeg, kResultTooLarge},
        {"keyed JPEG start then junk", keyedGarbage, 0},
        {"keyed PNG header without image data", keyedPngWithoutPicture, 0},
        {"past any thumbnail file's size", oversized, kResultTooLarge},
    };
    const CString path = PathOf(uri, 4, size);
    for (const HostileCase& c : cases) {
        ASSERT_TRUE(test::CTempFolder::WriteBytes(path, c.bytes)) << c.what;
        CKnownPtr<IImage> read;
        const int result = Read(uri, 4, size, read);
        if (c.expected != 0)
            EXPECT_EQ(result, c.expected) << c.what;
        else
            EXPECT_LT(result, 0) << c.what;
        EXPECT_FALSE(read) << c.what;
    }

    // No file, and a folder standing under the name.
    ASSERT_TRUE(DeleteFileW(path));
    CKnownPtr<IImage> read;
    EXPECT_EQ(Read(uri, 4, size, read), kResultCannotOpen);
    ASSERT_TRUE(CreateDirectoryW(path, nullptr));
    EXPECT_LT(Read(uri, 4, size, read), 0);
    EXPECT_FALSE(read);
    RemoveDirectoryW(path);
}

TEST_F(CacheFiles, AWriteThatFindsItsFolderGoneMakesItAgain)
{
    test::CPrivateTempFolder temp(m_files.Path());
    m_settings.strings.erase(L"CachePath");
    CString folder;
    ASSERT_TRUE(GetThumbnailCacheFolder(m_manager.get(), folder));
    const std::wstring title = L"folder-gone-" + std::to_wstring(GetCurrentProcessId());
    const SIZE size{96, 96};
    CKnownPtr<IImage> thumbnail = Decode(SolidJpeg(40, 30, 0xFF0000), L"jpg");
    CString path;
    ASSERT_TRUE(MakeThumbnailCachePath(m_manager.get(), title.c_str(), 3, &size, path));
    // Each round: the folder is taken away after a write, and the next write
    // must still land (the first proves the folder is remembered, the later
    // ones that a failed write looks again).
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(WriteThumbnailCacheFile(m_manager.get(), title.c_str(), 3, &size, thumbnail.Get()), 0)
            << round;
        CKnownPtr<IImage> read;
        EXPECT_EQ(Read(title.c_str(), 3, size, read), 0) << round;
        read.Reset();
        ASSERT_TRUE(DeleteFileW(path)) << round;
        EXPECT_TRUE(RemoveDirectoryW(folder)) << round;
        EXPECT_EQ(GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES) << round;
    }
}

} // namespace
