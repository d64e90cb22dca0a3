// The program's data-object services driven through its real clipboard data
// object and paste: item data read through the service manager on a worker,
// moved sources deleted through their storage and dropped from the browse,
// the live count, failed pastes reported and the conflict setting.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "operations/transfer/ClipboardTransfer.h"
#include "operations/transfer/ProgramDataObjectServices.h"
#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "mainwindow/transfer/DropTask.h"
#include "mainwindow/transfer/ItemDescriptor.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shldisp.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kVirtualUri = L"C:\\no-such-folder\\archive.zip\\inner.jpg";

class CKeepingController : public CImageController
{
public:
    IDataObject* kept = nullptr;
    void SetClipboardDataObject(IDataObject* object) override { kept = object; }
};

struct SBoxes
{
    static inline std::vector<std::wstring> texts;
    static int WINAPI Record(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        texts.push_back(text);
        return IDOK;
    }
};

std::string ReadText(const CString& path)
{
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class ProgramDataObjectServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        MessageBoxSystem recording;
        recording.messageBox = &SBoxes::Record;
        m_previousBoxes = SetMessageBoxSystem(recording);
        SBoxes::texts.clear();
        m_services.SetController(&m_controller);
        m_services.SetCountHook([this](int delta) {
            m_live += delta;
            m_mostLive = std::max(m_mostLive, m_live);
        });
        m_manager.readData = [this](const wchar_t* uri, IImageData** data) {
            m_readThread = ::GetCurrentThreadId();
            m_readUri = uri;
            if (m_content.empty())
                return kResultFail;
            auto* memory = new CImageDataMemory;
            memory->Write(m_content.data(), static_cast<uint32_t>(m_content.size()));
            memory->Seek(0, 0, nullptr);
            *data = memory;
            return kResultOk;
        };
        m_manager.storage.script = [this](const GUID& kind, void* request) {
            if (!SameGuid(kind, IID_IDeleteStorageService))
                return kResultFail;
            const auto* param = static_cast<CDeleteStorageParam*>(request);
            m_deletedPaths.push_back(param->path);
            return m_deleteResult;
        };
        SetDataObjectServices(&m_services);
    }
    void TearDown() override
    {
        ::OleSetClipboard(nullptr);
        SetDataObjectServices(nullptr);
        SetMessageBoxSystem(m_previousBoxes);
        ::OleUninitialize();
    }

    // Sets the storage's answer to deletes, and the clipboard's data object
    // of a cut of the one virtual item.
    IDataObject* CutVirtualItem()
    {
        test::AddTestItem(m_controller, kVirtualUri, L"inner.jpg");
        CPositionSet positions;
        positions.Add(0);
        EXPECT_TRUE(CopyItemsToClipboard(&m_controller, positions, DROPEFFECT_MOVE));
        return m_controller.kept;
    }

    static HRESULT ReportMove(IDataObject* object)
    {
        FORMATETC format = {static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT)),
                            nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD)));
        if (auto* value = static_cast<DWORD*>(::GlobalLock(block.Get())); value != nullptr) {
            *value = DROPEFFECT_MOVE;
            ::GlobalUnlock(block.Get());
        }
        STGMEDIUM medium = {};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block.Get();
        return object->SetData(&format, &medium, FALSE);
    }

    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"none.xml"};
    test::CFakeStorageManager m_manager;
    CKeepingController m_controller;
    CProgramDataObjectServices m_services{&m_settings, &m_manager};
    MessageBoxSystem m_previousBoxes;
    std::string m_content;
    std::wstring m_readUri;
    DWORD m_readThread = 0;
    std::vector<std::wstring> m_deletedPaths;
    int m_deleteResult = kResultOk;
    int m_live = 0;
    int m_mostLive = 0;
};

} // namespace

TEST_F(ProgramDataObjectServicesTest, ACutVirtualItemArrivesThroughTheServicesAndLeavesItsStorageAndTheBrowse)
{
    m_content = "pixels";
    IDataObject* object = CutVirtualItem();
    ASSERT_NE(object, nullptr);
    test::CTempFolder target;
    EXPECT_EQ(PasteIntoFolder(target.Path(), DROPEFFECT_MOVE), kResultOk);
    EXPECT_EQ(ReadText(target / L"inner.jpg"), "pixels");
    EXPECT_EQ(m_readUri, kVirtualUri);
    EXPECT_NE(m_readThread, ::GetCurrentThreadId()) << "the data is read on a worker";
    EXPECT_EQ(m_live, 0);
    EXPECT_TRUE(SBoxes::texts.empty());

    // The target reports the move: the source goes through its storage and
    // out of the browse, once.
    EXPECT_EQ(ReportMove(object), S_OK);
    ASSERT_EQ(m_deletedPaths.size(), 1u);
    EXPECT_EQ(m_deletedPaths[0], kVirtualUri);
    EXPECT_EQ(m_controller.GetItemCount(), 0);
    EXPECT_EQ(ReportMove(object), S_OK);
    EXPECT_EQ(m_deletedPaths.size(), 1u);
}

