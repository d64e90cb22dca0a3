// Image packages: the package job packing 1600 x 1200 pictures onto a copy of
// this program, per image, beside the JPEG codec encoding the same pictures
// alone; the Self service listing a package of 1,000 entries and reading one
// of them, beside the package reader doing the same without the service.
#include "base/core/Platform.h"

#include "base/archive/SelfExtractor.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/ImplementerCreatePackage.h"
#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"
#include "sources/self/ServiceSelf.h"
#include "support/SourceBench.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kPictures = 8;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kEntries = 1000;

// A folder of its own in the temporary folder, emptied and removed
// afterwards.
class BenchFolder
{
public:
    explicit BenchFolder(const wchar_t* name)
    {
        GetTempFolder(m_path);
        wchar_t leaf[80];
        swprintf(leaf, 80, L"pixavon-%ls-%lu", name, ::GetCurrentProcessId());
        m_path += leaf;
        CreateDirectoryTree(m_path);
    }
    ~BenchFolder()
    {
        DeleteFiles(m_path, L"*");
        RemoveFolder(m_path);
    }
    CString operator/(const wchar_t* name) const
    {
        CString path = m_path;
        path += L"\\";
        path += name;
        return path;
    }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

void FillPicture(CImage& image, int seed)
{
    for (int row = 0; row < kHeight; ++row) {
        BYTE* p = image.GetRow(row);
        for (int x = 0; x < kWidth; ++x, p += 3) {
            p[0] = static_cast<BYTE>(x * 3 + row + seed);
            p[1] = static_cast<BYTE>(row * 5 - x + seed * 9);
            p[2] = static_cast<BYTE>((x ^ row) + seed);
        }
    }
}

// The pictures as PNG files, made once per process.
const std::vector<CString>& PictureFiles()
{
    static BenchFolder folder(L"package-pictures");
    static std::vector<CString> files;
    if (files.empty()) {
        for (int i = 0; i < kPictures; ++i) {
            CImage image(kWidth, kHeight, 24);
            FillPicture(image, i);
            wchar_t name[32];
            swprintf(name, 32, L"picture%d.png", i);
            const CString path = folder / name;
            if (EncodeImageFile(image, path, L"png", 90, true) == kResultOk)
                files.push_back(path);
        }
    }
    return files;
}

void BM_CreatePackagePerImage(benchmark::State& state)
{
    const std::vector<CString>& files = PictureFiles();
    BenchFolder output(L"package-output");
    CString program;
    GetAppFilePath(program);
    for (auto _ : state) {
        CImplementerCreatePackage job;
        CPackageJobOption option;
        option.outputFolder = output.Path();
        option.outputName = L"Bench";
        option.executablePath = program;
        option.itemSource = CPackageJobOption::kSourceList;
        option.listFiles = files;
        job.SetOption(option);
        if (job.RunDirect() != kResultOk || job.GetPackedCount() != kPictures) {
            state.SkipWithError("the package was not written");
            return;
        }
        state.PauseTiming();
        ForceDeleteFile(job.GetOutputPath());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

// What the job does per image beyond the codecs: decoding the file and
// encoding it as JPEG, in memory.
void BM_DecodeAndJpegEncodeAlone(benchmark::State& state)
{
    const std::vector<CString>& files = PictureFiles();
    for (auto _ : state) {
        for (const CString& file : files) {
            std::unique_ptr<CImage> image;
            CImageJPG jpeg;
            CMemoryStream data;
            if (DecodeImageFile(file, false, image) != kResultOk || !jpeg.Copy(*image, true, false) ||
                jpeg.Encode(&data, 90) != kResultOk) {
                state.SkipWithError("the picture was not encoded");
                return;
            }
            benchmark::DoNotOptimize(data.GetSize());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

// A package of 1,000 small JPEG entries and the program's manager in the
// package run mode, whose Self service takes it for its own executable.
class SelfWorld
{
public:
    static SelfWorld& Get()
    {
        static SelfWorld world;
        return world;
    }

    bool IsReady() const { return m_manager != nullptr; }
    const CString& Package() const { return m_package; }
    ISourceProvider* Source() const { return m_manager->FindSourceProvider(m_package); }
    IDataProvider* Data(const wchar_t* uri) const { return m_manager->FindDataProvider(uri); }

private:
    static CString s_package;

    static IService* MakeSources(const wchar_t* key, bool (*probe)())
    {
        if (key != nullptr && wcscmp(key, L"Self") == 0)
            return new (std::nothrow) CServiceSelf(s_package);
        return CreateSourceService(key, probe);
    }

    SelfWorld() : m_folder(L"self-package")
    {
        m_package = m_folder / L"Show.exe";
        s_package = m_package;
        const CString program = m_folder / L"program.exe";
        CString self;
        if (!GetAppFilePath(self) || !::CopyFileW(self, program, FALSE))
            return;
        CImageJPG picture;
        picture.Create(32, 24, 24);
        CMemoryStream jpeg;
        if (picture.Encode(&jpeg, 90) != kResultOk)
            return;
        CSelfExtractor writer;
        if (writer.Create(program, m_package) != kResultOk)
            return;
        for (int i = 1; i <= kEntries; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"%d.jpg", i);
            jpeg.Seek(0, 0, nullptr);
            if (writer.AddStream(name, &jpeg) != kResultOk)
                return;
        }
        const uint8_t block[8] = {8, 0, 0, 0, 2, 0, 0, 0};
        if (writer.FinishWrite() != kResultOk ||
            writer.WriteStartupBlock(block, sizeof(block)) != kResultOk || writer.WriteTrailer() != kResultOk)
            return;
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = program;
        options.sourceFactory = &MakeSources;
        auto manager = std::make_unique<CServiceMgr>(options);
        if (manager->Start() == kResultOk)
            m_manager = std::move(manager);
    }

    BenchFolder m_folder;
    CString m_package;
    std::unique_ptr<CServiceMgr> m_manager;
};
CString SelfWorld::s_package;

void BM_SelfList1000Entries(benchmark::State& state)
{
    SelfWorld& world = SelfWorld::Get();
    ISourceProvider* provider = world.IsReady() ? world.Source() : nullptr;
    if (provider == nullptr) {
        state.SkipWithError("no package");
        return;
    }
    for (auto _ : state) {
        ISourceService* created = nullptr;
        provider->CreateService(&created);
        CKnownPtr<ISourceService> worker(created);
        bench::CCountingController controller;
        worker->SetController(&controller);
        if (!worker || worker->Search(world.Package()) != kResultOk || controller.found != kEntries) {
            state.SkipWithError("the package was not listed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ExtractorDirectory1000Entries(benchmark::State& state)
{
    SelfWorld& world = SelfWorld::Get();
    for (auto _ : state) {
        CSelfExtractor reader;
        if (reader.OpenPackage(world.Package()) != kResultOk || reader.ReadDirectory() != kResultOk ||
            reader.GetEntryCount() != kEntries) {
            state.SkipWithError("the package was not read");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_SelfReadOneOf1000Entries(benchmark::State& state)
{
    SelfWorld& world = SelfWorld::Get();
    CString uri = world.Package();
    uri += L"\\500.jpg";
    IDataProvider* provider = world.IsReady() ? world.Data(uri) : nullptr;
    if (provider == nullptr) {
        state.SkipWithError("no package");
        return;
    }
    for (auto _ : state) {
        IDataService* created = nullptr;
        provider->CreateService(&created);
        CKnownPtr<IDataService> worker(created);
        IImageData* out = nullptr;
        CDataServiceParam param;
        param.uri = uri;
        param.data = &out;
        const int result = worker ? worker->Execute(&param) : kResultFail;
        CKnownPtr<IImageData> data(out);
        if (result != kResultOk || !data) {
            state.SkipWithError("the entry was not read");
            return;
        }
    }
}

void BM_ExtractorReadOneOf1000Entries(benchmark::State& state)
{
    SelfWorld& world = SelfWorld::Get();
    for (auto _ : state) {
        CSelfExtractor reader;
        CMemoryStream data;
        if (reader.OpenPackage(world.Package()) != kResultOk || reader.ReadDirectory() != kResultOk ||
            reader.ExtractEntry(reader.FindEntry(L"500.jpg"), &data) != kResultOk) {
            state.SkipWithError("the entry was not read");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_CreatePackagePerImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeAndJpegEncodeAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelfList1000Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ExtractorDirectory1000Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SelfReadOneOf1000Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ExtractorReadOneOf1000Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();
