#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "sources/wia/WiaDataCallback.h"
#include "sources/wia/WiaManager.h"

#include "image/codecs/CodecTestFiles.h"
#include "sources/wia/FakeWiaDevices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using test::CFakeDeviceManager;
using test::CFakeDeviceManagerScope;
using test::CFakeItem;
using test::CFakePropertyStorage;
using test::CFakeTransfer;
using test::FakeValue;

namespace {

bool ScanFileExists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The owner of the transfers, as the Acquire worker is: one numbered file
// per item in a folder of the test, a failed transfer's file removed.
class CRecordingWiaOwner final : public CWiaManagerCallback
{
public:
    struct Transfer
    {
        CString path;
        int result;
        GUID received;
        bool incomplete;
    };

    explicit CRecordingWiaOwner(const CString& folder) : m_folder(folder) {}

    int CreateDataCallback(IWiaDataCallback** out) override
    {
        ++created;
        if (refuseCallbacks)
            return -1;
        CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(this));
        CString name;
        name.Format(L"item%d.bin", created);
        CString path(m_folder);
        path += name;
        if (!callback->Open(path, name))
            return -1;
        *out = callback.Detach();
        return 0;
    }
    int OnTransferComplete(IWiaDataCallback* callback, int result) override
    {
        auto* data = static_cast<CWiaDataCallback*>(callback);
        data->Close();
        transfers.push_back({data->GetPath(), result, data->GetReceivedFormat(), data->IsIncomplete()});
        if (result < 0)
            DeleteFileW(data->GetPath());
        return 0;
    }
    int GetFormat(GUID* format) override
    {
        *format = askedFormat;
        return 1;
    }
    int IsCancelled() override
    {
        ++questions;
        return cancelAtQuestion > 0 && questions >= cancelAtQuestion;
    }

    GUID askedFormat = WiaImgFmt_BMP;
    bool refuseCallbacks = false;
    int cancelAtQuestion = 0; // 0: never
    int questions = 0;
    int created = 0;
    std::vector<Transfer> transfers;

private:
    CString m_folder;
};

// An image item with property storage and a transfer that sends bytes in
// bands.
CComPtr<CFakeItem> ScannedItem(const std::vector<uint8_t>& bytes, const GUID& format = WiaImgFmt_BMP,
                               size_t band = 1000, size_t staleHeader = 0)
{
    CComPtr<CFakeItem> item(new CFakeItem);
    item->storage.Attach(new CFakePropertyStorage);
    item->transfer.Attach(new CFakeTransfer);
    item->transfer->script = [bytes, format, band, staleHeader](IWiaDataCallback* callback) {
        return test::SendBands(callback, bytes, band, format, staleHeader);
    };
    return item;
}

std::vector<uint8_t> ScanBytes(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

class WiaManagerTest : public ::testing::Test
{
protected:
    WiaManagerTest() : m_scope(m_devices.Get()), owner(folder.Path()) {}

    // The device the dialogs hand out, opened into the manager.
    CFakeItem& OpenScanner()
    {
        m_devices->AddDevice(L"{dev-1}", FakeValue::Text(L"Scanner 1"));
        EXPECT_TRUE(manager.Create(&owner, test::CreateFakeDeviceManager));
        EXPECT_EQ(0, manager.OpenDevice(nullptr, L"{dev-1}"));
        return *m_devices->devices[0].root.Get();
    }

    CComPtr<CFakeDeviceManager> m_devices{new CFakeDeviceManager};
    CFakeDeviceManagerScope m_scope;
    test::CTempFolder folder;
    CRecordingWiaOwner owner;
    CWiaManager manager;
};

} // namespace

TEST_F(WiaManagerTest, AManagerThatCannotBeCreatedAnswersFalseAndEveryOperationFails)
{
    CFakeDeviceManagerScope none(nullptr);
    EXPECT_FALSE(manager.Create(&owner, test::CreateFakeDeviceManager));
    EXPECT_FALSE(manager.IsCreated());
    CString id, name;
    EXPECT_EQ(-1, manager.SelectDevice(nullptr, id, name));
    EXPECT_EQ(-1, manager.OpenDevice(nullptr, L""));
    EXPECT_EQ(-1, manager.OpenDeviceByName(nullptr, L"Scanner 1"));
    EXPECT_EQ(-1, manager.AcquireImages(nullptr));
}

