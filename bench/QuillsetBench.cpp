// The brush-set library on a set of 1,000 brushes of 120 x 120 (a soft round
// tip with a grain, different in every brush), each beside the floor it
// stands on, in the same run:
// - the last brush of the version-6 set read through CImageQuillset from a
//   file stream, beside reading the file's bytes alone;
// - SaveSet of the 1,000 brushes as a version-2 set into a new file, beside
//   one write of the same number of bytes (goal: under 1 s);
// - one brush deleted from that version-2 set through the storage worker,
//   rewrite included, beside the bare rewrite (the set read, written to a
//   temporary file in its folder and moved over it) (goal: under 2 s); the
//   set is copied back before every delete with the clock stopped;
// - a browse to the last thumbnail: the source worker listing the set, then
//   the last brush read and decoded as the thumbnail loader asks for it
//   (whole-set data, then the decode of the brush its URI names), beside
//   the Basic source worker listing a folder of the same brushes as 1,000
//   PNG files and the last one decoded by the PNG codec.
// The version-6 set is written field by field with the tests' writer (the
// program writes version 2 only), the version-2 set and the PNG files by the
// program's codecs from the brushes read back; all of it once per run into a
// folder of the temporary folder, removed when the program ends. The workers
// run in process with a stand-in service manager that reads files directly,
// as the workers' tests use them. Each reference runs first, so the measured
// benchmark reports its ratio.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/FileStream.h"
#include "base/text/String.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "services/basic/ServiceBasic.h"
#include "services/model/ImageUpdate.h"
#include "services/model/WorkerInterfaces.h"

#include "support/AbrWriter.h"
#include "support/BenchSupport.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"

#include <objbase.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using quillset::CImageQuillset;
using quillset::CServiceQuillset;

constexpr int kQuillsetBenchBrushes = 1000;
constexpr int kQuillsetBenchSide = 120;
// The loader's thumbnail edge, passed on as the wanted size.
constexpr int kQuillsetBenchThumbnail = 160;

using QuillsetBenchClock = std::chrono::steady_clock;

double QuillsetBenchSince(QuillsetBenchClock::time_point start)
{
    return std::chrono::duration<double>(QuillsetBenchClock::now() - start).count();
}

// A soft round tip with a grain: nothing outside the disc (the runs a packed
// set stores cheaply), inside a falloff crossed by a hash of the position
// and the brush, so that no two brushes and few neighbouring samples agree.
test::Bytes QuillsetBenchSamples(int seed)
{
    test::Bytes samples;
    samples.reserve(static_cast<size_t>(kQuillsetBenchSide) * kQuillsetBenchSide);
    const double centre = (kQuillsetBenchSide - 1) / 2.0;
    const double radius = kQuillsetBenchSide / 2.0;
    for (int y = 0; y < kQuillsetBenchSide; ++y) {
        for (int x = 0; x < kQuillsetBenchSide; ++x) {
            const double distance = std::hypot(x - centre, y - centre) / radius;
            if (distance >= 1.0) {
                samples.push_back(0);
                continue;
            }
            const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^
                                  (static_cast<uint32_t>(y) * 19349663u) ^
                                  (static_cast<uint32_t>(seed) * 83492791u);
            const int grain = static_cast<int>((hash >> 7) & 63) - 32;
            const int value = static_cast<int>((1.0 - distance) * 230.0) + grain;
            samples.push_back(static_cast<uint8_t>(std::clamp(value, 1, 255)));
        }
    }
    return samples;
}

// Every file readable, brushes and PNG files decodable, nothing claimed by
// another source and no data provider: the workers read the files
// themselves.
class CQuillsetBenchManager final : public test::CFakeServiceManager
{
public:
    int HasDataProvider(const wchar_t*) override { return 1; }
    int HasDecodeProvider(const wchar_t* extension) override
    {
        return extension != nullptr && (_wcsicmp(extension, L"abr") == 0 ||
                                        _wcsicmp(extension, L"jbr") == 0 || _wcsicmp(extension, L"png") == 0)
                   ? 1
                   : 0;
    }
};

bool QuillsetBenchReadFile(const wchar_t* path, std::vector<uint8_t>& bytes)
{
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > (1 << 30))
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return ::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
           read == bytes.size();
}

