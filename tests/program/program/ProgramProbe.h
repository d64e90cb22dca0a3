#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageBMP.h"
#include "image/interface/ImageImpl.h"
#include "image/layered/VqdImageDecoder.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "services/imaging/ImageRoutines.h"
#include "support/ByteWriter.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Starting Pixavon.exe as a process of its own and asking its main window
// about its browse through the probe message: what the tests that run the
// whole program share. Every wait is bounded.
namespace program_probe {

// Where the started program's updater looks for its index: a local port
// nobody listens on, so no run reaches the service.
inline CString ClosedUpdateAddress()
{
    static const uint16_t port = test::UnusedLoopbackPort();
    CString address;
    address.Format(L"http://127.0.0.1:%u/index", static_cast<unsigned>(port));
    return address;
}

inline CString Join(const wchar_t* first, const wchar_t* second, const wchar_t* third = L"")
{
    CString text(first);
    text += second;
    text += third;
    return text;
}

// The XML settings of an earlier start elsewhere: no first run, the
// updater pointed at a closed port, the wallpaper slider as given.
inline void WriteProgramSettings(const CString& file, int slider = 0)
{
    CAppContext store(file);
    ASSERT_EQ(store.CreateStore(kSettingModeLocal), 1);
    store.WriteString(nullptr, L"AppPath", L"C:\\Elsewhere\\Pixavon.exe");
    store.WriteInt(nullptr, L"EnableWallpaperSlider", slider);
    store.WriteInt(nullptr, L"StartupFileAssociations", 0);
    store.WriteString(nullptr, L"UpdateAddress", ClosedUpdateAddress());
    ASSERT_EQ(store.Save(), 1);
}

inline constexpr DWORD kStartTimeoutMs = 60000;
inline constexpr DWORD kExitTimeoutMs = 60000;

// Host paths: Wine maps the host's root to a drive, so they open as they are.
inline CString SourceProgram()
{
    return CString(PIXAVON_PROGRAM);
}

inline CString SourceProbe()
{
    return CString(PIXAVON_PROBE_PLUGIN);
}

struct WindowSearch
{
    DWORD processId;
    HWND found;
};

inline BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND VisibleWindowOf(DWORD processId)
{
    WindowSearch search{processId, nullptr};
    ::EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline int CountProcessesNamed(const wchar_t* name)
{
    CKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.Get() == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry))
        if (_wcsicmp(entry.szExeFile, name) == 0)
            ++count;
    return count;
}

// One run of the program; a process still running when the object goes is
// ended, so a failed test leaves nothing behind.
class CProgramRun
{
public:
    CProgramRun(const CString& program, const CString& arguments, const CString& probeFile)
    {
        ::SetEnvironmentVariableW(L"PIXAVON_PROBE_FILE", probeFile);
        CString line(L"\"");
        line += program;
        line += L"\" ";
        line += arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        // Under Wine a start now and then fails outright while the machine
        // is busy starting other programs; a few tries tell that from a
        // program that cannot start.
        for (int attempt = 0; attempt < 3 && !m_started; ++attempt) {
            std::wstring writable(line.GetText());
            m_started = ::CreateProcessW(program, writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                         nullptr, &startup, &info) != FALSE;
            if (!m_started)
                m_error = ::GetLastError();
        }
        ::SetEnvironmentVariableW(L"PIXAVON_PROBE_FILE", nullptr);
        if (m_started) {
            m_process.Attach(info.hProcess);
            CKernelHandle thread(info.hThread);
            m_processId = info.dwProcessId;
        }
    }
    ~CProgramRun()
    {
        if (m_started && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.Get(), 99);
            ::WaitForSingleObject(m_process.Get(), 10000);
        }
    }

    bool Started() const { return m_started; }
    // The last failed start's error; 0 when it started at the first try.
    DWORD StartError() const { return m_error; }
    DWORD ProcessId() const { return m_processId; }

    // The first visible top-level window of the process, or null when none
    // showed before the process ended or the time ran out.
    HWND WaitForWindow()
    {
        const ULONGLONG end = ::GetTickCount64() + kStartTimeoutMs;
        while (::GetTickCount64() < end) {
            if (HWND window = VisibleWindowOf(m_processId))
                return window;
            if (::WaitForSingleObject(m_process.Get(), 50) == WAIT_OBJECT_0)
                return nullptr;
        }
        return nullptr;
    }

    // The exit code, or -1 when the process did not end in time. Watches for
    // a visible window of the process meanwhile.
    int WaitForExit()
    {
        const ULONGLONG end = ::GetTickCount64() + kExitTimeoutMs;
        while (::GetTickCount64() < end) {
            if (VisibleWindowOf(m_processId) != nullptr)
                m_showedWindow = true;
            if (::WaitForSingleObject(m_process.Get(), 50) == WAIT_OBJECT_0) {
                DWORD code = 0;
                ::GetExitCodeProcess(m_process.Get(), &code);
                return static_cast<int>(code);
            }
        }
        return -1;
    }
    bool ShowedWindow() const { return m_showedWindow; }

