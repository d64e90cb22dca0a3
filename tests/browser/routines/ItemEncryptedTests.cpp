// An encrypted image file through the item routines with the Basic data and
// decode providers: whichever road its thumbnail takes, the deciphered
// picture never reaches the disk cache.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/routines/ItemRoutines.h"
#include "image/interface/ImageInterfaces.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/BasicTestManager.h"
#include "services/basic/EncodeProviderBasic.h"
#include "services/basic/EncryptedTestSupport.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::Bytes;
using test::CCachingManager;
using test::CKnownPasswordAccess;
using test::CountCacheFiles;

void EmptyCache(const CString& folder)
{
    CString pattern(folder);
    pattern += L"thumbnail*.tmp";
    WIN32_FIND_DATAW found;
    CFindHandle find(FindFirstFileW(pattern, &found));
    if (!find)
        return;
    do {
        CString path(folder);
        path += found.cFileName;
        DeleteFileW(path);
    } while (FindNextFileW(find, &found));
}

struct EncryptionCase
{
    const char* what;
    bool encrypted;
    int cacheFiles;
};

TEST(ItemEncryptedThumbnails, NeverReachTheCacheByDecodingOrFromTheLoadedFullImage)
{
    test::CTempFolder files;
    test::CTempFolder cache;
    CKnownPasswordAccess access;
    CCachingManager manager(&access);
    manager.settings.strings[L"CachePath"] = cache.Path().GetText();
    ItemRoutineContext context;
    context.manager = &manager;

    // Large enough that a plain file of it is cached on both roads.
    const Bytes plain = test::QuadrantJpeg(2000, 1000);
    CCryptoStreamHelper helper;
    ASSERT_TRUE(helper.Initialize(L"right", L"album"));
    CMemoryStream source;
    source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CMemoryStream target;
    ASSERT_EQ(helper.EncryptFile(&source, &target, nullptr), 0);

    const EncryptionCase cases[] = {
        {"a plain file", false, 1},
        {"an encrypted file", true, 0},
    };
    for (const EncryptionCase& c : cases) {
        const CString path = files / (c.encrypted ? L"secret.jpg" : L"open.jpg");
        ASSERT_TRUE(test::CTempFolder::WriteBytes(path, c.encrypted ? test::StreamBytes(target) : plain));
        // Listed as a file of its type; the encrypted mark comes from the
        // read, as the data provider finds the cipher header.
        auto* itemSource = new CImageSourceBase(nullptr);
        itemSource->SetUri(path);
        itemSource->SetFormat(L"jpg");
        const uint64_t time = 77;
        itemSource->SetModifiedTime(&time);
        CImageItem item(itemSource);
        const SIZE size{96, 96};

        EmptyCache(cache.Path());
        IImage* raw = nullptr;
        ASSERT_EQ(DecodeItemThumbnail(context, &item, &size, nullptr, &raw), 0) << c.what;
        CKnownPtr<IImage>(raw).Reset();
        EXPECT_EQ(CountCacheFiles(cache.Path()), c.cacheFiles) << c.what;

        // The full image, with the record merged into the source as the
        // controller does; then the thumbnail from it, with no read at all.
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        raw = nullptr;
        ASSERT_EQ(LoadFullImage(context, &item, nullptr, 0, update.Get(), &raw), 0) << c.what;
        uint32_t mask = 0;
        const uint32_t flags = update->GetItemFlags(&mask) & mask;
        EXPECT_EQ((flags & kItemFlagEncrypted) != 0, c.encrypted) << c.what;
        itemSource->SetItemFlags(itemSource->GetItemFlags() | static_cast<int>(flags));
        CImageData loaded;
        loaded.SetImage(raw);
        item.SetImageData(&loaded);
        item.SetImageState(kLoadStateLoaded);

        EmptyCache(cache.Path());
        raw = nullptr;
        ASSERT_EQ(LoadThumbnailImage(context, &item, &size, nullptr, &raw), 0) << c.what;
        CKnownPtr<IImage> thumbnail(raw);
        int measured[2] = {};
        ASSERT_EQ(thumbnail->GetSize(measured), 1);
        EXPECT_EQ(measured[0], 96) << c.what;
        EXPECT_EQ(measured[1], 48) << c.what;
        EXPECT_EQ(CountCacheFiles(cache.Path()), c.cacheFiles) << c.what;
        item.SetImageData(nullptr);
    }
}

} // namespace
