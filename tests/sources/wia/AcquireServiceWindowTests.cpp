#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/text/StringImpl.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ExplorerParams.h"
#include "services/model/ItemInterfaces.h"
#include "sources/SourceServices.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/common/CaptureTempFiles.h"
#include "sources/wia/ExplorersWia.h"
#include "sources/wia/ServiceWia.h"
#include "sources/wia/SourceServiceWia.h"
#include "sources/wia/WiaResourceIds.h"

#include "image/codecs/CodecTestFiles.h"
#include "sources/common/CaptureTestSupport.h"
#include "sources/wia/FakeWiaDevices.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using test::CFakeDeviceManager;
using test::CFakeDeviceManagerScope;
using test::CFakeItem;
using test::CFakePropertyStorage;
using test::CFakeTransfer;
using test::FakeValue;

namespace {

bool ScannerPresent()
{
    return true;
}

// Records and owns the items of an acquisition, and answers each acquisition
// window as the test scripts it, when the worker hands over its cancel
// callback (the window exists then): 'c' presses "Continue Acquire...", 'e'
// presses ESC, 'q' closes the window by its close box, 'x' cancels the
// search as the browser does.
class CAcquireController final : public ISourceServiceController
{
public:
    using Item = test::CCapturedItem;
    std::vector<Item> items;
    std::string windowAnswers;
    int windows = 0;
    bool cancelled = false;
    CWiaCapturer* capturer = nullptr;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return cancelled ? 1 : 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override
    {
        if (callback == nullptr || capturer == nullptr)
            return 1;
        const char answer = windows < static_cast<int>(windowAnswers.size()) ? windowAnswers[windows] : 'x';
        ++windows;
        HWND window = capturer->GetHandle();
        switch (answer) {
        case 'c':
            PostMessageW(window, WM_COMMAND, IDC_ACQUIRE_CONTINUE, 0);
            break;
        case 'e':
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
            break;
        case 'q':
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        default:
            cancelled = true;
            callback(context);
            break;
        }
        return 1;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        m_owned.emplace_back(source);
        items.push_back(test::DescribeCapture(source));
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

CComPtr<CFakeItem> DeliveredItem(const std::vector<uint8_t>& bytes, const GUID& delivered,
                                 size_t staleHeader = 0)
{
    CComPtr<CFakeItem> item(new CFakeItem);
    item->storage.Attach(new CFakePropertyStorage);
    item->transfer.Attach(new CFakeTransfer);
    item->transfer->script = [bytes, delivered, staleHeader](IWiaDataCallback* callback) {
        return test::SendBands(callback, bytes, 4096, delivered, staleHeader);
    };
    return item;
}

class AcquireTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModeNormal;
        options.programPath = m_program / L"Pixavon.exe";
        options.scannerProbe = &ScannerPresent;
        options.sourceFactory = &CreateSourceService;
        m_manager = std::make_unique<CServiceMgr>(options);
        ASSERT_EQ(m_manager->Start(), 0);
        m_provider = m_manager->FindSourceProvider(L"acquire:///");
        ASSERT_NE(m_provider, nullptr);
        m_service = static_cast<CCaptureServiceBase*>(m_provider->GetService());
        ASSERT_STREQ(L"Acquire", m_service->GetKey());
        m_devices->AddDevice(L"{camera}", FakeValue::Text(L"Camera"));
        m_devices->AddDevice(L"{scanner-1}", FakeValue::Text(L"Scanner 1"));
    }

    COutputFormatSetting Output(int location = 0)
    {
        COutputFormatSetting output = m_service->GetOutputSetting();
        output.SetFileLocation(location);
        output.SetOutputPath(m_output.Path());
        output.SetFolderNameTemplate(L"Run");
        return output;
    }

    // One search of uri through a worker of the scripted devices.
    int Acquire(const wchar_t* uri, const COutputFormatSetting& output, bool withController = true)
    {
        CKnownPtr<CSourceServiceWia> worker(
            new CSourceServiceWia(m_provider, output, test::CreateFakeDeviceManager, &m_store.Settings()));
        controller.capturer = &worker->GetCapturer();
        if (withController)
            worker->SetController(&controller);
        return worker->Search(uri);
    }