private:
    CKernelHandle m_process;
    DWORD m_processId = 0;
    bool m_started = false;
    DWORD m_error = 0;
    bool m_showedWindow = false;
};

// What the main window answers about its browse (CMainFrame's probe
// message), with a bounded wait for the answer; -1 when none came. The
// queries answered by WM_COPYDATA send it to reply, about the item index;
// this thread takes it in while it waits here.
inline int AskBrowse(HWND frame, CMainFrame::ProbeQuery query, HWND reply = nullptr, int index = 0)
{
    static const UINT message = ::RegisterWindowMessageW(L"Pixavon.BrowseProbe");
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutW(frame, message, MAKEWPARAM(query, index), reinterpret_cast<LPARAM>(reply),
                               SMTO_ABORTIFHUNG, 10000, &answer))
        return -1;
    return static_cast<int>(answer);
}

// Asks the other process (bounded) until done says yes: its probe has no
// event this process could wait on.
template <typename TDone> bool WaitForProgram(TDone done, DWORD boundMs = 60000)
{
    const ULONGLONG end = ::GetTickCount64() + boundMs;
    while (::GetTickCount64() < end) {
        if (done())
            return true;
        ::Sleep(50);
    }
    return false;
}

// Waits (bounded) until the browse has count items, each with its
// thumbnail when thumbnails is set.
inline bool WaitForBrowse(HWND frame, int count, bool thumbnails, DWORD boundMs = 60000)
{
    return WaitForProgram(
        [&] {
            return AskBrowse(frame, CMainFrame::kProbeItemCount) == count &&
                   (!thumbnails || AskBrowse(frame, CMainFrame::kProbeThumbnailCount) == count);
        },
        boundMs);
}

// The window the program's WM_COPYDATA answers come to: a message-only
// window of this thread, whose procedure runs while AskBrowse waits for the
// answer. The object owns the window and keeps the last reply.
class CProbeReplyWindow
{
public:
    CProbeReplyWindow()
    {
        static const ATOM kClass = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &CProbeReplyWindow::Procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"PixavonProbeReply";
            return ::RegisterClassW(&windowClass);
        }();
        if (kClass != 0)
            m_window = ::CreateWindowExW(0, L"PixavonProbeReply", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         ::GetModuleHandleW(nullptr), this);
    }
    ~CProbeReplyWindow()
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    CProbeReplyWindow(const CProbeReplyWindow&) = delete;
    CProbeReplyWindow& operator=(const CProbeReplyWindow&) = delete;

    HWND Get() const { return m_window; }
    // Forgets the last reply before the next question.
    void Clear()
    {
        m_query = ~ULONG_PTR(0);
        m_bytes.clear();
    }
    ULONG_PTR Query() const { return m_query; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        } else if (message == WM_COPYDATA) {
            auto* self = reinterpret_cast<CProbeReplyWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (self != nullptr && copy != nullptr) {
                self->m_query = copy->dwData;
                const auto* data = static_cast<const uint8_t*>(copy->lpData);
                self->m_bytes.assign(data, data + (data != nullptr ? copy->cbData : 0));
            }
            return TRUE;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    ULONG_PTR m_query = ~ULONG_PTR(0);
    std::vector<uint8_t> m_bytes;
};

