// Whole clipboard watches on the system's clipboard: the watch's search runs
// on a thread of its own as on the browser's search thread, the test's
// thread and a child process put pictures and text on the clipboard, the
// captures arrive at a recording controller, and the controller's cancel
// ends the watch and takes it out of the clipboard viewer chain.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "sources/common/CaptureTestSupport.h"
#include "support/PumpMessages.h"
#include "support/ScreenBitmap.h"

#include "ClipboardTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace clipboard_watch {

using namespace clipboard_test;

// A window of the test's thread that owns what the test puts on the
// clipboard.
class COwnerWindow
{
public:
    COwnerWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr))
    {}
    ~COwnerWindow() { DestroyWindow(m_window); }
    COwnerWindow(const COwnerWindow&) = delete;
    COwnerWindow& operator=(const COwnerWindow&) = delete;

    // Replaces the clipboard's content by data of format; the clipboard
    // takes the handle.
    bool Put(UINT format, HANDLE data)
    {
        if (data == nullptr || !OpenClipboard(m_window))
            return false;
        const bool taken = EmptyClipboard() && SetClipboardData(format, data) != nullptr;
        CloseClipboard();
        return taken;
    }
    bool PutDib(int width, int height, uint32_t color)
    {
        const std::vector<uint8_t> dib = MakePackedDib(width, height, 24, color);
        return Put(CF_DIB, NewGlobalBlock(dib.data(), dib.size()));
    }
    bool PutBitmap(int width, int height)
    {
        CGdiObject<HBITMAP> bitmap = test::CreateScreenBitmap(width, height);
        if (!Put(CF_BITMAP, bitmap))
            return false;
        bitmap.Detach(); // the clipboard's now
        return true;
    }
    bool PutText(const wchar_t* text)
    {
        return Put(CF_UNICODETEXT, NewGlobalBlock(text, (wcslen(text) + 1) * sizeof(wchar_t)));
    }
    bool Empty()
    {
        if (!OpenClipboard(m_window))
            return false;
        const bool emptied = EmptyClipboard() != FALSE;
        CloseClipboard();
        return emptied;
    }

private:
    HWND m_window;
};

// A clipboard viewer of the test's thread that counts the changes it is
// told of and keeps its part of the chain as a well-behaved viewer does.
class CCountingViewer
{
public:
    CCountingViewer()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PixavonTestClipboardViewer";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                   windowClass.hInstance, this);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_next = SetClipboardViewer(m_window);
    }
    ~CCountingViewer()
    {
        ChangeClipboardChain(m_window, m_next);
        DestroyWindow(m_window);
    }
    CCountingViewer(const CCountingViewer&) = delete;
    CCountingViewer& operator=(const CCountingViewer&) = delete;

    HWND Window() const { return m_window; }
    int Changes() const { return m_changes; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CCountingViewer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_DRAWCLIPBOARD) {
            ++self->m_changes;
            if (self->m_next != nullptr)
                SendMessageW(self->m_next, message, wParam, lParam);
            return 0;
        }
        if (self != nullptr && message == WM_CHANGECBCHAIN) {
            if (reinterpret_cast<HWND>(wParam) == self->m_next)
                self->m_next = reinterpret_cast<HWND>(lParam);
            else if (self->m_next != nullptr)
                SendMessageW(self->m_next, message, wParam, lParam);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    HWND m_next = nullptr;
    int m_changes = 0;
};

class ClipboardWatch : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_fixture.Service(), nullptr); }
    void TearDown() override
    {
        if (m_run.joinable()) {
            m_controller.Cancel();
            Finish();
        }
    }

    // Starts the watch of uri on a thread of its own and waits until it
    // stands in the viewer chain with its cancel callback set.
    void Start(const wchar_t* uri)
    {
        m_worker.Attach(m_fixture.NewWorker());
        ASSERT_TRUE(m_worker);
        m_worker->SetController(&m_controller);
        const std::wstring location = uri;
        m_run = std::thread([this, location] {
            m_result = m_worker->Search(location.c_str());
            m_done = true;
        });
        ASSERT_TRUE(test::PumpMessagesUntil([this] { return m_controller.HasCallback(); }, 200));
        m_viewer = m_worker->GetViewerWindow();
        ASSERT_NE(m_viewer, nullptr);
    }
    // Waits for the watch to end while this thread keeps answering what the
    // watch sends its windows (the chain), then joins it.
    int Finish()
    {
        EXPECT_TRUE(test::PumpMessagesUntil([this] { return m_done.load(); }, 400));
        m_run.join();
        return m_result;
    }
    bool WaitForItems(size_t count)
    {
        return test::PumpMessagesUntil([&] { return m_controller.Count() >= count; }, 400);
    }
    // Runs the put tool in a process of its own and waits for it to end.
    static DWORD RunPutTool(const std::wstring& arguments)
    {
        std::wstring command = L"\"" PIXAVON_CLIPBOARD_PUT L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return 1000;
        CKernelHandle thread(process.hThread);
        CKernelHandle child(process.hProcess);
        DWORD code = 1001;
        if (test::PumpMessagesUntil([&] { return WaitForSingleObject(child, 0) == WAIT_OBJECT_0; }, 600))
            GetExitCodeProcess(child, &code);
        return code;
    }

    CClipboardServiceFixture m_fixture;
    COwnerWindow m_owner;
    CWatchController m_controller;
    CKnownPtr<CSourceServiceClipboard> m_worker;
    std::thread m_run;
    std::atomic<bool> m_done{false};
    int m_result = 1;
    HWND m_viewer = nullptr;
};

