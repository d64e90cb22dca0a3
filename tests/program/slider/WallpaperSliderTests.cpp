#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/geometry/ScreenGeometry.h"
#include "operations/imagefiles/ItemImageFiles.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderFrame.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceLocalFile.h"
#include "services/support/StubSourceProvider.h"
#include "support/FakeServiceManager.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "window/core/MessageService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Every wait on the slider's thread is bounded, so a broken handshake fails
// the test instead of hanging the program.
const DWORD kBound = 10000;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

void PumpQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& done)
{
    const ULONGLONG end = GetTickCount64() + kBound;
    for (;;) {
        PumpQueue();
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

// A source worker that runs the test's function on what it is asked to
// search.
using SearchHook = std::function<int(const wchar_t* uri, ISourceServiceController* controller)>;

class CHookWorker : public ISourceService
{
public:
    explicit CHookWorker(SearchHook& hook) : m_hook(hook) {}
    virtual ~CHookWorker() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ISourceProvider* GetProvider() override { return nullptr; }
    void SetController(ISourceServiceController* controller) override { m_controller = controller; }
    int Search(const wchar_t* uri) override { return m_hook ? m_hook(uri, m_controller) : -1; }

private:
    SearchHook& m_hook;
    ISourceServiceController* m_controller = nullptr;
};

class CHookProvider : public test::CStubSourceProvider
{
public:
    SearchHook hook;
    int CreateService(ISourceService** worker) override
    {
        *worker = new CHookWorker(hook);
        return 1;
    }
};

// Waits for the test's go or for a cancel through the controller's callback;
// true when cancelled.
bool WaitForGoOrCancel(IController* controller, HANDLE reached, HANDLE go)
{
    CKernelHandle cancelled(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    controller->SetCancelCallback(
        [](void* event) {
            SetEvent(static_cast<HANDLE>(event));
            return 0;
        },
        cancelled.Get());
    // A cancel that came before the callback was set is seen here.
    if (controller->IsCancelled() == 1)
        SetEvent(cancelled);
    SetEvent(reached);
    HANDLE waits[2] = {go, cancelled};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kBound);
    controller->SetCancelCallback(nullptr, nullptr);
    return woke == WAIT_OBJECT_0 + 1;
}

// The program's service manager for files and folders; addresses beginning
// with "scripted:" go to the hook provider, and files named "blocking" load
// only when the test says go (or the load is cancelled).
class CSliderManager : public test::CFakeServiceManager
{
public:
    IServiceManager* real = nullptr;
    CHookProvider scripted;
    CKernelHandle loadReached{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    CKernelHandle loadGo{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<int> loadsCancelled{0};

    ISourceProvider* FindSourceProvider(const wchar_t* uri) override
    {
        if (wcsncmp(uri, L"scripted:", 9) == 0)
            return &scripted;
        return real->FindSourceProvider(uri);
    }
    int LoadImage(IDataServiceController* data, IDecodeServiceController* decode, const wchar_t* uri,
                  ILocation* location, const wchar_t* type, IImageUpdate* update, IImage** image) override
    {
        if (wcsstr(uri, L"blocking") != nullptr) {
            if (WaitForGoOrCancel(decode, loadReached, loadGo)) {
                ++loadsCancelled;
                return -3;
            }
            return -14;
        }
        return real->LoadImage(data, decode, uri, location, type, update, image);
    }
};

// What the slider reaches outside itself, recorded: the desktop wallpaper it
// sets and the hot keys it registers (a combination in taken is refused, as
// when another program holds it).
class CTestSystem : public CWallpaperSliderSystem
{
public:
    CAppContext* settings = nullptr;
    IServiceManager* manager = nullptr;
    CMessageService* service = nullptr;
    CString listPath;
    CString preparedPath;
    int failEventAt = -1;
    int eventsMade = 0;
    std::set<std::pair<UINT, UINT>> taken;
    std::map<int, std::pair<UINT, UINT>> registered;
    std::set<HWND> hotKeyWindows;
    CKernelHandle appliedEvent{CreateEventW(nullptr, FALSE, FALSE, nullptr)};

    CAppContext* GetSettings() override { return settings; }
    IServiceManager* GetServiceManager() override { return manager; }
    CMessageService* GetMessageService() override { return service; }
    CString GetListPath() override { return listPath; }
    bool GetPreparedWallpaperPath(CString& path) override
    {
        path = preparedPath;
        return true;
    }
    int SetWallpaper(const CString& path, int style) override
    {
        {
            std::lock_guard<std::mutex> lock(m_guard);
            m_applied.push_back({path.GetText(), style});
        }
        SetEvent(appliedEvent);
        return 0;
    }
    HANDLE MakeEvent() override
    {
        if (eventsMade++ == failEventAt)
            return nullptr;
        return CWallpaperSliderSystem::MakeEvent();
    }
    bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT key) override
    {
        if (taken.count({modifiers, key}) != 0)
            return false;
        registered[id] = {modifiers, key};
        hotKeyWindows.insert(window);
        return true;
    }
    bool UnregisterHotKey(HWND window, int id) override { return registered.erase(id) == 1; }

    size_t AppliedCount()
    {
        std::lock_guard<std::mutex> lock(m_guard);
        return m_applied.size();
    }
    int LastStyle()
    {
        std::lock_guard<std::mutex> lock(m_guard);
        return m_applied.empty() ? -1 : m_applied.back().second;
    }
    // Until count wallpapers have been set; false on the bound.
    bool WaitApplied(size_t count)
    {
        const ULONGLONG end = GetTickCount64() + kBound;
        while (AppliedCount() < count) {
            const ULONGLONG now = GetTickCount64();
            if (now >= end ||
                WaitForSingleObject(appliedEvent, static_cast<DWORD>(end - now)) != WAIT_OBJECT_0)
                return AppliedCount() >= count;
        }
        return true;
    }

private:
    std::mutex m_guard;
    std::vector<std::pair<std::wstring, int>> m_applied;
};

class CRecordingObserver : public CWallpaperSliderObserver
{
public:
    std::vector<int> currents;
    std::vector<int> lists;
    std::vector<int> states;
    int OnCurrentChanged(int index) override
    {
        currents.push_back(index);
        return 0;
    }
    int OnListChanged(int count) override
    {
        lists.push_back(count);
        return 0;
    }
    int OnStateChanged(int state) override
    {
        states.push_back(state);
        return 0;
    }
};

// The main window as the slider sees it: a window of the test thread whose
// WM_HOTKEY goes to the slider, as the main frame's does.
class CFakeFrame : public CWallpaperSliderFrame
{
public:
    bool visible = true;
    bool canOpen = true;
    std::vector<int> screenModes;
    std::vector<std::wstring> opened;
    std::vector<int> settingsPages;
    int hidden = 0;
    int sheetResult = 7;

    CFakeFrame()
    {
        WNDCLASSW type = {};
        type.lpfnWndProc = &Procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"PixavonSliderTestFrame";
        RegisterClassW(&type);
        m_window = CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   type.hInstance, nullptr);
    }
    ~CFakeFrame() { DestroyWindow(m_window); }

    HWND GetWindow() override { return m_window; }
    bool IsMainWindowVisible() override { return visible; }
    bool CanOpenInPlace() override { return canOpen; }
    int ShowInScreenMode(int mode) override
    {
        screenModes.push_back(mode);
        return 1;
    }
    int OpenAddress(const wchar_t* address, const wchar_t* filter, int autoLocate, int navigation) override
    {
        opened.push_back(address);
        EXPECT_EQ(filter, nullptr);
        EXPECT_EQ(autoLocate, 1);
        EXPECT_EQ(navigation, 0);
        return 1;
    }
    int HideToTray() override
    {
        ++hidden;
        return 1;
    }
    int ShowWallpaperSliderSettings(int page) override
    {
        settingsPages.push_back(page);
        return sheetResult;
    }

    static int lastHotKeyResult;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HOTKEY) {
            lastHotKeyResult = HandleWallpaperSliderHotKey(static_cast<int>(wParam));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};
int CFakeFrame::lastHotKeyResult = -100;

bool FixedDesktop(SIZE& size)
{
    size = SIZE{320, 200};
    return true;
}

// A picture in three horizontal bands, red over green over blue, written as
// a bitmap file.
CString WriteBandedImage(const CString& path, int width, int height)
{
    CKnownPtr<CImageImpl> image(new CImageImpl);
    auto* pixels = new CImage(width, height, 24);
    pixels->FillRect(0, 0, width, height / 3, kRed);
    pixels->FillRect(0, height / 3, width, 2 * height / 3, kGreen);
    pixels->FillRect(0, 2 * height / 3, width, height, kBlue);
    image->SetImage(pixels);
    EXPECT_EQ(WriteImageToFile(image.Get(), path.GetText(), kWriteAsIs), 0);
    return path;
}

std::unique_ptr<CImage> ReadBitmap(const CString& path)
{
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path.GetText());
    if (bytes.empty())
        return nullptr;
    CMemoryStream file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, 0, nullptr);
    auto image = std::make_unique<CImageBMP>();
    if (image->Decode(&file, 0) < 0)
        return nullptr;
    return image;
}