// The browse's item names in its order; empty when no answer came.
// A busy machine may keep the program from its messages long enough that
// the bounded send gives up, so the question is asked again (bounded).
inline std::vector<std::wstring> AskItemNames(HWND frame, CProbeReplyWindow& reply)
{
    int count = -1;
    WaitForProgram(
        [&] {
            reply.Clear();
            count = AskBrowse(frame, CMainFrame::kProbeItemNames, reply.Get());
            return count >= 0;
        },
        30000);
    std::vector<std::wstring> names;
    EXPECT_GE(count, 0) << "no names were sent";
    EXPECT_EQ(reply.Query(), ULONG_PTR(CMainFrame::kProbeItemNames));
    if (count < 0 || reply.Query() != CMainFrame::kProbeItemNames)
        return names;
    const std::vector<uint8_t>& bytes = reply.Bytes();
    std::wstring name;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const wchar_t letter = static_cast<wchar_t>(bytes[at] | (bytes[at + 1] << 8));
        if (letter == 0) {
            names.push_back(name);
            name.clear();
        } else {
            name += letter;
        }
    }
    EXPECT_EQ(static_cast<int>(names.size()), count);
    return names;
}

struct ProbeThumbnail
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // blue in the low byte, rows bottom up
};

// The thumbnail of item index as the program holds it, asked again
// (bounded) while the program has none yet or does not answer.
inline bool AskThumbnail(HWND frame, CProbeReplyWindow& reply, int index, ProbeThumbnail& thumbnail)
{
    const bool sent = WaitForProgram(
        [&] {
            reply.Clear();
            return AskBrowse(frame, CMainFrame::kProbeThumbnail, reply.Get(), index) == 1;
        },
        30000);
    if (!sent || reply.Query() != CMainFrame::kProbeThumbnail)
        return false;
    const std::vector<uint8_t>& bytes = reply.Bytes();
    CMainFrame::ProbeThumbnailHeader header{};
    if (bytes.size() < sizeof(header))
        return false;
    std::memcpy(&header, bytes.data(), sizeof(header));
    const size_t count = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    if (header.width <= 0 || header.height <= 0 || bytes.size() != sizeof(header) + count * 4)
        return false;
    thumbnail.width = header.width;
    thumbnail.height = header.height;
    thumbnail.pixels.resize(count);
    std::memcpy(thumbnail.pixels.data(), bytes.data() + sizeof(header), count * 4);
    return true;
}

// The file decoded by the codec and fitted into a box of edge by the
// routine the browser's loader scales its thumbnails with.
inline bool ScaledLikeTheBrowser(const std::vector<uint8_t>& file, int edge, ProbeThumbnail& thumbnail)
{
    std::vector<uint8_t> bytes(file);
    CMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::unique_ptr<CImageBMP> decoded(new CImageBMP);
    if (decoded->Decode(&stream, 0) < 0)
        return false;
    CKnownPtr<CImageImpl> image(new CImageImpl);
    image->SetImage(decoded.release());
    const SIZE box{edge, edge};
    IImage* scaled = nullptr;
    if (ScaleThumbnail(image.Get(), &box, &scaled) < 0 || scaled == nullptr)
        return false;
    CKnownPtr<IImage> owned(scaled);
    CImage picture;
    if (!CVqdImageDecoder::ImageToCImage(owned.Get(), &picture) || !picture.IsValid())
        return false;
    thumbnail.width = picture.GetWidth();
    thumbnail.height = picture.GetHeight();
    thumbnail.pixels.clear();
    for (int row = 0; row < thumbnail.height; ++row)
        for (int x = 0; x < thumbnail.width; ++x)
            thumbnail.pixels.push_back(picture.GetPixelColor(x, row, true));
    return true;
}

