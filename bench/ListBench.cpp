#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"

#include "support/SourceBench.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <cwchar>
#include <memory>
#include <vector>

namespace {

constexpr int kFiles = 10000;

CString Child(const CString& folder, const wchar_t* format, int number)
{
    wchar_t name[32];
    swprintf(name, 32, format, number);
    CString path(folder);
    path += name;
    return path;
}

// 10,000 small ".jpg" files in one folder and a list naming each of them,
// made once in the temporary folder and removed when the process ends, and
// the program's service manager (Basic, List, ShellLink ...) over them.
class CListFixture
{
public:
    CListFixture()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-list-bench-%lu\\", GetCurrentProcessId());
        m_root = temp;
        m_root += name;
        CreateDirectoryW(m_root, nullptr);
        m_folder = m_root;
        m_folder += L"pictures";
        CreateDirectoryW(m_folder, nullptr);
        m_folderPath = m_folder;
        m_folder += L"\\";
        std::vector<CString> lines;
        for (int i = 0; i < kFiles; ++i) {
            CString path = Child(m_folder, L"IMG_%05d.jpg", i);
            CKernelHandle file(
                CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            if (file)
                WriteFile(file, "not a picture", 13, &written, nullptr);
            lines.push_back(path);
        }
        m_list = m_root;
        m_list += L"all.lst";
        WriteListFile(m_list, lines, true);

        CString program(m_root);
        program += L"Pixavon.exe";
        m_manager = bench::StartSourceManager(program, &CreateSourceService);
    }
    ~CListFixture()
    {
        m_manager.reset();
        for (int i = 0; i < kFiles; ++i)
            DeleteFileW(Child(m_folder, L"IMG_%05d.jpg", i));
        RemoveDirectoryW(m_folder);
        DeleteFileW(m_list);
        RemoveDirectoryW(m_root);
        CoUninitialize();
    }

    const CString& List() const { return m_list; }
    const CString& Folder() const { return m_folderPath; }

    // One whole search through the location's own source, as the browser's
    // search thread makes it.
    int Search(const wchar_t* location, bench::CCountingController& controller)
    {
        return bench::SearchLocation(m_manager.get(), location, controller);
    }

private:
    CString m_root;
    CString m_folder;
    CString m_folderPath;
    CString m_list;
    std::unique_ptr<CServiceMgr> m_manager;
};

CListFixture& Fixture()
{
    static CListFixture fixture;
    return fixture;
}

// The 10,000-line list read and split into its entries.
void BM_ListFileRead(benchmark::State& state)
{
    CListFixture& fixture = Fixture();
    for (auto _ : state) {
        std::vector<CString> lines;
        bool utf16 = false;
        ReadListFile(fixture.List(), lines, utf16);
        if (lines.size() != kFiles)
            state.SkipWithError("the list lost lines");
    }
}
BENCHMARK(BM_ListFileRead)->Unit(benchmark::kMillisecond);

// The list searched: every line through its own source, in place.
void BM_ListSearch(benchmark::State& state)
{
    CListFixture& fixture = Fixture();
    for (auto _ : state) {
        bench::CCountingController controller;
        fixture.Search(fixture.List(), controller);
        if (controller.found != kFiles)
            state.SkipWithError("the list search lost items");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ListSearch)->Unit(benchmark::kMillisecond);

// The same files as one folder, searched by the Basic source.
void BM_FolderSearch(benchmark::State& state)
{
    CListFixture& fixture = Fixture();
    for (auto _ : state) {
        bench::CCountingController controller;
        fixture.Search(fixture.Folder(), controller);
        if (controller.found != kFiles)
            state.SkipWithError("the folder search lost items");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FolderSearch)->Unit(benchmark::kMillisecond);

} // namespace