TEST_F(ProgramDataObjectServicesTest, AnAsynchronousTransferCountsWhileItRuns)
{
    IDataObject* object = CutVirtualItem();
    ASSERT_NE(object, nullptr);
    CComPtr<IDataObjectAsyncCapability> async;
    ASSERT_TRUE(SUCCEEDED(object->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid())));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(async->StartOperation(nullptr), S_OK);
        EXPECT_EQ(m_live, 1) << round;
        EXPECT_EQ(async->EndOperation(S_OK, nullptr, DROPEFFECT_COPY), S_OK);
        EXPECT_EQ(m_live, 0) << round;
    }
    EXPECT_EQ(m_mostLive, 1);
}

TEST_F(ProgramDataObjectServicesTest, ASourceTheStorageDoesNotDeleteStaysInTheBrowse)
{
    struct Case
    {
        const char* what;
        bool hasStorage;
        int storageAnswer;
        int deleteResult;
    };
    const Case cases[] = {
        {"the storage refuses", true, -5, -5},
        {"no storage provider", false, kResultOk, kResultNoStorageProvider},
    };
    for (const Case& c : cases) {
        m_manager.hasStorage = c.hasStorage;
        m_deleteResult = c.storageAnswer;
        test::AddTestItem(m_controller, kVirtualUri, L"inner.jpg");
        CItemDescriptor item;
        item.uri = kVirtualUri;
        item.name = L"inner.jpg";
        EXPECT_EQ(m_services.DeleteItem(item), c.deleteResult) << c.what;
        m_services.OnItemsDeleted({&item});
        EXPECT_EQ(m_controller.GetItemCount(), 1) << c.what;
        m_controller.RemoveItem(0);
    }
}

TEST_F(ProgramDataObjectServicesTest, OnlyTheItemsReportedDeletedLeaveTheBrowse)
{
    test::AddTestItem(m_controller, L"C:\\no-such-folder\\a.zip\\one.jpg", L"one.jpg");
    test::AddTestItem(m_controller, L"C:\\no-such-folder\\a.zip\\two.jpg", L"two.jpg");
    CItemDescriptor one;
    one.uri = L"C:\\no-such-folder\\a.zip\\one.jpg";
    CItemDescriptor two;
    two.uri = L"C:\\no-such-folder\\a.zip\\two.jpg";
    ASSERT_EQ(m_services.DeleteItem(one), kResultOk);
    ASSERT_EQ(m_services.DeleteItem(two), kResultOk);
    m_services.OnItemsDeleted({&two});
    ASSERT_EQ(m_controller.GetItemCount(), 1);
    EXPECT_EQ(CString(m_controller.GetItem(0)->GetSource()->GetUri()), CString(one.uri));
    m_services.OnItemsDeleted({&one});
    EXPECT_EQ(m_controller.GetItemCount(), 0);
}

TEST_F(ProgramDataObjectServicesTest, APasteWhoseDataCannotBeReadIsReportedToTheUser)
{
    IDataObject* object = CutVirtualItem();
    ASSERT_NE(object, nullptr);
    test::CTempFolder target;
    EXPECT_NE(PasteIntoFolder(target.Path(), DROPEFFECT_MOVE), kResultOk);
    EXPECT_EQ(::GetFileAttributesW(target / L"inner.jpg"), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(SBoxes::texts.size(), 1u);
    EXPECT_NE(SBoxes::texts[0].find(L"inner.jpg"), std::wstring::npos);
    EXPECT_EQ(m_live, 0);
}

TEST_F(ProgramDataObjectServicesTest, TheConflictSettingBecomesTheDropsMode)
{
    struct Case
    {
        int setting;
        int mode;
    };
    const Case cases[] = {
        {0, kDropConflictSkip}, {1, kDropConflictReplace}, {2, kDropConflictFreeName},
        {3, kDropConflictAsk},  {7, kDropConflictAsk},     {-1, kDropConflictAsk},
    };
    for (const Case& c : cases) {
        m_settings.SetConflictAction(c.setting);
        EXPECT_EQ(m_services.GetConflictAction(), c.mode) << c.setting;
    }
    CProgramDataObjectServices withoutSettings(nullptr, nullptr);
    EXPECT_EQ(withoutSettings.GetConflictAction(), kDropConflictAsk);
}

TEST_F(ProgramDataObjectServicesTest, WithoutAServiceManagerNothingIsReadOrDeleted)
{
    CProgramDataObjectServices bare(&m_settings, nullptr);
    CKnownPtr<IImageData> data;
    EXPECT_LT(bare.OpenItemData(kVirtualUri, nullptr, data.Out()), 0);
    EXPECT_FALSE(data);
    CItemDescriptor item;
    item.uri = kVirtualUri;
    EXPECT_LT(bare.DeleteItem(item), 0);
    // Counting without a hook is harmless.
    bare.AddDataObject();
    bare.ReleaseDataObject();
}