enum class ListEncoding
{
    Utf16LE,
    Utf16BE,
    Utf8,
    Ansi,
};

std::vector<uint8_t> EncodeList(const std::vector<std::wstring>& lines, ListEncoding encoding)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\r\n";
    std::vector<uint8_t> bytes;
    switch (encoding) {
    case ListEncoding::Utf16LE:
    case ListEncoding::Utf16BE: {
        const bool little = encoding == ListEncoding::Utf16LE;
        bytes = little ? std::vector<uint8_t>{0xFF, 0xFE} : std::vector<uint8_t>{0xFE, 0xFF};
        for (wchar_t c : text) {
            const uint8_t low = static_cast<uint8_t>(c & 0xFF), high = static_cast<uint8_t>(c >> 8);
            bytes.push_back(little ? low : high);
            bytes.push_back(little ? high : low);
        }
        break;
    }
    case ListEncoding::Utf8:
    case ListEncoding::Ansi: {
        const UINT page = encoding == ListEncoding::Utf8 ? CP_UTF8 : CP_ACP;
        if (encoding == ListEncoding::Utf8)
            bytes = {0xEF, 0xBB, 0xBF};
        const int size = WideCharToMultiByte(page, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string narrow(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(page, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(), size,
                            nullptr, nullptr);
        bytes.insert(bytes.end(), narrow.begin(), narrow.end());
        break;
    }
    }
    return bytes;
}

class WallpaperSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.scannerProbe = [] { return false; };
        m_real = std::make_unique<CServiceMgr>(options);
        m_real->Start();
        m_manager.real = m_real.get();
        ASSERT_TRUE(m_service.Create());
        m_system.settings = &m_store.Settings();
        m_system.manager = &m_manager;
        m_system.service = &m_service;
        m_system.listPath = m_folder / L"PixavonWallpapers.lst";
        m_system.preparedPath = m_folder / L"Pixavon Wallpaper.bmp";
        SetWallpaperSliderSystem(&m_system);
        SetWallpaperSliderFrame(&m_frame);
        SetImageFileManager(m_real.get());
        m_previousDesktop = SetDesktopSizeReader(&FixedDesktop);
        // No change comes by itself unless a test asks for a short interval.
        Store(L"SlideInterval", 3600);
    }
    void TearDown() override
    {
        if (CWallpaperSlider* slider = FindWallpaperSlider()) {
            slider->RemoveObserver(&m_observer);
            slider->Stop();
        }
        DeleteWallpaperSlider();
        SetDesktopSizeReader(m_previousDesktop);
        SetImageFileManager(nullptr);
        SetWallpaperSliderFrame(nullptr);
        SetWallpaperSliderSystem(nullptr);
        m_service.Destroy();
        m_real->UnloadServices();
    }

    void Store(const wchar_t* name, int value, const wchar_t* key = L"WallpaperSlider")
    {
        ASSERT_TRUE(m_store.SetInt(name, static_cast<DWORD>(value), key));
    }
    int Stored(const wchar_t* name, const wchar_t* section = L"WallpaperSlider")
    {
        int value = -12345;
        m_store.Settings().ReadInt(section, name, &value);
        return value;
    }

    CWallpaperSlider* Slider()
    {
        CWallpaperSlider* slider = GetWallpaperSlider();
        if (slider != nullptr && slider->IndexOf(&m_observer) < 0)
            slider->AddObserver(&m_observer);
        return slider;
    }

    // n banded bitmaps in the test folder, named image0.bmp ...
    std::vector<std::wstring> MakeImages(int count, int width = 30, int height = 30)
    {
        std::vector<std::wstring> paths;
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format(L"image%d.bmp", i);
            paths.push_back(WriteBandedImage(m_folder / name.GetText(), width, height).GetText());
        }
        return paths;
    }
    void WriteList(const std::vector<std::wstring>& lines, ListEncoding encoding = ListEncoding::Utf16LE)
    {
        ASSERT_TRUE(test::CTempFolder::WriteBytes(m_system.listPath, EncodeList(lines, encoding)));
    }

    // Starts and waits until the thread has loaded the list.
    void StartAndLoad()
    {
        CWallpaperSlider* slider = Slider();
        ASSERT_NE(slider, nullptr);
        const size_t before = m_observer.lists.size();
        ASSERT_EQ(slider->Start(), 0);
        ASSERT_TRUE(PumpUntil([&] { return m_observer.lists.size() > before; }));
    }
    std::vector<std::wstring> Listed()
    {
        std::vector<std::wstring> uris;
        CString uri, type;
        for (int i = 0; Slider()->GetItem(i, uri, type); ++i)
            uris.push_back(uri.GetText());
        return uris;
    }
    // Runs a command and waits for the wallpaper it sets and the event that
    // tells the main thread.
    void ChangeAndWait(const std::function<bool()>& command)
    {
        const size_t applied = m_system.AppliedCount();
        const size_t currents = m_observer.currents.size();
        ASSERT_TRUE(command());
        ASSERT_TRUE(m_system.WaitApplied(applied + 1));
        ASSERT_TRUE(PumpUntil([&] { return m_observer.currents.size() > currents; }));
    }

    test::CTempFolder m_folder;
    test::CSettingsStore m_store{L"wallpaper-slider"};
    std::unique_ptr<CServiceMgr> m_real;
    CSliderManager m_manager;
    CMessageService m_service;
    CTestSystem m_system;
    CFakeFrame m_frame;
    CRecordingObserver m_observer;
    DesktopSizeReader m_previousDesktop = nullptr;
};

