#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/ByteOrder.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/Registry.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "image/interface/ImageImpl.h"
#include "image/layered/VqdImageDecoder.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/application/Application.h"
#include "program/program/ProgramProbe.h"
#include "services/basic/BasicTestImages.h"
#include "services/imaging/ImageRoutines.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"
#include "support/WindowDc.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using test::CTempFolder;

// Pixavon.exe started as its own process under Wine, in a fresh folder with
// the probe plug-in beside it. These tests run on the same Wine desktop as the
// program, so they see its windows. Every wait is bounded.
namespace {

using namespace program_probe;

CString SpecialFile(int csidl, const wchar_t* name)
{
    CString folder;
    EXPECT_TRUE(GetSpecialFolderPath(csidl, folder));
    return Join(folder, L"\\", name);
}

// Every window of the process: its top-level and message-only windows with
// all their descendants.
BOOL CALLBACK CollectChild(HWND window, LPARAM parameter)
{
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

struct ProcessWindows
{
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ProcessWindows*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) {
        search->windows.push_back(window);
        ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search->windows));
    }
    return TRUE;
}

std::vector<HWND> WindowsOfProcess(DWORD processId)
{
    ProcessWindows search{processId, {}};
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId)
            search.windows.push_back(window);
    }
    return search.windows;
}

// Input and no-op messages for every window of the process, so some are
// still queued while the panes go and after they have gone.
void PostToEveryWindow(DWORD processId)
{
    for (HWND window : WindowsOfProcess(processId)) {
        ::PostMessageW(window, WM_NULL, 0, 0);
        ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        ::PostMessageW(window, WM_KEYUP, VK_SHIFT, 0xC0000001);
    }
}

std::vector<std::string> ReadLines(const CString& path)
{
    std::vector<std::string> lines;
    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(path);
    std::string line;
    for (uint8_t byte : bytes) {
        if (byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(byte);
        }
    }
    return lines;
}

// A fresh installation folder: the program, the probe plug-in beside it, and
// (unless asked otherwise) the XML settings of an earlier start elsewhere.
class ProgramStart : public ::testing::Test
{
protected:
    ProgramStart()
        : m_program(m_folder / L"Pixavon.exe"), m_settingsFile(m_folder / L"Pixavon.xml"),
          m_probeFile(m_folder / L"probe.txt")
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(SourceProbe(), m_folder / L"ProbePlugin.dll", FALSE)) << "copy the probe";
    }

    void WriteSettings(const CString& file, int slider = 0) { WriteProgramSettings(file, slider); }

    CString ReadStored(const CString& file, const wchar_t* name)
    {
        CAppContext store(file);
        store.OpenStore();
        CString value;
        store.ReadString(nullptr, name, value);
        return value;
    }

    // A copy of the program with a start-up block and trailer appended.
    CString WritePackage(const std::vector<uint8_t>& block)
    {
        const CString picture = m_folder / L"one.jpg";
        EXPECT_TRUE(CTempFolder::WriteBytes(picture, test::QuadrantJpeg(64, 48)));
        const CString package = m_folder / L"Holiday.exe";
        CSelfExtractor writer;
        EXPECT_EQ(writer.Create(m_program, package), 0);
        EXPECT_EQ(writer.AddFile(picture), 0);
        EXPECT_EQ(writer.FinishWrite(), 0);
        EXPECT_EQ(writer.WriteStartupBlock(block.data(), uint32_t(block.size())), 0);
        EXPECT_EQ(writer.WriteTrailer(), 0);
        return package;
    }
    static std::vector<uint8_t> PackageBlock(const wchar_t* title)
    {
        CCreatePackageOption option;
        option.SetTitle(title);
        CStartupBuilder builder;
        EXPECT_EQ(builder.BuildPackageBlock(option), 1);
        uint32_t size = 0;
        const uint8_t* block = builder.GetBlock(&size);
        return std::vector<uint8_t>(block, block + size);
    }

    // Starts, waits for the main window, checks its caption, lets check
    // look at the running window, closes it and waits for the end.
    void RunAndClose(const CString& program, const wchar_t* arguments, const wchar_t* caption,
                     const std::function<void(HWND)>& check = nullptr)
    {
        CProgramRun run(program, arguments, m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);
        EXPECT_STREQ(text, caption);
        if (check)
            check(window);
        ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
        // While the wallpaper slider runs the close only hides the window to
        // the notification area, whose Exit ends the program.
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        EXPECT_EQ(run.WaitForExit(), 1);
        EXPECT_EQ(CountProcessesNamed(L"Pixavon.exe"), 0);
        EXPECT_EQ(CountProcessesNamed(L"Holiday.exe"), 0);
    }

    CTempFolder m_folder;
    CString m_program;
    CString m_settingsFile;
    CString m_probeFile;
};

} // namespace