// A picture every pixel of which differs from its neighbours, so a thumbnail
// scaled any other way shows.
inline std::vector<uint8_t> GradientBmp(int width, int height, int seed)
{
    return test::BmpFile24(width, height, [&](int x, int row, uint8_t* bgr) {
        bgr[0] = static_cast<uint8_t>(x * 255 / width);
        bgr[1] = static_cast<uint8_t>(row * 255 / height);
        bgr[2] = static_cast<uint8_t>((x * 7 + row * 13 + seed * 61) & 0xFF);
    });
}

// --- the program's own windows, keys and screen pixels ---
// What the tests that drive the program through its windows share: an
// editor's or viewer's window found among the process's windows, keys typed
// into the front window, a rectangle of the screen read back. The display is
// shared with the program: callers hold the program's test lock (it covers
// the pointer, the keyboard and the foreground window).

struct ProcessWindowSearch
{
    DWORD processId;
    HWND except;
    HWND found;
    long long area;
};

inline BOOL CALLBACK FindLargestVisibleWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    RECT rect{};
    if (owner != search->processId || window == search->except || !::IsWindowVisible(window) ||
        !::GetWindowRect(window, &rect))
        return TRUE;
    const long long area = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
    if (area > search->area) {
        search->area = area;
        search->found = window;
    }
    return TRUE;
}

