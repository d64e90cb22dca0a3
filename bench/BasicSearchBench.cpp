#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/shell/IdList.h"
#include "base/text/String.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceServiceBasic.h"
#include "support/FakeServiceManager.h"

#include <benchmark/benchmark.h>

#include <shlobj.h>

#include <chrono>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <objbase.h>

namespace {

constexpr int kFlatFiles = 10000;
// 5 top folders with 9 subfolders each: 50 folders holding 100 files each.
constexpr int kTreeTops = 5;
constexpr int kTreeSubfolders = 9;
constexpr int kTreeFolderFiles = 100;
constexpr int kTreeFolders = kTreeTops * (1 + kTreeSubfolders);
constexpr int kTreeFiles = kTreeFolders * kTreeFolderFiles;

// Every file is readable and every ".jpg" decodes, answered without touching
// the disk, so the search itself is measured; nothing is claimed by another
// source provider and there are no passwords.
class CBenchManager final : public test::CFakeServiceManager
{
public:
    int HasDataProvider(const wchar_t*) override { return 1; }
    int HasDecodeProvider(const wchar_t* extension) override
    {
        return extension != nullptr && _wcsicmp(extension, L"jpg") == 0 ? 1 : 0;
    }
};

// Counts what the search hands over and drops it at once.
class CCountingController final : public ISourceServiceController
{
public:
    int items = 0;
    int containers = 0;
    // When the first item arrived.
    std::chrono::steady_clock::time_point first{};

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        CKnownPtr<IImageSource> owned(source);
        if (items + containers == 0)
            first = std::chrono::steady_clock::now();
        if ((source->GetItemFlags() & kItemFlagContainer) != 0)
            ++containers;
        else
            ++items;
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }
};

void WriteSmallFile(const CString& path)
{
    CKernelHandle file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        ::WriteFile(file, "not a picture", 13, &written, nullptr);
}

CString Child(const CString& folder, const wchar_t* format, int number)
{
    wchar_t name[32];
    swprintf(name, 32, format, number);
    CString path(folder);
    path += name;
    return path;
}

void RemoveTree(const CString& folder)
{
    CString pattern(folder);
    pattern += L"*";
    WIN32_FIND_DATAW data;
    CFindHandle find(FindFirstFileW(pattern, &data));
    if (find) {
        do {
            if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
                continue;
            CString path(folder);
            path += data.cFileName;
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                path += L"\\";
                RemoveTree(path);
            } else {
                DeleteFileW(path);
            }
        } while (FindNextFileW(find, &data));
    }
    find.Close();
    RemoveDirectoryW(folder);
}

// The files are made once, on first use, in a folder of the temporary folder
// that goes when the process ends; the Basic service and its source provider
// live as long.
class CSearchFixture
{
public:
    CSearchFixture()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-search-bench-%lu\\", GetCurrentProcessId());
        m_root = temp;
        m_root += name;
        CreateDirectoryW(m_root, nullptr);

        m_flat = m_root;
        m_flat += L"flat\\";
        CreateDirectoryW(m_flat, nullptr);
        for (int i = 0; i < kFlatFiles; ++i)
            WriteSmallFile(Child(m_flat, L"IMG_%05d.jpg", i));

        m_tree = m_root;
        m_tree += L"tree\\";
        CreateDirectoryW(m_tree, nullptr);
        int file = 0;
        for (int top = 0; top < kTreeTops; ++top) {
            CString topFolder = Child(m_tree, L"top%d\\", top);
            CreateDirectoryW(topFolder, nullptr);
            for (int i = 0; i < kTreeFolderFiles; ++i)
                WriteSmallFile(Child(topFolder, L"IMG_%05d.jpg", file++));
            for (int sub = 0; sub < kTreeSubfolders; ++sub) {
                CString subFolder = Child(topFolder, L"sub%d\\", sub);
                CreateDirectoryW(subFolder, nullptr);
                for (int i = 0; i < kTreeFolderFiles; ++i)
                    WriteSmallFile(Child(subFolder, L"IMG_%05d.jpg", file++));
            }
        }
        MakeFoldersUri(m_tree, m_treeUri);