TEST_F(ProgramStart, ANormalStartRegistersBuiltInServicesThenThePlugInAndCommitsAtExit)
{
    WriteSettings(m_settingsFile);
    RunAndClose(m_program, L"C:\\Pictures\\one.jpg /g", L"Pixavon");

    const std::vector<std::string> lines = ReadLines(m_probeFile);
    for (const std::string& line : lines)
        std::printf("probe: %s\n", line.c_str());
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("language=", 0), 0u);
    // The scanner service stays out where the system offers no scanner
    // interface; everything else is there, built-in ones first, each with a
    // name.
    std::vector<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t tab = lines[i].find('\t');
        ASSERT_NE(tab, std::string::npos) << lines[i];
        EXPECT_GT(lines[i].size(), tab + 1) << "no name: " << lines[i];
        if (lines[i].compare(0, tab, "Acquire") != 0)
            keys.push_back(lines[i].substr(0, tab));
    }
    const std::vector<std::string> expected = {"Basic", "List",           "Clipboard", "Resource", "Window",
                                               "Icon",  "ShellExtension", "ShellLink", "Probe"};
    EXPECT_EQ(keys, expected);
    // The installation moved here, and the exit committed that.
    EXPECT_EQ(ReadStored(m_settingsFile, L"AppPath"), m_program);
    EXPECT_FALSE(ReadStored(m_settingsFile, L"Installed").IsEmpty());
}

TEST_F(ProgramStart, AnImagePackageRunsWithItsOwnServicesAndNoPlugIn)
{
    const CString package = WritePackage(PackageBlock(L"Holiday pictures"));
    // The package opens itself as its browse.
    RunAndClose(package, L"", L"Holiday pictures", [](HWND window) {
        WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeLocationOpen) == 1; }, 30000);
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeLocationOpen), 1);
    });
    // No plug-in is loaded in a package, so the probe never spoke.
    EXPECT_FALSE(FileExists(m_probeFile));
    EXPECT_TRUE(FileExists(m_folder / L"Holiday.xml"));
}

TEST_F(ProgramStart, EarlyEndsExitWithZeroAndShowNoWindow)
{
    std::vector<uint8_t> cutShort(100, 0);
    PutLe32(cutShort.data(), 100);
    std::vector<uint8_t> lying = PackageBlock(L"Title");
    PutLe32(&lying[144], uint32_t(lying.size() + 64));
    std::vector<uint8_t> oddOffset = PackageBlock(L"Title");
    PutLe32(&oddOffset[140], 157);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> block; // empty: the program itself
        const wchar_t* arguments;
        // The uninstall removes the settings store; the others leave it.
        bool storeRemoved = false;
    };
    const Case cases[] = {
        {"silent uninstall", {}, L"/u /l", true},
        {"slider only, slider off", {}, L"-w"},
        {"package block cut short", cutShort, L""},
        {"package block lying about its texts", lying, L""},
        {"package block with an odd text offset", oddOffset, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_probeFile);
        WriteSettings(m_settingsFile);
        const std::vector<uint8_t> before = CTempFolder::ReadBytes(m_settingsFile);
        const CString program = c.block.empty() ? m_program : WritePackage(c.block);
        CProgramRun run(program, c.arguments, m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        EXPECT_EQ(run.WaitForExit(), 0);
        EXPECT_FALSE(run.ShowedWindow());
        // Nothing was committed on the way out.
        if (c.storeRemoved)
            EXPECT_TRUE(CTempFolder::ReadBytes(m_settingsFile).empty());
        else
            EXPECT_EQ(CTempFolder::ReadBytes(m_settingsFile), before);
        EXPECT_FALSE(FileExists(m_folder / L"Holiday.xml"));
        ::DeleteFileW(m_folder / L"Holiday.exe");
    }
}

