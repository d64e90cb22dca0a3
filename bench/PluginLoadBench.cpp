// Each plug-in library loaded as the program loads it, from LoadLibraryW to
// its service's Initialize answering (and back out: the service released and
// the library freed), beside mapping the same file as a data file, which runs
// none of its code. The difference is what the library's start-up costs:
// its static objects, its module object's languages and the pack search in
// its folder.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"
#include "support/FakeServiceManager.h"

#include <benchmark/benchmark.h>

namespace {

using PluginBenchGetFactory = int (*)(const GUID*, IInterfaceFactory**);

void BM_PluginLoadAndInitialize(benchmark::State& state, const wchar_t* path)
{
    test::CFakeServiceManager manager;
    for (auto _ : state) {
        CLibraryHandle library(::LoadLibraryW(path));
        if (!library) {
            state.SkipWithError("the library does not load");
            return;
        }
        auto getFactory = reinterpret_cast<PluginBenchGetFactory>(
            reinterpret_cast<void (*)()>(::GetProcAddress(library.Get(), "DllGetInterfaceFactory")));
        CKnownPtr<IInterfaceFactory> factory;
        void* made = nullptr;
        if (getFactory == nullptr || getFactory(&IID_IService, factory.Out()) != kResultOk ||
            factory->CreateInterface(&IID_IService, &made) != kResultOk) {
            state.SkipWithError("the library makes no service");
            return;
        }
        factory.Reset();
        CKnownPtr<IService> service(static_cast<IService*>(made));
        if (service->Initialize(&manager) == 0) {
            state.SkipWithError("the service refuses to start");
            return;
        }
        service.Reset();
    }
}

void BM_PluginLoadAsDataFile(benchmark::State& state, const wchar_t* path)
{
    for (auto _ : state) {
        CLibraryHandle library(::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!library) {
            state.SkipWithError("the file does not map");
            return;
        }
    }
}

#define PIXAVON_PLUGIN_LOAD_BENCH(name, path)                                                                \
    BENCHMARK_CAPTURE(BM_PluginLoadAndInitialize, name, path)->Unit(benchmark::kMillisecond);                \
    BENCHMARK_CAPTURE(BM_PluginLoadAsDataFile, name, path)->Unit(benchmark::kMillisecond)

PIXAVON_PLUGIN_LOAD_BENCH(Paint, PIXAVON_BENCH_PLUGIN_PAINT);
PIXAVON_PLUGIN_LOAD_BENCH(Archive, PIXAVON_BENCH_PLUGIN_ARCHIVE);
PIXAVON_PLUGIN_LOAD_BENCH(Pupilite, PIXAVON_BENCH_PLUGIN_PUPILITE);
PIXAVON_PLUGIN_LOAD_BENCH(Panorama, PIXAVON_BENCH_PLUGIN_PANORAMA);
PIXAVON_PLUGIN_LOAD_BENCH(Quillset, PIXAVON_BENCH_PLUGIN_QUILLSET);

} // namespace