bool QuillsetBenchWriteFile(const wchar_t* path, const std::vector<uint8_t>& bytes)
{
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The sets, the PNG folder and the two services, made on first use and
// removed when the program ends.
class CQuillsetBenchWorld
{
public:
    CQuillsetBenchWorld()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_settings.sections[L"Quillset"].ints[L"BrushColor"] = 0;
        m_manager.SetSettings(&m_settings);
        m_failure = Make();
    }
    ~CQuillsetBenchWorld()
    {
        m_brushes.Clear();
        m_quillset.Reset();
        m_basic.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        ::CoUninitialize();
    }
    CQuillsetBenchWorld(const CQuillsetBenchWorld&) = delete;
    CQuillsetBenchWorld& operator=(const CQuillsetBenchWorld&) = delete;

    // Null when everything was made, else what was not.
    const char* Failure() const { return m_failure; }

    const CString& Version6Path() const { return m_version6; }
    const CString& Version2Path() const { return m_version2; }
    const CString& PngFolder() const { return m_png.Path(); }
    // Files the benchmarks write and replace, beside the sets.
    CString WorkPath(const wchar_t* name) const { return m_sets / name; }
    const CString& SetFolder() const { return m_sets.Path(); }
    const CImageArray& Brushes() const { return m_brushes; }
    uint64_t Version6Bytes() const { return m_version6Bytes; }
    uint64_t Version2Bytes() const { return m_version2Bytes; }

    template <class T> T* QuillsetProvider(const GUID& kind) const { return Find<T>(m_quillset.Get(), kind); }
    // The Basic service finds from where its enumerator stands: put it back
    // at the start first (the enumerator stays the service's).
    template <class T> T* BasicProvider(const GUID& kind) const
    {
        IEnumProviders* providers = nullptr;
        if (!m_basic || m_basic->EnumProviders(&providers) != 1)
            return nullptr;
        return Find<T>(m_basic.Get(), kind);
    }

private:
    template <class T> static T* Find(IService* service, const GUID& kind)
    {
        IProvider* provider = nullptr;
        return service != nullptr && service->FindProvider(&kind, &provider) == 1 ? static_cast<T*>(provider)
                                                                                  : nullptr;
    }

    const char* Make()
    {
        m_quillset.Attach(new CServiceQuillset());
        m_basic.Attach(new CServiceBasic());
        if (m_quillset->Initialize(&m_manager) != 1 || m_basic->Initialize(&m_manager) != 1)
            return "the services do not start";

        // Version 6, sub-version 2, packed rows, as painting programs keep
        // their sets today.
        std::vector<test::Bytes> packed;
        packed.reserve(kQuillsetBenchBrushes);
        for (int i = 0; i < kQuillsetBenchBrushes; ++i)
            packed.push_back(test::AbrV6Brush(
                2, test::AbrSized(kQuillsetBenchSide, kQuillsetBenchSide,
                                  test::AbrPackRows(QuillsetBenchSamples(i), kQuillsetBenchSide))));
        const test::Bytes version6 =
            test::AbrV6Set(2, {test::AbrSection("desc", {0, 0, 0, 0}), test::AbrSampSection(packed)});
        packed.clear();
        m_version6 = m_sets / L"Grain-v6.abr";
        if (!m_sets.Write(L"Grain-v6.abr", version6))
            return "the version-6 set cannot be written";
        m_version6Bytes = version6.size();

        // The same brushes read back: the images SaveSet and the PNG codec
        // are given.
        {
            CFileStream stream;
            CImageQuillset reader;
            if (!stream.Open(m_version6, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL) ||
                reader.ReadAllBrushes(&stream, 0, &m_brushes, quillset::kDefaultBrushColor) < 0 ||
                m_brushes.GetSize() != kQuillsetBenchBrushes)
                return "the version-6 set does not read back";
        }

        m_version2 = m_sets / L"Grain-v2.abr";
        {
            CFileStream stream;
            CImageQuillset writer;
            if (!stream.Open(m_version2, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
                writer.SaveSetStatus(&stream, &m_brushes) != kResultOk)
                return "the version-2 set cannot be written";
            m_version2Bytes = stream.GetSize();
        }

        for (int i = 0; i < kQuillsetBenchBrushes; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"Grain-%04d.png", i + 1);
            CImagePNG png;
            CFileStream stream;
            if (!png.Copy(*m_brushes[i], true, true) ||
                !stream.Open(m_png / name, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
                png.Write(&stream, nullptr) != kResultOk)
                return "the PNG files cannot be written";
        }
        return nullptr;
    }

    test::CFakeSettings m_settings;
    CQuillsetBenchManager m_manager;
    CKnownPtr<CServiceQuillset> m_quillset;
    CKnownPtr<CServiceBasic> m_basic;
    bench::CBenchFolder m_sets;
    bench::CBenchFolder m_png;
    CString m_version6;
    CString m_version2;
    uint64_t m_version6Bytes = 0;
    uint64_t m_version2Bytes = 0;
    CImageArray m_brushes;
    const char* m_failure = nullptr;
};

CQuillsetBenchWorld& QuillsetBenchWorld()
{
    static CQuillsetBenchWorld world;
    return world;
}

// The world, or the benchmark skipped with what is missing.
CQuillsetBenchWorld* QuillsetBenchReady(benchmark::State& state)
{
    CQuillsetBenchWorld& world = QuillsetBenchWorld();
    if (world.Failure() != nullptr) {
        state.SkipWithError(world.Failure());
        return nullptr;
    }
    return &world;
}

// Mean seconds of each reference in this run, for the ratios.
struct SQuillsetBenchReferences
{
    double fileBytes = 0;
    double oneWrite = 0;
    double bareRewrite = 0;
    double pngBrowse = 0;
};

SQuillsetBenchReferences& QuillsetBenchReferences()
{
    static SQuillsetBenchReferences references;
    return references;
}

void QuillsetBenchRatio(benchmark::State& state, const char* name, double mean, double reference)
{
    if (reference > 0)
        state.counters[name] = mean / reference;
}

// ---------------------------------------------------------------- reading

// The floor: the whole version-6 file read into memory.
void BM_QuillsetReadSetBytes(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        std::vector<uint8_t> bytes;
        if (!QuillsetBenchReadFile(world->Version6Path(), bytes) || bytes.size() != world->Version6Bytes()) {
            state.SkipWithError("the set cannot be read");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
        total += QuillsetBenchSince(start);
    }
    QuillsetBenchReferences().fileBytes = total / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(world->Version6Bytes()) / 1e6;
}
BENCHMARK(BM_QuillsetReadSetBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Brush 1,000 of the version-6 set from a file stream opened for it.
void BM_QuillsetLoadLastBrush(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        CFileStream stream;
        CImageQuillset brush;
        if (!stream.Open(world->Version6Path(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL) ||
            brush.LoadBrush(&stream, 0, kQuillsetBenchBrushes - 1, quillset::kDefaultBrushColor) !=
                kResultOk ||
            brush.GetWidth() != kQuillsetBenchSide || brush.GetFrameCount() != kQuillsetBenchBrushes) {
            state.SkipWithError("the last brush does not load");
            return;
        }
        benchmark::DoNotOptimize(brush.GetBits());
        total += QuillsetBenchSince(start);
    }
    QuillsetBenchRatio(state, "x file bytes", total / static_cast<double>(state.iterations()),
                       QuillsetBenchReferences().fileBytes);
}
BENCHMARK(BM_QuillsetLoadLastBrush)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- writing

// The floor: the version-2 set's number of bytes in one write to a new file.
void BM_QuillsetOneWrite(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    const std::vector<uint8_t> bytes(world->Version2Bytes(), 0x5A);
    const CString path = world->WorkPath(L"one-write.bin");
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        if (!QuillsetBenchWriteFile(path, bytes)) {
            state.SkipWithError("the bytes cannot be written");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    ::DeleteFileW(path);
    QuillsetBenchReferences().oneWrite = total / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(world->Version2Bytes()) / 1e6;
}
BENCHMARK(BM_QuillsetOneWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 1,000 brushes written by SaveSet as a version-2 set into a new file.
void BM_QuillsetSaveSet(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    const CString path = world->WorkPath(L"saved.abr");
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        CFileStream stream;
        CImageQuillset writer;
        if (!stream.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
            !writer.SaveSet(&stream, &world->Brushes()) || !stream.Close()) {
            state.SkipWithError("SaveSet failed");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    ::DeleteFileW(path);
    const double mean = total / static_cast<double>(state.iterations());
    QuillsetBenchRatio(state, "x one write", mean, QuillsetBenchReferences().oneWrite);
    state.counters["x 1 s goal"] = mean / 1.0;
}
BENCHMARK(BM_QuillsetSaveSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- deleting

// The set copied back over the work file, with the clock stopped.
bool QuillsetBenchFreshCopy(benchmark::State& state, const CQuillsetBenchWorld& world, const CString& work)
{
    state.PauseTiming();
    const bool copied = ::CopyFileW(world.Version2Path(), work, FALSE) != FALSE;
    state.ResumeTiming();
    if (!copied)
        state.SkipWithError("the set cannot be copied");
    return copied;
}

// The floor of any change: the set's bytes read, written to a temporary file
// in its folder and moved over it, as every rewrite ends.
void BM_QuillsetBareRewrite(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    const CString work = world->WorkPath(L"Rewritten.abr");
    double total = 0;
    for (auto _ : state) {
        if (!QuillsetBenchFreshCopy(state, *world, work))
            return;
        const auto start = QuillsetBenchClock::now();
        std::vector<uint8_t> bytes;
        wchar_t temporary[MAX_PATH + 1] = {};
        if (!QuillsetBenchReadFile(work, bytes) ||
            ::GetTempFileNameW(world->SetFolder(), L"abr", 0, temporary) == 0 ||
            !QuillsetBenchWriteFile(temporary, bytes) ||
            !::MoveFileExW(temporary, work, MOVEFILE_REPLACE_EXISTING)) {
            state.SkipWithError("the bare rewrite failed");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    ::DeleteFileW(work);
    QuillsetBenchReferences().bareRewrite = total / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(world->Version2Bytes()) / 1e6;
}
BENCHMARK(BM_QuillsetBareRewrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Brush 1 of the 1,000 deleted through the storage provider's delete worker,
// with an image update in the request as the host passes one: the set read,
// the brush taken out, the set rewritten and the update given the removal
// and the renumbering of the 999 brushes after it.
void BM_QuillsetDeleteBrush(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    auto* provider = world->QuillsetProvider<IStorageProvider>(IID_IStorageProvider);
    if (provider == nullptr || provider->SupportsOperation(&IID_IDeleteStorageService) != 1) {
        state.SkipWithError("the storage provider does not delete");
        return;
    }
    const CString work = world->WorkPath(L"Deleted.abr");
    const std::wstring uri = std::wstring(L"quillset:///") + work.GetText() + L"?1.abr";
    double total = 0;
    for (auto _ : state) {
        if (!QuillsetBenchFreshCopy(state, *world, work))
            return;
        const auto start = QuillsetBenchClock::now();
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        void* part = nullptr;
        if (!update || provider->CreateService(&IID_IDeleteStorageService, &part) != 1 || part == nullptr) {
            state.SkipWithError("no delete worker");
            return;
        }
        CKnownPtr<IDeleteStorageService> worker(static_cast<IDeleteStorageService*>(part));
        CDeleteStorageParam param;
        param.path = uri.c_str();
        param.permanent = 1;
        param.update = update.Get();
        if (worker->DeleteItem(&param) != kResultOk) {
            state.SkipWithError("the delete failed");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    // The set lost exactly one brush.
    {
        CFileStream stream;
        CImageQuillset counter;
        if (!stream.Open(work, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL) ||
            counter.GetBrushCount(&stream) != kQuillsetBenchBrushes - 1)
            state.SkipWithError("the set does not hold 999 brushes after the delete");
    }
    ::DeleteFileW(work);
    const double mean = total / static_cast<double>(state.iterations());
    QuillsetBenchRatio(state, "x bare rewrite", mean, QuillsetBenchReferences().bareRewrite);
    state.counters["x 2 s goal"] = mean / 2.0;
}
BENCHMARK(BM_QuillsetDeleteBrush)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// ---------------------------------------------------------------- browsing

// One listing through a new source worker into a recording controller, as a
// browse keeps its items.
int QuillsetBenchList(ISourceProvider* provider, const wchar_t* uri, test::CRecordingController& controller)
{
    ISourceService* worker = nullptr;
    if (provider == nullptr || provider->CreateService(&worker) != 1 || worker == nullptr)
        return kResultFail;
    CKnownPtr<ISourceService> owned(worker);
    worker->SetController(&controller);
    return worker->Search(uri);
}

// The floor: the folder of PNG files listed by the Basic source worker, the
// last listed file decoded by the PNG codec.
void BM_QuillsetBrowsePngFolder(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    auto* source = world->BasicProvider<ISourceProvider>(IID_ISourceProvider);
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        test::CRecordingController controller;
        if (QuillsetBenchList(source, world->PngFolder(), controller) < 0 ||
            controller.items.size() != kQuillsetBenchBrushes) {
            state.SkipWithError("the folder does not list its 1,000 files");
            return;
        }
        CFileStream stream;
        CImagePNG png;
        if (!stream.Open(controller.items.back().uri.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL) ||
            png.Decode(&stream, 0) != kResultOk || png.GetWidth() != kQuillsetBenchSide) {
            state.SkipWithError("the last PNG file does not decode");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    QuillsetBenchReferences().pngBrowse = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QuillsetBrowsePngFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The version-2 set listed by the brush source worker, then its last brush
// as the thumbnail loader gets it: the data worker hands out the whole set
// (the decoder reads whole containers), the decode worker picks the brush
// the item's URI names.
void BM_QuillsetBrowseBrushSet(benchmark::State& state)
{
    CQuillsetBenchWorld* world = QuillsetBenchReady(state);
    if (world == nullptr)
        return;
    auto* source = world->QuillsetProvider<ISourceProvider>(IID_ISourceProvider);
    auto* data = world->QuillsetProvider<IDataProvider>(IID_IDataProvider);
    auto* decode = world->QuillsetProvider<IDecodeProvider>(IID_IDecodeProvider);
    if (data == nullptr || decode == nullptr) {
        state.SkipWithError("the brush workers are missing");
        return;
    }
    test::CRecordingDataController dataController;
    test::CRecordingDecodeController decodeController;
    double total = 0;
    for (auto _ : state) {
        const auto start = QuillsetBenchClock::now();
        test::CRecordingController controller;
        if (QuillsetBenchList(source, world->Version2Path(), controller) < 0 ||
            controller.items.size() != kQuillsetBenchBrushes) {
            state.SkipWithError("the set does not list its 1,000 brushes");
            return;
        }
        const std::wstring& last = controller.items.back().uri;

        IDataService* reader = nullptr;
        if (data->CreateService(&reader) != 1 || reader == nullptr) {
            state.SkipWithError("no data worker");
            return;
        }
        CKnownPtr<IDataService> ownedReader(reader);
        reader->SetController(&dataController);
        IImageData* rawData = nullptr;
        CDataServiceParam read;
        read.uri = last.c_str();
        read.data = &rawData;
        read.wantedWidth = kQuillsetBenchThumbnail;
        read.wantedHeight = kQuillsetBenchThumbnail;
        read.flags = kDataFlagWholeContainer;
        const int readResult = reader->Execute(&read);
        CKnownPtr<IImageData> whole(rawData);
        if (readResult != kResultOk || !whole || (read.outFlags & kDataOutWholeContainer) == 0) {
            state.SkipWithError("the set's data cannot be read");
            return;
        }

        IDecodeService* decoder = nullptr;
        if (decode->CreateService(&decoder) != 1 || decoder == nullptr) {
            state.SkipWithError("no decode worker");
            return;
        }
        CKnownPtr<IDecodeService> ownedDecoder(decoder);
        decoder->SetController(&decodeController);
        IImage* rawImage = nullptr;
        CDecodeServiceParam param;
        param.uri = last.c_str();
        param.data = whole.Get();
        param.extension = L"abr";
        param.wantedWidth = kQuillsetBenchThumbnail;
        param.wantedHeight = kQuillsetBenchThumbnail;
        param.flags = kDecodeFlagWholeContainer;
        param.image = &rawImage;
        const int decoded = decoder->Decode(&param);
        CKnownPtr<IImage> image(rawImage);
        const CImage* brush = image ? static_cast<CImageImpl*>(image.Get())->GetImage() : nullptr;
        if (decoded != kResultOk || brush == nullptr || brush->GetWidth() != kQuillsetBenchSide ||
            brush->GetFrameCount() != kQuillsetBenchBrushes) {
            state.SkipWithError("the last brush does not decode");
            return;
        }
        total += QuillsetBenchSince(start);
    }
    QuillsetBenchRatio(state, "x PNG folder", total / static_cast<double>(state.iterations()),
                       QuillsetBenchReferences().pngBrowse);
}
BENCHMARK(BM_QuillsetBrowseBrushSet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