TEST_F(ProgramStart, AFirstRunWithDefaultsAndSilentSetsUpEverythingWithoutAQuestion)
{
    // The program's own keys and shortcuts in this test prefix; nobody else
    // uses them while the program tests hold their lock.
    const CString desktop = SpecialFile(kFolderDesktop, L"Pixavon.lnk");
    const CString group = SpecialFile(kFolderPrograms, L"Pixavon");
    const CString startup = SpecialFile(kFolderStartup, L"Pixavon.lnk");
    CString quickLaunch;
    ASSERT_TRUE(GetQuickLaunchFolder(quickLaunch));
    quickLaunch += L"\\Pixavon.lnk";
    const CString shortcuts[] = {desktop, Join(group, L"\\Pixavon.lnk"),
                                 Join(group, L"\\Uninstall Pixavon.lnk"), startup, quickLaunch};
    auto cleanUp = [&] {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pixavon");
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                         L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pixavon");
        for (const CString& file : shortcuts)
            ::DeleteFileW(file);
        ::RemoveDirectoryW(group);
    };
    cleanUp();
    // The updater asks a closed local port; this value alone is no
    // installation (no "AppPath"), so the run is still a first run.
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Pixavon", L"UpdateAddress", REG_SZ,
                      ClosedUpdateAddress().GetText(),
                      static_cast<DWORD>((ClosedUpdateAddress().GetLength() + 1) * sizeof(wchar_t)));

    // "/d /l": no wizard and no message; the first window is the main one.
    RunAndClose(m_program, L"/d /l /g", L"Pixavon");
    EXPECT_FALSE(FileExists(m_settingsFile));
    {
        CAppContext store;
        EXPECT_FALSE(store.IsFirstRun());
        ASSERT_EQ(store.OpenStore(), 1);
        EXPECT_EQ(store.GetSettingMode(), kSettingModeRegistry);
        CString value;
        store.ReadString(nullptr, L"AppPath", value);
        EXPECT_EQ(value, m_program);
        store.ReadString(nullptr, L"AppVersionStr", value);
        EXPECT_EQ(value, CString(L"0.1.0.0"));
        const std::pair<const wchar_t*, int> defaults[] = {
            {L"FrameStyle", 1},          {L"StartMenuShortcut", 1}, {L"DesktopShortcut", 1},
            {L"QuickLaunchShortcut", 1}, {L"UninstallShortcut", 1}, {L"DesktopContextMenu", 1},
            {L"RegisterContextMenu", 1},
        };
        for (const auto& [name, expected] : defaults) {
            int stored = -1;
            store.ReadInt(nullptr, name, &stored);
            EXPECT_EQ(stored, expected) << name;
        }
    }
    // Read back through the shell link object, which needs COM here.
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (const CString& file : shortcuts) {
        CString target;
        EXPECT_TRUE(ResolveShortcut(file, target)) << file.GetText();
        EXPECT_EQ(target, m_program) << file.GetText();
    }
    ::CoUninitialize();
    CRegistry entry(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pixavon");
    CString uninstall;
    EXPECT_TRUE(entry.QueryString(L"UninstallString", uninstall));
    EXPECT_EQ(uninstall, Join(L"\"", m_program, L"\" /u /e"));
    entry.Close();
    cleanUp();
}

TEST_F(ProgramStart, AFolderGivenToTheProgramOpensWithAThumbnailForEveryImage)
{
    WriteSettings(m_settingsFile);
    CTempFolder pictures;
    static constexpr int kCount = 6;
    const std::vector<uint8_t> photo = test::QuadrantJpeg(320, 240);
    for (int i = 0; i < kCount; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"photo%02d.jpg", i + 1);
        ASSERT_TRUE(CTempFolder::WriteBytes(pictures / name, photo));
    }
    CString folder = pictures.Path();
    folder.Delete(folder.GetLength() - 1, 1);
    CString arguments(L"\"");
    arguments += folder;
    arguments += L"\"";
    RunAndClose(m_program, arguments, L"Pixavon", [](HWND window) {
        EXPECT_TRUE(WaitForBrowse(window, kCount, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount) << ", thumbnails "
            << AskBrowse(window, CMainFrame::kProbeThumbnailCount);
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeItemCount), kCount);
    });
}

