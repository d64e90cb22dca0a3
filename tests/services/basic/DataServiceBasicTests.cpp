#include "base/core/Platform.h"

#include "services/basic/DataServiceBasic.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/MemoryStream.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/DataProviderBasic.h"
#include "services/basic/SystemThumbnailCache.h"
#include "services/basic/ThumbsDbFixture.h"
#include "services/model/ImageUpdate.h"
#include "support/TempFolder.h"
#include "window/core/SystemInfo.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

using test::Bytes;

class CTestAccess : public CBasicServiceAccess
{
public:
    int IsEncryptionEnabled() override { return encryption; }
    int LookupPassword(const wchar_t*, CString& password) override
    {
        ++lookups;
        if (known.empty())
            return 0;
        password = known.c_str();
        return 1;
    }
    int AskPassword(HWND owner, const wchar_t*, CString& password) override
    {
        ++asks;
        askOwner = owner;
        if (answer.empty())
            return 0;
        password = answer.c_str();
        return 1;
    }
    int GetOsVersion() override { return os; }
    int GetShowHidden() override { return 0; }

    int encryption = 1;
    std::wstring known;
    std::wstring answer;
    int lookups = 0;
    int asks = 0;
    HWND askOwner = nullptr;
    int os = kOsWindows7;
};

class CTestDataController : public IDataServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return cancelled; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return silent; }
    HWND GetOwnerWindow() override { return owner; }
    int cancelled = 0;
    int silent = 0;
    HWND owner = reinterpret_cast<HWND>(0x1234);
};

struct ReadOutcome
{
    int result = 0;
    Bytes bytes;
    uint32_t outFlags = 0;
};

