#include "base/core/Platform.h"

#include "appcore/startup/CreatePackageOption.h"
#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/program/ProgramProbe.h"
#include "services/basic/BasicTestImages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <cwctype>

// Pixavon.exe copied into a fresh folder together with libraries that have
// no business in its process: a library whose start-up code leaves a marker
// file (PlantedLibrary.cpp) under the names of system libraries the program
// once imported (version.dll, wininet.dll), under a name the plug-in search
// lists (anything.dll) and under the names of language modules; a text file
// and an x86 library named like plug-ins. The program and an image package
// made from it are started as a user would start them; nothing planted may
// run, and the real plug-ins still load in the program.
namespace program_planted_library_tests {

using namespace program_probe;
using test::CTempFolder;

const wchar_t* const kPlantedNames[] = {L"version.dll", L"wininet.dll", L"anything.dll"};

struct LoadedModule
{
    CString path;
    DWORD size = 0;
};

// The process's modules as the system lists them: file and mapped size.
std::vector<LoadedModule> ModulesOf(DWORD processId)
{
    std::vector<LoadedModule> modules;
    // The list can be refused while the process maps a library; ask until
    // it comes (bounded).
    WaitForProgram(
        [&] {
            CKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
            if (snapshot.Get() == INVALID_HANDLE_VALUE || !snapshot)
                return false;
            MODULEENTRY32W entry{};
            entry.dwSize = sizeof(entry);
            for (BOOL more = ::Module32FirstW(snapshot.Get(), &entry); more;
                 more = ::Module32NextW(snapshot.Get(), &entry))
                modules.push_back({CString(entry.szExePath), entry.modBaseSize});
            return !modules.empty();
        },
        10000);
    return modules;
}

bool SamePath(const CString& a, const CString& b)
{
    return ::CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The modules whose file lies in folder.
std::vector<LoadedModule> ModulesFrom(const std::vector<LoadedModule>& modules, const CString& folder)
{
    std::vector<LoadedModule> found;
    CString wanted(folder);
    RemoveTrailingSlash(wanted);
    for (const LoadedModule& module : modules) {
        CString moduleFolder;
        GetPathFolder(module.path, moduleFolder);
        RemoveTrailingSlash(moduleFolder);
        if (SamePath(moduleFolder, wanted))
            found.push_back(module);
    }
    return found;
}

std::wstring FileNameOf(const CString& path)
{
    CString name;
    GetPathFileName(path, name);
    return std::wstring(name.GetText());
}

// The size the planted library takes when mapped (SizeOfImage).
DWORD PlantedImageSize()
{
    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(CString(PIXAVON_PLANTED_LIBRARY));
    uint32_t peAt = 0;
    uint32_t size = 0;
    if (bytes.size() > 0x40)
        std::memcpy(&peAt, &bytes[0x3C], 4);
    if (peAt != 0 && peAt + 24u + 60u <= bytes.size())
        std::memcpy(&size, &bytes[peAt + 24 + 56], 4);
    return size;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> names)
{
    for (std::wstring& name : names)
        for (wchar_t& ch : name)
            ch = static_cast<wchar_t>(towlower(ch));
    std::sort(names.begin(), names.end());
    return names;
}

// The markers that planted libraries left in the folder.
std::vector<std::wstring> MarkersIn(const CString& folder)
{
    std::vector<std::wstring> markers;
    WIN32_FIND_DATAW data;
    CFindHandle find(::FindFirstFileW(Join(folder, L"*.ran"), &data));
    if (!find)
        return markers;
    do
        markers.emplace_back(data.cFileName);
    while (::FindNextFileW(find, &data));
    return markers;
}

class ProgramPlantedLibrary : public ::testing::Test
{
protected:
    ProgramPlantedLibrary()
        : m_program(m_folder / L"Pixavon.exe"), m_settingsFile(m_folder / L"Pixavon.xml"),
          m_probeFile(m_folder / L"probe.txt")
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(SourceProbe(), m_folder / L"ProbePlugin.dll", FALSE)) << "copy the probe";
        for (const wchar_t* name : kPlantedNames)
            Plant(name);
        // Named like plug-ins, but no library for this process: text, and
        // the probe plug-in with the machine field of an x86 library.
        const std::vector<uint8_t> text = {'n', 'o', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y', '\n'};
        EXPECT_TRUE(CTempFolder::WriteBytes(m_folder / L"NotALibrary.dll", text));
        std::vector<uint8_t> x86 = CTempFolder::ReadBytes(SourceProbe());
        EXPECT_GT(x86.size(), 0x40u);
        if (x86.size() > 0x40) {
            uint32_t peAt = 0;
            std::memcpy(&peAt, &x86[0x3C], 4);
            EXPECT_LT(peAt + 6u, x86.size());
            if (peAt + 6u < x86.size()) {
                x86[peAt + 4] = static_cast<uint8_t>(IMAGE_FILE_MACHINE_I386 & 0xFF);
                x86[peAt + 5] = static_cast<uint8_t>(IMAGE_FILE_MACHINE_I386 >> 8);
            }
        }
        EXPECT_TRUE(CTempFolder::WriteBytes(m_folder / L"X86Plugin.dll", x86));
    }

    void Plant(const wchar_t* name)
    {
        EXPECT_TRUE(::CopyFileW(CString(PIXAVON_PLANTED_LIBRARY), m_folder / name, FALSE))
            << "plant " << name;
    }

    // Starts the program, lets check look at it while its window shows,
    // closes it and waits for the end.
    void RunAndClose(const CString& program, const wchar_t* arguments,
                     const std::function<void(HWND, DWORD)>& check)
    {
        CProgramRun run(program, arguments, m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        check(window, run.ProcessId());
        ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        EXPECT_EQ(run.WaitForExit(), 1);
    }

    // The modules mapped from the test folder must be exactly the expected
    // ones. Wine's own user32 imports version.dll, and Wine resolves that
    // import, made before the program runs, by searching the program's
    // folder first: it then maps its built-in version.dll and lists it under
    // the planted file's path. That entry is accepted only for a planted
    // name and only when it is not the planted image (another size); that
    // no planted code ran at all the markers tell.
    static void ExpectModulesFromFolder(const std::vector<LoadedModule>& modules, const CString& folder,
                                        std::vector<std::wstring> expected)
    {
        const DWORD plantedSize = PlantedImageSize();
        ASSERT_NE(plantedSize, 0u);
        std::vector<std::wstring> found;
        for (const LoadedModule& module : ModulesFrom(modules, folder)) {
            const std::wstring name = FileNameOf(module.path);
            std::printf("mapped from the folder: %ls (%lu bytes)\n", name.c_str(),
                        static_cast<unsigned long>(module.size));
            bool plantedName = false;
            for (const wchar_t* planted : kPlantedNames)
                plantedName = plantedName || SamePath(name.c_str(), planted);
            if (plantedName) {
                EXPECT_NE(module.size, plantedSize) << "the planted image itself is mapped: " << name;
                continue;
            }
            found.push_back(name);
        }
        EXPECT_EQ(Sorted(found), Sorted(expected));
    }

    CTempFolder m_folder;
    CString m_program;
    CString m_settingsFile;
    CString m_probeFile;
};

TEST_F(ProgramPlantedLibrary, TheProgramRunsNothingPlantedBesideItAndStillLoadsItsPlugIns)
{
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_PLUGIN_Archive), m_folder / L"Archive.dll", FALSE));
    WriteProgramSettings(m_settingsFile);
    std::vector<LoadedModule> modules;
    RunAndClose(m_program, L"/g", [&](HWND, DWORD processId) { modules = ModulesOf(processId); });
    ASSERT_FALSE(modules.empty()) << "the program's modules could not be listed";

    EXPECT_EQ(MarkersIn(m_folder.Path()), std::vector<std::wstring>());
    // From its own folder the program mapped itself and its two plug-ins,
    // and nothing else: the x86 library and the text were passed over.
    ExpectModulesFromFolder(modules, m_folder.Path(), {L"Pixavon.exe", L"ProbePlugin.dll", L"Archive.dll"});
    // Both plug-ins registered their services.
    const std::vector<uint8_t> probe = CTempFolder::ReadBytes(m_probeFile);
    const std::string lines(probe.begin(), probe.end());
    EXPECT_NE(lines.find("\nProbe\t"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\nArchive\t"), std::string::npos) << lines;
}

TEST_F(ProgramPlantedLibrary, AnImagePackageLoadsNoLibraryFromItsFolder)
{
    // Language modules named for the package: a real one, and the planted
    // library that leaves its marker.
    ASSERT_TRUE(::CopyFileW(CString(PIXAVON_PROGRAM_PACK), m_folder / L"Holiday.Deutsch.dll", FALSE));
    Plant(L"Holiday.English.dll");
    ASSERT_TRUE(CTempFolder::WriteBytes(m_folder / L"one.jpg", test::QuadrantJpeg(64, 48)));
    const CString package = m_folder / L"Holiday.exe";
    {
        CCreatePackageOption option;
        option.SetTitle(L"Holiday pictures");
        CStartupBuilder builder;
        ASSERT_EQ(builder.BuildPackageBlock(option), 1);
        uint32_t size = 0;
        const uint8_t* block = builder.GetBlock(&size);
        CSelfExtractor writer;
        ASSERT_EQ(writer.Create(m_program, package), 0);
        ASSERT_EQ(writer.AddFile(m_folder / L"one.jpg"), 0);
        ASSERT_EQ(writer.FinishWrite(), 0);
        ASSERT_EQ(writer.WriteStartupBlock(block, size), 0);
        ASSERT_EQ(writer.WriteTrailer(), 0);
    }
    std::vector<LoadedModule> modules;
    RunAndClose(package, L"", [&](HWND window, DWORD processId) {
        WaitForProgram([&] { return AskBrowse(window, CMainFrame::kProbeLocationOpen) == 1; }, 30000);
        modules = ModulesOf(processId);
    });
    ASSERT_FALSE(modules.empty()) << "the package's modules could not be listed";

    EXPECT_EQ(MarkersIn(m_folder.Path()), std::vector<std::wstring>());
    ExpectModulesFromFolder(modules, m_folder.Path(), {L"Holiday.exe"});
    // No plug-in ran, so the probe never spoke.
    EXPECT_FALSE(FileExists(m_probeFile));
}

} // namespace program_planted_library_tests