TEST_F(ProgramStart, EveryWayOutEndsNormallyInEveryStyleAndScreenWithMessagesStillQueued)
{
    // Wine's heap checker in the started program: freed blocks are filled and
    // checked, so a message reaching a pane that is gone faults at once
    // instead of reading leftovers. Wine's crash dialog is kept off, so a
    // fault ends the run with 0 at once rather than waiting for a click.
    const wchar_t* kCrashDialogKey = L"Software\\Wine\\WineDbg";
    DWORD dialog = 1;
    DWORD dialogSize = sizeof(dialog);
    const bool hadDialogValue =
        ::RegGetValueW(HKEY_CURRENT_USER, kCrashDialogKey, L"ShowCrashDialog", RRF_RT_REG_DWORD, nullptr,
                       &dialog, &dialogSize) == ERROR_SUCCESS;
    const DWORD off = 0;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kCrashDialogKey, L"ShowCrashDialog", REG_DWORD, &off,
                                sizeof(off)),
              ERROR_SUCCESS);
    ::SetEnvironmentVariableW(L"WINEDEBUG", L"-all,warn+heap");

    WriteSettings(m_settingsFile);
    CTempFolder pictures;
    // Enough photos that thumbnails are still loading, and their completions
    // still arriving, while the program ends.
    static constexpr int kCount = 40;
    const std::vector<uint8_t> photo = test::QuadrantJpeg(640, 480);
    for (int i = 0; i < kCount; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"photo%02d.jpg", i + 1);
        ASSERT_TRUE(CTempFolder::WriteBytes(pictures / name, photo));
    }
    CString folder = pictures.Path();
    folder.Delete(folder.GetLength() - 1, 1);
    const CString arguments = Join(L"\"", folder, L"\"");

    struct Way
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Way ways[] = {
        {"File > Exit", WM_COMMAND, 30202},
        {"the close button", WM_SYSCOMMAND, SC_CLOSE},
        {"the notification area's Exit", WM_COMMAND, ID_TRAY_EXIT},
    };
    struct Look
    {
        const char* name;
        UINT style;  // the frame style's command
        UINT screen; // 0: the window
    };
    const Look looks[] = {
        {"classic window", 30444, 0},           {"classic simple screen", 30444, 30460},
        {"classic full screen", 30444, 30119},  {"modern window", 30445, 0},
        {"modern simple screen", 30445, 30460}, {"modern full screen", 30445, 30119},
    };
    static constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        for (const Look& look : looks) {
            for (const Way& way : ways) {
                SCOPED_TRACE(testing::Message()
                             << "round " << round << ", " << look.name << ", " << way.name);
                CProgramRun run(m_program, arguments, m_probeFile);
                ASSERT_TRUE(run.Started()) << "error " << run.StartError();
                HWND window = run.WaitForWindow();
                ASSERT_NE(window, nullptr) << "no window appeared";
                // The browse is under way: its first items are in.
                WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeItemCount) > 0; }, 30000);
                // Sent: each look is in place when its command returns.
                DWORD_PTR answer = 0;
                EXPECT_TRUE(::SendMessageTimeoutW(window, WM_COMMAND, look.style, 0, SMTO_ABORTIFHUNG, 30000,
                                                  &answer));
                if (look.screen != 0) {
                    EXPECT_TRUE(::SendMessageTimeoutW(window, WM_COMMAND, look.screen, 0, SMTO_ABORTIFHUNG,
                                                      30000, &answer));
                }
                PostToEveryWindow(run.ProcessId());
                ::PostMessageW(window, way.message, way.wParam, 0);
                PostToEveryWindow(run.ProcessId());
                EXPECT_EQ(run.WaitForExit(), 1);
            }
        }
    }
    EXPECT_EQ(CountProcessesNamed(L"Pixavon.exe"), 0);

    ::SetEnvironmentVariableW(L"WINEDEBUG", nullptr);
    if (hadDialogValue)
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kCrashDialogKey, L"ShowCrashDialog", REG_DWORD, &dialog,
                          sizeof(dialog));
    else
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kCrashDialogKey, L"ShowCrashDialog");
}

