// The thumbnail disk cache's names and write condition: stored names depend
// on the key and its hash, so both are pinned here.
#include "base/core/Platform.h"

#include "services/imaging/ThumbnailCache.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CSettingsManager : public test::CFakeServiceManager
{
public:
    IPersistentKeyService* GetSettings() override { return &settings; }
    test::CFakeSettings settings;
};

struct KeyCase
{
    const char* what;
    uint64_t modifiedTime;
    int width; // -1: no size
    int height;
    const wchar_t* suffix;
};

TEST(ThumbnailCacheKey, TheUriIsFollowedByTheTimeAndSizesAbove96)
{
    const KeyCase cases[] = {
        {"no time, no size", 0, -1, -1, L""},
        {"the plain size adds nothing", 0, 96, 96, L""},
        {"a square above 96 adds one side", 0, 128, 128, L"80"},
        {"an oblong adds both sides", 0, 160, 120, L"a078"},
        {"one side above 96 is enough", 0, 96, 97, L"6061"},
        {"the time, low half first", (uint64_t(7) << 32) | 12, -1, -1, L"127"},
        {"time and size", (uint64_t(1) << 32) | 4294967295u, 256, 256, L"42949672951100"},
    };
    for (const KeyCase& c : cases) {
        const SIZE size{c.width, c.height};
        CString key;
        MakeThumbnailCacheKey(L"C:/pictures/a.jpg", c.modifiedTime, c.width < 0 ? nullptr : &size, key);
        EXPECT_EQ(std::wstring(key.GetText()), std::wstring(L"C:/pictures/a.jpg") + c.suffix) << c.what;
    }
}

TEST(ThumbnailCacheKey, TheHashSkipsSlashesAndIsNeverZero)
{
    EXPECT_EQ(HashCacheKey(L"abc"), 92802u);
    EXPECT_EQ(HashCacheKey(L"/a/b//c/"), 92802u);
    EXPECT_EQ(HashCacheKey(L""), 1u);
    EXPECT_EQ(HashCacheKey(nullptr), 1u);
    EXPECT_EQ(HashCacheKey(L"///"), 1u);
    // "0" is 48: 43 * 0 + 48 - 48 wraps to nothing.
    EXPECT_EQ(HashCacheKey(L"0"), 1u);
}

TEST(ThumbnailCachePath, FilesLieInTheCachePathWhenItExistsElseInTheProgramsOwnTemporaryFolder)
{
    test::CTempFolder folder;
    CSettingsManager manager;
    CString trimmed = folder.Path();
    trimmed = CString(std::wstring(trimmed.GetText(), trimmed.GetLength() - 1).c_str());
    manager.settings.strings[L"CachePath"] = trimmed.GetText();
    CString path;
    ASSERT_TRUE(MakeThumbnailCachePath(&manager, L"abc", 0, nullptr, path));
    EXPECT_EQ(std::wstring(path.GetText()), std::wstring(folder.Path().GetText()) + L"thumbnail92802.tmp");

    manager.settings.strings[L"CachePath"] = (folder / L"missing").GetText();
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    ASSERT_TRUE(MakeThumbnailCachePath(&manager, L"abc", 0, nullptr, path));
    // Not the shared temporary folder itself: clearing the cache deletes
    // "thumbnail*.tmp" there, which may be other programs' files.
    EXPECT_EQ(std::wstring(path.GetText()), std::wstring(temp) + L"PixavonThumbnails\\thumbnail92802.tmp");
    EXPECT_FALSE(MakeThumbnailCachePath(&manager, nullptr, 0, nullptr, path));
}

CKnownPtr<CImageImpl> Picture(int width, int height)
{
    CKnownPtr<CImageImpl> image(new CImageImpl);
    CImage* raster = new CImage;
    raster->Create(width, height, 24);
    image->SetImage(raster);
    return image;
}

struct ConditionCase
{
    const char* what;
    int width;
    int height;
    int setting;        // "CacheThumbnail", -1: not stored
    uint32_t itemFlags; // with the item-flag mask bit; 0: no flags
    bool cached;
};

TEST(ThumbnailCacheCondition, LargeImagesAreCachedUnlessTheSettingOrTheItemSaysNo)
{
    const ConditionCase cases[] = {
        {"200 by 200 is small", 200, 200, -1, 0, false},
        {"201 wide", 201, 50, -1, 0, true},
        {"201 high", 10, 201, -1, 0, true},
        {"the setting off", 500, 500, 0, 0, false},
        {"the setting on", 500, 500, 1, 0, true},
        {"never for the item", 500, 500, 1, 0x10, false},
        {"always for the item", 20, 20, 1, 0x20, true},
        {"never wins over always", 500, 500, 1, 0x30, false},
        // A deciphered picture must not reach the disk in the clear.
        {"an encrypted item", 500, 500, 1, 0x10000, false},
        {"the setting off wins over always", 20, 20, 0, 0x20, false},
    };
    for (const ConditionCase& c : cases) {
        CSettingsManager manager;
        if (c.setting >= 0)
            manager.settings.ints[L"CacheThumbnail"] = c.setting;
        CKnownPtr<CImageImpl> image = Picture(c.width, c.height);
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        if (c.itemFlags != 0) {
            update->SetItemFlags(c.itemFlags, c.itemFlags);
            update->SetMask(kUpdateItemFlags);
        }
        EXPECT_EQ(ShouldCacheThumbnail(&manager, image.Get(), update.Get()), c.cached) << c.what;
    }
    CSettingsManager manager;
    CKnownPtr<CImageImpl> large = Picture(300, 300);
    EXPECT_TRUE(ShouldCacheThumbnail(&manager, large.Get(), nullptr));
    EXPECT_FALSE(ShouldCacheThumbnail(&manager, nullptr, nullptr));
}

struct SourceFlagCase
{
    const char* what;
    uint32_t sourceFlags;
    uint32_t updateFlags; // with the item-flag mask bit; 0: no record flags
    int width;
    bool cached;
};

// A thumbnail made from a loaded full image comes without a record of the
// read: the source's own marks must keep an encrypted picture off the disk.
TEST(ThumbnailCacheCondition, TheSourcesMarksKeepItsThumbnailOutWhateverTheRecordSays)
{
    const SourceFlagCase cases[] = {
        {"an encrypted source, no record", 0x10000, 0, 500, false},
        {"an encrypted source, a record that says always", 0x10000, 0x20, 500, false},
        {"a source that says never", 0x10, 0, 500, false},
        {"a plain source, a record that says never", 0, 0x10, 500, false},
        {"a plain large source", 0x4, 0, 500, true},
        {"a plain small source", 0, 0, 200, false},
        {"a plain source, a record that says always", 0, 0x20, 20, true},
    };
    for (const SourceFlagCase& c : cases) {
        CSettingsManager manager;
        CKnownPtr<CImageImpl> image = Picture(c.width, c.width);
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        if (c.updateFlags != 0) {
            update->SetItemFlags(c.updateFlags, c.updateFlags);
            update->SetMask(kUpdateItemFlags);
        }
        EXPECT_EQ(ShouldCacheThumbnail(&manager, image.Get(), update.Get(), c.sourceFlags), c.cached)
            << c.what;
    }
}

} // namespace