// --- one slider ---

TEST_F(WallpaperSliderTest, ASliderThatCannotBeMadeCountsAsStoppedAndIsMadeAgainLater)
{
    // The fourth of the five events fails.
    m_system.failEventAt = m_system.eventsMade + 3;
    EXPECT_EQ(GetWallpaperSlider(), nullptr);
    EXPECT_EQ(FindWallpaperSlider(), nullptr);
    EXPECT_FALSE(IsWallpaperSliderRunning());
    EXPECT_TRUE(IsWallpaperSliderAvailable());
    EXPECT_EQ(HandleWallpaperSliderHotKey(CWallpaperSlider::kHotKeyNext), 0);

    CWallpaperSlider* slider = GetWallpaperSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(GetWallpaperSlider(), slider);
    EXPECT_FALSE(slider->IsRunning());
}

TEST_F(WallpaperSliderTest, ASliderOfAnotherProcessKeepsThisOneFromStarting)
{
    const std::wstring suffix = std::to_wstring(GetCurrentProcessId());
    const std::wstring readyName = L"PixavonSliderReady" + suffix;
    const std::wstring quitName = L"PixavonSliderQuit" + suffix;
    CKernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    CKernelHandle quit(CreateEventW(nullptr, TRUE, FALSE, quitName.c_str()));
    std::wstring command = L"\"" + std::wstring(PIXAVON_SLIDER_HOLDER) + L"\" " + readyName + L" " + quitName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    CKernelHandle process(info.hProcess);
    CKernelHandle thread(info.hThread);
    // Told to end whatever happens below.
    struct CQuit
    {
        HANDLE quit, process;
        ~CQuit()
        {
            SetEvent(quit);
            WaitForSingleObject(process, kBound);
        }
    } ender{quit, process};
    HANDLE waits[2] = {ready, process};
    ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, 30000), WAIT_OBJECT_0) << "the holder did not start";

    CWallpaperSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(IsWallpaperSliderMutexPresent());
    EXPECT_FALSE(IsWallpaperSliderAvailable());
    EXPECT_TRUE(slider->IsRunningElsewhere());
    EXPECT_EQ(slider->Start(), -1);
    EXPECT_FALSE(slider->IsRunning());
    EXPECT_TRUE(m_observer.states.empty());

    SetEvent(quit);
    ASSERT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    GetExitCodeProcess(process, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(IsWallpaperSliderMutexPresent());

    ASSERT_EQ(slider->Start(), 0);
    EXPECT_FALSE(slider->IsRunningElsewhere());
    EXPECT_TRUE(IsWallpaperSliderAvailable());
    EXPECT_TRUE(IsWallpaperSliderMutexPresent());
    EXPECT_EQ(slider->Start(), -1) << "already running here";
    EXPECT_EQ(slider->Stop(), 0);
    EXPECT_FALSE(IsWallpaperSliderMutexPresent());
    EXPECT_EQ(m_observer.states, (std::vector<int>{kWallpaperSliderStarted, kWallpaperSliderStopped}));
}