    CFakeItem& Scanner() { return *m_devices->devices[1].root.Get(); }

    test::CTempFolder m_program;
    test::CTempFolder m_output;
    test::CSettingsStore m_store{L"AcquireRun"};
    std::unique_ptr<CServiceMgr> m_manager;
    ISourceProvider* m_provider = nullptr;
    CCaptureServiceBase* m_service = nullptr;
    CComPtr<CFakeDeviceManager> m_devices{new CFakeDeviceManager};
    CFakeDeviceManagerScope m_scope{m_devices.Get()};
    CAcquireController controller;
};

} // namespace

TEST_F(AcquireTest, ChosenImagesBecomeFilesNamedByTheTemplateInTheAskedFormatWithTheDeliveredFormatsItems)
{
    const std::vector<uint8_t> bmp = test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    const std::vector<uint8_t> jpeg = test::ReadFileBytes(test::ReferenceImage("jpeg/testorig.jpg"));
    ASSERT_FALSE(bmp.empty());
    ASSERT_FALSE(jpeg.empty());
    Scanner().chosen = {DeliveredItem(bmp, WiaImgFmt_BMP, 54), nullptr, DeliveredItem(jpeg, WiaImgFmt_JPEG)};
    controller.windowAnswers = "q";

    EXPECT_EQ(0, Acquire(L"acquire://Scanner 1/Scan-<00>/bmp", Output()));
    ASSERT_EQ(1u, m_devices->created.size());
    EXPECT_EQ(L"{scanner-1}", m_devices->created[0]);
    EXPECT_EQ(1, Scanner().dialogs);
    EXPECT_EQ(1, controller.windows);
    EXPECT_TRUE(IsEqualGUID(WiaImgFmt_BMP, Scanner().chosen[0]->storage->format));
    ASSERT_EQ(2u, controller.items.size());
    EXPECT_EQ(std::wstring((m_output / L"Run\\Scan-01.bmp").GetText()), controller.items[0].uri);
    EXPECT_EQ(L"Scan-01.bmp", controller.items[0].name);
    EXPECT_EQ(L"bmp", controller.items[0].format);
    EXPECT_EQ(bmp, test::TransferredFileBytes(controller.items[0].uri.c_str()));
    // Asked for BMP, the device sent JPEG: the name stays, the item says jpg.
    EXPECT_EQ(L"Scan-02.bmp", controller.items[1].name);
    EXPECT_EQ(L"jpg", controller.items[1].format);
    EXPECT_EQ(jpeg, test::TransferredFileBytes(controller.items[1].uri.c_str()));
}

TEST_F(AcquireTest, ContinueAcquireShowsTheDevicesDialogAgainUntilTheWindowIsClosed)
{
    Scanner().chosen = {
        DeliveredItem(test::ReadFileBytes(test::ReferenceImage("jpeg/testorig.jpg")), WiaImgFmt_JPEG)};
    controller.windowAnswers = "ce";

    EXPECT_EQ(0, Acquire(L"acquire://Scanner 1/Page-<0>/jpg", Output()));
    EXPECT_EQ(2, Scanner().dialogs);
    EXPECT_EQ(2, controller.windows);
    ASSERT_EQ(2u, controller.items.size());
    EXPECT_EQ(L"Page-1.jpg", controller.items[0].name);
    EXPECT_EQ(L"Page-2.jpg", controller.items[1].name);
    EXPECT_TRUE(IsEqualGUID(WiaImgFmt_JPEG, Scanner().chosen[0]->storage->format));
}