namespace {

// A 24-bit bottom-up BMP, quadrants red (top left), green (top right), blue
// (bottom left) and white: read without loss, so its pixels on screen are
// exact.
std::vector<uint8_t> QuadrantBmp(int width, int height)
{
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t pixels = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> file(54 + pixels, 0);
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(34, pixels);
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row; // bottom-up
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 2;
            const bool left = x < width / 2;
            const COLORREF color =
                top ? (left ? RGB(255, 0, 0) : RGB(0, 255, 0)) : (left ? RGB(0, 0, 255) : RGB(255, 255, 255));
            uint8_t* pixel = &file[54 + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3];
            pixel[0] = GetBValue(color);
            pixel[1] = GetGValue(color);
            pixel[2] = GetRValue(color);
        }
    }
    return file;
}

void PressKey(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = key;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The colours of the screen at the quadrants' centres of a width x height
// picture drawn unscaled and centred in the window; false when the screen
// cannot be read.
bool ReadQuadrants(HWND view, int width, int height, COLORREF (&colors)[4])
{
    RECT client{};
    if (!::GetClientRect(view, &client))
        return false;
    POINT origin{(client.right - width) / 2, (client.bottom - height) / 2};
    if (!::ClientToScreen(view, &origin))
        return false;
    test::CWindowDc screen(nullptr);
    if (screen.Get() == nullptr)
        return false;
    const POINT centres[4] = {{width / 4, height / 4},
                              {width * 3 / 4, height / 4},
                              {width / 4, height * 3 / 4},
                              {width * 3 / 4, height * 3 / 4}};
    for (int i = 0; i < 4; ++i)
        colors[i] = ::GetPixel(screen.Get(), origin.x + centres[i].x, origin.y + centres[i].y);
    return true;
}

} // namespace

TEST_F(ProgramStart, AnItemActivatedInTheListShowsInTheImageWindowStepsOnAndGoesBackToTheList)
{
    WriteSettings(m_settingsFile);
    CTempFolder pictures;
    static constexpr int kCount = 4;
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    const std::vector<uint8_t> picture = QuadrantBmp(kWidth, kHeight);
    for (int i = 0; i < kCount; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"picture%02d.bmp", i + 1);
        ASSERT_TRUE(CTempFolder::WriteBytes(pictures / name, picture));
    }
    CString folder = pictures.Path();
    folder.Delete(folder.GetLength() - 1, 1);
    RunAndClose(m_program, Join(L"\"", folder, L"\""), L"Pixavon", [](HWND window) {
        ASSERT_TRUE(WaitForBrowse(window, kCount, true));
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeScreenMode), 0);
        // The keys go to the list, which has the focus in the front window.
        ::SetForegroundWindow(window);
        ASSERT_TRUE(WaitForProgram([&] { return ::GetForegroundWindow() == window; }, 10000));
        PressKey(VK_HOME);
        PressKey(VK_RIGHT);
        ASSERT_TRUE(
            WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeListIndex) == 1; }, 30000))
            << "list at " << AskBrowse(window, CMainFrame::kProbeListIndex);
        PressKey(VK_RETURN);
        // Opening a picture beside the list gives it the picture's screen.
        ASSERT_TRUE(WaitForProgram(
            [&] {
                return AskBrowse(window, CMainFrame::kProbeImageIndex) == 1 &&
                       AskBrowse(window, CMainFrame::kProbeScreenMode) != 0;
            },
            30000))
            << "image at " << AskBrowse(window, CMainFrame::kProbeImageIndex) << ", screen mode "
            << AskBrowse(window, CMainFrame::kProbeScreenMode);

        // Smaller than the view: drawn at its own size, so its pixels are
        // the file's.
        HWND view = reinterpret_cast<HWND>(
            static_cast<intptr_t>(AskBrowse(window, CMainFrame::kProbeImageViewWindow)));
        ASSERT_NE(view, nullptr);
        const COLORREF expected[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
        COLORREF colors[4] = {};
        const bool painted = WaitForProgram(
            [&] {
                return ReadQuadrants(view, kWidth, kHeight, colors) &&
                       std::equal(std::begin(colors), std::end(colors), std::begin(expected));
            },
            30000);
        EXPECT_TRUE(painted);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colors[i], expected[i]) << "quadrant " << i;

        // Next, then back to the list, which follows the image window.
        ::PostMessageW(window, WM_COMMAND, 30107, 0);
        EXPECT_TRUE(
            WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeImageIndex) == 2; }, 30000))
            << "image at " << AskBrowse(window, CMainFrame::kProbeImageIndex);
        ::SetForegroundWindow(window);
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(
            WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeScreenMode) == 0; }, 30000))
            << "screen mode " << AskBrowse(window, CMainFrame::kProbeScreenMode);
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeListIndex), 2);
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeImageIndex), 2);
    });
}