TEST_F(WallpaperSliderTest, ControlsOfAStoppedSliderFailWithoutEffect)
{
    CWallpaperSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Stop(), -1);
    EXPECT_EQ(slider->Pause(), -1);
    EXPECT_EQ(slider->Resume(), -1);
    EXPECT_FALSE(slider->Previous());
    EXPECT_FALSE(slider->Next());
    EXPECT_FALSE(slider->JumpTo(0));
    EXPECT_EQ(slider->OnHotKey(CWallpaperSlider::kHotKeySettings), 0);
    EXPECT_TRUE(m_frame.settingsPages.empty());
    EXPECT_TRUE(m_observer.states.empty());
    EXPECT_EQ(m_system.AppliedCount(), 0u);
}

// --- the list file ---

TEST_F(WallpaperSliderTest, TheListIsReadInEachEncodingInTheOrderOfItsLines)
{
    const std::vector<std::wstring> images = MakeImages(3);
    const ListEncoding encodings[] = {ListEncoding::Utf16LE, ListEncoding::Utf16BE, ListEncoding::Utf8,
                                      ListEncoding::Ansi};
    for (ListEncoding encoding : encodings) {
        SCOPED_TRACE(static_cast<int>(encoding));
        // Blank lines, surrounding blanks and notes after a tab are no part
        // of an address.
        WriteList({images[2], L"", L"  " + images[0] + L"  ", images[1] + L"\tnote"}, encoding);
        StartAndLoad();
        EXPECT_EQ(m_observer.lists.back(), 3);
        EXPECT_EQ(Listed(), (std::vector<std::wstring>{images[2], images[0], images[1]}));
        CString uri, type;
        ASSERT_TRUE(Slider()->GetItem(0, uri, type));
        EXPECT_EQ(_wcsicmp(type.GetText(), L"bmp"), 0);
        EXPECT_FALSE(Slider()->GetItem(3, uri, type));
        EXPECT_FALSE(Slider()->GetItem(-1, uri, type));
        ASSERT_EQ(Slider()->Stop(), 0);
    }
}