TEST_F(AcquireTest, AFailedTransferLeavesNoFileAndAnExistingFileIsNeverOverwritten)
{
    const std::vector<uint8_t> bmp = test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    CComPtr<CFakeItem> failing = DeliveredItem(bmp, WiaImgFmt_BMP);
    failing->transfer->script = [](IWiaDataCallback* callback) {
        BYTE band[64] = {'B', 'M'};
        callback->BandedDataCallback(IT_MSG_DATA, 0, 1, 0, sizeof(band), 0, sizeof(band), band);
        return E_FAIL;
    };
    Scanner().chosen = {failing, DeliveredItem(bmp, WiaImgFmt_BMP)};
    controller.windowAnswers = "q";
    // A file of the user's where the fixed template renders its name.
    ASSERT_TRUE(CreateDirectoryW(m_output / L"Run", nullptr));
    const CString users = m_output / L"Run\\Fixed.bmp";
    {
        CKernelHandle file(CreateFileW(users, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file);
        DWORD written = 0;
        WriteFile(file, "mine", 4, &written, nullptr);
    }

    EXPECT_EQ(0, Acquire(L"acquire://Scanner 1/Fixed/bmp", Output()));
    const std::vector<uint8_t> mine{'m', 'i', 'n', 'e'};
    EXPECT_EQ(mine, test::TransferredFileBytes(users));
    ASSERT_EQ(1u, controller.items.size());
    EXPECT_NE(std::wstring(users.GetText()), controller.items[0].uri);
    EXPECT_EQ(bmp, test::TransferredFileBytes(controller.items[0].uri.c_str()));
    // The failed transfer's name was given way to and its file removed: the
    // folder holds the user's file and the one acquired.
    int files = 0;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(m_output / L"Run\\*.bmp", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        ++files;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    EXPECT_EQ(2, files);
}

// Points TMP and TEMP at a folder of the test's own while it lives, so the
// program's capture folder under it is this test's alone.
class CAcquireTempFolder
{
public:
    CAcquireTempFolder() : m_tmp(Read(L"TMP")), m_temp(Read(L"TEMP"))
    {
        SetEnvironmentVariableW(L"TMP", m_folder.Path());
        SetEnvironmentVariableW(L"TEMP", m_folder.Path());
    }
    ~CAcquireTempFolder()
    {
        SetEnvironmentVariableW(L"TMP", m_tmp.empty() ? nullptr : m_tmp.c_str());
        SetEnvironmentVariableW(L"TEMP", m_temp.empty() ? nullptr : m_temp.c_str());
    }
    CAcquireTempFolder(const CAcquireTempFolder&) = delete;
    CAcquireTempFolder& operator=(const CAcquireTempFolder&) = delete;

private:
    static std::wstring Read(const wchar_t* name)
    {
        wchar_t value[MAX_PATH + 1] = {};
        const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
        return length > 0 && length <= MAX_PATH ? value : L"";
    }

    test::CTempFolder m_folder;
    std::wstring m_tmp;
    std::wstring m_temp;
};

TEST_F(AcquireTest, TemporaryCapturesAreCachedFilesOfTheProgramsCaptureFolderThatTheServiceClears)
{
    CAcquireTempFolder temp;
    const std::vector<uint8_t> bmp = test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    Scanner().chosen = {DeliveredItem(bmp, WiaImgFmt_BMP)};
    controller.windowAnswers = "q";

    EXPECT_EQ(0, Acquire(L"acquire://Scanner 1/Scan-<00>/bmp", Output(1)));
    ASSERT_EQ(1u, controller.items.size());
    EXPECT_EQ(L"acquire:///Scanner 1/Run/Scan-01.bmp", controller.items[0].uri);
    EXPECT_EQ(L"Scan-01.bmp", controller.items[0].name);
    CString captures;
    ASSERT_TRUE(GetCaptureTempFolder(captures));
    const std::wstring cached = controller.items[0].cachedPath;
    ASSERT_EQ(0, _wcsnicmp(cached.c_str(), captures, captures.GetLength()));
    const std::wstring name = cached.substr(captures.GetLength());
    EXPECT_EQ(0, _wcsnicmp(name.c_str(), L"acq", 3));
    EXPECT_EQ(0, _wcsicmp(name.c_str() + name.size() - 4, L".tmp"));
    EXPECT_EQ(bmp, test::TransferredFileBytes(cached.c_str()));

    // Another program's file with the same prefix in the system's temporary
    // folder is none of the service's business.
    wchar_t system[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, system), 0u);
    const std::wstring stranger = std::wstring(system) + L"acq1F2E.tmp";
    ASSERT_TRUE(
        CKernelHandle(CreateFileW(stranger.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));

    EXPECT_EQ(0, m_service->DeleteTempFiles());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cached.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(stranger.c_str()));
}

TEST_F(AcquireTest, TheSearchAnswersWhatStoppedIt)
{
    struct Case
    {
        const char* what;
        const wchar_t* uri;
        bool controller;
        bool wiaMissing;
        HRESULT deviceSelection;
        HRESULT acquisitionDialog;
        const char* windowAnswers;
        int result;
        int windows;
    };
    const Case cases[] = {
        {"no controller", L"acquire:///", false, false, S_OK, S_OK, "q", -1, 0},
        {"another service's location", L"window:///", true, false, S_OK, S_OK, "q", -7, 0},
        {"WIA missing", L"acquire:///", true, true, S_OK, S_OK, "q", -1, 0},
        {"device choice cancelled", L"acquire:///", true, false, S_FALSE, S_OK, "q", -3, 0},
        {"device choice failed", L"acquire:///", true, false, E_FAIL, S_OK, "q", -1, 0},
        {"acquisition dialog cancelled", L"acquire://Scanner 1/", true, false, S_OK, S_FALSE, "q", -3, 0},
        {"acquisition dialog failed", L"acquire://Scanner 1/", true, false, S_OK, E_FAIL, "q", 0, 1},
        {"caller cancels at the window", L"acquire://Scanner 1/", true, false, S_OK, S_OK, "x", -3, 1},
        {"window closed with ESC", L"acquire://Scanner 1/", true, false, S_OK, S_OK, "e", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller = CAcquireController();
        controller.windowAnswers = c.windowAnswers;
        m_devices->selectResult = c.deviceSelection;
        m_devices->selectIndex = 1;
        Scanner().dialogResult = c.acquisitionDialog;
        CFakeDeviceManagerScope scope(c.wiaMissing ? nullptr : m_devices.Get());
        EXPECT_EQ(c.result, Acquire(c.uri, Output(), c.controller));
        EXPECT_EQ(c.windows, controller.windows);
        EXPECT_TRUE(controller.items.empty());
    }
}

TEST_F(AcquireTest, ADeviceNameOfNoDeviceLetsTheSystemChooseWithoutForcingItsDialog)
{
    controller.windowAnswers = "q";
    m_devices->selectIndex = 1;
    EXPECT_EQ(0, Acquire(L"acquire://scanner 1/", Output()));
    EXPECT_TRUE(m_devices->created.empty());
    ASSERT_EQ(1u, m_devices->selectFlags.size());
    EXPECT_EQ(0, m_devices->selectFlags[0]);
    EXPECT_EQ(1, Scanner().dialogs);
}

TEST_F(AcquireTest, TheAcquisitionWindowReopensWhereItWasClosedAtItsSize)
{
    test::CSettingsStore store(L"AcquireWindow");
    CWiaCapturer first(&store.Settings());
    ASSERT_TRUE(first.Create());
    RECT rect{};
    GetWindowRect(first.GetHandle(), &rect);
    EXPECT_EQ(CWiaCapturer::kWidth, rect.right - rect.left);
    EXPECT_EQ(CWiaCapturer::kHeight, rect.bottom - rect.top);
    EXPECT_NE(0, GetWindowLongW(first.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(0, GetWindowLongW(first.GetHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    HWND button = first.GetContinueButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(IDC_ACQUIRE_CONTINUE, GetDlgCtrlID(button));
    wchar_t text[64] = {};
    GetWindowTextW(button, text, 64);
    EXPECT_STREQ(L"Continue Acquire...", text);
    // The button is centred on the icon's 32 pixels at x 62.
    RECT buttonRect{};
    GetWindowRect(button, &buttonRect);
    MapWindowPoints(nullptr, first.GetHandle(), reinterpret_cast<POINT*>(&buttonRect), 2);
    EXPECT_EQ(62, buttonRect.left);
    EXPECT_LE(std::abs((buttonRect.top + buttonRect.bottom) - (10 + 42)), 1);

    SetWindowPos(first.GetHandle(), nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(first.GetHandle(), CWiaCapturer::kCloseMessage, 0, 0);
    EXPECT_EQ(nullptr, first.GetHandle());
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    CWiaCapturer second(&store.Settings());
    ASSERT_TRUE(second.Create());
    GetWindowRect(second.GetHandle(), &rect);
    EXPECT_EQ(123, rect.left);
    EXPECT_EQ(77, rect.top);
    EXPECT_EQ(CWiaCapturer::kWidth, rect.right - rect.left);
    EXPECT_EQ(CWiaCapturer::kHeight, rect.bottom - rect.top);
    EXPECT_FALSE(second.ShouldContinue());
    SendMessageW(second.GetHandle(), WM_COMMAND, IDC_ACQUIRE_CONTINUE, 0);
    EXPECT_TRUE(second.ShouldContinue());
    EXPECT_EQ(nullptr, second.GetHandle());
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

namespace {

struct CBoxRecord
{
    std::vector<std::wstring> texts;
};
CBoxRecord* g_boxes = nullptr;

int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    if (g_boxes != nullptr)
        g_boxes->texts.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

HWND WINAPI NoActiveWindow()
{
    return nullptr;
}

class CAddress final : public IString
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetString() const override { return m_text.c_str(); }
    int SetString(const wchar_t* text) override
    {
        if (text != nullptr)
            m_text = text;
        return 0;
    }

private:
    std::wstring m_text;
};

} // namespace

TEST_F(AcquireTest, TheExplorerOpensThePickedDevicesLocationOrSaysWhyNot)
{
    struct Case
    {
        const char* what;
        bool wiaMissing;
        HRESULT selection;
        size_t device;
        int result;
        const wchar_t* address;
        const wchar_t* box;
    };
    const Case cases[] = {
        {"a device picked", false, S_OK, 1, 1, L"acquire://Scanner 1/", nullptr},
        {"the pick cancelled", false, S_FALSE, 1, 0, L"", nullptr},
        {"no device installed", false, S_OK, 5, 0, L"",
         L"No WIA image acquisition device was found in the current system."},
        {"WIA missing", true, S_OK, 1, 0, L"",
         L"Your current system doesn't support WIA (Windows Image Acquisition). Please make sure your "
         L"Windows "
         L"version is XP SP1 or above."},
    };
    CBoxRecord boxes;
    g_boxes = &boxes;
    MessageBoxSystem system;
    system.messageBox = &RecordBox;
    system.activeWindow = &NoActiveWindow;
    const MessageBoxSystem previous = SetMessageBoxSystem(system);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.texts.clear();
        m_devices->selectFlags.clear();
        m_devices->selectResult = c.selection;
        m_devices->selectIndex = c.device;
        CFakeDeviceManagerScope scope(c.wiaMissing ? nullptr : m_devices.Get());
        CKnownPtr<COpenExplorerWia> explorer(new COpenExplorerWia(nullptr, test::CreateFakeDeviceManager));
        IOpenExplorerService* raw = nullptr;
        ASSERT_EQ(1, explorer->CreateService(&raw));
        CKnownPtr<IOpenExplorerService> session(raw);
        CAddress address;
        COpenExplorerParam param;
        param.address = &address;
        EXPECT_EQ(c.result, session->Run(&param));
        EXPECT_STREQ(c.address, address.GetString());
        if (c.box != nullptr) {
            ASSERT_EQ(1u, boxes.texts.size());
            EXPECT_EQ(c.box, boxes.texts[0]);
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
        if (!c.wiaMissing) {
            ASSERT_EQ(1u, m_devices->selectFlags.size());
            EXPECT_EQ(WIA_SELECT_DEVICE_NODEFAULT, m_devices->selectFlags[0]);
        }
    }
    SetMessageBoxSystem(previous);
    g_boxes = nullptr;
    EXPECT_EQ(0, CKnownPtr<COpenExplorerWia>(new COpenExplorerWia(nullptr, nullptr))->CreateService(nullptr));
}

TEST_F(AcquireTest, TheServiceOffersItsSourceExplorerAndCachedFileProvidersInOrder)
{
    const GUID kinds[] = {IID_ISourceProvider, IID_IExplorerProvider, IID_IMonitorProvider,
                          IID_IStorageProvider};
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(1, m_service->EnumProviders(&providers));
    for (const GUID& kind : kinds) {
        IProvider* provider = nullptr;
        ASSERT_NE(0, providers->Next(&provider));
        GUID got{};
        provider->GetKind(&got);
        EXPECT_TRUE(SameGuid(kind, got));
    }
    IProvider* none = nullptr;
    EXPECT_EQ(0, providers->Next(&none));
    EXPECT_STREQ(L"Image Acquisition Service", m_service->GetName());
    EXPECT_EQ(1, m_provider->CanSearch(L"ACQUIRE://Scanner/"));
    EXPECT_EQ(0, m_provider->CanSearch(L"window:///"));
    EXPECT_EQ(1, m_provider->IsInteractive());

    // FindProvider walks on from where the enumerator stands.
    ASSERT_EQ(1, m_service->EnumProviders(&providers));
    IProvider* explorerProvider = nullptr;
    ASSERT_EQ(1, m_service->FindProvider(&IID_IExplorerProvider, &explorerProvider));
    IEnumExplorers* explorers = nullptr;
    ASSERT_EQ(1, static_cast<IExplorerProvider*>(explorerProvider)->EnumExplorers(&explorers));
    IExplorer* explorer = nullptr;
    ASSERT_NE(0, explorers->Next(&explorer));
    EXPECT_STREQ(L"WiaOpenExplorer", explorer->GetKey());
    EXPECT_STREQ(L"Acquire Images", explorer->GetName());
    EXPECT_EQ(200, explorer->GetOrder());
    EXPECT_EQ(1, static_cast<IOpenExplorer*>(explorer)->OpensDialog());
}

TEST_F(AcquireTest, ACancelDuringATransferStopsItAndLeavesNeitherFileNorItem)
{
    const std::vector<uint8_t> bmp = test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    ASSERT_GT(bmp.size(), 3 * 4096u);
    CComPtr<CFakeItem> item = DeliveredItem(bmp, WiaImgFmt_BMP);
    CAcquireController* browser = &controller;
    // The browser cancels while the second band is on its way.
    item->transfer->script = [bmp, browser](IWiaDataCallback* callback) {
        int bands = 0;
        WIA_DATA_CALLBACK_HEADER header{static_cast<LONG>(sizeof(header)), WiaImgFmt_BMP,
                                        static_cast<LONG>(bmp.size()), 0};
        callback->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, sizeof(header), 0, sizeof(header),
                                     reinterpret_cast<BYTE*>(&header));
        for (size_t offset = 0; offset < bmp.size(); offset += 4096) {
            if (++bands == 2)
                browser->cancelled = true;
            const LONG length = static_cast<LONG>(std::min<size_t>(4096, bmp.size() - offset));
            const HRESULT hr =
                callback->BandedDataCallback(IT_MSG_DATA, 0, 0, static_cast<LONG>(offset), length, 0, length,
                                             const_cast<BYTE*>(bmp.data() + offset));
            if (hr != S_OK)
                return hr;
        }
        return S_OK;
    };
    Scanner().chosen = {item, DeliveredItem(bmp, WiaImgFmt_BMP)};

    EXPECT_EQ(-3, Acquire(L"acquire://Scanner 1/Scan-<00>/bmp", Output()));
    EXPECT_TRUE(controller.items.empty());
    EXPECT_EQ(0, controller.windows);
    EXPECT_TRUE(Scanner().chosen[1]->transfer->requests.empty());
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(m_output / L"Run\\*", &found);
    int files = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ++files;
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    EXPECT_EQ(0, files);
}
