#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageIcon.h"
#include "image/raster/ImageArray.h"
#include "sources/icon/IconFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Twenty 256-pixel images, which the codec stores as PNG entries.
constexpr int kImages = 20;
constexpr int kSide = 256;

void FillImages(CImageArray& images)
{
    for (int i = 0; i < kImages; ++i) {
        auto* image = new CImageIcon();
        image->Create(kSide, kSide, 32);
        for (int row = 0; row < kSide; ++row) {
            for (int x = 0; x < kSide; ++x) {
                const uint32_t h =
                    static_cast<uint32_t>(x * 2654435761u) ^ static_cast<uint32_t>((row + i) * 40503u);
                image->SetPixelColor(x, row, (h & 0x00FFFFFFu) | 0xFF000000u, true);
            }
        }
        images.Add(image);
    }
}

// A file of its own in the temporary folder, deleted afterwards.
class BenchFile
{
public:
    BenchFile()
    {
        GetTempFolder(m_path);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-iconbench-%lu.ico", ::GetCurrentProcessId());
        m_path += name;
    }
    ~BenchFile() { ForceDeleteFile(m_path); }

    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

bool WriteOnce(const wchar_t* path, const CImageArray& images)
{
    CFileStream file;
    if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return false;
    CImageIcon writer;
    return writer.EncodeEntries(&file, &images) == 0 && file.Close();
}

// The codec writing the twenty images once, straight into the file.
void BM_IconFileWrittenOnceByTheCodec(benchmark::State& state)
{
    BenchFile file;
    CImageArray images;
    FillImages(images);
    for (auto _ : state) {
        if (!WriteOnce(file.Path(), images))
            state.SkipWithError("the icon file could not be written");
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_IconFileWrittenOnceByTheCodec)->Unit(benchmark::kMillisecond);

// What every change of one image costs: the file read and all its entries
// decoded, then written whole to a temporary file that replaces it.
void BM_IconFileRewritten(benchmark::State& state)
{
    BenchFile file;
    {
        CImageArray images;
        FillImages(images);
        if (!WriteOnce(file.Path(), images)) {
            state.SkipWithError("the icon file could not be written");
            return;
        }
    }
    for (auto _ : state) {
        CImageArray images;
        if (ReadIconFileImages(nullptr, nullptr, file.Path(), images) != 0 || images.GetSize() != kImages ||
            WriteIconFile(file.Path(), images) != 0)
            state.SkipWithError("the icon file could not be rewritten");
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_IconFileRewritten)->Unit(benchmark::kMillisecond);

} // namespace