        m_service.Attach(new CServiceBasic());
        m_service->Initialize(&m_manager);
        IEnumProviders* providers = nullptr;
        IProvider* provider = nullptr;
        if (m_service->EnumProviders(&providers) == 1 &&
            m_service->FindProvider(&IID_ISourceProvider, &provider) == 1)
            m_provider = static_cast<ISourceProvider*>(provider);
    }
    ~CSearchFixture()
    {
        m_service.Reset();
        RemoveTree(m_root);
        CoUninitialize();
    }

    const CString& Flat() const { return m_flat; }
    const CString& Tree() const { return m_tree; }
    const CString& TreeUri() const { return m_treeUri; }

    // One whole search through a new worker, as a folder view makes it.
    int Search(const wchar_t* uri, CCountingController& controller)
    {
        ISourceService* worker = nullptr;
        if (m_provider == nullptr || m_provider->CreateService(&worker) != 1)
            return -1;
        CKnownPtr<ISourceService> owner(worker);
        worker->SetController(&controller);
        return worker->Search(uri);
    }

    // The same search of a folder through the shell namespace, as a folder
    // bound by its caller is walked.
    int SearchThroughShell(const CString& path, int kind, CCountingController& controller)
    {
        CComPtr<IShellFolder> desktop;
        if (FAILED(SHGetDesktopFolder(desktop.Out())) || !desktop)
            return -1;
        LPITEMIDLIST parsed = nullptr;
        if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<wchar_t*>(path.GetText()), nullptr,
                                             &parsed, nullptr)))
            return -1;
        CIdList absolute;
        absolute.Attach(parsed);
        CComPtr<IShellFolder> folder;
        if (FAILED(desktop->BindToObject(absolute, nullptr, IID_IShellFolder, folder.OutVoid())) || !folder)
            return -1;
        ISourceService* worker = nullptr;
        if (m_provider == nullptr || m_provider->CreateService(&worker) != 1)
            return -1;
        CKnownPtr<ISourceService> owner(worker);
        worker->SetController(&controller);
        return static_cast<CSourceServiceBasic*>(worker)->SearchFolder(folder.Get(), absolute, kind);
    }

private:
    CString m_root;
    CString m_flat;
    CString m_tree;
    CString m_treeUri;
    CBenchManager m_manager;
    CKnownPtr<CServiceBasic> m_service;
    ISourceProvider* m_provider = nullptr;
};

CSearchFixture& Fixture()
{
    static CSearchFixture fixture;
    return fixture;
}

// The files of one folder, and of every folder below it with recurse.
int CountFiles(const CString& folder, bool recurse)
{
    CString pattern(folder);
    pattern += L"*";
    WIN32_FIND_DATAW data;
    CFindHandle find(FindFirstFileW(pattern, &data));
    if (!find)
        return 0;
    int count = 0;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ++count;
        } else if (recurse && wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) {
            CString path(folder);
            path += data.cFileName;
            path += L"\\";
            count += CountFiles(path, true);
        }
    } while (FindNextFileW(find, &data));
    return count;
}

// One folder of 10,000 pictures through the Basic source provider, which
// lists a folder named by its path from the file system's own listing.
// "first ms": from the start of the search to the first item handed over.
// Times one way of listing the flat folder; "first ms" is when its first
// item arrived.
template <typename TSearch> void MeasureFlatListing(benchmark::State& state, TSearch search)
{
    CSearchFixture& fixture = Fixture();
    double firstMs = 0;
    for (auto _ : state) {
        CCountingController controller;
        const auto start = std::chrono::steady_clock::now();
        if (search(fixture, controller) != 0 || controller.items != kFlatFiles) {
            state.SkipWithError("the search did not list every file");
            break;
        }
        firstMs += std::chrono::duration<double, std::milli>(controller.first - start).count();
    }
    state.SetItemsProcessed(state.iterations() * kFlatFiles);
    state.counters["first ms"] =
        state.iterations() > 0 ? firstMs / static_cast<double>(state.iterations()) : 0;
}

void BM_BasicSearchFolder(benchmark::State& state)
{
    MeasureFlatListing(state, [](CSearchFixture& fixture, CCountingController& controller) {
        return fixture.Search(fixture.Flat(), controller);
    });
}
BENCHMARK(BM_BasicSearchFolder)->Unit(benchmark::kMillisecond);

// The same folder walked through the shell namespace, as a folder bound by
// its caller is (and as every folder was before the file system's listing
// was used).
void BM_BasicSearchFolderThroughShell(benchmark::State& state)
{
    MeasureFlatListing(state, [](CSearchFixture& fixture, CCountingController& controller) {
        return fixture.SearchThroughShell(fixture.Flat(), kLocationPlain, controller);
    });
}
BENCHMARK(BM_BasicSearchFolderThroughShell)->Unit(benchmark::kMillisecond);

// The same folder through a bare FindFirstFileW loop.
void BM_FindFirstFileFolder(benchmark::State& state)
{
    CSearchFixture& fixture = Fixture();
    for (auto _ : state) {
        if (CountFiles(fixture.Flat(), false) != kFlatFiles) {
            state.SkipWithError("the loop did not see every file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFlatFiles);
}
BENCHMARK(BM_FindFirstFileFolder)->Unit(benchmark::kMillisecond);

// A tree of 50 folders (5,000 pictures) as a "folders" address.
void BM_BasicSearchTree(benchmark::State& state)
{
    CSearchFixture& fixture = Fixture();
    for (auto _ : state) {
        CCountingController controller;
        if (fixture.Search(fixture.TreeUri(), controller) != 0 || controller.items != kTreeFiles) {
            state.SkipWithError("the search did not list every file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTreeFiles);
}
BENCHMARK(BM_BasicSearchTree)->Unit(benchmark::kMillisecond);

// The same tree through a recursive FindFirstFileW loop.
void BM_FindFirstFileTree(benchmark::State& state)
{
    CSearchFixture& fixture = Fixture();
    for (auto _ : state) {
        if (CountFiles(fixture.Tree(), true) != kTreeFiles) {
            state.SkipWithError("the loop did not see every file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTreeFiles);
}
BENCHMARK(BM_FindFirstFileTree)->Unit(benchmark::kMillisecond);

} // namespace