namespace {

// One language broadcast as the probe plug-in wrote it: the language and
// each registered service's key and name, in registration order.
struct ProbeBroadcast
{
    std::string language;
    std::vector<std::pair<std::string, std::string>> services;

    std::string NameOf(const std::string& key) const
    {
        for (const auto& [serviceKey, name] : services)
            if (serviceKey == key)
                return name;
        return "(not registered)";
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& service : services)
            keys.push_back(service.first);
        return keys;
    }
};

std::vector<ProbeBroadcast> ReadBroadcasts(const CString& probeFile)
{
    std::vector<ProbeBroadcast> broadcasts;
    for (const std::string& line : ReadLines(probeFile)) {
        if (line.rfind("language=", 0) == 0) {
            broadcasts.push_back({line.substr(9), {}});
            continue;
        }
        if (broadcasts.empty())
            continue;
        const size_t tab = line.find('\t');
        broadcasts.back().services.emplace_back(
            line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1));
    }
    return broadcasts;
}

// The language menu's entries: the program's own languages, then the
// packs beside it (here the one German pack).
int EnglishMenuEntry()
{
    const auto* own = std::begin(CApplication::kOwnLanguages);
    return static_cast<int>(std::find(own, std::end(CApplication::kOwnLanguages), LANGID(0x0409)) - own);
}

int GermanPackMenuEntry()
{
    return static_cast<int>(std::size(CApplication::kOwnLanguages));
}

// Chooses the language menu's entry, as a click on it does; the broadcast
// has reached every service when the command returns.
bool ChooseLanguage(HWND frame, int entry)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, frame_command::kFirstLanguage + static_cast<UINT>(entry),
                                 0, SMTO_ABORTIFHUNG, 30000, &answer) != 0;
}

// The Resource service's name in English and as the German pack has it.
const char kEnglishResourceName[] = "Resource Service";
const char kGermanResourceName[] = "Ressourcendienst f\xC3\xBCr Programmdateien";

} // namespace

