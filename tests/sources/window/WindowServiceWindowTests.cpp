// Whole capture runs of the Window service: the worker's search runs on a
// thread of its own as on the browser's search thread, the test drives its
// capture window with posted messages from the test's thread, the captures
// arrive as items at a recording controller, and the controller's cancel or
// the close box ends the run.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/graphics/GdiOwners.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ItemInterfaces.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/common/CaptureTestSupport.h"
#include "sources/window/ServiceWindow.h"
#include "sources/window/CapturePattern.h"
#include "sources/window/SourceServiceWindow.h"
#include "sources/window/WindowResourceIds.h"
#include "support/PumpMessages.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program's factory as far as this service goes: the other built-in
// sources stand in as placeholders.
IService* CreateWindowServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Window") == 0 ? new CServiceWindow : nullptr;
}

using namespace test;

// The pixels of a BMP file, through the system's own reader.
CCapture ReadBmpFile(const std::wstring& path)
{
    CCapture capture;
    const CGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap)
        return capture;
    const CClientDC screen(nullptr);
    return ReadBitmap(screen, bitmap);
}

class WindowRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pattern.Painted());
        m_store.SetInt(L"AutoHide", 0, L"Services\\Window");
        CServiceMgrOptions options;
        options.runMode = kServiceRunModeNormal;
        options.programPath = m_folder / L"Pixavon.exe";
        options.sourceFactory = &CreateWindowServiceOnly;
        m_manager = std::make_unique<CServiceMgr>(options);
        ASSERT_EQ(m_manager->Start(), 0);
        m_provider = m_manager->FindSourceProvider(L"window:///");
        ASSERT_NE(m_provider, nullptr);
        m_service = static_cast<CCaptureServiceBase*>(m_provider->GetService());
    }
    void TearDown() override
    {
        if (m_run.joinable()) {
            m_controller.Cancel();
            m_run.join();
        }
    }

    // Starts the search of uri on a thread of its own and waits for its
    // capture window.
    void Start(const wchar_t* uri, const COutputFormatSetting& output)
    {
        m_worker.Attach(new CSourceServiceWindow(m_provider, output, &m_store.Settings()));
        m_controller.StartOver();
        m_worker->SetController(&m_controller);
        const std::wstring location = uri;
        m_run = std::thread([this, location] { m_result = m_worker->Search(location.c_str()); });
        PumpMessagesUntil(
            [this] {
                m_window = FindWindowW(L"PIXAVONWND", L"Capture Window");
                return m_window != nullptr && IsWindowVisible(m_window);
            },
            200);
        ASSERT_NE(m_window, nullptr);
    }
    int Finish()
    {
        m_run.join();
        return m_result;
    }

    void Post(UINT message, WPARAM wParam, LPARAM lParam) { PostMessageW(m_window, message, wParam, lParam); }
    void PressOnTool(const RECT& tool)
    {
        Post(WM_LBUTTONDOWN, MK_LBUTTON,
             PackPoint(POINT{(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2}));
    }
    void PostMoveTo(POINT screen)
    {
        ScreenToClient(m_window, &screen);
        Post(WM_MOUSEMOVE, MK_LBUTTON, PackPoint(screen));
    }
    // A crop from start to end, ended with SPACE.
    void Crop(POINT start, POINT end)
    {
        PostMoveTo(start);
        Post(WM_COMMAND, ID_CAPTURE_ACT, 0);
        PostMoveTo(end);
        Post(WM_KEYDOWN, VK_SPACE, 1);
    }
    bool WaitForItems(size_t count)
    {
        return PumpMessagesUntil([&] { return m_controller.Count() >= count; }, 200);
    }
    COutputFormatSetting OutputInto(const CString& folder)
    {
        COutputFormatSetting output = m_service->GetOutputSetting();
        output.SetFileLocation(0);
        output.SetOutputPath(folder);
        output.SetFolderNameTemplate(L"Run");
        return output;
    }

    CPatternWindow m_pattern;
    CSettingsStore m_store{L"WindowRun"};
    CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    ISourceProvider* m_provider = nullptr;
    CCaptureServiceBase* m_service = nullptr;
    CCaptureRunController m_controller;
    CKnownPtr<ISourceService> m_worker;
    std::thread m_run;
    int m_result = 1;
    HWND m_window = nullptr;
};