Bytes AllBytes(IImageData* data)
{
    Bytes bytes;
    uint8_t chunk[4096];
    for (;;) {
        const uint32_t n = data->Read(chunk, sizeof chunk);
        if (n == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

class DataServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    ReadOutcome Read(const wchar_t* path, IImageUpdate* update = nullptr, uint32_t flags = 0, int width = 0,
                     int height = 0, uint64_t lastWrite = 0)
    {
        IDataService* raw = nullptr;
        EXPECT_EQ(m_provider->CreateService(&raw), 1);
        CKnownPtr<IDataService> worker(raw);
        worker->SetController(&m_controller);
        IImageData* data = nullptr;
        CDataServiceParam param;
        param.uri = path;
        param.data = &data;
        param.update = update;
        param.flags = flags;
        param.wantedWidth = width;
        param.wantedHeight = height;
        param.lastWriteTime = lastWrite;
        ReadOutcome outcome;
        outcome.result = worker->Execute(&param);
        outcome.outFlags = param.outFlags;
        CKnownPtr<IImageData> owned(data);
        if (owned)
            outcome.bytes = AllBytes(owned.Get());
        EXPECT_EQ(outcome.result >= 0, owned.IsEngaged());
        return outcome;
    }

    CString WriteFile(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    CString WriteEncrypted(const wchar_t* name, const Bytes& plain, const wchar_t* password)
    {
        CCryptoStreamHelper helper;
        EXPECT_TRUE(helper.Initialize(password, L"album"));
        CMemoryStream source;
        source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
        source.Seek(0, 0, nullptr);
        CMemoryStream target;
        EXPECT_EQ(helper.EncryptFile(&source, &target, nullptr), 0);
        return WriteFile(name, test::StreamBytes(target));
    }

    uint64_t LastWrite(const wchar_t* path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
        return uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    }

    test::CTempFolder m_folder;
    CTestAccess m_access;
    CTestDataController m_controller;
    CKnownPtr<CDataProviderBasic> m_provider{new CDataProviderBasic(nullptr, &m_access)};
};

TEST_F(DataServiceTest, APlainFileIsHandedOutAsItIs)
{
    const Bytes bytes = test::QuadrantJpeg(16, 8);
    const CString path = WriteFile(L"a.jpg", bytes);
    ReadOutcome outcome = Read(path);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.bytes, bytes);
    EXPECT_EQ(outcome.outFlags, 0u);
    EXPECT_EQ(m_provider->CanRead(path), 1);
    EXPECT_EQ(m_provider->CanReadFile(path), 1);
    EXPECT_EQ(m_provider->CanRead(m_folder.Path()), 1);
    EXPECT_EQ(m_provider->CanReadFile(m_folder.Path()), 0);
    EXPECT_EQ(m_provider->CanRead(m_folder / L"missing.jpg"), 0);
    EXPECT_EQ(m_provider->CanRead(L""), 0);
    EXPECT_EQ(m_provider->CanRead(nullptr), 0);
}

TEST_F(DataServiceTest, MissingArgumentsAndCancellationAnswerTheirCodes)
{
    const CString path = WriteFile(L"a.jpg", Bytes{1, 2, 3});
    EXPECT_EQ(Read(L"").result, kResultFail);
    IDataService* raw = nullptr;
    ASSERT_EQ(m_provider->CreateService(&raw), 1);
    CKnownPtr<IDataService> worker(raw);
    EXPECT_EQ(worker->Execute(nullptr), kResultFail);
    CDataServiceParam noOut;
    noOut.uri = path;
    EXPECT_EQ(worker->Execute(&noOut), kResultFail);
    m_controller.cancelled = 1;
    EXPECT_EQ(Read(path).result, kResultCancelled);
}

TEST_F(DataServiceTest, EncryptedFilesAreDecipheredWithAPasswordThatFits)
{
    const Bytes plain = test::QuadrantJpeg(16, 8);
    const CString path = WriteEncrypted(L"a.jpg", plain, L"right");
    const struct
    {
        const char* what;
        const wchar_t* known;
        const wchar_t* answer;
        int silent;
        int expected;
        int asks;
    } cases[] = {
        {"the remembered password fits", L"right", L"", 0, 0, 0},
        {"the user gives it after a wrong remembered one", L"wrong", L"right", 0, 0, 1},
        {"nobody knows it", L"", L"", 0, kResultPassword, 1},
        {"only wrong passwords", L"wrong", L"also wrong", 0, kResultPassword, 2},
        {"a silent request never asks", L"", L"right", 1, kResultPassword, 0},
    };
    for (const auto& c : cases) {
        m_access.known = c.known;
        m_access.answer = c.answer;
        m_access.asks = 0;
        m_controller.silent = c.silent;
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        ReadOutcome outcome = Read(path, update.Get());
        EXPECT_EQ(outcome.result, c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(outcome.bytes, plain) << c.what;
        }
        if (c.asks == 0) {
            EXPECT_EQ(m_access.asks, 0) << c.what;
        } else {
            EXPECT_GE(m_access.asks, 1) << c.what;
            EXPECT_EQ(m_access.askOwner, m_controller.owner) << c.what;
        }
        // The record says "encrypted" whether or not the password fitted.
        uint32_t mask = 0;
        EXPECT_NE(update->GetMask() & kUpdateItemFlags, 0u) << c.what;
        EXPECT_EQ(update->GetItemFlags(&mask) & kItemFlagEncrypted, kItemFlagEncrypted) << c.what;
    }
}

TEST_F(DataServiceTest, WithEncryptionOffTheFileIsHandedOutRaw)
{
    const CString path = WriteEncrypted(L"a.jpg", test::QuadrantJpeg(16, 8), L"right");
    m_access.encryption = 0;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    ReadOutcome outcome = Read(path, update.Get());
    ASSERT_EQ(outcome.result, 0);
    ASSERT_GE(outcome.bytes.size(), 16u);
    EXPECT_EQ(Bytes(outcome.bytes.begin(), outcome.bytes.begin() + 16),
              Bytes(kCryptoFileSignature, kCryptoFileSignature + 16));
    EXPECT_EQ(update->GetMask() & kUpdateItemFlags, 0u);
    EXPECT_EQ(m_access.lookups, 0);
}

TEST_F(DataServiceTest, SmallThumbnailsComeFromTheSystemCacheWhenAllowed)
{
    const Bytes file = test::QuadrantJpeg(64, 32);
    const Bytes cached = test::QuadrantJpeg(8, 4);
    const CString path = WriteFile(L"a.jpg", file);
    const uint64_t written = LastWrite(path);
    wchar_t stream[16];
    CSystemThumbnailCache::FormatStreamName(42, stream);
    ASSERT_TRUE(test::WriteThumbsDb(m_folder / L"thumbs.db",
                                    {{L"Catalog", test::ThumbsCatalog(1, {{42, written, L"A.JPG"}})},
                                     {stream, test::ThumbsPicture(cached)}}));

    const struct
    {
        const char* what;
        int allowed;
        int available;
        int os;
        uint32_t flags;
        int width, height;
        uint64_t lastWrite;
        bool fromCache;
    } cases[] = {
        {"96 by 96", 1, 1, kOsWindows7, kDataFlagThumbnail, 96, 96, written, true},
        {"Windows 2000 looks for the full path", 1, 1, kOsWindows2000, kDataFlagThumbnail, 96, 96, written,
         false},
        {"97 by 96 is too large", 1, 1, kOsWindows7, kDataFlagThumbnail, 97, 96, written, false},
        {"no thumbnail asked for", 1, 1, kOsWindows7, 0, 96, 96, written, false},
        {"the setting is off", 0, 1, kOsWindows7, kDataFlagThumbnail, 96, 96, written, false},
        {"Windows keeps no caches", 1, 0, kOsWindows7, kDataFlagThumbnail, 96, 96, written, false},
        {"Windows NT 4 has none", 1, 1, kOsWindowsNT4, kDataFlagThumbnail, 96, 96, written, false},
        {"the file changed after the thumbnail", 1, 1, kOsWindows7, kDataFlagThumbnail, 96, 96, written + 1,
         false},
    };
    for (const auto& c : cases) {
        m_access.GetSettings().trySystemThumbnailCache = c.allowed;
        m_access.GetSettings().systemThumbnailCacheAvailable = c.available;
        m_access.os = c.os;
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        ReadOutcome outcome = Read(path, update.Get(), c.flags, c.width, c.height, c.lastWrite);
        ASSERT_EQ(outcome.result, 0) << c.what;
        EXPECT_EQ(outcome.bytes, c.fromCache ? cached : file) << c.what;
        EXPECT_EQ(outcome.outFlags, c.fromCache ? kDataOutThumbnail : 0u) << c.what;
        EXPECT_EQ((update->GetMask() & kUpdateFormat) != 0, c.fromCache) << c.what;
        if (c.fromCache) {
            EXPECT_STREQ(update->GetFormat(), L"jpg") << c.what;
        }
    }
}

TEST_F(DataServiceTest, TheCachedDataOutlivesTheReader)
{
    const Bytes cached = test::QuadrantJpeg(8, 4);
    const CString path = WriteFile(L"a.jpg", Bytes{1});
    wchar_t stream[16];
    CSystemThumbnailCache::FormatStreamName(7, stream);
    ASSERT_TRUE(test::WriteThumbsDb(m_folder / L"thumbs.db",
                                    {{L"Catalog", test::ThumbsCatalog(1, {{7, LastWrite(path), L"a.jpg"}})},
                                     {stream, test::ThumbsPicture(cached)}}));
    m_access.GetSettings().trySystemThumbnailCache = 1;
    IDataService* raw = nullptr;
    ASSERT_EQ(m_provider->CreateService(&raw), 1);
    CKnownPtr<IDataService> worker(raw);
    IImageData* data = nullptr;
    CDataServiceParam param;
    param.uri = path;
    param.data = &data;
    param.flags = kDataFlagThumbnail;
    param.wantedWidth = param.wantedHeight = 64;
    ASSERT_EQ(worker->Execute(&param), 0);
    worker.Reset();
    CKnownPtr<IImageData> owned(data);
    EXPECT_EQ(owned->GetSize(), cached.size());
    EXPECT_EQ(AllBytes(owned.Get()), cached);
    ASSERT_TRUE(owned->Seek(2, 0, nullptr));
    EXPECT_EQ(owned->GetPosition(), 2u);
}

TEST_F(DataServiceTest, FoldersAndMissingPathsGiveAFolderPicture)
{
    m_access.GetSettings().showDetails = CBasicServiceAccess::kLevelLeast;
    for (const CString& path : {m_folder.Path(), m_folder / L"missing"}) {
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        ReadOutcome outcome = Read(path, update.Get());
        ASSERT_EQ(outcome.result, 0);
        ASSERT_GE(outcome.bytes.size(), 2u);
        EXPECT_EQ(outcome.bytes[0], 'B');
        EXPECT_EQ(outcome.bytes[1], 'M');
        EXPECT_STREQ(update->GetFormat(), L"bmp");
        EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);
    }
}

} // namespace
