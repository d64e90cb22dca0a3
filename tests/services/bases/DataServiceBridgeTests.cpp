#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "services/bases/FileDataServiceBridge.h"

#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

IDataProvider* const kOwnProvider = reinterpret_cast<IDataProvider*>(0x100);
IDataProvider* const kOtherProvider = reinterpret_cast<IDataProvider*>(0x200);

int ReadFromMemory(const wchar_t*, IImageData** data)
{
    CImageDataMemory* memory = new CImageDataMemory();
    memory->Write("zip", 3);
    memory->Seek(0, 0, nullptr);
    *data = memory;
    return 0;
}

uint32_t SizeOf(IImageData* data)
{
    return data->GetSize();
}

TEST(DataServiceBridge, ReadsThroughAnyProviderButTheExcludedOne)
{
    test::CFakeServiceManager manager;
    manager.readData = &ReadFromMemory;
    CDataServiceBridge bridge(&manager, nullptr, kOwnProvider);

    manager.dataProvider = kOwnProvider;
    IImageData* data = nullptr;
    EXPECT_EQ(bridge.ReadData(L"a.ico", nullptr, nullptr, &data), -7);
    EXPECT_EQ(manager.readCount, 0);
    EXPECT_EQ(data, nullptr);

    manager.dataProvider = kOtherProvider;
    ASSERT_EQ(bridge.ReadData(L"archive.zip\\a.ico", nullptr, nullptr, &data), 0);
    CKnownPtr<IImageData> owned(data);
    EXPECT_EQ(SizeOf(data), 3u);
    EXPECT_EQ(manager.lastReadController, &bridge);

    CDataServiceBridge noManager(nullptr, nullptr, nullptr);
    EXPECT_EQ(noManager.ReadData(L"a.ico", nullptr, nullptr, &data), -1);
}

TEST(DataServiceBridge, ForwardsTheOuterControllersAnswers)
{
    class COuter : public IDataServiceController
    {
    public:
        int QueryInterface(const GUID&, void**) override { return 0; }
        void Release() override {}
        int IsCancelled() override { return 1; }
        int SetCancelCallback(CancelCallback, void*) override { return ++registrations; }
        int IsSilent() override { return 1; }
        HWND GetOwnerWindow() override { return reinterpret_cast<HWND>(0x10); }
        int registrations = 0;
    } outer;
    test::CFakeServiceManager manager;
    CDataServiceBridge forwarding(&manager, &outer, nullptr);
    EXPECT_EQ(forwarding.IsCancelled(), 1);
    EXPECT_EQ(forwarding.IsSilent(), 1);
    EXPECT_EQ(forwarding.GetOwnerWindow(), reinterpret_cast<HWND>(0x10));
    EXPECT_EQ(forwarding.SetCancelCallback(nullptr, nullptr), 1);

    CDataServiceBridge alone(&manager, nullptr, nullptr);
    EXPECT_EQ(alone.IsCancelled(), 0);
    EXPECT_EQ(alone.IsSilent(), 0);
    EXPECT_EQ(alone.GetOwnerWindow(), nullptr);
    EXPECT_EQ(alone.SetCancelCallback(nullptr, nullptr), 0);

    void* object = reinterpret_cast<void*>(0x3);
    EXPECT_EQ(alone.QueryInterface(IID_IDecodeServiceController, &object), 0);
    EXPECT_EQ(object, reinterpret_cast<void*>(0x3));
    for (const GUID* iid :
         {&IID_IKnown, &IID_IController, &IID_IInteractiveController, &IID_IDataServiceController}) {
        EXPECT_EQ(alone.QueryInterface(*iid, &object), 1);
        EXPECT_EQ(object, static_cast<IDataServiceController*>(&alone));
    }
}

TEST(FileDataServiceBridge, FallsBackToTheLocalFileWhenNoProviderReadsIt)
{
    test::CTempFolder folder;
    const CString path = folder / L"icons.ico";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, {1, 2, 3, 4, 5}));
    test::CFakeServiceManager manager;
    CFileDataServiceBridge bridge(&manager, nullptr, kOwnProvider);

    // The only provider is the worker's own one, and the plain file is read.
    manager.dataProvider = kOwnProvider;
    IImageData* data = nullptr;
    ASSERT_EQ(bridge.ReadData(path, nullptr, nullptr, &data), 0);
    CKnownPtr<IImageData> owned(data);
    EXPECT_EQ(SizeOf(data), 5u);

    // No provider at all.
    manager.dataProvider = nullptr;
    ASSERT_EQ(bridge.ReadData(path, nullptr, nullptr, owned.Out()), 0);
    EXPECT_EQ(manager.readCount, 1);

    IImageData* none = nullptr;
    EXPECT_EQ(bridge.ReadData(folder / L"missing.ico", nullptr, nullptr, &none), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(bridge.ReadData(L"", nullptr, nullptr, &none), -12);
    EXPECT_EQ(bridge.ReadData(path, nullptr, nullptr, nullptr), -12);

    // A provider that serves the URI wins over the file.
    manager.dataProvider = kOtherProvider;
    manager.readData = &ReadFromMemory;
    ASSERT_EQ(bridge.ReadData(path, nullptr, nullptr, owned.Out()), 0);
    EXPECT_EQ(SizeOf(owned.Get()), 3u);
}

} // namespace
