// The Basic service's workers beside the codecs they wrap: a 12-megapixel
// JPEG thumbnail through the thumbnail worker against CImageJPG's reduced
// decode called directly; full decodes per format through the decode worker
// against the codec; a thumbs.db lookup in a catalog of 500 entries; and the
// folder picture of a folder of 1,000 files at levels 1 and 3 (samples
// loaded through the Basic workers). The worker adds the codec choice, the
// marker read for EXIF and the image wrapper; it should stay within a few
// percent of the codec.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageTGA.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestManager.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/basic/FileSystemFolderImageComposer.h"
#include "services/basic/SystemThumbnailCache.h"
#include "services/basic/ThumbsDbFixture.h"
#include "window/core/SystemInfo.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using bench::CBenchFolder;
using bench::FillPhoto;

Bytes Take(CMemoryStream& stream)
{
    const auto* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(p, p + stream.GetSize());
}

const Bytes& Photo12Mp()
{
    static const Bytes bytes = [] {
        CImageJPG image;
        FillPhoto(image, 4000, 3000);
        CMemoryStream stream;
        image.Encode(&stream, 92);
        return Take(stream);
    }();
    return bytes;
}

// A 1024 x 768 picture in each format.
const Bytes& Picture(const std::string& format)
{
    static std::vector<std::pair<std::string, Bytes>> cache;
    for (const auto& [name, bytes] : cache) {
        if (name == format)
            return bytes;
    }
    CMemoryStream stream;
    if (format == "jpg") {
        CImageJPG image;
        FillPhoto(image, 1024, 768);
        image.Encode(&stream, 90);
    } else if (format == "png") {
        CImagePNG image;
        FillPhoto(image, 1024, 768);
        image.Encode(&stream);
    } else if (format == "bmp") {
        CImageBMP image;
        FillPhoto(image, 1024, 768);
        image.Encode(&stream, false);
    } else if (format == "tga") {
        CImageTGA image;
        FillPhoto(image, 1024, 768);
        image.Encode(&stream);
    } else {
        CImagePCX image;
        FillPhoto(image, 1024, 768);
        image.Encode(&stream);
    }
    cache.emplace_back(format, Take(stream));
    return cache.back().second;
}

CKnownPtr<CImageDataMemory> Data(const Bytes& bytes)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

CImage* NewCodec(const std::string& format)
{
    if (format == "jpg")
        return new CImageJPG;
    if (format == "png")
        return new CImagePNG;
    if (format == "bmp")
        return new CImageBMP;
    if (format == "tga")
        return new CImageTGA;
    return new CImagePCX;
}

int RunWorker(bool thumbnail, const Bytes& bytes, const wchar_t* extension, int width, int height)
{
    static CDecodeProviderBasic* provider = new CDecodeProviderBasic(nullptr);
    IDecodeService* raw = nullptr;
    if (thumbnail)
        provider->CreateThumbnailService(&raw);
    else
        provider->CreateService(&raw);
    CKnownPtr<IDecodeService> worker(raw);
    CKnownPtr<CImageDataMemory> data = Data(bytes);
    IImage* image = nullptr;
    CDecodeServiceParam param;
    param.data = data.Get();
    param.extension = extension;
    param.wantedWidth = width;
    param.wantedHeight = height;
    param.image = &image;
    const int result = worker->Decode(&param);
    CKnownPtr<IImage> owned(image);
    return result;
}

void BM_Thumbnail12MpWorker(benchmark::State& state)
{
    const Bytes& photo = Photo12Mp();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunWorker(true, photo, L"jpg", 256, 192));
}
BENCHMARK(BM_Thumbnail12MpWorker)->Unit(benchmark::kMillisecond);

void BM_Thumbnail12MpCodecReduced(benchmark::State& state)
{
    const Bytes& photo = Photo12Mp();
    for (auto _ : state) {
        CKnownPtr<CImageDataMemory> data = Data(photo);
        CImageJPG image;
        benchmark::DoNotOptimize(image.Read(data.Get(), 0, 256, 192));
    }
}
BENCHMARK(BM_Thumbnail12MpCodecReduced)->Unit(benchmark::kMillisecond);

const char* const kFormats[] = {"jpg", "png", "bmp", "tga", "pcx"};

void BM_DecodeWorker(benchmark::State& state)
{
    const std::string format = kFormats[state.range(0)];
    const Bytes& bytes = Picture(format);
    const std::wstring extension(format.begin(), format.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunWorker(false, bytes, extension.c_str(), 0, 0));
    state.SetLabel(format);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeWorker)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_DecodeCodec(benchmark::State& state)
{
    const std::string format = kFormats[state.range(0)];
    const Bytes& bytes = Picture(format);
    for (auto _ : state) {
        CKnownPtr<CImageDataMemory> data = Data(bytes);
        std::unique_ptr<CImage> codec(NewCodec(format));
        benchmark::DoNotOptimize(codec->Decode(data.Get(), 0));
    }
    state.SetLabel(format);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeCodec)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ThumbsDbLookup(benchmark::State& state)
{
    CBenchFolder folder;
    std::vector<test::ThumbsEntry> entries;
    for (int i = 0; i < 500; ++i)
        entries.push_back({static_cast<uint32_t>(i + 1), 1, L"picture" + std::to_wstring(i) + L".jpg"});
    if (!test::WriteThumbsDb(folder / L"thumbs.db", {{L"Catalog", test::ThumbsCatalog(500, entries)}}))
        std::abort();
    const CString wanted = folder / L"picture499.jpg";
    for (auto _ : state) {
        CSystemThumbnailCache cache(kOsWindows7);
        cache.Open(wanted);
        benchmark::DoNotOptimize(cache.FindThumbnail(wanted, 0));
    }
}
BENCHMARK(BM_ThumbsDbLookup)->Unit(benchmark::kMicrosecond);

void BM_FolderPicture(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CBenchFolder folder;
        CImageJPG small;
        FillPhoto(small, 320, 240);
        CMemoryStream stream;
        small.Encode(&stream, 85);
        const Bytes jpeg = Take(stream);
        for (int i = 0; i < 1000; ++i) {
            const std::wstring name =
                (i % 10 == 0 ? L"photo" : L"note") + std::to_wstring(i) + (i % 10 == 0 ? L".jpg" : L".txt");
            folder.Write(name.c_str(), i % 10 == 0 ? jpeg : Bytes(64, 'x'));
        }
        CBasicServiceAccess access;
        test::CBasicTestManager manager(&access);
        const int level = static_cast<int>(state.range(0));
        for (auto _ : state) {
            CFileSystemFolderImageComposer composer(folder.Path(), &manager, nullptr, level, false);
            IImageData* raw = nullptr;
            CString format;
            benchmark::DoNotOptimize(composer.Compose(&raw, format));
            CKnownPtr<IImageData> data(raw);
        }
        state.SetLabel(level == 1 ? "level 1 (optimized)" : "level 3 (most)");
    }
    CoUninitialize();
}
BENCHMARK(BM_FolderPicture)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
