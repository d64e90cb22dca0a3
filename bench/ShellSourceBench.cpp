#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "base/text/String.h"
#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"

#include "support/SourceBench.h"

#include <benchmark/benchmark.h>

#include <objbase.h>
#include <shlobj.h>

#include <cwchar>
#include <memory>

namespace {

constexpr int kFiles = 1000;

CString Child(const CString& folder, int number)
{
    wchar_t name[32];
    swprintf(name, 32, L"IMG_%04d.jpg", number);
    CString path(folder);
    path += name;
    return path;
}

// 1,000 small ".jpg" files in one folder, made once in the temporary folder
// and removed when the process ends, and the program's service manager over
// them.
class CShellFixture
{
public:
    CShellFixture()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-shell-bench-%lu\\", GetCurrentProcessId());
        m_root = temp;
        m_root += name;
        CreateDirectoryW(m_root, nullptr);
        m_folder = m_root;
        m_folder += L"pictures";
        CreateDirectoryW(m_folder, nullptr);
        m_folderPath = m_folder;
        m_folder += L"\\";
        for (int i = 0; i < kFiles; ++i) {
            CKernelHandle file(CreateFileW(Child(m_folder, i), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            if (file)
                WriteFile(file, "not a picture", 13, &written, nullptr);
        }
        CString program(m_root);
        program += L"Pixavon.exe";
        m_manager = bench::StartSourceManager(program, &CreateSourceService);
        m_uri = L"shell:///";
        m_uri += m_folderPath;
    }
    ~CShellFixture()
    {
        m_manager.reset();
        for (int i = 0; i < kFiles; ++i)
            DeleteFileW(Child(m_folder, i));
        RemoveDirectoryW(m_folderPath);
        RemoveDirectoryW(m_root);
        CoUninitialize();
    }
    CShellFixture(const CShellFixture&) = delete;
    CShellFixture& operator=(const CShellFixture&) = delete;

    const CString& Folder() const { return m_folder; }
    const CString& FolderPath() const { return m_folderPath; }

    // One whole search of the folder's "shell" address, as the browser's
    // search thread makes it.
    int Search(bench::CCountingController& controller)
    {
        return bench::SearchLocation(m_manager.get(), m_uri, controller);
    }

private:
    CString m_root;
    CString m_folder;
    CString m_folderPath;
    CString m_uri;
    std::unique_ptr<CServiceMgr> m_manager;
};

CShellFixture& Fixture()
{
    static CShellFixture fixture;
    return fixture;
}

// The floor: the folder's names as the file system lists them.
void BM_FindFirstFile(benchmark::State& state)
{
    CShellFixture& fixture = Fixture();
    CString pattern(fixture.Folder());
    pattern += L"*";
    int found = 0;
    for (auto _ : state) {
        found = 0;
        WIN32_FIND_DATAW data;
        CFindHandle find(FindFirstFileW(pattern, &data));
        if (!find)
            break;
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ++found;
        } while (FindNextFileW(find.Get(), &data));
    }
    if (found != kFiles)
        state.SkipWithError("the folder does not hold 1,000 files");
    state.counters["files"] = found;
}
BENCHMARK(BM_FindFirstFile)->Unit(benchmark::kMillisecond);

// The shell's own walk of the folder: every child's parsing name, nothing
// built.
void BM_ShellEnumeration(benchmark::State& state)
{
    CShellFixture& fixture = Fixture();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        CComPtr<IShellFolder> desktop;
        if (FAILED(SHGetDesktopFolder(desktop.Out())))
            break;
        CComPtr<IShellFolder> folder(BindToShellFolderByPath(desktop.Get(), fixture.FolderPath()));
        CComPtr<IEnumIDList> items;
        if (!folder || folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, items.Out()) != S_OK)
            break;
        for (;;) {
            LPITEMIDLIST raw = nullptr;
            if (items->Next(1, &raw, nullptr) != S_OK)
                break;
            CIdList child(raw);
            CString name;
            if (GetShellDisplayName(folder.Get(), child, SHGDN_FORPARSING, name))
                ++found;
        }
    }
    if (found != kFiles)
        state.SkipWithError("the shell did not list 1,000 files");
    state.counters["files"] = found;
}
BENCHMARK(BM_ShellEnumeration)->Unit(benchmark::kMillisecond);

// The whole listing through the ShellExtension service's worker: both
// passes, each file checked for a container source, a reader and a decoder,
// its size and times read, and handed over.
void BM_ShellSourceListing(benchmark::State& state)
{
    CShellFixture& fixture = Fixture();
    int found = 0;
    for (auto _ : state) {
        bench::CCountingController controller;
        if (fixture.Search(controller) != 0) {
            state.SkipWithError("the search failed");
            return;
        }
        found = controller.found;
    }
    if (found != kFiles)
        state.SkipWithError("the search did not list 1,000 files");
    state.counters["files"] = found;
}
BENCHMARK(BM_ShellSourceListing)->Unit(benchmark::kMillisecond);

} // namespace
