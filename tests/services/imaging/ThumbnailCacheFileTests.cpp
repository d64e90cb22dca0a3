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
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/manager/ServiceMgr.h"
#include "services/support/FakeSettings.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