// The system may announce one change more than once (Wine's clipboard
// bridge does, now and then); every announcement is captured, so these
// tests wait for a capture after each change rather than count them.
TEST_F(ClipboardWatch, CapturesWhatIsThereAtTheStartAndEachChangeUntilCancelled)
{
    ASSERT_TRUE(m_owner.PutDib(8, 6, 0x3366CC));
    Start(L"clipboard:///Copy-<00>");
    ASSERT_TRUE(WaitForItems(1));
    EXPECT_EQ(GetClipboardViewer(), m_viewer);

    // A bitmap handle (the system offers it as a DIB too), then text, which
    // no service decodes, then a picture again.
    size_t count = m_controller.Count();
    ASSERT_TRUE(m_owner.PutBitmap(5, 4));
    ASSERT_TRUE(WaitForItems(count + 1));
    ASSERT_TRUE(m_owner.PutText(L"not a picture"));
    count = m_controller.Count();
    ASSERT_TRUE(m_owner.PutDib(3, 3, 0x00FF00));
    ASSERT_TRUE(WaitForItems(count + 1));

    EXPECT_TRUE(m_controller.Cancel());
    EXPECT_EQ(Finish(), kResultOk);
    EXPECT_FALSE(m_controller.HasCallback());
    EXPECT_FALSE(IsWindow(m_viewer));
    EXPECT_NE(GetClipboardViewer(), m_viewer);

    // One file for each item, named by the location's template in turn.
    std::vector<std::wstring> names;
    std::vector<std::wstring> expected;
    for (const CReportedCapture& item : m_controller.Items()) {
        names.push_back(item.name);
        wchar_t name[32];
        swprintf(name, 32, L"Copy-%02d.png", static_cast<int>(expected.size() + 1));
        expected.push_back(name);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()), names);
}

TEST_F(ClipboardWatch, CapturesWhatAnotherProcessPutsOnTheClipboard)
{
    ASSERT_TRUE(m_owner.Empty());
    Start(L"clipboard://image/");
    ASSERT_EQ(RunPutTool(L"dib 40 30"), 0u);
    ASSERT_TRUE(WaitForItems(1));
    ASSERT_EQ(RunPutTool(L"text words"), 0u);
    const size_t count = m_controller.Count();
    ASSERT_EQ(RunPutTool(L"bitmap 12 10"), 0u);
    ASSERT_TRUE(WaitForItems(count + 1));
    EXPECT_TRUE(m_controller.Cancel());
    EXPECT_EQ(Finish(), kResultOk);
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()).size(), m_controller.Count());
}

// With temporary captures the items are cached files in the program's
// capture folder, named by the kind, the folder name and the file name;
// clearing the service's temporary files removes them and nothing of other
// programs.
TEST_F(ClipboardWatch, TemporaryCapturesAreCachedFilesWithClipboardUris)
{
    test::CPrivateTempFolder temp;
    const CString stranger = temp / L"cli1A2B.tmp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(stranger, test::CTempFolder::Bytes("not ours")));
    m_fixture.Service()->GetOutputSetting().SetFileLocation(1);
    ASSERT_TRUE(m_owner.PutDib(4, 4, 0xFF00FF));
    Start(L"clipboard:///Temp-<00>/bmp");
    ASSERT_TRUE(WaitForItems(1));
    EXPECT_TRUE(m_controller.Cancel());
    EXPECT_EQ(Finish(), kResultOk);

    const auto items = m_controller.Items();
    ASSERT_GE(items.size(), 1u);
    EXPECT_EQ(items[0].uri, L"clipboard:///image/Shots/Temp-01.bmp");
    EXPECT_EQ(items[0].name, L"Temp-01.bmp");
    const std::wstring folder = std::wstring(temp.Path().GetText()) + L"PixavonCaptures\\cli";
    EXPECT_EQ(items[0].cachedPath.compare(0, folder.size(), folder), 0) << items[0].cachedPath;
    EXPECT_NE(GetFileAttributesW(items[0].cachedPath.c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(m_fixture.Service()->DeleteTempFiles(), 0);
    for (const CReportedCapture& item : items)
        EXPECT_EQ(GetFileAttributesW(item.cachedPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(stranger), INVALID_FILE_ATTRIBUTES);
}

// Ending the watch takes it out of the chain: the viewer that stood after it
// is the first again and keeps being told of every change.
TEST_F(ClipboardWatch, TheViewerAfterTheWatchKeepsReceivingChangesWhenItEnds)
{
    ASSERT_TRUE(m_owner.Empty());
    CCountingViewer next;
    Start(L"clipboard:///");
    EXPECT_EQ(GetClipboardViewer(), m_viewer);
    const int before = next.Changes();
    // The watch passes each change on down the chain.
    ASSERT_TRUE(m_owner.PutDib(2, 2, 0x101010));
    ASSERT_TRUE(WaitForItems(1));
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return next.Changes() > before; }, 200));

    EXPECT_TRUE(m_controller.Cancel());
    EXPECT_EQ(Finish(), kResultOk);
    EXPECT_EQ(GetClipboardViewer(), next.Window());
    const int seen = next.Changes();
    ASSERT_TRUE(m_owner.PutDib(2, 2, 0x202020));
    const size_t captured = m_controller.Count();
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return next.Changes() > seen; }, 200));
    EXPECT_EQ(m_controller.Count(), captured);
}

// A search cancelled before its watch stood in the chain still ends.
TEST_F(ClipboardWatch, ACancelBeforeTheWatchStartsEndsItAtOnce)
{
    m_controller.Cancel();
    m_worker.Attach(m_fixture.NewWorker());
    m_worker->SetController(&m_controller);
    m_run = std::thread([this] {
        m_result = m_worker->Search(L"clipboard:///");
        m_done = true;
    });
    EXPECT_EQ(Finish(), kResultOk);
}

} // namespace clipboard_watch