TEST_F(ProgramStart, TheBrowseProbeNamesTheFilesHandsOverTheThumbnailsAndALanguageSwitchRenamesServices)
{
    WriteSettings(m_settingsFile);
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_PROGRAM_PACK), m_folder / L"Pixavon.Deutsch.dll", FALSE));
    // Written in name order, so the browse lists them so by name and by date.
    struct Picture
    {
        const wchar_t* name;
        int width;
        int height;
    };
    const Picture pictures[] = {{L"alpha.bmp", 640, 480}, {L"beta.bmp", 300, 500}, {L"gamma.bmp", 512, 512}};
    constexpr int kCount = static_cast<int>(std::size(pictures));
    CTempFolder folder;
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < kCount; ++i) {
        files.push_back(GradientBmp(pictures[i].width, pictures[i].height, i));
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / pictures[i].name, files.back()));
    }
    CString path = folder.Path();
    path.Delete(path.GetLength() - 1, 1);

    RunAndClose(m_program, Join(L"\"", path, L"\""), L"Pixavon", [&](HWND window) {
        CProbeReplyWindow reply;
        ASSERT_NE(reply.Get(), nullptr);
        ASSERT_TRUE(WaitForBrowse(window, kCount, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount) << ", thumbnails "
            << AskBrowse(window, CMainFrame::kProbeThumbnailCount);

        std::vector<std::wstring> expectedNames;
        for (const Picture& picture : pictures)
            expectedNames.push_back(picture.name);
        EXPECT_EQ(AskItemNames(window, reply), expectedNames);

        for (int i = 0; i < kCount; ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i);
            ProbeThumbnail shown;
            ASSERT_TRUE(AskThumbnail(window, reply, i, shown));
            ProbeThumbnail expected;
            ASSERT_TRUE(
                ScaledLikeTheBrowser(files[size_t(i)], std::max(shown.width, shown.height), expected));
            ASSERT_EQ(shown.width, expected.width);
            ASSERT_EQ(shown.height, expected.height);
            // Smaller than the file: a thumbnail, not the picture itself.
            EXPECT_LT(shown.width * shown.height, pictures[i].width * pictures[i].height);
            const auto differing = std::inner_product(
                shown.pixels.begin(), shown.pixels.end(), expected.pixels.begin(), size_t(0), std::plus<>(),
                [](uint32_t a, uint32_t b) { return a != b ? size_t(1) : size_t(0); });
            EXPECT_EQ(differing, 0u) << "of " << shown.pixels.size() << " pixels";
        }
        // No item there: nothing is sent.
        reply.Clear();
        EXPECT_EQ(AskBrowse(window, CMainFrame::kProbeThumbnail, reply.Get(), kCount), -1);
        EXPECT_TRUE(reply.Bytes().empty());

        ASSERT_TRUE(ChooseLanguage(window, EnglishMenuEntry()));
        ASSERT_TRUE(ChooseLanguage(window, GermanPackMenuEntry()));
        ASSERT_TRUE(ChooseLanguage(window, EnglishMenuEntry()));
    });

    // The start's broadcast, then the three choices.
    const std::vector<ProbeBroadcast> broadcasts = ReadBroadcasts(m_probeFile);
    ASSERT_GE(broadcasts.size(), 3u);
    const ProbeBroadcast& english = broadcasts[broadcasts.size() - 3];
    const ProbeBroadcast& german = broadcasts[broadcasts.size() - 2];
    const ProbeBroadcast& back = broadcasts.back();
    EXPECT_EQ(english.language, "1033");
    EXPECT_EQ(german.language, "1031");
    EXPECT_EQ(back.language, "1033");
    EXPECT_EQ(english.NameOf("Resource"), kEnglishResourceName);
    EXPECT_EQ(german.NameOf("Resource"), kGermanResourceName);
    EXPECT_EQ(back.NameOf("Resource"), kEnglishResourceName);
    // What the pack does not carry stays English; the registrations stay.
    EXPECT_EQ(german.NameOf("Probe"), "Probe");
    EXPECT_EQ(german.Keys(), english.Keys());
    EXPECT_EQ(back.services, english.services);
}

namespace {

struct PluginLibrary
{
    const wchar_t* title;
    const wchar_t* path;
};

// As the build writes them beside the program.
const PluginLibrary kPluginLibraries[] = {
    {L"Paint", PIXAVON_PLUGIN_Paint},       {L"Archive", PIXAVON_PLUGIN_Archive},
    {L"Pupilite", PIXAVON_PLUGIN_Pupilite}, {L"Panorama", PIXAVON_PLUGIN_Panorama},
    {L"Quillset", PIXAVON_PLUGIN_Quillset},
};

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The service keys of the plug-ins among the folder's files, in the order in
// which the folder lists them: each plug-in's key is its file title, the
// probe's is "Probe".
std::vector<std::string> PluginKeysInListingOrder(const CString& folder)
{
    std::vector<std::string> keys;
    WIN32_FIND_DATAW data{};
    CFindHandle find(::FindFirstFileW(Join(folder, L"\\*.*"), &data));
    if (!find)
        return keys;
    do {
        const std::wstring name(data.cFileName);
        if (_wcsicmp(name.c_str(), L"ProbePlugin.dll") == 0)
            keys.push_back("Probe");
        for (const PluginLibrary& library : kPluginLibraries)
            if (_wcsicmp(name.c_str(), Join(library.title, L".dll")) == 0)
                keys.push_back(Narrow(library.title));
    } while (::FindNextFileW(find, &data));
    return keys;
}

} // namespace