TEST_F(WallpaperSliderTest, AListThatCannotBeReadLeavesTheListAsItWas)
{
    const std::vector<std::wstring> images = MakeImages(2);
    WriteList(images);
    StartAndLoad();
    ASSERT_EQ(Slider()->GetCount(), 2);
    ASSERT_EQ(Slider()->Stop(), 0);

    std::vector<uint8_t> binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<uint8_t>(i * 7));
    struct Case
    {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"binary", [&] { ASSERT_TRUE(test::CTempFolder::WriteBytes(m_system.listPath, binary)); }},
        {"larger than any list",
         [&] {
             CKernelHandle file(CreateFileW(m_system.listPath.GetText(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
             ASSERT_TRUE(file);
             LARGE_INTEGER size;
             size.QuadPart = CWallpaperSliderSearcher::kMaxListBytes + 2;
             ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
             ASSERT_TRUE(SetEndOfFile(file));
         }},
        {"missing", [&] { DeleteFileW(m_system.listPath.GetText()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        StartAndLoad();
        EXPECT_EQ(m_observer.lists.back(), 2);
        EXPECT_EQ(Listed(), images);
        ASSERT_EQ(Slider()->Stop(), 0);
    }
}

TEST_F(WallpaperSliderTest, AFolderInTheListGivesItsImages)
{
    test::CTempFolder inner;
    WriteBandedImage(inner / L"a.bmp", 10, 10);
    WriteBandedImage(inner / L"b.bmp", 10, 10);
    const std::vector<std::wstring> images = MakeImages(1);
    WriteList({images[0], inner.Path().GetText()});
    StartAndLoad();
    const std::vector<std::wstring> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], images[0]);
    std::set<std::wstring> found(listed.begin() + 1, listed.end());
    EXPECT_EQ(found, (std::set<std::wstring>{(inner / L"a.bmp").GetText(), (inner / L"b.bmp").GetText()}));
}

// --- changes ---

TEST_F(WallpaperSliderTest, EachStylePreparesItsBitmapForTheDesktop)
{
    // 90 x 300: a portrait picture on a 320 x 200 desktop.
    const CString image = WriteBandedImage(m_folder / L"portrait.bmp", 90, 300);
    WriteList({image.GetText()});
    struct Case
    {
        int style;
        SIZE size;
        int windowsStyle;
        // Expected colours top, middle and bottom of the middle column.
        uint32_t top, middle, bottom;
    };
    const Case cases[] = {
        {0, {90, 300}, 0, kRed, kGreen, kBlue},
        {1, {90, 300}, 1, kRed, kGreen, kBlue},
        {2, {90, 300}, 2, kRed, kGreen, kBlue},
        // Cropped to the desktop's proportions first: only the green middle
        // band is left, then stretched over the desktop.
        {3, {320, 200}, 0, kGreen, kGreen, kGreen},
        // Fitted inside: borders left, centred by Windows.
        {4, {60, 200}, 0, kRed, kGreen, kBlue},
        // A stored style the slider does not know takes the default.
        {9, {320, 200}, 0, kGreen, kGreen, kGreen},
        {-2, {320, 200}, 0, kGreen, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Store(L"Style", c.style);
        DeleteFileW(m_system.preparedPath.GetText());
        StartAndLoad();
        ChangeAndWait([&] { return Slider()->JumpTo(0); });
        EXPECT_EQ(m_system.LastStyle(), c.windowsStyle);
        std::unique_ptr<CImage> prepared = ReadBitmap(m_system.preparedPath);
        ASSERT_NE(prepared, nullptr);
        const SIZE size = prepared->GetSize();
        EXPECT_NEAR(size.cx, c.size.cx, 1);
        EXPECT_NEAR(size.cy, c.size.cy, 1);
        const int x = size.cx / 2;
        // Rows count from the bottom.
        EXPECT_EQ(prepared->GetPixelColor(x, size.cy - 3, false) & 0xFFFFFF, c.top);
        EXPECT_EQ(prepared->GetPixelColor(x, size.cy / 2, false) & 0xFFFFFF, c.middle);
        EXPECT_EQ(prepared->GetPixelColor(x, 2, false) & 0xFFFFFF, c.bottom);
        EXPECT_EQ(std::wstring(Slider()->GetCurrentStatus().GetText()),
                  L"Successfully set current wallpaper");
        ASSERT_EQ(Slider()->Stop(), 0);
    }
}

TEST_F(WallpaperSliderTest, PositionsWrapAroundTheListAndAreSavedOnStop)
{
    const std::vector<std::wstring> images = MakeImages(5);
    WriteList(images);
    StartAndLoad();
    CWallpaperSlider* slider = Slider();

    ChangeAndWait([&] { return slider->JumpTo(5); });
    EXPECT_EQ(slider->GetCurrentPosition(), 0);
    EXPECT_EQ(slider->GetNextPosition(), 1);
    EXPECT_EQ(m_observer.currents.back(), 0);

    ChangeAndWait([&] { return slider->JumpTo(-1); });
    EXPECT_EQ(slider->GetCurrentPosition(), 4);
    EXPECT_EQ(std::wstring(slider->GetCurrentAddress().GetText()), images[4]);
    EXPECT_EQ(slider->GetNextPosition(), 5);

    ChangeAndWait([&] { return slider->Next(); });
    EXPECT_EQ(slider->GetCurrentPosition(), 0);

    ChangeAndWait([&] { return slider->Previous(); });
    EXPECT_EQ(slider->GetCurrentPosition(), 4);

    slider->SetDirection(-7);
    EXPECT_EQ(slider->GetDirection(), -1);
    ChangeAndWait([&] { return slider->JumpTo(2); });
    EXPECT_EQ(slider->GetNextPosition(), 1);

    ASSERT_EQ(slider->Stop(), 0);
    EXPECT_EQ(Stored(L"CurrentPosition"), 2);
    EXPECT_EQ(Stored(L"Position"), 1);
    EXPECT_EQ(Stored(L"Direction"), -1);
    EXPECT_EQ(Stored(L"Paused"), 0);
    CString address;
    m_store.Settings().ReadString(L"WallpaperSlider", L"CurrentAddress", address);
    EXPECT_EQ(std::wstring(address.GetText()), images[2]);

    // The next start goes on from there.
    StartAndLoad();
    EXPECT_EQ(Slider()->GetNextPosition(), 1);
    EXPECT_EQ(Slider()->GetCurrentPosition(), 2);
}

TEST_F(WallpaperSliderTest, InRandomOrderEveryNextPositionLiesInTheList)
{
    const std::vector<std::wstring> images = MakeImages(3);
    WriteList(images);
    Store(L"Random", 1);
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ChangeAndWait([&] { return slider->JumpTo(0); });
    for (int i = 0; i < 8; ++i) {
        const int next = slider->GetNextPosition();
        ASSERT_GE(next, 0);
        ASSERT_LE(next, 2);
        ChangeAndWait([&] { return slider->JumpTo(next); });
        EXPECT_EQ(slider->GetCurrentPosition(), next);
    }
}

TEST_F(WallpaperSliderTest, WithOneImagePreviousDoesNothingAndNextSetsItAgain)
{
    const std::vector<std::wstring> images = MakeImages(1);
    WriteList(images);
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ChangeAndWait([&] { return slider->JumpTo(0); });
    ASSERT_EQ(m_system.AppliedCount(), 1u);

    // Commands run in order on the thread: when the one after Previous has
    // set its wallpaper, Previous has had its turn.
    ASSERT_TRUE(slider->Previous());
    ChangeAndWait([&] { return slider->Next(); });
    EXPECT_EQ(m_system.AppliedCount(), 2u);
    EXPECT_EQ(slider->GetCurrentPosition(), 0);
}

TEST_F(WallpaperSliderTest, TheIntervalChangesTheWallpaperAndStoredValuesOutOfRangeAreTamed)
{
    const std::vector<std::wstring> images = MakeImages(2);
    WriteList(images);
    Store(L"SlideInterval", 0);
    Store(L"Position", 7);
    Store(L"Direction", -5);
    StartAndLoad();
    CWallpaperSliderContext context = Slider()->GetContext();
    EXPECT_EQ(context.GetInterval(), 60) << "0 seconds is refused";
    EXPECT_EQ(context.GetDirection(), -1);
    ASSERT_EQ(Slider()->Stop(), 0);

    Store(L"SlideInterval", 1);
    StartAndLoad();
    ASSERT_TRUE(m_system.WaitApplied(1));
    ASSERT_TRUE(PumpUntil([&] { return !m_observer.currents.empty(); }));
    // Position 7 of 2 images starts over at the first.
    EXPECT_EQ(m_observer.currents.front(), 0);
}

TEST_F(WallpaperSliderTest, AnImageThatDoesNotLoadStillBecomesCurrentWithTheReason)
{
    const std::vector<std::wstring> images = MakeImages(1);
    const CString broken = m_folder / L"broken.bmp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(broken, test::CTempFolder::Bytes("not a picture at all")));
    WriteList({broken.GetText(), images[0]});
    StartAndLoad();
    CWallpaperSlider* slider = Slider();

    ASSERT_TRUE(slider->JumpTo(0));
    ASSERT_TRUE(PumpUntil([&] { return !m_observer.currents.empty(); }));
    EXPECT_EQ(m_system.AppliedCount(), 0u);
    EXPECT_EQ(slider->GetCurrentPosition(), 0);
    EXPECT_EQ(std::wstring(slider->GetCurrentAddress().GetText()), broken.GetText());
    const std::wstring status = slider->GetCurrentStatus().GetText();
    EXPECT_EQ(status.rfind(L"Failed to set current wallpaper, reason: ", 0), 0u) << status;
    EXPECT_GT(status.size(), wcslen(L"Failed to set current wallpaper, reason: "));
    EXPECT_EQ(slider->GetNextPosition(), 1);

    ChangeAndWait([&] { return slider->Next(); });
    EXPECT_EQ(slider->GetCurrentPosition(), 1);
}

// --- pause and resume ---

TEST_F(WallpaperSliderTest, PauseAndResumeAreAcknowledgedAndReported)
{
    const std::vector<std::wstring> images = MakeImages(2);
    WriteList(images);
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ASSERT_EQ(slider->Pause(), 0);
    EXPECT_TRUE(slider->IsPaused());
    EXPECT_EQ(slider->Pause(), -1);
    // Commands change the wallpaper while paused.
    ChangeAndWait([&] { return slider->JumpTo(1); });
    ASSERT_EQ(slider->Resume(), 0);
    EXPECT_FALSE(slider->IsPaused());
    EXPECT_EQ(slider->Resume(), -1);
    ASSERT_EQ(slider->Pause(), 0);
    ASSERT_EQ(slider->Stop(), 0);
    EXPECT_EQ(Stored(L"Paused"), 1);
    EXPECT_EQ(m_observer.states,
              (std::vector<int>{kWallpaperSliderStarted, kWallpaperSliderPaused, kWallpaperSliderResumed,
                                kWallpaperSliderPaused, kWallpaperSliderStopped}));

    // The stored pause holds at the next start until resumed.
    StartAndLoad();
    EXPECT_TRUE(Slider()->IsPaused());
    EXPECT_EQ(Slider()->Pause(), -1);
    ChangeAndWait([&] { return Slider()->Next(); });
    ASSERT_EQ(Slider()->Resume(), 0);
    ASSERT_EQ(Slider()->Pause(), 0);
    EXPECT_EQ(Slider()->Stop(), 0);
}

// --- bounded waits and cancelling ---

TEST_F(WallpaperSliderTest, StopCancelsASearchOfTheListInProgress)
{
    CKernelHandle reached(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CKernelHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> cancelled{0};
    m_manager.scripted.hook = [&](const wchar_t*, ISourceServiceController* controller) {
        if (!WaitForGoOrCancel(controller, reached, never))
            return 0;
        ++cancelled;
        return -3;
    };
    WriteList({L"scripted:slow"});
    CWallpaperSlider* slider = Slider();
    ASSERT_EQ(slider->Start(), 0);
    ASSERT_EQ(WaitForSingleObject(reached, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(slider->Stop(), 0);
    EXPECT_EQ(cancelled.load(), 1);
    EXPECT_FALSE(slider->IsRunning());
    EXPECT_FALSE(IsWallpaperSliderMutexPresent());
}

TEST_F(WallpaperSliderTest, StopCancelsALoadInProgressAndKeepsThePosition)
{
    const CString blocking = m_folder / L"blocking.bmp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(blocking, test::CTempFolder::Bytes("slow")));
    WriteList({blocking.GetText()});
    StartAndLoad();
    ASSERT_TRUE(Slider()->JumpTo(0));
    ASSERT_EQ(WaitForSingleObject(m_manager.loadReached, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(Slider()->Stop(), 0);
    EXPECT_EQ(m_manager.loadsCancelled.load(), 1);
    EXPECT_EQ(Stored(L"CurrentPosition"), -1);
    EXPECT_EQ(Stored(L"Position"), 0);
}

TEST_F(WallpaperSliderTest, APauseTheBusyThreadDoesNotTakeInTimeIsWithdrawn)
{
    const CString blocking = m_folder / L"blocking.bmp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(blocking, test::CTempFolder::Bytes("slow")));
    const std::vector<std::wstring> images = MakeImages(1);
    WriteList({blocking.GetText(), images[0]});
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ASSERT_TRUE(slider->JumpTo(0));
    ASSERT_EQ(WaitForSingleObject(m_manager.loadReached, kBound), WAIT_OBJECT_0);

    // The thread is busy loading: the pause is given up after the bound.
    EXPECT_EQ(slider->Pause(), -1);
    EXPECT_FALSE(slider->IsPaused());
    SetEvent(m_manager.loadGo);
    ASSERT_TRUE(PumpUntil([&] { return !m_observer.currents.empty(); }));

    // The withdrawn pause was not taken later: the thread still answers a
    // pause and a resume, and changes come through.
    ASSERT_EQ(slider->Pause(), 0);
    ASSERT_EQ(slider->Resume(), 0);
    ChangeAndWait([&] { return slider->JumpTo(1); });
    EXPECT_EQ(m_observer.states,
              (std::vector<int>{kWallpaperSliderStarted, kWallpaperSliderPaused, kWallpaperSliderResumed}));
}

TEST_F(WallpaperSliderTest, ShutdownStopsAndJoinsARunningThreadBeforeClosingItsHandles)
{
    CKernelHandle reached(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CKernelHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> cancelled{0};
    m_manager.scripted.hook = [&](const wchar_t*, ISourceServiceController* controller) {
        if (WaitForGoOrCancel(controller, reached, never))
            ++cancelled;
        return -3;
    };
    WriteList({L"scripted:slow"});
    CWallpaperSlider* slider = Slider();
    ASSERT_EQ(slider->Start(), 0);
    ASSERT_EQ(WaitForSingleObject(reached, kBound), WAIT_OBJECT_0);
    EXPECT_TRUE(slider->Shutdown());
    EXPECT_EQ(cancelled.load(), 1);
    EXPECT_FALSE(slider->IsRunning());
    EXPECT_FALSE(IsWallpaperSliderMutexPresent());
    // Nothing is saved on this road.
    EXPECT_EQ(Stored(L"CurrentPosition"), -12345);
    DeleteWallpaperSlider();
    EXPECT_EQ(FindWallpaperSlider(), nullptr);
}

// --- AddItems ---

TEST_F(WallpaperSliderTest, AddedItemsAreSearchedWithoutHoldingTheList)
{
    const std::vector<std::wstring> images = MakeImages(3);
    WriteList({images[0]});
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ASSERT_EQ(slider->GetCount(), 1);

    // While the added address is searched on the main thread, the slider's
    // thread must be able to change the wallpaper: it needs the list lock.
    bool changedDuringSearch = false;
    m_manager.scripted.hook = [&](const wchar_t*, ISourceServiceController* controller) {
        const size_t before = m_system.AppliedCount();
        if (slider->JumpTo(0))
            changedDuringSearch = m_system.WaitApplied(before + 1);
        CKnownPtr<CImageSourceLocalFile> source(new CImageSourceLocalFile(nullptr));
        source->SetUri(images[2].c_str());
        source->SetFormat(L"bmp");
        if (controller->AddItem(source.Get()) == 0)
            source.Detach();
        return 0;
    };
    CStringArray added;
    added.Add(CString(images[1].c_str()));
    added.Add(CString(L""));
    added.Add(CString(L"scripted:more"));
    const size_t lists = m_observer.lists.size();
    EXPECT_EQ(slider->AddItems(false, added), 3);
    EXPECT_TRUE(changedDuringSearch);
    EXPECT_EQ(Listed(), images);
    ASSERT_TRUE(PumpUntil([&] { return m_observer.lists.size() > lists; }));
    EXPECT_EQ(m_observer.lists.back(), 3);

    CStringArray replacing;
    replacing.Add(CString(images[2].c_str()));
    EXPECT_EQ(slider->AddItems(true, replacing), 1);
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{images[2]}));
}

TEST_F(WallpaperSliderTest, TheSearcherRefusesSourcesWithoutAddressOrType)
{
    CWallpaperSliderSearcher searcher(nullptr);
    EXPECT_EQ(searcher.AddItem(nullptr), -1);
    EXPECT_EQ(searcher.InsertItem(nullptr), -1);
    CKnownPtr<CImageSourceLocalFile> untyped(new CImageSourceLocalFile(nullptr));
    untyped->SetUri(L"C:\\a.bmp");
    EXPECT_EQ(searcher.AddItem(untyped.Get()), -1);
    CKnownPtr<CImageSourceLocalFile> first(new CImageSourceLocalFile(nullptr));
    first->SetUri(L"C:\\first.bmp");
    first->SetFormat(L"bmp");
    CKnownPtr<CImageSourceLocalFile> second(new CImageSourceLocalFile(nullptr));
    second->SetUri(L"C:\\second.bmp");
    second->SetFormat(L"bmp");
    ASSERT_EQ(searcher.AddItem(second.Detach()), 0);
    ASSERT_EQ(searcher.InsertItem(first.Detach()), 0);
    ASSERT_EQ(searcher.GetResults().GetCount(), 2);
    EXPECT_STREQ(searcher.GetResults().GetAt(0)->GetUri(), L"C:\\first.bmp");
    EXPECT_EQ(searcher.IsSilent(), 1);
    EXPECT_EQ(searcher.Search(nullptr, L"C:\\x.lst"), -1);
    EXPECT_EQ(searcher.GetResults().GetCount(), 0) << "a search starts empty";
}

// --- hot keys ---

TEST_F(WallpaperSliderTest, HotKeysRegisterAgainstTheMainWindowAndReportTakenOnes)
{
    // Ctrl+Shift+S is held by another program; command 2 is stored without
    // modifiers; command 3's stored value is not a hot key.
    m_system.taken.insert({MOD_CONTROL | MOD_SHIFT, 'S'});
    Store(L"Key", 0x0828, L"WallpaperSlider\\2");
    Store(L"Key", 0x1FFFF, L"WallpaperSlider\\3");
    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    std::map<int, int> states;
    std::vector<int> order;
    for (const auto& binding : slider->GetHotKeyBindings()) {
        states[binding->GetCommand()] = binding->GetState();
        order.push_back(binding->GetCommand());
    }
    EXPECT_EQ(order, (std::vector<int>{7, 8, 1, 2, 0, 3, 4, 5, 6}));
    EXPECT_EQ(states[5], CHotKeyBinding::kRegistrationFailed);
    EXPECT_EQ(states[2], CHotKeyBinding::kNotRegistered);
    EXPECT_EQ(states[3], CHotKeyBinding::kRegistered);
    EXPECT_EQ(states[7], CHotKeyBinding::kRegistered);
    EXPECT_EQ(m_system.registered.size(), 7u);
    EXPECT_EQ(m_system.registered[7], (std::pair<UINT, UINT>(MOD_CONTROL | MOD_SHIFT, VK_LEFT)));
    EXPECT_EQ(m_system.registered[3], (std::pair<UINT, UINT>(MOD_CONTROL | MOD_SHIFT, 'O')));
    EXPECT_EQ(m_system.hotKeyWindows, (std::set<HWND>{m_frame.GetWindow()}));

    EXPECT_TRUE(slider->SetHotKeysEnabled(false));
    EXPECT_TRUE(m_system.registered.empty());
    EXPECT_EQ(Stored(L"EnableHotkey", nullptr), 0);
    EXPECT_FALSE(slider->SetHotKeysEnabled(false));
    EXPECT_TRUE(slider->SetHotKeysEnabled(true));
    EXPECT_EQ(m_system.registered.size(), 7u);
    EXPECT_EQ(Stored(L"EnableHotkey", nullptr), 1);

    CHotKeyBinding& next = *slider->GetHotKeyBindings()[1];
    ASSERT_EQ(next.GetCommand(), 8);
    EXPECT_TRUE(slider->ChangeHotKey(next, 0x0651));
    EXPECT_EQ(m_system.registered[8], (std::pair<UINT, UINT>(MOD_CONTROL | MOD_ALT, 'Q')));
    EXPECT_EQ(Stored(L"Key", L"WallpaperSlider\\8"), 0x0651);

    ASSERT_EQ(slider->Stop(), 0);
    EXPECT_TRUE(m_system.registered.empty());
    // Stopped: the bindings come from the settings again, none registered.
    for (const auto& binding : slider->GetHotKeyBindings())
        EXPECT_EQ(binding->GetState(), CHotKeyBinding::kNotRegistered);
    EXPECT_EQ(slider->GetHotKeyBindings()[1]->GetHotKey(), 0x0651);
    EXPECT_EQ(slider->GetHotKeyBindings()[5]->GetHotKey(), 0x034F);
}

TEST_F(WallpaperSliderTest, HotKeysStayOffWhenTheSettingsSaySo)
{
    Store(L"EnableHotkey", 0, nullptr);
    StartAndLoad();
    EXPECT_FALSE(Slider()->AreHotKeysEnabled());
    EXPECT_TRUE(m_system.registered.empty());
}

TEST_F(WallpaperSliderTest, HotKeyMessagesOfTheMainWindowDriveTheSlider)
{
    const std::vector<std::wstring> images = MakeImages(2);
    WriteList(images);
    auto post = [&](int command) {
        CFakeFrame::lastHotKeyResult = -100;
        ASSERT_TRUE(PostMessageW(m_frame.GetWindow(), WM_HOTKEY, static_cast<WPARAM>(command), 0));
        PumpQueue();
    };
    Slider();
    post(CWallpaperSlider::kHotKeySettings);
    EXPECT_EQ(CFakeFrame::lastHotKeyResult, 0) << "not running";
    EXPECT_TRUE(m_frame.settingsPages.empty());

    StartAndLoad();
    CWallpaperSlider* slider = Slider();
    ChangeAndWait([&] {
        post(CWallpaperSlider::kHotKeyNext);
        return CFakeFrame::lastHotKeyResult == 1;
    });
    EXPECT_EQ(slider->GetCurrentPosition(), 0);
    ChangeAndWait([&] {
        post(CWallpaperSlider::kHotKeyPrevious);
        return true;
    });
    EXPECT_EQ(slider->GetCurrentPosition(), 1);

    post(CWallpaperSlider::kHotKeyBackwards);
    EXPECT_EQ(slider->GetDirection(), -1);
    post(CWallpaperSlider::kHotKeyForwards);
    EXPECT_EQ(slider->GetDirection(), 1);

    post(CWallpaperSlider::kHotKeyPauseResume);
    EXPECT_TRUE(slider->IsPaused());
    post(CWallpaperSlider::kHotKeyPauseResume);
    EXPECT_FALSE(slider->IsPaused());

    post(CWallpaperSlider::kHotKeyOpenCurrent);
    EXPECT_EQ(m_frame.opened, (std::vector<std::wstring>{images[1]}));
    EXPECT_EQ(m_frame.screenModes, (std::vector<int>{CWallpaperSliderFrame::kKeepScreenMode}));
    m_frame.canOpen = false;
    post(CWallpaperSlider::kHotKeyOpenCurrent);
    EXPECT_EQ(m_frame.opened.size(), 1u);

    post(CWallpaperSlider::kHotKeySettings);
    EXPECT_EQ(CFakeFrame::lastHotKeyResult, m_frame.sheetResult);
    post(CWallpaperSlider::kHotKeyStatus);
    EXPECT_EQ(m_frame.settingsPages, (std::vector<int>{0, 1}));

    post(CWallpaperSlider::kHotKeyShowHide);
    EXPECT_EQ(m_frame.hidden, 1);
    m_frame.visible = false;
    post(CWallpaperSlider::kHotKeyShowHide);
    EXPECT_EQ(m_frame.screenModes.back(), CWallpaperSliderFrame::kWindowMode);
    EXPECT_EQ(CFakeFrame::lastHotKeyResult, 1);
}

// --- events ---

TEST_F(WallpaperSliderTest, PostedEventsReachTheObserversOnTheMainThreadAndOthersAreRefused)
{
    CWallpaperSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->OnMessage(CWallpaperSlider::ListChanged(), 4), 0);
    EXPECT_EQ(slider->OnMessage(CWallpaperSlider::CurrentChanged(), 2), 0);
    EXPECT_EQ(slider->OnMessage(CWallpaperSlider::StateChanged(), kWallpaperSliderPaused), 0);
    EXPECT_EQ(slider->OnMessage(12345, 1), -4);
    EXPECT_EQ(m_observer.lists, (std::vector<int>{4}));
    EXPECT_EQ(m_observer.currents, (std::vector<int>{2}));
    EXPECT_EQ(m_observer.states, (std::vector<int>{kWallpaperSliderPaused}));

    ASSERT_TRUE(slider->Post(CWallpaperSlider::ListChanged(), 9));
    EXPECT_EQ(m_observer.lists.size(), 1u) << "delivered only through the queue";
    ASSERT_TRUE(PumpUntil([&] { return m_observer.lists.size() == 2; }));
    EXPECT_EQ(m_observer.lists.back(), 9);
}

TEST_F(WallpaperSliderTest, LaunchAtStartupLivesAtTheRootOfTheSettings)
{
    EXPECT_TRUE(IsLaunchAtStartup());
    SetLaunchAtStartup(false);
    EXPECT_EQ(Stored(L"LauchStartup", nullptr), 0);
    EXPECT_FALSE(IsLaunchAtStartup());
    EXPECT_EQ(std::wstring(GetWallpaperListPath().GetText()), m_system.listPath.GetText());
}

} // namespace