TEST_F(WiaManagerTest, SelectDeviceShowsTheDialogEvenForOneDeviceAndMapsItsAnswers)
{
    struct Case
    {
        const char* what;
        HRESULT dialog;
        FakeValue name;
        bool readFails;
        int result;
        const wchar_t* id;
        const wchar_t* nameOut;
    };
    const Case cases[] = {
        {"chosen, name as BSTR", S_OK, FakeValue::Text(L"Scanner 1"), false, 0, L"{dev-1}", L"Scanner 1"},
        {"chosen, name as a number", S_OK, FakeValue::Number(VT_I4, 7), false, 0, L"{dev-1}", L""},
        {"chosen, name as another string type", S_OK, FakeValue::Text(L"Scanner 1", VT_LPWSTR), false, 0,
         L"{dev-1}", L""},
        {"chosen, properties unreadable", S_OK, FakeValue::Text(L"Scanner 1"), true, -1, L"", L""},
        {"cancelled", S_FALSE, FakeValue::Text(L"Scanner 1"), false, -3, L"", L""},
        {"no device", static_cast<HRESULT>(0x80210015), FakeValue::Text(L"Scanner 1"), false, -5, L"", L""},
        {"other failure", E_FAIL, FakeValue::Text(L"Scanner 1"), false, -1, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<CFakeDeviceManager> devices(new CFakeDeviceManager);
        CFakeDeviceManagerScope scope(devices.Get());
        devices->AddDevice(L"{dev-1}", c.name);
        devices->devices[0].info->readFails = c.readFails;
        devices->selectResult = c.dialog;
        CWiaManager pick;
        ASSERT_TRUE(pick.Create(nullptr, test::CreateFakeDeviceManager));
        CString id, name;
        EXPECT_EQ(c.result, pick.SelectDevice(nullptr, id, name));
        EXPECT_STREQ(c.id, id);
        EXPECT_STREQ(c.nameOut, name);
        ASSERT_EQ(1u, devices->selectFlags.size());
        EXPECT_EQ(WIA_SELECT_DEVICE_NODEFAULT, devices->selectFlags[0]);
        // The root item is given back at once: the device stays closed.
        EXPECT_FALSE(pick.HasDevice());
        EXPECT_EQ(1u, devices->devices[0].root->References());
    }
}

TEST_F(WiaManagerTest, OpenDeviceTakesTheIdOrLetsTheSystemChooseWithoutForcingTheDialog)
{
    m_devices->AddDevice(L"{dev-1}", FakeValue::Text(L"Scanner 1"));
    m_devices->AddDevice(L"{dev-2}", FakeValue::Text(L"Camera"));
    ASSERT_TRUE(manager.Create(&owner, test::CreateFakeDeviceManager));

    EXPECT_EQ(0, manager.OpenDevice(nullptr, L"{dev-2}"));
    EXPECT_TRUE(manager.HasDevice());
    ASSERT_EQ(1u, m_devices->created.size());
    EXPECT_EQ(L"{dev-2}", m_devices->created[0]);
    EXPECT_TRUE(m_devices->selectFlags.empty());

    EXPECT_EQ(-1, manager.OpenDevice(nullptr, L"{missing}"));
    EXPECT_FALSE(manager.HasDevice());
    EXPECT_EQ(1u, m_devices->devices[1].root->References()); // the earlier device was let go

    EXPECT_EQ(0, manager.OpenDevice(nullptr, L""));
    ASSERT_EQ(1u, m_devices->selectFlags.size());
    EXPECT_EQ(0, m_devices->selectFlags[0]);

    m_devices->selectResult = S_FALSE;
    EXPECT_EQ(-3, manager.OpenDevice(nullptr, nullptr));
    m_devices->selectResult = E_FAIL;
    EXPECT_EQ(-1, manager.OpenDevice(nullptr, nullptr));
    EXPECT_FALSE(manager.HasDevice());
}

TEST_F(WiaManagerTest, OpenDeviceByNameMatchesTheNameExactlyOrFallsBackToTheSystemsChoice)
{
    struct Case
    {
        const char* what;
        const wchar_t* name;
        bool enumerationFails;
        const wchar_t* createdId; // null: the system chose
    };
    const Case cases[] = {
        {"second device's name", L"Camera", false, L"{dev-2}"},
        {"name differing in case", L"camera", false, nullptr},
        {"name of no device", L"Printer", false, nullptr},
        {"name given only as another string type", L"Phone", false, nullptr},
        {"enumeration fails", L"Camera", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<CFakeDeviceManager> devices(new CFakeDeviceManager);
        CFakeDeviceManagerScope scope(devices.Get());
        devices->AddDevice(L"{dev-1}", FakeValue::Text(L"Scanner 1"));
        devices->AddDevice(L"{dev-2}", FakeValue::Text(L"Camera"));
        devices->AddDevice(L"{dev-3}", FakeValue::Text(L"Phone", VT_LPWSTR));
        devices->enumerationFails = c.enumerationFails;
        CWiaManager byName;
        ASSERT_TRUE(byName.Create(&owner, test::CreateFakeDeviceManager));
        EXPECT_EQ(0, byName.OpenDeviceByName(nullptr, c.name));
        EXPECT_TRUE(byName.HasDevice());
        if (c.createdId != nullptr) {
            ASSERT_EQ(1u, devices->created.size());
            EXPECT_EQ(c.createdId, devices->created[0]);
            EXPECT_TRUE(devices->selectFlags.empty());
        } else {
            EXPECT_TRUE(devices->created.empty());
            ASSERT_EQ(1u, devices->selectFlags.size());
            EXPECT_EQ(0, devices->selectFlags[0]);
        }
    }
}

TEST_F(WiaManagerTest, AcquireImagesNeedsADeviceAndAnOwnerAndMapsTheDialogsAnswers)
{
    EXPECT_EQ(-1, manager.AcquireImages(nullptr)); // nothing created
    CFakeItem& root = OpenScanner();
    root.dialogResult = S_FALSE;
    EXPECT_EQ(-3, manager.AcquireImages(nullptr));
    root.dialogResult = E_FAIL;
    EXPECT_EQ(-1, manager.AcquireImages(nullptr));
    root.dialogResult = S_OK;
    EXPECT_EQ(0, manager.AcquireImages(nullptr)); // nothing chosen
    EXPECT_EQ(0, owner.created);

    CWiaManager picker;
    ASSERT_TRUE(picker.Create(nullptr, test::CreateFakeDeviceManager));
    ASSERT_EQ(0, picker.OpenDevice(nullptr, L"{dev-1}"));
    EXPECT_EQ(-1, picker.AcquireImages(nullptr)); // no owner to write to
}

TEST_F(WiaManagerTest, EveryChosenItemIsTransferredInOrderNullEntriesSkippedAndAllReleased)
{
    CFakeItem& root = OpenScanner();
    const std::vector<uint8_t> first = ScanBytes(2500, 1), second = ScanBytes(10, 2);
    root.chosen = {nullptr, ScannedItem(first), nullptr, ScannedItem(second), nullptr};
    owner.askedFormat = WiaImgFmt_PNG;

    EXPECT_EQ(0, manager.AcquireImages(nullptr));
    EXPECT_EQ(1, root.dialogs);
    ASSERT_EQ(2u, owner.transfers.size());
    EXPECT_EQ(first, test::TransferredFileBytes(owner.transfers[0].path));
    EXPECT_EQ(second, test::TransferredFileBytes(owner.transfers[1].path));
    for (size_t index : {1u, 3u}) {
        const CFakeItem& item = *root.chosen[index].Get();
        EXPECT_EQ(TYMED_CALLBACK, item.storage->tymed);
        EXPECT_TRUE(IsEqualGUID(WiaImgFmt_PNG, item.storage->format));
        EXPECT_EQ(1u, item.References()); // only the test's holder is left
    }
}

TEST_F(WiaManagerTest, ACancelBetweenItemsAnswersCancelledKeepsWhatCameAndReleasesTheRest)
{
    CFakeItem& root = OpenScanner();
    root.chosen = {ScannedItem(ScanBytes(300, 1), WiaImgFmt_BMP, 300), ScannedItem(ScanBytes(300, 2)),
                   ScannedItem(ScanBytes(300, 3))};
    // Questions: before item 1, its one band, before item 2.
    owner.cancelAtQuestion = 3;

    EXPECT_EQ(-3, manager.AcquireImages(nullptr));
    ASSERT_EQ(1u, owner.transfers.size());
    EXPECT_EQ(0, owner.transfers[0].result);
    EXPECT_TRUE(ScanFileExists(owner.transfers[0].path));
    for (const CComPtr<CFakeItem>& item : root.chosen)
        EXPECT_EQ(1u, item->References());
    EXPECT_TRUE(root.chosen[1]->transfer->requests.empty());
}

TEST_F(WiaManagerTest, AnItemThatCannotBeSetUpIsSkippedAndTheNextOnesStillCome)
{
    CFakeItem& root = OpenScanner();
    CComPtr<CFakeItem> noStorage = ScannedItem(ScanBytes(10, 1));
    noStorage->storage.Reset();
    CComPtr<CFakeItem> refusesMedium = ScannedItem(ScanBytes(10, 2));
    refusesMedium->storage->refused.insert(WIA_IPA_TYMED);
    CComPtr<CFakeItem> refusesFormat = ScannedItem(ScanBytes(10, 3));
    refusesFormat->storage->refused.insert(WIA_IPA_FORMAT);
    CComPtr<CFakeItem> noTransfer = ScannedItem(ScanBytes(10, 4));
    noTransfer->transfer.Reset();
    CComPtr<CFakeItem> good = ScannedItem(ScanBytes(10, 5));
    root.chosen = {noStorage, refusesMedium, refusesFormat, noTransfer, good};

    EXPECT_EQ(0, manager.AcquireImages(nullptr));
    ASSERT_EQ(1u, owner.transfers.size());
    EXPECT_EQ(ScanBytes(10, 5), test::TransferredFileBytes(owner.transfers[0].path));
    EXPECT_TRUE(refusesMedium->transfer->requests.empty());
    EXPECT_TRUE(refusesFormat->transfer->requests.empty());

    // An owner that gives no data callback: no transfer is asked for.
    owner.refuseCallbacks = true;
    root.chosen = {good};
    EXPECT_EQ(0, manager.AcquireImages(nullptr));
    EXPECT_EQ(1u, good->transfer->requests.size());
    EXPECT_EQ(1u, owner.transfers.size());
}

TEST_F(WiaManagerTest, TheBufferIsTwiceTheSizeTheDevicePrefersWhateverTypeItIsGivenIn)
{
    struct Case
    {
        const char* what;
        FakeValue size;
        ULONG buffer;
    };
    const Case cases[] = {
        {"I2", FakeValue::Number(VT_I2, 1000), 2000},
        {"UI2", FakeValue::Number(VT_UI2, 40000), 80000},
        {"I4", FakeValue::Number(VT_I4, 65536), 131072},
        {"UI4", FakeValue::Number(VT_UI4, 70000), 140000},
        {"UI1", FakeValue::Number(VT_UI1, 200), 400},
        {"R4 rounded down", FakeValue::Number(VT_R4, 1000.25), 2000},
        {"R8 rounded up", FakeValue::Number(VT_R8, 1000.5), 2002},
        {"missing", FakeValue(), 131072},
        {"a string", FakeValue::Text(L"4096"), 131072},
        {"negative", FakeValue::Number(VT_I4, -4096), 131072},
        {"zero", FakeValue::Number(VT_I2, 0), 131072},
        {"too large to double", FakeValue::Number(VT_UI4, 4000000000.0), 131072},
    };
    CFakeItem& root = OpenScanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<CFakeItem> item = ScannedItem(ScanBytes(10, 1));
        item->storage->values[WIA_IPA_BUFFER_SIZE] = c.size;
        root.chosen = {item};
        EXPECT_EQ(0, manager.AcquireImages(nullptr));
        ASSERT_EQ(1u, item->transfer->requests.size());
        const WIA_DATA_TRANSFER_INFO& info = item->transfer->requests[0];
        EXPECT_EQ(c.buffer, info.ulBufferSize);
        EXPECT_EQ(28u, info.ulSize);
        EXPECT_EQ(0u, info.ulSection);
        EXPECT_TRUE(info.bDoubleBuffer);
    }
}

TEST_F(WiaManagerTest, BandsOfARealImageAreWrittenAtTheirOffsetsSoAHeaderRewrittenAtTheEndLeavesItWhole)
{
    const std::vector<uint8_t> bmp = test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    const std::vector<uint8_t> jpeg = test::ReadFileBytes(test::ReferenceImage("jpeg/testorig.jpg"));
    ASSERT_GT(bmp.size(), 54u);
    ASSERT_GT(jpeg.size(), 2u);
    CFakeItem& root = OpenScanner();
    root.chosen = {ScannedItem(bmp, WiaImgFmt_BMP, 4093, 54), ScannedItem(jpeg, WiaImgFmt_JPEG, 8192)};

    EXPECT_EQ(0, manager.AcquireImages(nullptr));
    ASSERT_EQ(2u, owner.transfers.size());
    EXPECT_EQ(bmp, test::TransferredFileBytes(owner.transfers[0].path));
    EXPECT_STREQ(L"bmp", CWiaManager::ExtensionOfFormat(owner.transfers[0].received));
    EXPECT_EQ(jpeg, test::TransferredFileBytes(owner.transfers[1].path));
    EXPECT_STREQ(L"jpg", CWiaManager::ExtensionOfFormat(owner.transfers[1].received));
}

TEST_F(WiaManagerTest, AFailedOrCancelledTransferIsReportedAsFailedAndTheNextItemFollows)
{
    CFakeItem& root = OpenScanner();
    CComPtr<CFakeItem> failing = ScannedItem(ScanBytes(5000, 1));
    failing->transfer->script = [](IWiaDataCallback* callback) {
        BYTE band[100] = {1, 2, 3};
        callback->BandedDataCallback(IT_MSG_DATA, 0, 10, 0, sizeof(band), 0, sizeof(band), band);
        return E_FAIL; // the device went away
    };
    root.chosen = {failing, ScannedItem(ScanBytes(800, 2), WiaImgFmt_BMP, 100),
                   ScannedItem(ScanBytes(10, 3))};
    // Questions: item 1, its band; item 2, its bands 1 and 2 (cancelled at the
    // second band of the second item).
    owner.cancelAtQuestion = 5;

    EXPECT_EQ(-3, manager.AcquireImages(nullptr));
    ASSERT_EQ(2u, owner.transfers.size());
    EXPECT_EQ(-1, owner.transfers[0].result);
    EXPECT_FALSE(ScanFileExists(owner.transfers[0].path));
    // The stopped transfer answers S_FALSE, which is no success: its part of
    // an image is removed like a failure's.
    EXPECT_EQ(-1, owner.transfers[1].result);
    EXPECT_TRUE(owner.transfers[1].incomplete);
    EXPECT_FALSE(ScanFileExists(owner.transfers[1].path));
}

TEST(WiaDataCallbackTest, AnswersItsOwnInterfacesAndCountsReferences)
{
    auto* callback = new CWiaDataCallback(nullptr);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IWiaDataCallback, &object));
    EXPECT_EQ(static_cast<IWiaDataCallback*>(callback), object);
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IUnknown, &object));
    EXPECT_EQ(E_NOINTERFACE, callback->QueryInterface(IID_IWiaItem, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(E_POINTER, callback->QueryInterface(IID_IUnknown, nullptr));
    EXPECT_EQ(2u, callback->Release());
    EXPECT_EQ(1u, callback->Release());
    EXPECT_EQ(0u, callback->Release());
}

TEST(WiaDataCallbackTest, TheFormatComesOnlyFromAWholeHeaderThatNamesABufferSize)
{
    struct Case
    {
        const char* what;
        LONG length;
        LONG bufferSize;
        const wchar_t* extension;
    };
    const Case cases[] = {
        {"whole header", static_cast<LONG>(sizeof(WIA_DATA_CALLBACK_HEADER)), 1000, L"png"},
        {"buffer size 0", static_cast<LONG>(sizeof(WIA_DATA_CALLBACK_HEADER)), 0, L"bmp"},
        {"cut short", 12, 1000, L"bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(nullptr));
        WIA_DATA_CALLBACK_HEADER header{static_cast<LONG>(sizeof(header)), WiaImgFmt_PNG, c.bufferSize, 0};
        EXPECT_EQ(S_OK, callback->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, c.length, 0, c.length,
                                                     reinterpret_cast<BYTE*>(&header)));
        EXPECT_STREQ(c.extension, CWiaManager::ExtensionOfFormat(callback->GetReceivedFormat()));
    }
    CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(nullptr));
    EXPECT_EQ(S_OK, callback->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, 28, 0, 28, nullptr));
    GUID zero{};
    EXPECT_TRUE(IsEqualGUID(zero, callback->GetReceivedFormat()));
}

