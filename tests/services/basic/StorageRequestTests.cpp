#include "base/core/Platform.h"

#include "services/model/StorageRequest.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using test::ListFolder;
using Names = std::vector<std::wstring>;

// Lends the one storage provider it was given and remembers what it was
// asked for.
class CStorageManager : public test::CFakeServiceManager
{
public:
    IStorageProvider* storage = nullptr;
    std::wstring askedUri;
    std::wstring askedName;
    GUID askedOperation = {};

    IStorageProvider* FindStorageProvider(const wchar_t* uri, const wchar_t* name,
                                          const GUID* operation) override
    {
        askedUri = uri != nullptr ? uri : L"";
        askedName = name != nullptr ? name : L"";
        askedOperation = operation != nullptr ? *operation : GUID{};
        return storage;
    }
};

// A provider that serves every operation but cannot make a worker.
class CBrokenStorageProvider : public IStorageProvider
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L""; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    int CanStore(const wchar_t*, const wchar_t*, const GUID*) override { return 1; }
    int SupportsOperation(const GUID*) override { return 1; }
    int GetStorageLevel() override { return 1; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID*, void** worker) override
    {
        *worker = nullptr;
        return 0;
    }
};

TEST(StorageRequest, CreateStorageItemWritesThroughTheProviderOfTheFolder)
{
    CTempFolder folder;
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"a.jpg", CTempFolder::Bytes("old")));
    CKnownPtr<CStorageProviderBasic> provider(new CStorageProviderBasic(nullptr));
    CStorageManager manager;
    manager.storage = provider.Get();
    CKnownPtr<CImageDataMemory> data = test::MemoryData(CTempFolder::Bytes("new"));
    CKnownPtr<CImageUpdate> update(new CImageUpdate);

    EXPECT_EQ(CreateStorageItem(&manager, nullptr, folder.Path(), data.Get(), L"a.jpg", L"jpg", L"", nullptr,
                                kConflictFreeName, update.Get(), nullptr),
              kResultOk);
    EXPECT_EQ(manager.askedUri, std::wstring(folder.Path().GetText()));
    EXPECT_EQ(manager.askedName, L"a.jpg");
    EXPECT_TRUE(SameGuid(manager.askedOperation, IID_ICreateStorageService));
    EXPECT_EQ(ListFolder(folder.Path()), (Names{L"a - (1).jpg", L"a.jpg"}));
    EXPECT_STREQ(update->GetName(), L"a - (1).jpg");

    // The worker's own codes come back as they are.
    data->Seek(0, 0, nullptr);
    EXPECT_EQ(CreateStorageItem(&manager, nullptr, folder.Path(), data.Get(), L"a.jpg", L"jpg", nullptr,
                                nullptr, kConflictLeave, nullptr, nullptr),
              kResultSkipped);
}

TEST(StorageRequest, MissingProvidersAndWorkersGiveTheirCodes)
{
    CTempFolder folder;
    CKnownPtr<CImageDataMemory> data = test::MemoryData(CTempFolder::Bytes("new"));
    CStorageManager manager;
    EXPECT_EQ(CreateStorageItem(&manager, nullptr, folder.Path(), data.Get(), L"a.jpg", L"jpg", nullptr,
                                nullptr, kConflictLeave, nullptr, nullptr),
              kResultNoStorageProvider);
    EXPECT_EQ(CreateStorageItem(nullptr, nullptr, folder.Path(), data.Get(), L"a.jpg", L"jpg", nullptr,
                                nullptr, kConflictLeave, nullptr, nullptr),
              kResultNoStorageProvider);

    CBrokenStorageProvider broken;
    manager.storage = &broken;
    EXPECT_EQ(CreateStorageItem(&manager, nullptr, folder.Path(), data.Get(), L"a.jpg", L"jpg", nullptr,
                                nullptr, kConflictLeave, nullptr, nullptr),
              kResultNoWorker);

    CDeleteStorageParam param;
    EXPECT_EQ(ExecuteStorageRequest(&broken, IID_IDataService, &param), kResultFail);
    EXPECT_TRUE(ListFolder(folder.Path()).empty());
}

} // namespace
