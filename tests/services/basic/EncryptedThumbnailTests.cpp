// Thumbnails of encrypted files through the reading routines with the Basic
// data and decode providers: the deciphered picture never reaches the disk
// cache, whether or not the caller keeps a record of the item.
#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/BasicTestManager.h"
#include "services/basic/EncodeProviderBasic.h"
#include "services/basic/EncryptedTestSupport.h"
#include "services/imaging/ImageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using test::Bytes;
using test::CCachingManager;
using test::CKnownPasswordAccess;
using test::CountCacheFiles;

TEST(EncryptedThumbnails, AreNeverCachedWithOrWithoutTheCallersRecord)
{
    test::CTempFolder files;
    test::CTempFolder cache;
    CKnownPasswordAccess access;
    CCachingManager manager(&access);
    manager.settings.strings[L"CachePath"] = cache.Path().GetText();

    // Large enough that a plain file of it is cached.
    const Bytes plain = test::QuadrantJpeg(2000, 1000);
    const CString open = files / L"open.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(open, plain));
    CCryptoStreamHelper helper;
    ASSERT_TRUE(helper.Initialize(L"right", L"album"));
    CMemoryStream source;
    source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CMemoryStream target;
    ASSERT_EQ(helper.EncryptFile(&source, &target, nullptr), 0);
    const CString secret = files / L"secret.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(secret, test::StreamBytes(target)));

    const SIZE size{96, 96};
    IImage* raw = nullptr;
    ASSERT_EQ(LoadThumbnailFile(&manager, nullptr, nullptr, open, nullptr, 1, L"jpg", &size, nullptr, &raw),
              0);
    CKnownPtr<IImage>(raw).Reset();
    ASSERT_EQ(CountCacheFiles(cache.Path()), 1);

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    raw = nullptr;
    ASSERT_EQ(
        LoadThumbnailFile(&manager, nullptr, nullptr, secret, nullptr, 1, L"jpg", &size, update.Get(), &raw),
        0);
    CKnownPtr<IImage>(raw).Reset();
    EXPECT_EQ(CountCacheFiles(cache.Path()), 1);

    raw = nullptr;
    ASSERT_EQ(LoadThumbnailFile(&manager, nullptr, nullptr, secret, nullptr, 2, L"jpg", &size, nullptr, &raw),
              0);
    CKnownPtr<IImage> image(raw);
    int measured[2] = {};
    ASSERT_EQ(image->GetSize(measured), 1);
    EXPECT_EQ(measured[0], 96);
    EXPECT_EQ(CountCacheFiles(cache.Path()), 1);
}

} // namespace