TEST(WiaDataCallbackTest, HostileBandsStopTheTransferAndMarkTheFileIncomplete)
{
    test::CTempFolder folder;
    struct Case
    {
        const char* what;
        LONG offset;
        LONG length;
        bool withBuffer;
        bool open;
    };
    const Case cases[] = {
        {"negative offset", -1, 10, true, true},
        {"negative length", 0, -10, true, true},
        {"no buffer", 0, 10, false, true},
        {"no file", 0, 10, true, false},
    };
    BYTE buffer[16] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(nullptr));
        if (c.open) {
            ASSERT_TRUE(callback->Open(folder / L"band.bin", L"band.bin", CREATE_ALWAYS));
        }
        EXPECT_TRUE(FAILED(callback->BandedDataCallback(IT_MSG_DATA, 0, 0, c.offset, c.length, 0, 16,
                                                        c.withBuffer ? buffer : nullptr)));
        EXPECT_TRUE(callback->IsIncomplete());
        callback->Close();
    }
    // An empty band and other messages are harmless.
    CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(nullptr));
    ASSERT_TRUE(callback->Open(folder / L"empty.bin", L"empty.bin"));
    EXPECT_EQ(S_OK, callback->BandedDataCallback(IT_MSG_DATA, 0, 0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(S_OK, callback->BandedDataCallback(IT_MSG_STATUS, 0, 50, 0, 0, 0, 0, nullptr));
    EXPECT_FALSE(callback->IsIncomplete());
    EXPECT_FALSE(callback->Open(folder / L"second.bin", L"second.bin")); // one file per callback
}

TEST(WiaManagerFormatsTest, FormatNumbersAndReceivedFormatsMapToWiaFormatsAndExtensions)
{
    EXPECT_TRUE(IsEqualGUID(WiaImgFmt_BMP, CWiaManager::FormatOfNumber(1)));
    EXPECT_TRUE(IsEqualGUID(WiaImgFmt_PNG, CWiaManager::FormatOfNumber(2)));
    for (int other : {0, 3, -1}) {
        EXPECT_TRUE(IsEqualGUID(WiaImgFmt_JPEG, CWiaManager::FormatOfNumber(other)));
    }
    EXPECT_STREQ(L"bmp", CWiaManager::ExtensionOfFormat(WiaImgFmt_BMP));
    EXPECT_STREQ(L"jpg", CWiaManager::ExtensionOfFormat(WiaImgFmt_JPEG));
    EXPECT_STREQ(L"png", CWiaManager::ExtensionOfFormat(WiaImgFmt_PNG));
    EXPECT_STREQ(L"bmp", CWiaManager::ExtensionOfFormat(WiaImgFmt_TIFF));
    EXPECT_STREQ(L"bmp", CWiaManager::ExtensionOfFormat(GUID{}));
}
