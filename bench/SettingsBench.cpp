#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/FileKeyManager.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>

namespace {

// A file of its own in the temporary folder, removed at the end.
class CBenchFile
{
public:
    explicit CBenchFile(const wchar_t* name)
    {
        wchar_t folder[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, folder);
        wchar_t path[MAX_PATH + 64];
        swprintf(path, MAX_PATH + 64, L"%lspixavon-bench-%lu-%ls", folder, GetCurrentProcessId(), name);
        m_path = path;
    }
    ~CBenchFile() { DeleteFileW(m_path); }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// 10,000 values as a settings file holds them: a hundred sections of a
// hundred values, integers and texts mixed.
void Fill(CKeyManager& store)
{
    for (int section = 0; section < 100; ++section) {
        CString name(L"Services\\Section");
        name += CString(section);
        for (int i = 0; i < 100; ++i) {
            CString value(L"Value");
            value += CString(i);
            if (i % 2 == 0)
                store.WriteInt(name, value, i * section);
            else
                store.WriteString(name, value, L"C:\\Users\\someone\\Pictures\\Holidays");
        }
    }
}

// A cached getter against the same value read from the store under the lock.
void BM_SettingsCachedGetter(benchmark::State& state)
{
    CBenchFile file(L"cached.xml");
    CAppContext context(file.Path(), L"Software\\PixavonBench");
    context.CreateStore(kSettingModeLocal);
    context.EndStartupMode();
    for (auto _ : state)
        benchmark::DoNotOptimize(context.GetEncodingQuality());
}
BENCHMARK(BM_SettingsCachedGetter);

void BM_SettingsLockedStoreRead(benchmark::State& state)
{
    CBenchFile file(L"locked.xml");
    CAppContext context(file.Path(), L"Software\\PixavonBench");
    context.CreateStore(kSettingModeLocal);
    Fill(*context.GetStore());
    context.WriteInt(nullptr, L"EncodingQuality", 80);
    context.EndStartupMode();
    for (auto _ : state) {
        int value = 90;
        context.ReadInt(nullptr, L"EncodingQuality", &value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SettingsLockedStoreRead);

void BM_SettingsXmlLoad10000(benchmark::State& state)
{
    CBenchFile file(L"load.xml");
    {
        CFileKeyManager store(file.Path());
        Fill(store);
        store.Commit();
    }
    for (auto _ : state) {
        auto store = CreateFileKeyManager(file.Path());
        benchmark::DoNotOptimize(store->GetRoot());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_SettingsXmlLoad10000)->Unit(benchmark::kMillisecond);

void BM_SettingsXmlCommit10000(benchmark::State& state)
{
    CBenchFile file(L"commit.xml");
    CFileKeyManager store(file.Path());
    Fill(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Commit());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_SettingsXmlCommit10000)->Unit(benchmark::kMillisecond);

// Readers on several threads at once through the facade's lock.
CAppContext* g_shared = nullptr;
std::unique_ptr<CBenchFile> g_sharedFile;

void BM_SettingsFacadeThreads(benchmark::State& state)
{
    if (state.thread_index() == 0) {
        g_sharedFile = std::make_unique<CBenchFile>(L"threads.xml");
        g_shared = new CAppContext(g_sharedFile->Path(), L"Software\\PixavonBench");
        g_shared->CreateStore(kSettingModeLocal);
        Fill(*g_shared->GetStore());
        g_shared->EndStartupMode();
    }
    for (auto _ : state) {
        int value = 0;
        g_shared->ReadInt(L"Services\\Section50", L"Value50", &value);
        benchmark::DoNotOptimize(value);
    }
    if (state.thread_index() == 0) {
        delete g_shared;
        g_shared = nullptr;
        g_sharedFile.reset();
    }
}
BENCHMARK(BM_SettingsFacadeThreads)->Threads(1)->Threads(8)->UseRealTime();

} // namespace