// The largest visible top-level window of the process other than except
// (an editor's or viewer's window beside tool tips and floating bars); null
// when there is none.
inline HWND LargestOtherWindowOf(DWORD processId, HWND except)
{
    ProcessWindowSearch search{processId, except, nullptr, 0};
    ::EnumWindows(FindLargestVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline BOOL CALLBACK FindLargestVisibleChild(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(parameter);
    RECT client{};
    if (::GetParent(window) != search->except || !::IsWindowVisible(window) ||
        !::GetClientRect(window, &client))
        return TRUE;
    const long long area = static_cast<long long>(client.right) * client.bottom;
    if (area > search->area) {
        search->area = area;
        search->found = window;
    }
    return TRUE;
}

// The direct child of frame with the largest client area: the view of an
// editor's or viewer's frame, beside its bars.
inline HWND LargestChildOf(HWND frame)
{
    ProcessWindowSearch search{0, frame, nullptr, 0};
    ::EnumChildWindows(frame, FindLargestVisibleChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline BOOL CALLBACK DescribeDialogChild(HWND window, LPARAM parameter)
{
    char text[256] = {};
    if (::GetWindowTextA(window, text, sizeof(text)) > 0)
        *reinterpret_cast<std::string*>(parameter) += std::string(" [") + text + "]";
    return TRUE;
}

inline BOOL CALLBACK DescribeVisibleWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<std::pair<DWORD, std::string>*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->first || !::IsWindowVisible(window))
        return TRUE;
    char name[64] = {};
    char text[128] = {};
    ::GetClassNameA(window, name, sizeof(name));
    ::GetWindowTextA(window, text, sizeof(text));
    search->second += std::string(search->second.empty() ? "" : ", ") + name + " \"" + text + "\"";
    // A message box says its question in its children.
    if (std::string(name) == "#32770")
        ::EnumChildWindows(window, DescribeDialogChild, reinterpret_cast<LPARAM>(&search->second));
    return TRUE;
}

inline BOOL CALLBACK FindVisibleDialogWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(parameter);
    DWORD owner = 0;
    wchar_t name[16] = {};
    ::GetWindowThreadProcessId(window, &owner);
    ::GetClassNameW(window, name, 16);
    if (owner == search->first && ::IsWindowVisible(window) && std::wcscmp(name, L"#32770") == 0) {
        search->second = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog or message box of the process; null when none shows.
inline HWND FindDialogOf(DWORD processId)
{
    std::pair<DWORD, HWND> search{processId, nullptr};
    ::EnumWindows(FindVisibleDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The visible top-level windows of the process by class and title, for a
// failure's message: what the program still shows when it should not.
inline std::string DescribeWindowsOf(DWORD processId)
{
    std::pair<DWORD, std::string> search{processId, {}};
    ::EnumWindows(DescribeVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.second.empty() ? "no visible window" : search.second;
}

// One key pressed and released in the front window.
inline void TypeKey(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = key;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The browse's first item opened in the image window, as Home and Enter in
// the list do; false when it did not show (bounded).
inline bool ActivateFirstItem(HWND frame)
{
    ::SetForegroundWindow(frame);
    if (!WaitForProgram([&] { return ::GetForegroundWindow() == frame; }, 10000))
        return false;
    TypeKey(VK_HOME);
    if (!WaitForProgram([&] { return AskBrowse(frame, CMainFrame::kProbeListIndex) == 0; }, 30000))
        return false;
    TypeKey(VK_RETURN);
    return WaitForProgram(
        [&] {
            return AskBrowse(frame, CMainFrame::kProbeImageIndex) == 0 &&
                   AskBrowse(frame, CMainFrame::kProbeScreenMode) != 0;
        },
        30000);
}

// The main window into full screen (screen mode 2) or out of it through its
// Full Screen command; true once the probe reports the mode (bounded).
inline bool SwitchFullScreen(HWND frame, bool fullScreen)
{
    if ((AskBrowse(frame, CMainFrame::kProbeScreenMode) == 2) != fullScreen)
        ::PostMessageW(frame, WM_COMMAND, frame_command::kFullScreen, 0);
    return WaitForProgram([&] { return (AskBrowse(frame, CMainFrame::kProbeScreenMode) == 2) == fullScreen; },
                          30000);
}

// Whether another process's window covers exactly expected on the screen.
inline bool SameScreenRect(HWND window, const RECT& expected)
{
    RECT rect{};
    return ::GetWindowRect(window, &rect) && ::EqualRect(&rect, &expected);
}

// Moves another process's top-level window to rect (restored first) and
// waits (bounded) until it is there.
inline bool MoveOtherWindow(HWND window, const RECT& rect)
{
    ::ShowWindow(window, SW_RESTORE);
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    return WaitForProgram([&] { return SameScreenRect(window, rect); }, 10000);
}

inline RECT PrimaryScreenRect()
{
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// The screen's pixels under window's client area, rows top down, each
// 0x00RRGGBB; false when the screen cannot be read. The window must be in
// front: the screen holds whatever covers it.
struct ScreenPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    static int Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
    static int Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
    static int Blue(uint32_t pixel) { return pixel & 0xFF; }
};

inline bool ReadClientFromScreen(HWND window, ScreenPixels& shot)
{
    RECT client{};
    POINT origin{0, 0};
    if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0 ||
        !::ClientToScreen(window, &origin))
        return false;
    const CClientDC screen(nullptr);
    if (!screen)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bool read = false;
    {
        CMemoryDC memory(::CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> surface(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (memory && surface) {
            CSelectedObject selected(memory.Get(), surface.Get());
            read = ::BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y,
                            SRCCOPY) != FALSE;
            ::GdiFlush();
            if (read) {
                shot.width = client.right;
                shot.height = client.bottom;
                const auto* first = static_cast<const uint32_t*>(bits);
                shot.pixels.assign(first, first + static_cast<size_t>(shot.width) * shot.height);
                for (uint32_t& pixel : shot.pixels)
                    pixel &= 0x00FFFFFFu;
            }
        }
    }
    return read;
}

// A picture file's bytes decoded by the codec that reads them; false for
// no bytes or bytes that do not decode (a save still writing the file).
template <typename TCodec> bool DecodePictureBytes(std::vector<uint8_t> bytes, TCodec& image)
{
    if (bytes.empty())
        return false;
    CMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return image.Decode(&stream, 0) == 0 && image.IsValid();
}

// The colour of top-down pixel (x, y) of an image, 0x00RRGGBB.
inline uint32_t TopDownColor(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0x00FFFFFFu;
}

} // namespace program_probe