TEST_F(WindowRunTest, CropRunWritesEachRectangleAsAFileOfTheLocationsFormatUntilCancelled)
{
    const CString output = m_folder / L"Captures";
    Start(L"window://crop/Shot-<00>/bmp", OutputInto(output));
    PressOnTool(RECT{10, 46, 34, 70});
    Crop(CPatternWindow::Screen(10, 20), CPatternWindow::Screen(90, 70));
    ASSERT_TRUE(WaitForItems(1));
    Crop(CPatternWindow::Screen(100, 100), CPatternWindow::Screen(130, 150));
    ASSERT_TRUE(WaitForItems(2));

    EXPECT_TRUE(m_controller.Cancel());
    EXPECT_EQ(Finish(), 0);
    EXPECT_FALSE(IsWindow(m_window));

    const std::vector<CCapturedItem> items = m_controller.Items();
    ASSERT_EQ(items.size(), 2u);
    const std::wstring folder = std::wstring(output.GetText()) + L"\\Run\\";
    for (const CCapturedItem& item : items) {
        EXPECT_EQ(item.extension, L"bmp");
        EXPECT_EQ(item.name.rfind(L"Shot-", 0), 0u) << testing::PrintToString(item.name);
        EXPECT_EQ(item.uri, folder + item.name);
        EXPECT_TRUE(item.cachedPath.empty());
    }
    EXPECT_NE(items[0].name, items[1].name) << "the serial number advances";
    const CCapture first = ReadBmpFile(items[0].uri);
    ASSERT_EQ(first.width, 80);
    ASSERT_EQ(first.height, 50);
    int wrong = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x)
            wrong += first.At(x, y) != PatternColour(10 + x, 20 + y) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ReadBmpFile(items[1].uri).width, 30);
}

TEST_F(WindowRunTest, GrabIntoTemporaryFilesReportsCachedItemsThatCleanUpRemovesAlone)
{
    // The program's capture folder under a temporary folder of this test's
    // own, so the clean-up below meets no other test's captures.
    CPrivateTempFolder temp;
    COutputFormatSetting output = OutputInto(m_folder / L"Unused");
    output.SetFileLocation(1);
    Start(L"window://grab/", output);
    const POINT onPattern = CPatternWindow::Screen(30, 30);
    PressOnTool(RECT{10, 84, 34, 108});
    PostMoveTo(onPattern);
    Post(WM_COMMAND, ID_CAPTURE_ACT, 0);
    ASSERT_TRUE(WaitForItems(1));
    // The close box ends the run as the cancel does.
    Post(WM_LBUTTONUP, 0, 0);
    Post(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Finish(), 0);

    const std::vector<CCapturedItem> items = m_controller.Items();
    ASSERT_EQ(items.size(), 1u);
    const CCapturedItem& item = items[0];
    EXPECT_EQ(item.extension, L"png");
    EXPECT_EQ(item.uri, L"window:///grab/Run/" + item.name);
    ASSERT_FALSE(item.cachedPath.empty());
    EXPECT_TRUE(FileExists(item.cachedPath.c_str()));
    EXPECT_EQ(item.cachedPath.rfind(std::wstring((temp / L"PixavonCaptures\\win").GetText()), 0), 0u)
        << testing::PrintToString(item.cachedPath);

    // A file of the same prefix that the program did not make, in the
    // system's temporary folder, survives the clean-up of the service's
    // temporary files.
    const CString foreign = temp / L"win7A3F.tmp";
    ASSERT_TRUE(CKernelHandle(CreateFileW(foreign, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    EXPECT_EQ(m_service->ClearTempFiles(), 0);
    EXPECT_FALSE(FileExists(item.cachedPath.c_str()));
    EXPECT_TRUE(FileExists(foreign));
}

struct CNamingCase
{
    const wchar_t* uri;
    int settingsFormat;
    const wchar_t* firstName;
};

// A template that renders nothing (a name of dots only counts as none)
// names the captures after the location's type, or "Screen" without one,
// with their count; a format the location does not name is the settings'.
const CNamingCase kNamings[] = {
    {L"window://crop/./bmp", 2, L"crop1.bmp"},
    {L"window:///..", 1, L"Screen1.bmp"},
    {L"window://grab/../gif", 0, L"grab1.jpg"},
};

TEST_F(WindowRunTest, NamesFallBackToTheTypeAndCountWhenTheTemplateRendersNothing)
{
    for (const CNamingCase& c : kNamings) {
        const std::wstring what = c.uri;
        CTempFolder output;
        COutputFormatSetting settings = OutputInto(output.Path());
        settings.SetOutputFormat(c.settingsFormat);
        const size_t before = m_controller.Count();
        Start(c.uri, settings);
        PressOnTool(RECT{10, 84, 34, 108});
        PostMoveTo(CPatternWindow::Screen(30, 30));
        Post(WM_COMMAND, ID_CAPTURE_ACT, 0);
        ASSERT_TRUE(WaitForItems(before + 1)) << testing::PrintToString(what);
        Post(WM_LBUTTONUP, 0, 0);
        EXPECT_TRUE(m_controller.Cancel());
        EXPECT_EQ(Finish(), 0);
        const CCapturedItem item = m_controller.Items().back();
        EXPECT_EQ(item.name, c.firstName) << testing::PrintToString(what);
        EXPECT_EQ(item.uri, std::wstring(output.Path().GetText()) + L"Run\\" + c.firstName)
            << testing::PrintToString(what);
    }
}

} // namespace