TEST_F(ProgramStart, ThePlugInLibrariesRegisterAfterTheBuiltInsInListingOrderAndTheirNamesFollowTheLanguage)
{
    std::string missing;
    for (const PluginLibrary& library : kPluginLibraries)
        if (!FileExists(library.path))
            missing += " " + Narrow(library.title) + ".dll";
    ASSERT_TRUE(missing.empty()) << "missing from the build folder:" << missing;
    for (const PluginLibrary& library : kPluginLibraries)
        ASSERT_TRUE(::CopyFileW(library.path, m_folder / Join(library.title, L".dll"), FALSE));
    // The program's and Paint's German packs, and a file named as a pack of
    // Paint's that exports a service factory besides.
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_PROGRAM_PACK), m_folder / L"Pixavon.Deutsch.dll", FALSE));
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_PAINT_PACK), m_folder / L"Paint.Deutsch.dll", FALSE));
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_FACTORY_PACK), m_folder / L"Paint.Factory.dll", FALSE));
    WriteSettings(m_settingsFile);

    RunAndClose(m_program, L"/g", L"Pixavon", [](HWND window) {
        ASSERT_TRUE(ChooseLanguage(window, EnglishMenuEntry()));
        ASSERT_TRUE(ChooseLanguage(window, GermanPackMenuEntry()));
        ASSERT_TRUE(ChooseLanguage(window, EnglishMenuEntry()));
    });

    const std::vector<ProbeBroadcast> broadcasts = ReadBroadcasts(m_probeFile);
    for (const ProbeBroadcast& broadcast : broadcasts)
        for (const auto& [key, name] : broadcast.services)
            std::printf("probe %s: %s = %s\n", broadcast.language.c_str(), key.c_str(), name.c_str());
    ASSERT_GE(broadcasts.size(), 4u);
    // The built-in services (the scanner's only where the system has a
    // scanner interface), then every plug-in as the folder lists them; the
    // factory in the pack registered nothing.
    std::vector<std::string> keys = broadcasts.front().Keys();
    keys.erase(std::remove(keys.begin(), keys.end(), "Acquire"), keys.end());
    std::vector<std::string> expected = {"Basic",  "List", "Clipboard",      "Resource",
                                         "Window", "Icon", "ShellExtension", "ShellLink"};
    const std::vector<std::string> plugins = PluginKeysInListingOrder(m_folder.Path());
    ASSERT_EQ(plugins.size(), std::size(kPluginLibraries) + 1) << "the folder lists the probe and the five";
    expected.insert(expected.end(), plugins.begin(), plugins.end());
    EXPECT_EQ(keys, expected);
    for (const ProbeBroadcast& broadcast : broadcasts)
        EXPECT_EQ(broadcast.Keys(), broadcasts.front().Keys()) << "language " << broadcast.language;

    const ProbeBroadcast& english = broadcasts[broadcasts.size() - 3];
    const ProbeBroadcast& german = broadcasts[broadcasts.size() - 2];
    ASSERT_EQ(english.language, "1033");
    ASSERT_EQ(german.language, "1031");
    EXPECT_FALSE(english.NameOf("Paint").empty());
    EXPECT_NE(english.NameOf("Paint"), "Maldienst");
    EXPECT_EQ(german.NameOf("Paint"), "Maldienst");
    EXPECT_EQ(german.NameOf("Resource"), kGermanResourceName);
    // Without a German pack a plug-in keeps a name of its own languages.
    for (const char* key : {"Archive", "Pupilite", "Panorama", "Quillset"}) {
        EXPECT_FALSE(english.NameOf(key).empty()) << key;
        EXPECT_EQ(german.NameOf(key), english.NameOf(key)) << key;
    }
    EXPECT_EQ(broadcasts.back().services, english.services);
}
